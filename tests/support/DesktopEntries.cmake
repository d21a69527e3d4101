# The desktop entries of the diary and the viewer: valid for the desktop
# (desktop-file-validate), and installed by `cmake --install` together with
# the diary's icon at every hicolor size. Run by ctest as
#   cmake -DVALIDATE=<desktop-file-validate> -DSOURCE_DIR=<tree> -DBINARY_DIR=<build>
#         -DOUT=<scratch folder> -P DesktopEntries.cmake
foreach(_entry data/desktop/zolm.desktop viewer/desktop/ZOLMviewer.desktop)
  execute_process(COMMAND ${VALIDATE} ${SOURCE_DIR}/${_entry}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _rc EQUAL 0 OR NOT _out STREQUAL "")
    message(FATAL_ERROR "${_entry} is not a valid desktop entry:\n${_out}")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${OUT} --component desktop
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "installing the desktop files failed:\n${_out}")
endif()

file(STRINGS ${SOURCE_DIR}/data/desktop/zolm.desktop _icon REGEX "^Icon=")
string(REPLACE "Icon=" "" _icon "${_icon}")
set(_expected share/applications/zolm.desktop share/applications/ZOLMviewer.desktop
              share/icons/hicolor/scalable/apps/${_icon}.svg)
foreach(_size 16 22 24 32 48 64 128 256)
  list(APPEND _expected share/icons/hicolor/${_size}x${_size}/apps/${_icon}.png)
endforeach()
foreach(_file ${_expected})
  if(NOT EXISTS ${OUT}/${_file})
    message(FATAL_ERROR "cmake --install did not install ${_file}")
  endif()
endforeach()
# Each PNG is the size its folder names (bytes 16-23 of the file: width, height).
foreach(_size 16 22 24 32 48 64 128 256)
  file(READ ${OUT}/share/icons/hicolor/${_size}x${_size}/apps/${_icon}.png _head LIMIT 24 HEX)
  string(SUBSTRING "${_head}" 32 8 _width)
  string(SUBSTRING "${_head}" 40 8 _height)
  math(EXPR _w "0x${_width}")
  math(EXPR _h "0x${_height}")
  if(NOT _w EQUAL _size OR NOT _h EQUAL _size)
    message(FATAL_ERROR "the ${_size}x${_size} icon is ${_w}x${_h}")
  endif()
endforeach()
