# Golden frames of the battle are compared with the golden pictures' helper;
# the data sets come from the data generator.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/golden/golden_compare.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/golden
  ${PROJECT_SOURCE_DIR}/tests/login)
target_link_libraries(${target} PRIVATE tovi_datagen)
