# Configures a ThreadSanitizer build of the thread tests in BINARY_DIR, builds
# only that executable, and runs it; any report fails the run.
foreach(var SOURCE_DIR BINARY_DIR GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunTsanTests: ${var} is not set")
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Debug
          -DHOTEL_TSAN=ON -DHOTEL_SANITIZE=OFF -DHOTEL_HEADER_CHECK=OFF -DHOTEL_BUILD_BENCH=OFF -Wno-dev
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "RunTsanTests: configuring the ThreadSanitizer build failed")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target tests_threads -j 4 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "RunTsanTests: building the thread tests failed")
endif()

set(ENV{TSAN_OPTIONS}
    "halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=${SOURCE_DIR}/tests/threads/tsan.supp")
execute_process(COMMAND ${BINARY_DIR}/tests/tests_threads RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "RunTsanTests: the thread tests failed under ThreadSanitizer (exit ${rc})")
endif()
