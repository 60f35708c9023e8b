# Fuzz target of the map files read from disk: cache-file headers and the
# rectangles read and written through them, and the cut data of map mode 1.
# Only the map file code is compiled; what it calls around it (platform
# files, boxes, the send stub) is the target's own.
set(map_fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
add_executable(fuzz_map_files
  ${CMAKE_CURRENT_SOURCE_DIR}/map_files_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/client/field/map_files.cpp)
target_include_directories(fuzz_map_files PRIVATE ${PROJECT_SOURCE_DIR}/client ${PROJECT_SOURCE_DIR}/platform)
target_compile_options(fuzz_map_files PRIVATE ${map_fuzz_flags} -Wall -Wextra)
target_link_options(fuzz_map_files PRIVATE ${map_fuzz_flags})
