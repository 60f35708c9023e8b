# fuzz_field_characters: character records, their extras and balloon texts
# into the field character table, then a few frames of its callbacks.
tovi_fuzz_target(fuzz_field_characters
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/field_characters_fuzz.cpp
  LIBRARIES fuzz_harness)
