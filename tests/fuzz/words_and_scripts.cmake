# Targets of words and scripts from outside: the client's command line with
# a server-list reply through the list check, the headless script, and the
# scripted server's script parser.
foreach(name command_line headless_script)
  tovi_fuzz_target(fuzz_${name}
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp
    LIBRARIES fuzz_harness)
endforeach()
tovi_fuzz_target(fuzz_server_script
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/server_script_fuzz.cpp
  LIBRARIES tovi_testserver tovi_client)
