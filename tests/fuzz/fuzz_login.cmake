# Fuzz target of the login data read from outside: the server table of the
# command line and the character list's name and record fields.
add_executable(fuzz_login_data
  ${CMAKE_CURRENT_SOURCE_DIR}/login_data_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/client/net/server_table.cpp
  ${PROJECT_SOURCE_DIR}/client/model/character_slots.cpp
  ${PROJECT_SOURCE_DIR}/client/net/payload_fields.cpp)
target_include_directories(fuzz_login_data PRIVATE ${PROJECT_SOURCE_DIR}/client)
target_compile_options(fuzz_login_data PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
tovi_warnings(fuzz_login_data)
target_link_options(fuzz_login_data PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
