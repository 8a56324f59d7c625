# Installing the course like any desktop program: the binary, its menu
# entry and icons, AppStream data, the manual page and the documentation;
# the Debian package CPack makes from the same rules; and the checks of
# both. Included at the end of CMakeLists.txt, after the targets it names.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)

option(TRIGCOURSE_PACKAGE_TESTS "Check the Debian package built in this build folder" OFF)
set(TRIGCOURSE_APP_ID org.trigcourse.trigcourse)
set(TRIGCOURSE_DATA ${CMAKE_SOURCE_DIR}/data)
set(TRIGCOURSE_METAINFO ${TRIGCOURSE_DATA}/${TRIGCOURSE_APP_ID}.metainfo.xml)
set(TRIGCOURSE_STAGE ${CMAKE_BINARY_DIR}/install-files)
set(TRIGCOURSE_MAINTAINER "The trigcourse developers <developers@trigcourse.org>"
    CACHE STRING "The Maintainer field of the Debian package")

# The manual page carries the project version; man pages and changelogs are
# installed compressed, as Debian wants them (gzip -n: no name or time
# inside, so the package is the same at every build).
configure_file(${TRIGCOURSE_DATA}/trigcourse.1.in ${TRIGCOURSE_STAGE}/trigcourse.1 @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${TRIGCOURSE_STAGE}/trigcourse.1.gz
  COMMAND ${GZIP} -9 -n -c ${TRIGCOURSE_STAGE}/trigcourse.1 > ${TRIGCOURSE_STAGE}/trigcourse.1.gz
  DEPENDS ${TRIGCOURSE_STAGE}/trigcourse.1)
add_custom_command(OUTPUT ${TRIGCOURSE_STAGE}/changelog.gz
  COMMAND ${GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/debian/changelog > ${TRIGCOURSE_STAGE}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog)
# The users' README: how to start the course, and the keys, lessons and
# options as the project's README has them.
add_custom_command(OUTPUT ${TRIGCOURSE_STAGE}/README.md.gz
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/user_readme.py ${TRIGCOURSE_DATA}/README.in
          ${CMAKE_SOURCE_DIR}/README.md ${TRIGCOURSE_STAGE}/README.md
  COMMAND ${GZIP} -9 -n -f ${TRIGCOURSE_STAGE}/README.md
  DEPENDS ${TRIGCOURSE_DATA}/README.in ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/tools/user_readme.py)
add_custom_target(trigcourse_data ALL
  DEPENDS ${TRIGCOURSE_STAGE}/trigcourse.1.gz ${TRIGCOURSE_STAGE}/changelog.gz ${TRIGCOURSE_STAGE}/README.md.gz)

# The copyright file in Debian's machine-readable form, debian/copyright, is
# made from LICENSE and the font's notice; a test makes it again and
# compares, so that it cannot go stale.
function(trigcourse_copyright_file out)
  file(READ ${CMAKE_SOURCE_DIR}/LICENSE mit)
  file(READ ${CMAKE_SOURCE_DIR}/src/machine/FONT-LICENSE font)
  foreach(var mit font)
    # A field's continuation lines start with a space; "." stands for an empty line.
    string(REGEX REPLACE "\n+$" "" text "${${var}}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " ${var} " ${text}")
  endforeach()
  string(REGEX REPLACE "^ MIT License\n \\.\n" "" mit "${mit}")
  file(CONFIGURE OUTPUT ${out} @ONLY CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: trigcourse

Files: *
Copyright: 2026 The trigcourse developers
License: MIT

Files: src/machine/font_8x14*.cpp
Copyright: Anton Zinoviev <anton@lml.bas.bg> (console-setup and its fonts)
 2000, 2001 Dmitry Bolkhovityanov (the notice kept below)
License: public-domain
Comment: The font's notice, as the source tree keeps it:
@font@

License: MIT
@mit@

License: public-domain
 All console fonts are public domain by nature.
]])
endfunction()
trigcourse_copyright_file(${TRIGCOURSE_STAGE}/copyright)

install(TARGETS trigcourse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped as Debian strips a program: the compilers' notes go too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/trigcourse\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${TRIGCOURSE_DATA}/${TRIGCOURSE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${TRIGCOURSE_DATA}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${TRIGCOURSE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TRIGCOURSE_STAGE}/trigcourse.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TRIGCOURSE_STAGE}/README.md.gz ${CMAKE_SOURCE_DIR}/debian/copyright ${TRIGCOURSE_STAGE}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian takes for misspellings in the program are a translated
# edition's own words.
install(FILES ${TRIGCOURSE_DATA}/trigcourse.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME trigcourse)

# The Debian package. Its dependencies come from dpkg-shlibdeps, its
# description from the AppStream summary and description.
execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/package_description.py ${TRIGCOURSE_METAINFO}
                OUTPUT_VARIABLE description COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRIGCOURSE_METAINFO}
             ${CMAKE_SOURCE_DIR}/tools/package_description.py ${CMAKE_SOURCE_DIR}/LICENSE
             ${CMAKE_SOURCE_DIR}/src/machine/FONT-LICENSE)
