# fuzz_midi_parse: the Standard MIDI File checker on any bytes.
add_executable(fuzz_midi_parse
  ${CMAKE_CURRENT_SOURCE_DIR}/midi_parse_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/platform/midi_file.cpp)
target_include_directories(fuzz_midi_parse PRIVATE ${PROJECT_SOURCE_DIR}/platform)
target_compile_options(fuzz_midi_parse PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_midi_parse PRIVATE -fsanitize=fuzzer,address,undefined)
tovi_warnings(fuzz_midi_parse)
