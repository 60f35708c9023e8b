# Fuzz target of the album's server messages: AL bit lists and ALI records
# through the client's own handlers into the album.
tovi_fuzz_target(fuzz_album_messages
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/album_messages_fuzz.cpp
  LIBRARIES fuzz_harness)
