# The program tests start tovi-testserver itself.
add_dependencies(${target} tovi-testserver)
