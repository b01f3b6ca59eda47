# Includes every list file `<dir>/*.cmake` except the folder's own sources.cmake, so each part of a
# folder keeps its sources in a list of its own.
macro(include_parts dir)
  file(GLOB _parts ${CMAKE_SOURCE_DIR}/${dir}/*.cmake)
  list(SORT _parts)
  foreach(_part ${_parts})
    get_filename_component(_name ${_part} NAME)
    if(NOT _name STREQUAL "sources.cmake")
      include(${_part})
    endif()
  endforeach()
endmacro()
