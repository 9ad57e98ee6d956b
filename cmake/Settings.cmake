# Build settings: values the game and its tools read from a generated header,
# so that no secret or address is a literal in the logic.
set(HOTEL_CONTENT_VERSION 10004000 CACHE STRING "Version of the content built into the program")

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated/build)
configure_file(${PROJECT_SOURCE_DIR}/cmake/build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/build/build_settings.h @ONLY)
