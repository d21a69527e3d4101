# The compile-alone check (cmake/StandaloneCheck.cmake) leaves out the first
# source of each unity group, which its group compiles with nothing before
# it. Here the sources it left out are held against the groups the build
# wrote: each is the first of one of its target's groups, and every group's
# first is left out, so that no file goes unchecked if the build groups its
# sources otherwise. Run by ctest as
#   cmake -DFIRSTS=<build>/unity-firsts.txt -DBINARY_DIR=<build> -P UnityFirsts.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${FIRSTS} _lines)
if(NOT _lines)
  message(FATAL_ERROR "${FIRSTS} names no source")
endif()
set(_listed)
set(_folders)
foreach(_line ${_lines})
  list(APPEND _listed "${_line}")
  string(REGEX REPLACE "\\|.*" "" _folder "${_line}")
  list(APPEND _folders ${_folder})
endforeach()
list(REMOVE_DUPLICATES _folders)

# Every Unity folder of the build belongs to a target the check looked at.
file(GLOB_RECURSE _groups ${BINARY_DIR}/*/unity_*_cxx.cxx)
set(_written)
foreach(_group ${_groups})
  get_filename_component(_folder ${_group} DIRECTORY)
  if(NOT _folder IN_LIST _folders)
    message(FATAL_ERROR "${_folder}: the compile-alone check did not look at this target's groups")
  endif()
  file(STRINGS ${_group} _first REGEX "^#include \"" LIMIT_COUNT 1)
  string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" _first "${_first}")
  list(APPEND _written "${_folder}|${_first}")
endforeach()

list(SORT _listed)
list(SORT _written)
if(NOT _listed STREQUAL _written)
  set(_extra ${_listed})
  list(REMOVE_ITEM _extra ${_written})
  set(_missing ${_written})
  list(REMOVE_ITEM _missing ${_listed})
  string(REPLACE ";" "\n  " _extra "${_extra}")
  string(REPLACE ";" "\n  " _missing "${_missing}")
  message(FATAL_ERROR "The compile-alone check leaves out sources that no group opens:\n  ${_extra}\n"
                      "and checks sources that open a group:\n  ${_missing}")
endif()
