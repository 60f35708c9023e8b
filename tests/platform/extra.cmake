# The SDL backend's test puts events into SDL's own queue.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEST_SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(${target} PRIVATE PkgConfig::TEST_SDL2)
