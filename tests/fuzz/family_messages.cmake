# fuzz_family_messages: the family's server messages (GI, GT, GD) through
# the dispatcher into the family data, type-32 texts through the window
# dispatcher into the family pet window, and both family windows run over
# what arrived under a short mouse script.
tovi_fuzz_target(fuzz_family_messages
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/family_messages_fuzz.cpp
  LIBRARIES fuzz_harness)
