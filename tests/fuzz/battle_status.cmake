# fuzz_battle_status: battle status texts through the battle field readers
# and the status parser into the unit table, then a few frames of the units.
tovi_fuzz_target(fuzz_battle_status
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/battle_status_fuzz.cpp
  LIBRARIES fuzz_harness)
