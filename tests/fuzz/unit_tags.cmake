# fuzz_unit_tags: the fields of the tags that play single units and their
# partners (ESC, CLR, SUP, POS, MON, EQU, ITM, PNO, ANR, PUE, PLV, PDN)
# through their phases, with units on some positions, then frames of the
# units.
tovi_fuzz_target(fuzz_unit_tags
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit_tags_fuzz.cpp
  LIBRARIES fuzz_harness)
