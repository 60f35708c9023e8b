# Fuzz target of the graphic data: the RD record decoder alone.
set(gfx_fuzz_client ${PROJECT_SOURCE_DIR}/client)
set(gfx_fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)

add_executable(fuzz_rd_decode
  ${CMAKE_CURRENT_SOURCE_DIR}/rd_decode_fuzz.cpp
  ${gfx_fuzz_client}/gfx/rd_decode.cpp)
target_include_directories(fuzz_rd_decode PRIVATE ${gfx_fuzz_client})
target_compile_options(fuzz_rd_decode PRIVATE ${gfx_fuzz_flags})
tovi_warnings(fuzz_rd_decode)
target_link_options(fuzz_rd_decode PRIVATE ${gfx_fuzz_flags})
