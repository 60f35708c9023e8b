# The command-line test starts the tool, so it must be built first.
add_dependencies(${target} tovi-datagen)
