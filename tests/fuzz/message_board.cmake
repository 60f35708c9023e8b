# fuzz_message_board: the message board's page texts and button values,
# read, drawn, typed into and clicked at.
tovi_fuzz_target(fuzz_message_board
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_board_fuzz.cpp
  LIBRARIES fuzz_harness)
