# fuzz_wave_parse: the RIFF wave parser on any bytes.
add_executable(fuzz_wave_parse
  ${CMAKE_CURRENT_SOURCE_DIR}/wave_parse_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/platform/wave_file.cpp)
target_include_directories(fuzz_wave_parse PRIVATE ${PROJECT_SOURCE_DIR}/platform)
target_compile_options(fuzz_wave_parse PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_wave_parse PRIVATE -fsanitize=fuzzer,address,undefined)
tovi_warnings(fuzz_wave_parse)
