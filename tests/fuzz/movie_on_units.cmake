# fuzz_movie_on_units: battle movie texts played on units on all twenty
# places, through the sequencer and the units' acts on the sample data set;
# a movie that has not ended within a bound of frames is a finding.
tovi_fuzz_target(fuzz_movie_on_units
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/movie_on_units_fuzz.cpp
  LIBRARIES fuzz_harness tovi_datagen)
