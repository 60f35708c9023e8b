# fuzz_trade_window: the trade window opened by the partner's TRS over an own
# side made from the input, driven by mouse steps, the partner's trade lines
# and the server's bag lines, the offer's slots, marks and busy counts
# checked after every step and nothing left busy after the close.
tovi_fuzz_target(fuzz_trade_window
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/trade_window_fuzz.cpp
  LIBRARIES fuzz_harness)
