# fuzz_server_choices: the WN texts of the four choice boxes and of the name
# pick list, read into the server-text store and the list, shown, picked
# from and closed.
tovi_fuzz_target(fuzz_server_choices
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/server_choices_fuzz.cpp
  LIBRARIES fuzz_harness)
