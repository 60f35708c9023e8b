# fuzz_shop_texts: the six shop texts read by their openers, the shop window
# opened from them and driven by the mouse for its first frames.
tovi_fuzz_target(fuzz_shop_texts
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shop_texts_fuzz.cpp
  LIBRARIES fuzz_harness)
