# fuzz_midi_parse: the Standard MIDI File checker on any bytes.
tovi_fuzz_target(fuzz_midi_parse
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/midi_parse_fuzz.cpp ${PROJECT_SOURCE_DIR}/platform/midi_file.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/platform)
