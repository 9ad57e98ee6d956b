# Configures the project with clang and libFuzzer's instrumentation in
# BINARY_DIR (its own build folder, so the GCC builds stay as they are) and
# builds every fuzz target. Used by the test command's fuzz runs and by
# scripts/fuzz.
foreach(var SOURCE_DIR BINARY_DIR GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildFuzzers: ${var} is not set")
  endif()
endforeach()
if(NOT DEFINED JOBS)
  set(JOBS 4)
endif()
include(${SOURCE_DIR}/fuzz/Fuzzers.cmake)

find_program(CLANG clang)
find_program(CLANGXX clang++)
if(NOT CLANG OR NOT CLANGXX)
  message(FATAL_ERROR "BuildFuzzers: clang is missing (scripts/setup installs it)")
endif()

# clang 14 cannot emit the function-signature check of UBSan for some
# coroutines under the fuzzer's coverage ("Cannot represent a difference
# across sections"); that one check is left out.
set(flags "-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR} -Wno-dev
          -DCMAKE_C_COMPILER=${CLANG} -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=
          "-DCMAKE_C_FLAGS=${flags}" "-DCMAKE_CXX_FLAGS=${flags}"
          -DHOTEL_BUILD_FUZZ=ON -DHOTEL_BUILD_TESTS=OFF -DHOTEL_BUILD_BENCH=OFF -DHOTEL_HEADER_CHECK=OFF
          -DHOTEL_SANITIZE=OFF -DHOTEL_TSAN=OFF
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "BuildFuzzers: configuring the fuzz build in ${BINARY_DIR} failed")
endif()

set(targets)
foreach(name ${HOTEL_FUZZERS})
  list(APPEND targets fuzz_${name})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target ${targets} -j ${JOBS} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "BuildFuzzers: building the fuzz targets failed")
endif()