string(FIND "${description}" "\n" eol)
string(SUBSTRING "${description}" 0 ${eol} CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR eol "${eol} + 1")
string(SUBSTRING "${description}" ${eol} -1 CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trigcourse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRIGCOURSE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_SOURCE_GENERATOR "")
# Every file's time is the last commit's (cpack reads this as it runs).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_options.cmake)
set(CPACK_TRIGCOURSE_SOURCE_DIR ${CMAKE_SOURCE_DIR})
include(CPack)

# The web build (make web) as an archive beside the Debian package.
set(TRIGCOURSE_WEB_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "The web build that make package archives")
set(TRIGCOURSE_WEB_ARCHIVE ${CMAKE_BINARY_DIR}/trigcourse-web-${PROJECT_VERSION}.tar.gz)
add_custom_target(web_archive
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${TRIGCOURSE_WEB_DIR} -DARCHIVE=${TRIGCOURSE_WEB_ARCHIVE}
          -DTOP=trigcourse-web-${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/web_archive.cmake
  COMMENT "Archiving the web build" VERBATIM)

# The checks. The data files and the installed tree are checked in every
# build but the sanitizer one (they would only run twice); the package only
# where it is built, in the package preset.
set(check ${CMAKE_SOURCE_DIR}/tests/install/check_install.py)
if(NOT TRIGCOURSE_SANITIZE)
  add_test(NAME install.desktop_entry COMMAND desktop-file-validate ${TRIGCOURSE_DATA}/${TRIGCOURSE_APP_ID}.desktop)
  add_test(NAME install.metainfo COMMAND appstreamcli validate --no-net --explain ${TRIGCOURSE_METAINFO})
  add_test(NAME install.desktop_and_metainfo_are_translated COMMAND ${check} translations)
  add_test(NAME install.copyright_is_made_from_the_licences
           COMMAND diff -u ${CMAKE_SOURCE_DIR}/debian/copyright ${TRIGCOURSE_STAGE}/copyright)
  add_test(NAME install.man_page COMMAND ${check} man-page ${TRIGCOURSE_STAGE}/trigcourse.1)
  add_test(NAME install.man_page_lists_every_option
           COMMAND ${check} options $<TARGET_FILE:trigcourse> ${TRIGCOURSE_STAGE}/trigcourse.1)
  add_test(NAME install.version COMMAND ${check} version $<TARGET_FILE:trigcourse> ${PROJECT_VERSION})
  add_test(NAME install.icons_come_from_the_title_art COMMAND ${check} icons $<TARGET_FILE:trigcourse>)
  add_test(NAME install.tree COMMAND ${check} tree ${CMAKE_BINARY_DIR})
  add_test(NAME install.deps_installs_what_is_missing
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_deps_test.py)
  set_tests_properties(install.tree PROPERTIES TIMEOUT 120)
endif()
if(TRIGCOURSE_PACKAGE_TESTS)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(deb ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${arch}.deb)
  add_test(NAME package.contents COMMAND ${check} deb ${deb} ${PROJECT_VERSION})
  add_test(NAME package.lintian COMMAND ${check} lintian ${deb})
  add_test(NAME package.web_archive COMMAND ${check} web ${TRIGCOURSE_WEB_ARCHIVE} ${TRIGCOURSE_WEB_DIR})
  add_test(NAME package.apt_install COMMAND ${CMAKE_SOURCE_DIR}/tests/install/apt_install.sh ${deb})
  # A second build of the commit in a fresh clone: about half a minute.
  add_test(NAME package.reproducible COMMAND ${CMAKE_SOURCE_DIR}/tests/install/reproducible.sh
           ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${TRIGCOURSE_WEB_DIR} 4)
  # The source package built and built from, in a clean clone: about a minute.
  add_test(NAME package.debian_source_package COMMAND ${CMAKE_SOURCE_DIR}/tests/install/debian_build.sh
           ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} 4)
  set_tests_properties(package.lintian package.apt_install PROPERTIES TIMEOUT 300)
  set_tests_properties(package.reproducible package.debian_source_package PROPERTIES TIMEOUT 600)
  set_tests_properties(package.apt_install package.reproducible package.debian_source_package
                       PROPERTIES SKIP_RETURN_CODE 77)
endif()
