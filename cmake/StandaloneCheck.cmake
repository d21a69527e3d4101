# Every source compiles on its own. A unity build (CMAKE_UNITY_BUILD, as
# `make test` and `make run` build) compiles a target's sources several to a
# translation unit, where a file that misses an include still compiles on
# what an earlier file of its group included, and a developer's plain build
# of the same tree then fails. The check compiles each grouped source alone,
# syntax only (cmake/SyntaxOnly.sh), with its target's flags; it is part of
# the default build of the tests' folder whenever sources are grouped (the
# programs' build alone, `make run`, leaves it out). A plain build compiles
# each file alone already and needs no check.
#
# The first source of each group opens its translation unit, with nothing
# included before it: the unity build itself compiles it alone, and the check
# leaves it out. The check links nothing: it takes its target's include
# folders, definitions and options through generator expressions (which
# gather them over the target's whole link closure), so it waits for no
# library and runs from the start of the build beside everything else.

# `make test` leaves the check out of its build (ZOLM_CHECK_ALONE_BY_DEFAULT
# off): it costs more processor time than the unity build itself, and CI runs
# it after the tests with `make check-alone`, which builds `standalone_check`.
option(ZOLM_CHECK_ALONE_BY_DEFAULT "Compile every grouped source alone in the default build" ON)

# The check's targets are made in each folder that defines targets (at the end
# of its CMakeLists.txt), where the imported targets they read are known.
set(ZOLM_STANDALONE_CHECK OFF)
if(CMAKE_UNITY_BUILD AND ZOLM_TESTS)
  set(ZOLM_STANDALONE_CHECK ON)
  # The sources the check leaves out as first of their group, a line each:
  # "<the target's Unity folder>|<source>" (tests/support/UnityFirsts.cmake
  # holds them against the groups the build writes).
  set(ZOLM_UNITY_FIRSTS ${CMAKE_BINARY_DIR}/unity-firsts.txt)
  file(WRITE ${ZOLM_UNITY_FIRSTS} "")
endif()

# The include folders a target's build passes as system folders (-isystem):
# those of every imported target in its link closure and those a target
# declares SYSTEM. The check passes them so too, so that the toolkit's and
# the test framework's headers stay out of its warnings, as in the build.
function(_zolm_system_includes target out)
  set(_dirs)
  set(_seen)
  set(_queue ${target})
  while(_queue)
    list(POP_FRONT _queue _item)
    if(_item IN_LIST _seen OR NOT TARGET ${_item})
      continue()
    endif()
    list(APPEND _seen ${_item})
    get_target_property(_imported ${_item} IMPORTED)
    get_target_property(_type ${_item} TYPE)
    if(_imported)
      get_target_property(_inc ${_item} INTERFACE_INCLUDE_DIRECTORIES)
      if(_inc)
        list(APPEND _dirs ${_inc})
      endif()
    endif()
    get_target_property(_system ${_item} INTERFACE_SYSTEM_INCLUDE_DIRECTORIES)
    if(_system)
      list(APPEND _dirs ${_system})
    endif()
    # The head target's own links, then what each library passes on.
    set(_links)
    if(_item STREQUAL target AND NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_links ${_item} LINK_LIBRARIES)
    endif()
    get_target_property(_interface ${_item} INTERFACE_LINK_LIBRARIES)
    # A library's private links ($<LINK_ONLY:...>) give its users nothing to
    # compile with, and are left out as the build leaves them out.
    foreach(_link IN LISTS _links _interface)
      if(_link AND NOT _link MATCHES "^\\$<" AND TARGET ${_link})
        list(APPEND _queue ${_link})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES _dirs)
  set(${out} ${_dirs} PARENT_SCOPE)
endfunction()

