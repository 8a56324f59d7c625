# libFuzzer harnesses (tests/fuzz/*_fuzz.cpp) and the random-key soak, built
# with clang in a build of their own (preset "fuzz"), where the libraries are
# compiled with the sanitizers and coverage for the fuzzer. Each harness is
# also a test that replays its committed corpus (tests/fuzz/corpus/NAME).
option(TRIGCOURSE_FUZZ "Build the libFuzzer harnesses (needs clang)" OFF)
if(NOT TRIGCOURSE_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TRIGCOURSE_FUZZ needs clang (cmake --preset fuzz)")
endif()

# Coverage for the fuzzer in every library the harnesses run.
foreach(lib machine screen sound shell lesson_routines lessons hosts headless)
  if(TARGET trigcourse_${lib})
    target_compile_options(trigcourse_${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endforeach()

# What the course harness and the soak share with the tests: a headless
# session and the random scripts.
add_library(trigcourse_fuzz_support STATIC ${CMAKE_SOURCE_DIR}/tests/session.cpp
            ${CMAKE_SOURCE_DIR}/tests/shell/random_script.cpp)
target_include_directories(trigcourse_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(trigcourse_fuzz_support PUBLIC trigcourse_headless trigcourse_lessons)

add_custom_target(fuzz_harnesses)
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE trigcourse_fuzz_support)
  add_dependencies(fuzz_harnesses ${name})
  # -runs=0 runs every input of the corpus once and stops.
  add_test(NAME fuzz.${name} COMMAND ${name} -runs=0 ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endforeach()

add_executable(random_key_soak ${CMAKE_SOURCE_DIR}/tests/fuzz/random_key_soak.cpp)
target_link_libraries(random_key_soak PRIVATE trigcourse_fuzz_support)
add_dependencies(fuzz_harnesses random_key_soak)
