# Every source compiles on its own. A unity build (CMAKE_UNITY_BUILD, as
# `make test` and `make run` build) compiles a target's sources several to a
# translation unit, where a file that misses an include still compiles on
# what an earlier file of its group included, and a developer's plain build
# of the same tree then fails. The check compiles each grouped source alone,
# syntax only (cmake/SyntaxOnly.sh), with its target's flags; it is part of
# the default build of the tests' folder whenever sources are grouped (the
# programs' build alone, `make run`, leaves it out). A plain build compiles
# each file alone already and needs no check.

# The check's targets are made in each folder that defines targets (at the end
# of its CMakeLists.txt), where the imported targets they link are known.
set(ZOLM_STANDALONE_CHECK OFF)
if(CMAKE_UNITY_BUILD AND ZOLM_TESTS)
  set(ZOLM_STANDALONE_CHECK ON)
  add_custom_target(standalone_check ALL
                    COMMENT "Every grouped source compiled on its own (syntax only)")
endif()

function(zolm_standalone_check)
  if(NOT ZOLM_STANDALONE_CHECK)
    return()
  endif()
  set(_launcher ${CMAKE_SOURCE_DIR}/cmake/SyntaxOnly.sh)
  get_property(_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_target ${_targets})
    get_target_property(_type ${_target} TYPE)
    get_target_property(_unity ${_target} UNITY_BUILD)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$"
       OR NOT _unity)
      continue()
    endif()
    get_target_property(_sources ${_target} SOURCES)
    get_target_property(_dir ${_target} SOURCE_DIR)
    set(_grouped)
    foreach(_source ${_sources})
      if(NOT _source MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${_dir})
      get_source_file_property(_alone ${_path} TARGET_DIRECTORY ${_target}
                               SKIP_UNITY_BUILD_INCLUSION)
      if(NOT _alone)
        list(APPEND _grouped ${_path})
      endif()
    endforeach()
    # A group of one is that file alone already.
    list(LENGTH _grouped _count)
    if(_count LESS 2)
      continue()
    endif()
    set(_check ${_target}_alone)
    add_library(${_check} OBJECT EXCLUDE_FROM_ALL ${_grouped})
    set_target_properties(${_check} PROPERTIES UNITY_BUILD OFF
                          CXX_COMPILER_LAUNCHER ${_launcher})
    # The target's own flags, and through its links those of every library it uses.
    target_include_directories(${_check} PRIVATE
                               $<TARGET_PROPERTY:${_target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${_check} PRIVATE
                               $<TARGET_PROPERTY:${_target},COMPILE_DEFINITIONS>)
    target_compile_options(${_check} PRIVATE $<TARGET_PROPERTY:${_target},COMPILE_OPTIONS>)
    get_target_property(_links ${_target} LINK_LIBRARIES)
    if(_links)
      target_link_libraries(${_check} PRIVATE ${_links})
    endif()
    add_dependencies(standalone_check ${_check})
  endforeach()
endfunction()