# The C++ sources of `target` that its unity build groups, in the order it
# groups them, and of those the ones that open a group.
function(_zolm_unity_groups target grouped_out first_out)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  get_target_property(_batch ${target} UNITY_BUILD_BATCH_SIZE)
  set(_grouped)
  set(_first)
  set(_index 0)
  foreach(_source ${_sources})
    if(NOT _source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${_dir})
    # What the unity build leaves to compile alone (cmake/UnityExclusions.cmake,
    # or a source with flags of its own).
    set(_alone OFF)
    foreach(_property SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY COMPILE_OPTIONS
                      COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(_value ${_path} TARGET_DIRECTORY ${target} ${_property})
      if(_value)
        set(_alone ON)
      endif()
    endforeach()
    if(_alone)
      continue()
    endif()
    list(APPEND _grouped ${_path})
    if(NOT _batch OR _batch EQUAL 0)
      # One group of every source.
      if(_index EQUAL 0)
        list(APPEND _first ${_path})
      endif()
    else()
      math(EXPR _slot "${_index} % ${_batch}")
      if(_slot EQUAL 0)
        list(APPEND _first ${_path})
      endif()
    endif()
    math(EXPR _index "${_index} + 1")
  endforeach()
  set(${grouped_out} ${_grouped} PARENT_SCOPE)
  set(${first_out} ${_first} PARENT_SCOPE)
endfunction()

function(zolm_standalone_check)
  if(NOT ZOLM_STANDALONE_CHECK)
    return()
  endif()
  set(_launcher ${CMAKE_SOURCE_DIR}/cmake/SyntaxOnly.sh)
  get_property(_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  set(_made)
  foreach(_target ${_targets})
    get_target_property(_type ${_target} TYPE)
    get_target_property(_unity ${_target} UNITY_BUILD)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$"
       OR NOT _unity)
      continue()
    endif()
    _zolm_unity_groups(${_target} _grouped _first)
    foreach(_source ${_first})
      file(APPEND ${ZOLM_UNITY_FIRSTS}
           "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${_target}.dir/Unity|${_source}\n")
    endforeach()
    set(_checked ${_grouped})
    if(_first)
      list(REMOVE_ITEM _checked ${_first})
    endif()
    if(NOT _checked)
      continue()
    endif()
    set(_check ${_target}_alone)
    add_library(${_check} OBJECT EXCLUDE_FROM_ALL ${_checked})
    set_target_properties(${_check} PROPERTIES UNITY_BUILD OFF
                          CXX_COMPILER_LAUNCHER ${_launcher})
    # The target's own flags and, through its links, those of every library
    # it uses: the generator expressions gather them over the link closure
    # without making the check wait for those libraries' builds.
    target_include_directories(${_check} PRIVATE
                               $<TARGET_PROPERTY:${_target},INCLUDE_DIRECTORIES>)
    _zolm_system_includes(${_target} _system)
    if(_system)
      target_include_directories(${_check} SYSTEM PRIVATE ${_system})
    endif()
    target_compile_definitions(${_check} PRIVATE
                               $<TARGET_PROPERTY:${_target},COMPILE_DEFINITIONS>)
    target_compile_options(${_check} PRIVATE $<TARGET_PROPERTY:${_target},COMPILE_OPTIONS>)
    list(APPEND _made ${_check})
  endforeach()
  # The target of them all is made in the tests' folder, after its programs
  # (the check is on only with the tests): the build tool takes the targets of
  # the default build in the order they were made, so the libraries and the
  # test programs come first and the checks, which need none of them, fill
  # the jobs left free. Made first, the checks took every job for most of a
  # cold build. A folder done before it (none now) leaves its checks to it.
  set_property(GLOBAL APPEND PROPERTY ZOLM_STANDALONE_CHECKS ${_made})
  if(NOT TARGET standalone_check AND CMAKE_CURRENT_SOURCE_DIR STREQUAL "${CMAKE_SOURCE_DIR}/tests")
    set(_inDefault)
    if(ZOLM_CHECK_ALONE_BY_DEFAULT)
      set(_inDefault ALL)
    endif()
    add_custom_target(standalone_check ${_inDefault}
                      COMMENT "Every grouped source compiled on its own (syntax only)")
    get_property(_made GLOBAL PROPERTY ZOLM_STANDALONE_CHECKS)
  endif()
  if(TARGET standalone_check AND _made)
    add_dependencies(standalone_check ${_made})
  endif()
endfunction()
