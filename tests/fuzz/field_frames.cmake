# fuzz_field_frames: fuzzed CP, PP, C, CA and XYD through the real receive
# handlers, then playing frames of the field (walking, overlays, life bars,
# the map renderer).
tovi_fuzz_target(fuzz_field_frames
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/field_frames_fuzz.cpp
  LIBRARIES fuzz_harness)
