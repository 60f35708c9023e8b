# The graphics tests write their small data files with the data generator
# (the screenshot test opens what it wrote with Python's image library).
target_link_libraries(${target} PRIVATE tovi_datagen)
