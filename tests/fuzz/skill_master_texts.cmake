# fuzz_skill_master_texts: the skill master's page texts (types 17, 18, 24,
# 42, 25, 43, 26, 44), the appearance window's (36) and the number box's (37)
# read by their openers, the windows opened from them and driven by the
# mouse for their first frames.
tovi_fuzz_target(fuzz_skill_master_texts
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/skill_master_texts_fuzz.cpp
  LIBRARIES fuzz_harness)
