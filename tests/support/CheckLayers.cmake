# The layering check (scripts/check-layers.py) on a small made-up tree: a
# shell header may include core, but core's include of shell, on line 2 of
# core/Low.cpp, is the one upward include it must name. Run by ctest as
#   cmake -DPYTHON=<python3> -DSOURCE_DIR=<tree> -DOUT=<scratch folder> -P CheckLayers.cmake
file(REMOVE_RECURSE ${OUT})
file(WRITE ${OUT}/core/Low.h "#pragma once\n")
file(WRITE ${OUT}/core/Low.cpp "#include \"core/Low.h\"\n#include \"shell/High.h\"\n")
file(WRITE ${OUT}/shell/High.h "#pragma once\n#include \"core/Low.h\"\n")
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/scripts/check-layers.py ${OUT}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
set(_expected "core/Low.cpp:2: core (layer core) includes shell (layer shell, above it)\n")
if(NOT _rc EQUAL 1 OR NOT _out STREQUAL _expected OR NOT _err STREQUAL "")
  message(FATAL_ERROR "expected exit 1 and\n${_expected}got exit ${_rc} and\n${_out}${_err}")
endif()
