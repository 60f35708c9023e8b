# Fuzz target of the login data read from outside: the server table of the
# command line and the character list's name and record fields.
tovi_fuzz_target(fuzz_login_data
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/login_data_fuzz.cpp
    ${PROJECT_SOURCE_DIR}/client/net/server_table.cpp
    ${PROJECT_SOURCE_DIR}/client/model/character_slots.cpp
    ${PROJECT_SOURCE_DIR}/client/net/payload_fields.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/client)
