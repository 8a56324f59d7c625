# Configures and builds the web page: this project with Emscripten's
# toolchain in WEB_BUILD, its files in WEB_OUT, the icons drawn by the
# native program NATIVE. make web runs it, and so do the
# web tests of ctest; one build at a time in a folder.
#   cmake -DWEB_BUILD=build/web-build -DWEB_OUT=build/web -DNATIVE=build/release/trigcourse [-DJOBS=4] -P web_build.cmake
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
foreach(var WEB_BUILD WEB_OUT NATIVE)
  if(NOT ${var})
    message(FATAL_ERROR "web_build.cmake needs -D${var}=...")
  endif()
  get_filename_component(${var} ${${var}} ABSOLUTE)
endforeach()
if(NOT EXISTS ${NATIVE})
  message(FATAL_ERROR "no native trigcourse at ${NATIVE}: build it first")
endif()
if(NOT JOBS)
  cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
find_program(EMCMAKE emcmake)
if(NOT EMCMAKE)
  message(FATAL_ERROR "emcmake not found: install the Debian package emscripten")
endif()
# Debian's Emscripten runs its JavaScript tools with Debian's node modules.
if(NOT DEFINED ENV{NODE_PATH})
  set(ENV{NODE_PATH} /usr/share/nodejs)
endif()

file(MAKE_DIRECTORY ${WEB_BUILD})
file(LOCK ${WEB_BUILD} DIRECTORY GUARD PROCESS TIMEOUT 1200)
execute_process(
  COMMAND ${EMCMAKE} ${CMAKE_COMMAND} -S ${source_dir} -B ${WEB_BUILD} -DCMAKE_BUILD_TYPE=Release
          -DTRIGCOURSE_NATIVE=${NATIVE} -DTRIGCOURSE_WEB_OUT=${WEB_OUT}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WEB_BUILD} -j ${JOBS} COMMAND_ERROR_IS_FATAL ANY)
