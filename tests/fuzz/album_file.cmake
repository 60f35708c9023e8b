# Fuzz target of album.dat, the monster album, read through the client's own
# reader at game entry and written back.
tovi_fuzz_target(fuzz_album_file
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/album_file_fuzz.cpp
  LIBRARIES fuzz_harness)
