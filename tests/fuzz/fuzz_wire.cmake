# Fuzz targets of the wire protocol. Each compiles only the client sources
# it exercises; the receive handlers are the target's own (made from the
# message list), so the targets do not depend on what the handlers do.
set(wire_fuzz_client ${PROJECT_SOURCE_DIR}/client)
set(wire_fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)

add_executable(fuzz_line_dispatch
  ${CMAKE_CURRENT_SOURCE_DIR}/line_dispatch_fuzz.cpp
  ${wire_fuzz_client}/net/line_codec.cpp
  ${wire_fuzz_client}/base/byte_scrambler.cpp
  ${wire_fuzz_client}/net/lzw_packing.cpp
  ${wire_fuzz_client}/net/message_dispatch.cpp
  ${wire_fuzz_client}/net/call_stubs.cpp
  ${wire_fuzz_client}/base/system_log.cpp
  ${PROJECT_SOURCE_DIR}/platform/plat_paths.cpp)
target_include_directories(fuzz_line_dispatch PRIVATE ${PROJECT_SOURCE_DIR}/platform)

add_executable(fuzz_lzw_unpack
  ${CMAKE_CURRENT_SOURCE_DIR}/lzw_unpack_fuzz.cpp
  ${wire_fuzz_client}/net/lzw_packing.cpp)

foreach(target fuzz_line_dispatch fuzz_lzw_unpack)
  target_include_directories(${target} PRIVATE ${wire_fuzz_client})
  target_compile_options(${target} PRIVATE ${wire_fuzz_flags})
  tovi_warnings(${target})
  target_link_options(${target} PRIVATE ${wire_fuzz_flags})
endforeach()
