# fuzz_battle_movie: battle movie texts through the command grammar, the tag
# reader, the sequencer's passes and the battle-end flush.
tovi_fuzz_target(fuzz_battle_movie
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/battle_movie_fuzz.cpp
  LIBRARIES fuzz_harness)
