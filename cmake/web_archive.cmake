# Packs the web build into a .tar.gz whose files stand in one folder, as a
# web server's document root or a subfolder of it.
#   cmake -DWEB_DIR=build/web -DARCHIVE=.../trigcourse-web-1.0.0.tar.gz -DTOP=trigcourse-web-1.0.0 -P web_archive.cmake
if(NOT EXISTS "${WEB_DIR}/index.html")
  message(FATAL_ERROR "no web build in ${WEB_DIR}: make web builds it")
endif()
set(stage "${ARCHIVE}.d")
file(REMOVE_RECURSE "${stage}")
file(COPY "${WEB_DIR}/" DESTINATION "${stage}/${TOP}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf "${ARCHIVE}" --format=gnutar "${TOP}"
                WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${stage}")
