# Fuzz target of the graphic data: the RD record decoder alone.
tovi_fuzz_target(fuzz_rd_decode
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rd_decode_fuzz.cpp ${PROJECT_SOURCE_DIR}/client/gfx/rd_decode.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/client)
