# Fuzz target of auto.dat, the auto-map's colour table kept on disk, read
# through the client's own reader.
tovi_fuzz_target(fuzz_auto_map
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/auto_map_fuzz.cpp
  LIBRARIES fuzz_harness)
