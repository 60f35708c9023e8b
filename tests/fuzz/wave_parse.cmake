# fuzz_wave_parse: the RIFF wave parser on any bytes.
tovi_fuzz_target(fuzz_wave_parse
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/wave_parse_fuzz.cpp ${PROJECT_SOURCE_DIR}/platform/wave_file.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/platform)
