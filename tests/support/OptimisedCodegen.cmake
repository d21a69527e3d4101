# Builds tests/codegen/`NAME`.cpp with the optimised build's flags (-O2 and the
# project's code generation options, no sanitizers) and runs it with a time
# limit: a fault of the optimiser shows there, where the tests' own build,
# unoptimised, cannot see it; so does a fault of code that works with glibc's
# own allocator, which the tests' sanitizers replace. The program uses only
# what its sources define; what else they refer to is left unresolved, never
# called.
#   cmake -DCXX=... -DOPTIONS=... -DSOURCE_DIR=... -DNAME=... -DOUT=... -P OptimisedCodegen.cmake
file(MAKE_DIRECTORY ${OUT})
set(program ${OUT}/${NAME})
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(
  COMMAND ${CXX} -std=c++20 -O2 ${options} -I${SOURCE_DIR} ${SOURCE_DIR}/tests/codegen/${NAME}.cpp
          -no-pie -Wl,--unresolved-symbols=ignore-all -o ${program}
  RESULT_VARIABLE built ERROR_VARIABLE errors)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "${NAME} did not build:\n${errors}")
endif()
execute_process(COMMAND ${program} TIMEOUT 20 RESULT_VARIABLE ran OUTPUT_VARIABLE said)
message("${said}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "${NAME} built with -O2 ${OPTIONS} failed: ${ran}")
endif()
