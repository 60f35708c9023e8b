# The scenes' graphics come from the data generator.
target_link_libraries(${target} PRIVATE tovi_datagen)
