# Fuzz targets of the wire protocol. Each compiles only the client sources
# it exercises; the receive handlers of fuzz_line_dispatch are its own (made
# from the message list), so it does not depend on what the handlers do.
# The real handlers are reached through the receive path (receive_path.cmake).
set(wire_fuzz_client ${PROJECT_SOURCE_DIR}/client)

tovi_fuzz_target(fuzz_line_dispatch
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/line_dispatch_fuzz.cpp
    ${wire_fuzz_client}/net/line_codec.cpp
    ${wire_fuzz_client}/base/byte_scrambler.cpp
    ${wire_fuzz_client}/net/lzw_packing.cpp
    ${wire_fuzz_client}/net/message_dispatch.cpp
    ${wire_fuzz_client}/net/call_stubs.cpp
    ${wire_fuzz_client}/base/system_log.cpp
    ${PROJECT_SOURCE_DIR}/platform/plat_paths.cpp
  INCLUDES ${wire_fuzz_client} ${PROJECT_SOURCE_DIR}/platform)

tovi_fuzz_target(fuzz_lzw_unpack
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lzw_unpack_fuzz.cpp ${wire_fuzz_client}/net/lzw_packing.cpp
  INCLUDES ${wire_fuzz_client})
