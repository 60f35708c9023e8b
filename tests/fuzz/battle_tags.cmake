# fuzz_battle_tags: the fields of a command of any tag through its handler's
# phases with a unit on every position, then frames of the units.
tovi_fuzz_target(fuzz_battle_tags
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/battle_tags_fuzz.cpp
  LIBRARIES fuzz_harness)
