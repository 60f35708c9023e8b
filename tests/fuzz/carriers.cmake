# fuzz_carriers: CA carrier records and PME special objects, then frames of
# the carriers, riders, objects and the flight carrier.
tovi_fuzz_target(fuzz_carriers
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/carriers_fuzz.cpp
  LIBRARIES fuzz_harness)
