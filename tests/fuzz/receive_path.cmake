# fuzz_receive_path: bytes from a socket through the pump, the decoder, the
# dispatcher and the client's real receive handlers.
tovi_fuzz_target(fuzz_receive_path
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/receive_path_fuzz.cpp
  LIBRARIES fuzz_harness)
