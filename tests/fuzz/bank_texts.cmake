# fuzz_bank_texts: the bank text read into the bank's records, the bag
# column copied, and the bank window opened on them and driven by the mouse
# for its first frames.
tovi_fuzz_target(fuzz_bank_texts
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bank_texts_fuzz.cpp
  LIBRARIES fuzz_harness)
