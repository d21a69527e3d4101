# Read by ctest when it starts (a test include file of tests/CMakeLists.txt,
# one per test program): adds the program's cases as a few tests that each run
# several cases in one process (a GUI program's on one X server of the pool).
#
# Starting a test program under the sanitizers costs about a third of a
# second of CPU whatever it runs (the dynamic loader, the sanitizers' start,
# the leak check at the end), a GUI program about a second and a half and
# its first window another half second (the theme, the fonts): more than most
# cases take themselves, so a process per case spent most of the suite's
# time there. So the cases, in the order the program lists them, are
# cut into consecutive groups of at most `ZOLM_CASES_PER_PROCESS`
# (default 32) and of sizes that differ by one at most, each a ctest test "<program>/<n>" that runs its group through
# --gtest_filter. A failing group names its failing cases in the output
# GoogleTest prints; a case that crashes or hangs is the last one it started
# (in a GUI program, gui_main.cpp names it).
#
# ZOLM_CASES_PER_PROCESS=1 in ctest's environment gives a test per case,
# named as the case ("Suite.Case"), to run one case alone:
#   ZOLM_CASES_PER_PROCESS=1 ctest -R 'NumEdit.DecimalField'
# Cases that match the program's ALONE pattern (zolm_test in
# tests/CMakeLists.txt) always run as a test of their own, so named.
#
# Set by the including file: _gs_program (the executable), _gs_name (the
# program's name), _gs_emulator (own-display.sh for a GUI program, else
# empty), _gs_label ("gui" or "headless"), _gs_processors (ctest's PROCESSORS
# of each test), _gs_workdir, _gs_env (the environment, a list), _gs_alone (a
# regular expression, may be empty), _gs_cases_file (where the listing is
# kept between runs).

# Run with -P and _gs_list_only set (a step after each test program's link,
# so that the listings are made while the build goes on), it only writes the
# listing.
if(NOT EXISTS "${_gs_program}")
  if(NOT _gs_list_only)
    add_test("${_gs_name}_NOT_BUILT" "${_gs_name}_NOT_BUILT")
  endif()
  return()
endif()

# The listing is made again only when the program is newer than it.
if(NOT EXISTS "${_gs_cases_file}" OR NOT "${_gs_cases_file}" IS_NEWER_THAN "${_gs_program}")
  execute_process(COMMAND "${_gs_program}" --gtest_list_tests
                  WORKING_DIRECTORY "${_gs_workdir}"
                  TIMEOUT 60
                  OUTPUT_VARIABLE _gs_output
                  ERROR_VARIABLE _gs_error
                  RESULT_VARIABLE _gs_result)
  if(NOT _gs_result EQUAL 0)
    file(REMOVE "${_gs_cases_file}")
    if(_gs_list_only)
      return()  # ctest tries again when it starts, and reports the failure
    endif()
    add_test("${_gs_name}_LIST_FAILED" "${_gs_program}" --gtest_list_tests)
    message(WARNING "${_gs_name} --gtest_list_tests failed (${_gs_result}):\n${_gs_output}\n${_gs_error}")
    return()
  endif()
  # "Suite." lines, then "  Case" lines; a parameterised one ends with a
  # comment ("  # GetParam() = ...").
  string(REPLACE ";" "\\;" _gs_output "${_gs_output}")
  string(REPLACE "\n" ";" _gs_lines "${_gs_output}")
  set(_gs_suite "")
  set(_gs_listed "")
  foreach(_gs_line IN LISTS _gs_lines)
    string(REGEX REPLACE " *#.*" "" _gs_line "${_gs_line}")
    if(_gs_line MATCHES "^  ([^ ]+)$")
      set(_gs_case "${CMAKE_MATCH_1}")
      if(NOT _gs_suite MATCHES "(^|/)DISABLED_" AND NOT _gs_case MATCHES "^DISABLED_")
        string(APPEND _gs_listed "${_gs_suite}${_gs_case}\n")
      endif()
    elseif(_gs_line MATCHES "^([^ ]+\\.)$")
      set(_gs_suite "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(WRITE "${_gs_cases_file}" "${_gs_listed}")
endif()
if(_gs_list_only)
  return()
endif()

file(STRINGS "${_gs_cases_file}" _gs_cases)
set(_gs_per "$ENV{ZOLM_CASES_PER_PROCESS}")
if(NOT _gs_per MATCHES "^[1-9][0-9]*$")
  set(_gs_per 32)
endif()

set(_gs_grouped "")
foreach(_gs_case IN LISTS _gs_cases)
  if(_gs_per EQUAL 1 OR (NOT _gs_alone STREQUAL "" AND _gs_case MATCHES "${_gs_alone}"))
    # A test per case, named as the case, as GoogleTest's own discovery does.
    add_test("${_gs_case}" ${_gs_emulator} "${_gs_program}" "--gtest_filter=${_gs_case}")
    set_tests_properties("${_gs_case}" PROPERTIES
      WORKING_DIRECTORY "${_gs_workdir}" LABELS "${_gs_label};${_gs_name}" TIMEOUT 120
      PROCESSORS ${_gs_processors}
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
      ENVIRONMENT "${_gs_env}")
  else()
    list(APPEND _gs_grouped "${_gs_case}")
  endif()
endforeach()

# Groups of sizes that differ by one at most, in the listed order.
list(LENGTH _gs_grouped _gs_count)
if(_gs_count GREATER 0)
  math(EXPR _gs_groups "(${_gs_count} + ${_gs_per} - 1) / ${_gs_per}")
  set(_gs_index 0)
  foreach(_gs_group RANGE 1 ${_gs_groups})
    math(EXPR _gs_end "${_gs_count} * ${_gs_group} / ${_gs_groups}")
    set(_gs_filter "")
    set(_gs_size 0)
    while(_gs_index LESS _gs_end)
      list(GET _gs_grouped ${_gs_index} _gs_case)
      if(_gs_filter STREQUAL "")
        set(_gs_filter "${_gs_case}")
      else()
        string(APPEND _gs_filter ":${_gs_case}")
      endif()
      math(EXPR _gs_index "${_gs_index} + 1")
      math(EXPR _gs_size "${_gs_size} + 1")
    endwhile()
    # Well above what a group takes under heavy load. In a GUI program
    # gui_main.cpp ends a case that runs past two minutes and names it, so
    # this limit only catches one stuck before its first case or in its
    # shutdown; in a headless one the output's last started case is the one
    # that hung.
    math(EXPR _gs_timeout "30 * ${_gs_size} + 60")
    if(_gs_timeout LESS 300)
      set(_gs_timeout 300)
    endif()
    set(_gs_test "${_gs_name}/${_gs_group}")
    add_test("${_gs_test}" ${_gs_emulator} "${_gs_program}" "--gtest_filter=${_gs_filter}")
    # A group is among the longest tests: without times of an earlier run
    # (a fresh build folder), ctest starts the costliest first, so no group
    # starts last and runs alone at the end.
    set_tests_properties("${_gs_test}" PROPERTIES
      WORKING_DIRECTORY "${_gs_workdir}" LABELS "${_gs_label};${_gs_name}" TIMEOUT ${_gs_timeout}
      PROCESSORS ${_gs_processors} COST ${_gs_size} ENVIRONMENT "${_gs_env}")
  endforeach()
endif()
