# Compile flags shared by every target of the project.
function(hotel_apply_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(HOTEL_SANITIZE)
    target_compile_options(${target} PRIVATE -O1 -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(HOTEL_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# One static library of the .cpp files below DIR (default: the current source
# folder), except the folders named in EXCLUDE, which form libraries of their
# own.
function(hotel_library name)
  cmake_parse_arguments(ARG "" "DIR" "EXCLUDE;DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  hotel_apply_flags(${name})
endfunction()

# The game's code: one static library `<name>_code` of the .cpp files of
# FOLDERS (below the current source folder) without those below EXCLUDE,
# grouped by folder, and the target `name` that links it whole, so that no
# file that only registers something is dropped.
function(hotel_game_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  add_library(${name}_code STATIC ${sources})
  source_group(TREE ${CMAKE_CURRENT_SOURCE_DIR} FILES ${sources})
  target_include_directories(${name}_code PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name}_code PUBLIC ${ARG_DEPS})
  hotel_apply_flags(${name}_code)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_code>")
endfunction()

# One test executable per folder of tests/, registered with CTest through
# gtest_discover_tests so that every test case is its own CTest entry. The
# folders named in EXCLUDE have test executables of their own.
function(hotel_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${ARG_DIR}/${ex}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # Test files compile in batches (one translation unit of several files),
  # which saves reading the same headers again; names at file scope, in
  # anonymous namespaces too, must therefore differ within a folder's tests.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} hotel_testsupport GTest::gtest GTest::gmock)
  # Committed expected texts (golden files) are read from the source tree.
  target_compile_definitions(${name} PRIVATE HOTEL_TESTS_DIR="${PROJECT_SOURCE_DIR}/tests")
  hotel_apply_flags(${name})
  # Tests read the built resource and packaged-assets folders: they are
  # complete before the tests run.
  foreach(content hotel_resources hotel_packaged)
    if(TARGET ${content})
      add_dependencies(${name} ${content})
    endif()
  endforeach()
  # Tests find the source and build folders through build/build_settings.h.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# Every header of src/ compiles on its own: one generated source per header,
# checked with -fsyntax-only (cmake/syntax_only.sh), as no code is needed.
# The window front end's headers are checked apart, against SDL's headers,
# so that the game's headers are known to compile without them.
function(hotel_header_check)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/*.h)
  set(sdl_headers ${headers})
  list(FILTER headers EXCLUDE REGEX "^platform/sdl/")
  list(FILTER sdl_headers INCLUDE REGEX "^platform/sdl/")
  _hotel_header_sources(sources ${headers})
  add_library(header_check OBJECT ${sources})
  target_link_libraries(header_check PRIVATE hotel_game)
  target_include_directories(header_check PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  set_target_properties(header_check PROPERTIES CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/syntax_only.sh)
  if(sdl_headers)
    _hotel_header_sources(sources ${sdl_headers})
    add_library(header_check_sdl OBJECT ${sources})
    target_link_libraries(header_check_sdl PRIVATE platform_sdl)
    set_target_properties(header_check_sdl PROPERTIES CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/syntax_only.sh)
  endif()
endfunction()

function(_hotel_header_sources out)
  set(sources)
  foreach(h ${ARGN})
    string(MAKE_C_IDENTIFIER ${h} id)
    set(file ${PROJECT_BINARY_DIR}/header_check/${id}.cpp)
    if(NOT EXISTS ${file})
      file(WRITE ${file} "#include \"${h}\"\n")
    endif()
    list(APPEND sources ${file})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
