# The client for the targets that run its own readers and loops: the
# platform layer, the client library and the scripted server's library of
# the build the targets are part of, instrumented for libFuzzer (without its
# main) and the sanitizers. fuzz_harness is the
# targets' shared set-up (headless platform in a folder of their own, input
# split into files, a display with its tile pool, the windows and the line
# codec, a server line dispatched) and the trade offer's invariant.
set(TOVI_FUZZ_LIBRARY_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
  -fno-omit-frame-pointer -fsanitize-coverage-ignorelist=${CMAKE_CURRENT_SOURCE_DIR}/coverage_ignore.txt)

foreach(library platform tovi_client tovi_testserver)
  target_compile_options(${library} PRIVATE ${TOVI_FUZZ_LIBRARY_FLAGS})
endforeach()

add_library(fuzz_harness STATIC ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_harness.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_trade_offer.cpp)
target_include_directories(fuzz_harness PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(fuzz_harness PUBLIC tovi_client)
target_compile_options(fuzz_harness PRIVATE ${TOVI_FUZZ_LIBRARY_FLAGS})
tovi_warnings(fuzz_harness)
