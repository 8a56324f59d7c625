# Packs the web build into a .tar.gz whose files stand in one folder, as a
# web server's document root or a subfolder of it. The same build gives the
# same bytes: names sorted, owner root, modes 644 and 755, every time that
# of the last commit, no name or time in the gzip header.
#   cmake -DWEB_DIR=build/web -DARCHIVE=.../trigcourse-web-1.0.0.tar.gz -DTOP=trigcourse-web-1.0.0 -P web_archive.cmake
if(NOT EXISTS "${WEB_DIR}/index.html")
  message(FATAL_ERROR "no web build in ${WEB_DIR}: make web builds it")
endif()
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
trigcourse_source_date(epoch ${source_dir})
set(stage "${ARCHIVE}.d")
file(REMOVE_RECURSE "${stage}")
file(COPY "${WEB_DIR}/" DESTINATION "${stage}/${TOP}")
execute_process(
  COMMAND tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
          --mode=u=rwX,go=rX --mtime=@${epoch} ${TOP}
  COMMAND gzip -9 -n
  WORKING_DIRECTORY "${stage}" OUTPUT_FILE "${ARCHIVE}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${stage}")
