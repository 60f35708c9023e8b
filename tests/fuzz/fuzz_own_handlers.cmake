# Fuzz target of the own-character and chat handlers: server payloads into the game
# model through the real dispatcher and the client's own handlers.
tovi_fuzz_target(fuzz_own_handlers
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/own_handlers_fuzz.cpp
  LIBRARIES fuzz_harness)
