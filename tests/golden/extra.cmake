# Golden pictures are PNG files; the scenes' graphics come from the data generator.
find_package(ZLIB REQUIRED)
target_link_libraries(${target} PRIVATE ZLIB::ZLIB tovi_datagen)
