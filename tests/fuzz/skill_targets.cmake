# fuzz_skill_targets: the skill target lists' GFL and GPD answers and the
# target-skill result, read into the rows and shown in the pick lists
# and window 13.
tovi_fuzz_target(fuzz_skill_targets
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/skill_targets_fuzz.cpp
  LIBRARIES fuzz_harness)
