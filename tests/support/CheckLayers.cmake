# The layering check (scripts/check-layers.py) on a small made-up tree: shell
# and core/gui may include core, but core/Low.cpp's includes of shell (line 2)
# and of core/gui (line 3, a subfolder placed above its parent) are the two
# upward includes it must name. Run by ctest as
#   cmake -DPYTHON=<python3> -DSOURCE_DIR=<tree> -DOUT=<scratch folder> -P CheckLayers.cmake
file(REMOVE_RECURSE ${OUT})
file(WRITE ${OUT}/core/Low.h "#pragma once\n")
file(WRITE ${OUT}/core/Low.cpp
     "#include \"core/Low.h\"\n#include \"shell/High.h\"\n#include \"core/gui/Drawing.h\"\n")
file(WRITE ${OUT}/core/gui/Drawing.h "#pragma once\n#include \"core/Low.h\"\n")
file(WRITE ${OUT}/shell/High.h "#pragma once\n#include \"core/Low.h\"\n")
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/scripts/check-layers.py ${OUT}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
set(_expected "core/Low.cpp:2: core (layer core) includes shell (layer shell, above it)
core/Low.cpp:3: core (layer core) includes core/gui (layer core/gui, above it)
")
if(NOT _rc EQUAL 1 OR NOT _out STREQUAL _expected OR NOT _err STREQUAL "")
  message(FATAL_ERROR "expected exit 1 and\n${_expected}got exit ${_rc} and\n${_out}${_err}")
endif()
