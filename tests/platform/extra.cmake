# The SDL backend's test puts events into SDL's own queue.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEST_SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(${target} PRIVATE PkgConfig::TEST_SDL2)
# ... and asks its X server to close the window, as the desktop does.
pkg_check_modules(TEST_X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(${target} PRIVATE PkgConfig::TEST_X11)
