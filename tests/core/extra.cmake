# The start tests run the built program itself.
add_dependencies(${target} tovi42)
target_compile_definitions(${target} PRIVATE TOVI_CLIENT_PROGRAM="$<TARGET_FILE:tovi42>")
# ... and looks at its windows on the X server from outside, and clicks
# into them as a player does (XTest).
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEST_X11 REQUIRED IMPORTED_TARGET x11 xtst)
target_link_libraries(${target} PRIVATE PkgConfig::TEST_X11)
