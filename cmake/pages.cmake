# The text pages, compiled from their sources into constants: sets PAGES_CPP
# to the generated source (its ids in screen_image_ids.inc beside it). Used
# by the native build and by the web build.
set(PAGES_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
file(GLOB PAGE_SOURCES CONFIGURE_DEPENDS ${PAGES_ROOT}/src/screen/images/*.page)
set(PAGES_CPP ${CMAKE_BINARY_DIR}/generated/screen_images.cpp)
add_custom_command(
  OUTPUT ${PAGES_CPP} ${CMAKE_BINARY_DIR}/generated/screen_image_ids.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PAGES_ROOT}/tools/compile_pages.py ${PAGES_CPP} ${PAGE_SOURCES}
  DEPENDS ${PAGE_SOURCES} ${PAGES_ROOT}/tools/compile_pages.py ${PAGES_ROOT}/tools/pages.py
          ${PAGES_ROOT}/tools/cp437.py
  COMMENT "Compiling the text pages")
