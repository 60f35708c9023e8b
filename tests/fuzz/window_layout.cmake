# Fuzz target of data\WinSaveDate, the saved window layout, read through the
# client's own reader.
tovi_fuzz_target(fuzz_window_layout
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/window_layout_fuzz.cpp
  LIBRARIES fuzz_harness)
