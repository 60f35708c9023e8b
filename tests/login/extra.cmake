# The login road's golden frames are compared with the golden pictures'
# helper; the data sets come from the data generator.
find_package(ZLIB REQUIRED)
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/golden/golden_compare.cpp
                                 ${PROJECT_SOURCE_DIR}/tests/golden/png_image.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/golden)
target_link_libraries(${target} PRIVATE ZLIB::ZLIB tovi_datagen)
