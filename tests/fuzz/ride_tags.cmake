# fuzz_ride_tags: GMN and RID fields through their commands' first phase and
# the ride check with a unit (and a rider) on every position, then frames of
# the units.
tovi_fuzz_target(fuzz_ride_tags
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ride_tags_fuzz.cpp
  LIBRARIES fuzz_harness)
