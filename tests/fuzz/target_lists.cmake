# fuzz_target_lists: the item-use target lists' GFLI and GPDI answers, read
# into the candidate and detail rows and shown in the pick lists.
tovi_fuzz_target(fuzz_target_lists
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/target_lists_fuzz.cpp
  LIBRARIES fuzz_harness)
