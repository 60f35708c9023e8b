# fuzz_attack_builder: SKL fields through the SKL command's first phase and
# the attack act builder with a unit on every position, then frames of the
# units.
tovi_fuzz_target(fuzz_attack_builder
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/attack_builder_fuzz.cpp
  LIBRARIES fuzz_harness)
