# The text pages, compiled from their sources into constants: sets PAGES_CPP
# to the generated source (its ids in screen_image_ids.inc beside it). Used
# by the native build and by the web build.
set(PAGES_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
file(GLOB PAGE_SOURCES CONFIGURE_DEPENDS ${PAGES_ROOT}/src/screen/images/*.page)
set(ENGLISH_PAGE_SOURCES ${PAGE_SOURCES})
set(PAGES_CPP ${CMAKE_BINARY_DIR}/generated/screen_images.cpp)
# A translated edition's pages are in a folder of its language.
set(PAGE_EDITION_ARGS)
foreach(edition es fr de)
  file(GLOB edition_pages CONFIGURE_DEPENDS ${PAGES_ROOT}/src/screen/images/${edition}/*.page)
  if(edition_pages)
    list(APPEND PAGE_EDITION_ARGS --edition ${edition} ${edition_pages})
    list(APPEND PAGE_SOURCES ${edition_pages})
  endif()
endforeach()
add_custom_command(
  OUTPUT ${PAGES_CPP} ${CMAKE_BINARY_DIR}/generated/screen_image_ids.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${PAGES_ROOT}/tools/compile_pages.py ${PAGES_CPP} ${ENGLISH_PAGE_SOURCES}
          ${PAGE_EDITION_ARGS}
  DEPENDS ${PAGE_SOURCES} ${PAGES_ROOT}/tools/compile_pages.py ${PAGES_ROOT}/tools/pages.py
          ${PAGES_ROOT}/tools/cp437.py ${PAGES_ROOT}/tools/cp850.py ${PAGES_ROOT}/tools/editions.py
  COMMENT "Compiling the text pages")

# The course's texts come with the pages: WORDS_HEADERS.
include(${CMAKE_CURRENT_LIST_DIR}/words.cmake)
