# fuzz_catalog: "category.dat" through its reader, the catalog's server
# messages (PRV, PRL, PRA and the catalog's PRW texts) through the
# dispatcher, the catalog windows under a short mouse script, and the file
# written back and read again.
tovi_fuzz_target(fuzz_catalog
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/catalog_fuzz.cpp
  LIBRARIES fuzz_harness)
