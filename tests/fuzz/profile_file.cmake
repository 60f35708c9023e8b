# Fuzz target of profile.dat, the account's character profiles, read through
# the client's own reader.
tovi_fuzz_target(fuzz_profile_file
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/profile_file_fuzz.cpp
  LIBRARIES fuzz_harness)
