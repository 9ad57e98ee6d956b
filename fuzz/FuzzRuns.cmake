# The bounded fuzz runs of the test command: one CTest entry builds the fuzz
# targets (fuzz.build), then each target runs for HOTEL_FUZZ_SECONDS on its
# committed seeds plus what earlier runs of this build folder found. Any
# crash, leak or broken rule fails its entry and leaves the input under
# <build>/fuzz/artifacts.
include(${PROJECT_SOURCE_DIR}/fuzz/Fuzzers.cmake)
option(HOTEL_FUZZ_CHECK "Register the bounded fuzz runs (a clang build of the fuzz targets)" ON)
set(HOTEL_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs in the test command")

if(HOTEL_FUZZ_CHECK AND NOT HOTEL_BUILD_FUZZ)
  set(_fuzz_dir ${PROJECT_BINARY_DIR}/fuzz)
  add_test(NAME fuzz.build
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBINARY_DIR=${_fuzz_dir}
                   -DGENERATOR=${CMAKE_GENERATOR} -P ${PROJECT_SOURCE_DIR}/fuzz/BuildFuzzers.cmake)
  set_tests_properties(fuzz.build PROPERTIES FIXTURES_SETUP hotel_fuzzers TIMEOUT 1800)
  foreach(name ${HOTEL_FUZZERS})
    file(MAKE_DIRECTORY ${_fuzz_dir}/corpus/${name} ${_fuzz_dir}/artifacts)
    add_test(NAME fuzz.${name}
             COMMAND ${_fuzz_dir}/fuzz/fuzz_${name} -max_total_time=${HOTEL_FUZZ_SECONDS} -timeout=10
                     -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix=${_fuzz_dir}/artifacts/${name}-
                     ${_fuzz_dir}/corpus/${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES FIXTURES_REQUIRED hotel_fuzzers TIMEOUT 300)
  endforeach()
endif()
