# Every outside library comes from a Debian package that scripts/setup installs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
# libzip: its CMake package names tools Debian ships apart, so pkg-config it is.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(SQLite3 REQUIRED)
# cpp-httplib: the local content server and the tests' loopback servers (never the game).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(ICU REQUIRED COMPONENTS uc i18n)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Tweeny (easing curves) is header-only and ships no CMake or pkg-config file.
find_path(TWEENY_INCLUDE_DIR tweeny/easing.h REQUIRED)
add_library(Tweeny::Tweeny INTERFACE IMPORTED)
target_include_directories(Tweeny::Tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

# The window front end: SDL2 with its font, image and sound companions.
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)

if(HOTEL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # The layering check of the sources (scripts/check-layering) is a test.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
endif()
if(HOTEL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# ccache, when present, caches compilations across build folders and checkouts
# of the same sources (paths are taken relative to the source folder).
find_program(HOTEL_CCACHE ccache)
if(HOTEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(_hotel_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${HOTEL_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_hotel_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_hotel_launcher})
endif()
