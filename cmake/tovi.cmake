# Shared helpers for the build.

# tovi_warnings(target): our warning set on a target of our own code.
function(tovi_warnings target)
  target_compile_options(${target} PRIVATE ${TOVI_WARNINGS})
endfunction()

# tovi_sources(var dir...): every .cpp directly in the given folders.
# New files are picked up on the next build without touching CMake files.
function(tovi_sources var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  list(SORT all)
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# Unity builds: with TOVI_UNITY on, the sources of the project's targets
# compile in groups, several files a translation unit (the test command's
# builds, where the same code is compiled four times), but for the targets
# TOVI_UNITY_SKIP lists. cmake/unity_groups.py reads every
# source's file-scope names and packs the files so that no two of a group
# declare the same name; TOVI_UNITY_SIZE files a group at most. The groups
# are made when CMake runs, so the build runs CMake again whenever a source
# of a unity target changes.
option(TOVI_UNITY "Compile the sources in unity groups" OFF)
set(TOVI_UNITY_SKIP "" CACHE STRING "Targets whose sources compile one by one when TOVI_UNITY is on (a list)")
set(TOVI_UNITY_SIZE 16 CACHE STRING "Largest number of source files in one unity group")
# tovi_unity(target): the target's sources compile in unity groups (when
# TOVI_UNITY is on and the target is not in TOVI_UNITY_SKIP). The groups of
# every such target are made at once, at the end of the configuration
# (tovi_unity_groups, called by the top CMakeLists), so the headers are read
# once.
function(tovi_unity target)
  if(TOVI_UNITY AND NOT target IN_LIST TOVI_UNITY_SKIP)
    set_property(GLOBAL APPEND PROPERTY TOVI_UNITY_TARGETS ${target})
  endif()
endfunction()

function(tovi_unity_groups)
  get_property(targets GLOBAL PROPERTY TOVI_UNITY_TARGETS)
  if(NOT targets)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(jobs "")
  set(all_files)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(files)
    foreach(s IN LISTS sources)
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE f)
      if(f MATCHES "\\.cpp$")
        list(APPEND files ${f})
      endif()
    endforeach()
    list(JOIN files " " line)
    string(APPEND jobs "${target} ${line}\n")
    list(APPEND all_files ${files})
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/unity/targets.txt "${jobs}")
  string(JOIN "\n" include_text ${PROJECT_SOURCE_DIR}/client ${PROJECT_SOURCE_DIR}/platform
    ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/support ${PROJECT_SOURCE_DIR}/tests/server
    ${PROJECT_SOURCE_DIR}/tests/golden ${PROJECT_SOURCE_DIR}/launcher)
  file(WRITE ${CMAKE_BINARY_DIR}/unity/includes.txt "${include_text}\n")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py ${TOVI_UNITY_SIZE}
                          ${CMAKE_BINARY_DIR}/unity/includes.txt ${CMAKE_BINARY_DIR}/unity/targets.txt
                  OUTPUT_VARIABLE groups RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmake/unity_groups.py could not group the sources")
  endif()
  string(REPLACE "\n" ";" lines "${groups}")
  foreach(target IN LISTS targets)
    set(ordered_${target})
  endforeach()
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^ ]+) ([^ ]+) (.+)$")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    set(group ${CMAKE_MATCH_2})
    set(file ${CMAKE_MATCH_3})
    if(group STREQUAL "-")
      set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${target}_${group})
    endif()
    list(APPEND ordered_${target} ${file})
  endforeach()
  foreach(target IN LISTS targets)
    # The sources in the order of their groups: a file that leaves a macro
    # defined goes last in its group.
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(rest)
    foreach(s IN LISTS sources)
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE f)
      if(NOT f IN_LIST ordered_${target})
        list(APPEND rest ${s})
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES SOURCES "${ordered_${target}};${rest}"
      UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # g++ takes every file a unity source includes for a header, and warns of
    # a type of one file's anonymous namespace that a class of the same file
    # derives from, which only a header could share.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endforeach()
  # The groups follow the sources: a changed source makes CMake run again.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${all_files})
endfunction()
