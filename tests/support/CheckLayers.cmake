# The layering check (scripts/check-layers.py) on a small made-up tree with a
# Layout table of its own. Allowed: a rule's folders and what those allow in
# turn (shell reaches core through core/gui), a library's other folders
# (diet/foods and diet/meals), a library named by its name (diet), a folder
# whose rule is "any folder" (tests). Named: a headless folder including a
# window folder (core and diet/meals including shell: a single order of
# folders allowed the second), a subfolder of another library (core/gui), the
# viewer including app, a name no row answers, a folder with no row. Run by
# ctest as
#   cmake -DPYTHON=<python3> -DSOURCE_DIR=<tree> -DOUT=<scratch folder> -P CheckLayers.cmake
file(REMOVE_RECURSE ${OUT})
file(WRITE ${OUT}/docs/ARCHITECTURE.md "# Notes

## Layout

| folder | what it holds | what it may include |
|---|---|---|
| core/ | the low layer (library `core`) | nothing of ours |
| core/gui/ | drawing (library `core_gui`) | core |
| shell/ | the frame (library `shell`) | core/gui |
| diet/meals/ | meals without a window (library `diet`) | core |
| diet/foods/ | foods without a window (`diet`) | core |
| diet/gui/ | the dialogs (library `diet_gui`) | diet, shell |
| app/ | the composition (library `app`) | diet/gui |
| viewer/ | the viewer (library `viewer`) | core, nowhere |
| tests/ | the tests | any folder |

## Next
")
file(WRITE ${OUT}/core/Low.h "#pragma once\n")
file(WRITE ${OUT}/core/Low.cpp
     "#include \"core/Low.h\"\n#include \"shell/High.h\"\n#include \"core/gui/Drawing.h\"\n")
file(WRITE ${OUT}/core/gui/Drawing.h "#pragma once\n#include \"core/Low.h\"\n")
file(WRITE ${OUT}/shell/High.h "#pragma once\n#include \"core/Low.h\"\n#include \"core/gui/Drawing.h\"\n")
file(WRITE ${OUT}/diet/meals/Meal.h "#pragma once\n#include \"core/Low.h\"\n#include \"shell/High.h\"\n")
file(WRITE ${OUT}/diet/foods/Food.cpp "#include \"diet/meals/Meal.h\"\n")
file(WRITE ${OUT}/diet/gui/Dlg.h
     "#pragma once\n#include \"diet/meals/Meal.h\"\n#include \"shell/High.h\"\n#include \"core/Low.h\"\n")
file(WRITE ${OUT}/app/App.h "#pragma once\n#include \"diet/gui/Dlg.h\"\n#include \"core/gui/Drawing.h\"\n")
file(WRITE ${OUT}/viewer/View.cpp "#include \"core/Low.h\"\n#include \"app/App.h\"\n")
file(WRITE ${OUT}/tests/AppTest.cpp "#include \"app/App.h\"\n#include \"viewer/View.cpp\"\n")
file(WRITE ${OUT}/extra/Loose.cpp "#include \"core/Low.h\"\n")
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/scripts/check-layers.py ${OUT}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
set(_expected "docs/ARCHITECTURE.md:14: the row of viewer names 'nowhere': no folder, library or row of the table
core/Low.cpp:2: core (row core) includes shell (row shell), not in its rule
core/Low.cpp:3: core (row core) includes core/gui (row core/gui), not in its rule
diet/meals/Meal.h:3: diet/meals (row diet/meals) includes shell (row shell), not in its rule
viewer/View.cpp:2: viewer (row viewer) includes app (row app), not in its rule
extra: the folder has no row in the Layout table of docs/ARCHITECTURE.md
")
if(NOT _rc EQUAL 1 OR NOT _out STREQUAL _expected OR NOT _err STREQUAL "")
  message(FATAL_ERROR "expected exit 1 and\n${_expected}got exit ${_rc} and\n${_out}${_err}")
endif()
