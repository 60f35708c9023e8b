# The renderer's tests write their small graphic files with the data generator.
target_link_libraries(${target} PRIVATE tovi_datagen)
