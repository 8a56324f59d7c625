# The course's texts, compiled from their sources into one header each:
# src/words/<edition>/NAME.txt becomes generated/words/NAME.h. Sets
# WORDS_HEADERS to the generated headers, for the library that includes
# them to depend on. Used by the native build and by the web build.
set(TRIGCOURSE_EDITION "en" CACHE STRING "The edition of the course's texts (a folder of src/words)")
set(WORDS_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
file(GLOB WORDS_SOURCES CONFIGURE_DEPENDS ${WORDS_ROOT}/src/words/${TRIGCOURSE_EDITION}/*.txt)
if(NOT WORDS_SOURCES)
  message(FATAL_ERROR "No texts for the edition '${TRIGCOURSE_EDITION}' in src/words/${TRIGCOURSE_EDITION}")
endif()
set(WORDS_HEADERS "")
foreach(source ${WORDS_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  list(APPEND WORDS_HEADERS ${CMAKE_BINARY_DIR}/generated/words/${name}.h)
endforeach()
add_custom_command(
  OUTPUT ${WORDS_HEADERS}
  COMMAND Python3::Interpreter ${WORDS_ROOT}/tools/compile_words.py ${TRIGCOURSE_EDITION}
          ${CMAKE_BINARY_DIR}/generated ${WORDS_SOURCES}
  DEPENDS ${WORDS_SOURCES} ${WORDS_ROOT}/tools/compile_words.py ${WORDS_ROOT}/tools/cp437.py
  COMMENT "Compiling the course's texts")
