# A stand-in client that writes down how it was started.
add_executable(fake_tovi42 ${CMAKE_CURRENT_LIST_DIR}/fake_client/fake_client.cpp)
tovi_warnings(fake_tovi42)
add_dependencies(${target} fake_tovi42)
target_compile_definitions(${target} PRIVATE FAKE_CLIENT_PATH="$<TARGET_FILE:fake_tovi42>")
target_compile_definitions(${target} PRIVATE
  KESTRUNE_TEST_DEFAULT_HOST="${TOVI_LAUNCHER_HOST}")
# The sample data set must carry the files the launcher's words name.
target_link_libraries(${target} PRIVATE tovi_datagen)
# The real-window test puts events into SDL's own queue.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LAUNCHER_TEST_SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(${target} PRIVATE PkgConfig::LAUNCHER_TEST_SDL2)
# The run command's ending (scripts/run_demo.sh), with stand-ins for the
# server and the launcher.
add_test(NAME RunDemo.EndsWithItsClientOrAtOnceAndStopsTheServer
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_demo_test.sh ${PROJECT_SOURCE_DIR}/scripts/run_demo.sh)
# The run command's build line (scripts/run.sh) comes while the build runs,
# with a stand-in build that stalls after its first compile.
add_test(NAME RunCommand.BuildLineComesWithTheFirstCompile
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_build_line_test.sh ${PROJECT_SOURCE_DIR}/scripts/run.sh)
