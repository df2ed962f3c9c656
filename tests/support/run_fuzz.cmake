# Builds a fuzz target (FUZZ_TARGET in FUZZ_SOURCE, with its dictionary) with clang++ and runs it for a bounded time. A crash, a
# sanitizer report or a broken invariant ends the fuzzer with a non-zero status.
foreach(v SOURCE_ROOT FUZZ_SOURCE FUZZ_BINARY FUZZ_TARGET FUZZ_DICTIONARY CLANGXX MAKE_PROGRAM GENERATOR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run_fuzz.cmake needs -D${v}=...")
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${FUZZ_SOURCE} -B ${FUZZ_BINARY} -G ${GENERATOR}
          -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CLANGXX}
          -DSOURCE_ROOT=${SOURCE_ROOT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the fuzz build failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${FUZZ_BINARY} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the fuzz target failed")
endif()

# New inputs go to the first corpus folder (in the build tree); the seeds stay as they are.
set(work ${FUZZ_BINARY}/corpus)
file(MAKE_DIRECTORY ${work})
execute_process(
  COMMAND ${FUZZ_BINARY}/${FUZZ_TARGET} ${work} ${FUZZ_SOURCE}/seeds
          -dict=${FUZZ_SOURCE}/${FUZZ_DICTIONARY} -max_total_time=8 -runs=3000000 -max_len=8192
          -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
  WORKING_DIRECTORY ${FUZZ_BINARY}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault (status ${rc}); the input is in ${FUZZ_BINARY}")
endif()
