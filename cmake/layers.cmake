# One static library per layer of the program, linked only downward:
#   machine < bios < screen < sound < shell < lesson_routines < lessons < course,
# the hosts beside the top, entering through course/ alone.
# A library compiles against an include tree that holds only its own headers
# and, through its links, those of the layers below it, so an include that
# points up a floor fails to compile instead of quietly tying layers together.

# trigcourse_layer(NAME DIR [EXECUTABLE] [LINKS lib...] [EXTRA_SOURCES file...] [WITHOUT file...])
# builds trigcourse_NAME from the .cpp files directly in src/DIR, but for the
# WITHOUT ones (names in src/DIR): a static library, or with EXECUTABLE a
# program (a host whose own unit holds main()).
function(trigcourse_layer name dir)
  cmake_parse_arguments(LAYER "EXECUTABLE" "" "LINKS;EXTRA_SOURCES;WITHOUT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  foreach(left_out ${LAYER_WITHOUT})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${dir}/${left_out})
  endforeach()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
  # The tree mirrors src/ ("screen/text.h") but links in this layer's headers only.
  set(tree ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree}/${dir})
  foreach(header ${headers})
    get_filename_component(file_name ${header} NAME)
    file(CREATE_LINK ${header} ${tree}/${dir}/${file_name} SYMBOLIC)
  endforeach()
  if(LAYER_EXECUTABLE)
    add_executable(trigcourse_${name} ${sources} ${LAYER_EXTRA_SOURCES})
  else()
    add_library(trigcourse_${name} STATIC ${sources} ${LAYER_EXTRA_SOURCES})
  endif()
  target_include_directories(trigcourse_${name} PUBLIC ${tree})
  target_link_libraries(trigcourse_${name} PUBLIC ${LAYER_LINKS})
endfunction()
