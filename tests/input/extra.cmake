# The input tests put events into SDL's own queue and drive the real window.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEST_SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(${target} PRIVATE PkgConfig::TEST_SDL2)
