# The animation tests write their small data files with the data generator
# and open the written screenshots with Python's image library.
target_link_libraries(${target} PRIVATE tovi_datagen)
