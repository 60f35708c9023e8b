# fuzz_trade_texts: the partner's item, pet and technique texts of a trade
# read into the trade's rows, then the own side copied from the bag and the
# pets, and the offer's slot maps driven by the same bytes.
tovi_fuzz_target(fuzz_trade_texts
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/trade_texts_fuzz.cpp
  LIBRARIES fuzz_harness)
