# fuzz_server_windows: WN and PRW messages of every type, with and without
# a window recorded, through the receive handlers, the window dispatchers
# and the windows they open (the item window's choice included).
tovi_fuzz_target(fuzz_server_windows
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/server_windows_fuzz.cpp
  LIBRARIES fuzz_harness)
