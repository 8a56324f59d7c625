# The web page's tests in ctest, label "web" (ctest -L web; ctest -LE web
# leaves them out): the web build made from this build's trigcourse (for
# the icons and the headless runs and page export the pages are compared
# with), the layer probes of that build, and every tests/web/*.test.mjs in
# the browsers. The npm packages come from package-lock.json (npm ci).
find_program(EMCMAKE emcmake)
find_program(NODE node)
find_program(NPM npm)
if(TRIGCOURSE_SANITIZE OR TRIGCOURSE_FUZZ OR NOT EMCMAKE OR NOT NODE OR NOT NPM)
  return()
endif()
set(TRIGCOURSE_WEB_TEST_BUILD ${CMAKE_SOURCE_DIR}/build/web-build CACHE PATH "the web build the web tests make and run")
set(TRIGCOURSE_WEB_TEST_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "the web folder the web tests make and open")

add_test(NAME web.npm_packages
  COMMAND sh -c "[ node_modules/.package-lock.json -nt package-lock.json ] || ${NPM} ci --no-audit --no-fund"
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME web.build
  COMMAND ${CMAKE_COMMAND} -DWEB_BUILD=${TRIGCOURSE_WEB_TEST_BUILD} -DWEB_OUT=${TRIGCOURSE_WEB_TEST_OUT}
          -DNATIVE=$<TARGET_FILE:trigcourse> -P ${CMAKE_SOURCE_DIR}/cmake/web_build.cmake)
# The web build's own tests: the layer probes, compiled by Emscripten.
add_test(NAME web.layers COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${TRIGCOURSE_WEB_TEST_BUILD} --output-on-failure --parallel 8)
set_tests_properties(web.npm_packages PROPERTIES FIXTURES_SETUP web_packages TIMEOUT 600
  ENVIRONMENT "PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1;PUPPETEER_SKIP_DOWNLOAD=1")
set_tests_properties(web.build PROPERTIES FIXTURES_SETUP web_build TIMEOUT 1200)
set_tests_properties(web.layers PROPERTIES FIXTURES_REQUIRED web_build TIMEOUT 300)

file(GLOB WEB_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/*.test.mjs)
# trigcourse_web_test(NAME FILE [VAR=VALUE...]): FILE in the browsers.
function(trigcourse_web_test name file)
  add_test(NAME ${name} COMMAND ${NODE} --test ${file} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "web_build;web_packages" TIMEOUT 600 LABELS web
    ENVIRONMENT "TRIGCOURSE_NATIVE=$<TARGET_FILE:trigcourse>;TRIGCOURSE_WEB_DIR=${TRIGCOURSE_WEB_TEST_OUT};${ARGN}")
endfunction()
foreach(t ${WEB_TESTS})
  get_filename_component(name ${t} NAME)
  string(REGEX REPLACE "\\.test\\.mjs$" "" name ${name})
  if(name STREQUAL "engines")
    # One test an engine, so the three run side by side.
    foreach(engine chromium firefox webkit)
      trigcourse_web_test(web.engines.${engine} ${t} TRIGCOURSE_ENGINE=${engine})
    endforeach()
  else()
    trigcourse_web_test(web.${name} ${t})
  endif()
endforeach()
set_tests_properties(web.npm_packages web.build web.layers PROPERTIES LABELS web)
