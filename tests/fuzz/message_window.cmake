# fuzz_message_window: the message window's server texts of every type and
# the heal list's rows, opened, clicked at and answered.
tovi_fuzz_target(fuzz_message_window
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_window_fuzz.cpp
  LIBRARIES fuzz_harness)
