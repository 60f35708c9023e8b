# fuzz_renderer_choice: the remembered renderer choices' file on any bytes.
tovi_fuzz_target(fuzz_renderer_choice
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/renderer_choice_fuzz.cpp ${PROJECT_SOURCE_DIR}/platform/renderer_choice_file.cpp
          ${PROJECT_SOURCE_DIR}/platform/settings.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/platform)
