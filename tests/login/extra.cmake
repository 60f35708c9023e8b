# The login road's golden frames are compared with the golden pictures'
# helper (its PNG files are read by the shared test support); the data sets
# come from the data generator.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/golden/golden_compare.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/golden)
target_link_libraries(${target} PRIVATE tovi_datagen)
