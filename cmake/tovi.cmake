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
