# The start tests run the built program itself.
add_dependencies(${target} tovi42)
target_compile_definitions(${target} PRIVATE TOVI_CLIENT_PROGRAM="$<TARGET_FILE:tovi42>")
