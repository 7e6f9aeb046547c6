# One static library per layer, its sources picked up by folder so that adding a file never
# means editing a list.
#
#   qv_layer(NAME FOLDERS dir... [EXCLUDE regex...] [DEPS target...])
#
# The target is qv_NAME. What a layer's sources may include is checked separately, against
# tools/layers.txt, and tools/check_layers.py holds these rows' FOLDERS and DEPS against it.
function(qv_layer name)
  cmake_parse_arguments(L "" "" "FOLDERS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "qv_layer(${name}): no sources in ${L_FOLDERS}")
  endif()
  add_library(qv_${name} STATIC ${sources})
  target_include_directories(qv_${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(qv_${name} PUBLIC ${L_DEPS})
endfunction()
