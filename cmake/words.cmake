# The course's texts, compiled from their sources into one header each:
# src/words/en/NAME.txt, with its translations src/words/LANG/NAME.txt where
# an edition has them, becomes generated/words/NAME.h, and
# generated/words/built-editions.h says which editions have words. Sets
# WORDS_HEADERS to the generated headers, for the library that includes them
# to depend on.
set(WORDS_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
file(GLOB WORDS_SOURCES CONFIGURE_DEPENDS ${WORDS_ROOT}/src/words/en/*.txt)
set(WORDS_HEADERS ${CMAKE_BINARY_DIR}/generated/words/built-editions.h)
foreach(source ${WORDS_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  list(APPEND WORDS_HEADERS ${CMAKE_BINARY_DIR}/generated/words/${name}.h)
endforeach()
set(WORDS_ARGS ${WORDS_SOURCES})
set(WORDS_DEPENDS ${WORDS_SOURCES})
foreach(edition es fr de)
  file(GLOB edition_sources CONFIGURE_DEPENDS ${WORDS_ROOT}/src/words/${edition}/*.txt)
  if(edition_sources)
    list(APPEND WORDS_ARGS --edition ${edition} ${edition_sources})
    list(APPEND WORDS_DEPENDS ${edition_sources})
  endif()
endforeach()
add_custom_command(
  OUTPUT ${WORDS_HEADERS}
  COMMAND Python3::Interpreter ${WORDS_ROOT}/tools/compile_words.py ${CMAKE_BINARY_DIR}/generated ${WORDS_ARGS}
  DEPENDS ${WORDS_DEPENDS} ${WORDS_ROOT}/tools/compile_words.py ${WORDS_ROOT}/tools/cp437.py
          ${WORDS_ROOT}/tools/cp850.py ${WORDS_ROOT}/tools/editions.py
  COMMENT "Compiling the course's texts")
