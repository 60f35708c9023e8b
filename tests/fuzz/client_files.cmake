# Targets of the files the client reads, each through the client's own
# readers and what follows them: graphic data (sprite manager and tile
# upload), animation and coordinate data (loading and stepping), palette
# files, the known-sizes file, save.dat, chathis.dat.
foreach(name graphic_data animation_data palette data_sizes save_dat chat_history)
  tovi_fuzz_target(fuzz_${name}
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp
    LIBRARIES fuzz_harness)
endforeach()
