# fuzz_text_convert: the code-page converter between any code pages, on any
# bytes, into outputs of any size.
tovi_fuzz_target(fuzz_text_convert
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_convert_fuzz.cpp ${PROJECT_SOURCE_DIR}/platform/plat_text.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/platform)
