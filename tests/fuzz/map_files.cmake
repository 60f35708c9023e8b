# Fuzz target of the map files read from disk: cache-file headers and the
# rectangles read and written through them, and the cut data of map mode 1.
# Only the map file code is compiled; what it calls around it (platform
# files, boxes, the send stub) is the target's own.
tovi_fuzz_target(fuzz_map_files
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_files_fuzz.cpp ${PROJECT_SOURCE_DIR}/client/field/map_files.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/client ${PROJECT_SOURCE_DIR}/platform)
