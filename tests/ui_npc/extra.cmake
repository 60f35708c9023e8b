# Golden pictures of the address book, drawn from the data generator's art.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/golden/golden_compare.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/golden)
target_link_libraries(${target} PRIVATE tovi_datagen)
