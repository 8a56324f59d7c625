# Tests that the layer libraries keep their floors: a unit of a layer that
# includes a header from a layer above it must fail to compile for want of
# that header, and one that includes from every floor below must compile.
# Each probe is a one-line source built on demand in this build tree.

set(LAYER_PROBE_DIR ${CMAKE_BINARY_DIR}/layer_probes)

# trigcourse_layer_probe(NAME LAYER HEADER... [SEES]): a probe unit of LAYER
# that includes the headers; SEES when it must compile.
function(trigcourse_layer_probe name layer)
  cmake_parse_arguments(PROBE "SEES" "" "" ${ARGN})
  set(text "")
  foreach(header ${PROBE_UNPARSED_ARGUMENTS})
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${LAYER_PROBE_DIR}/${name}.cpp CONTENT "${text}")
  add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${LAYER_PROBE_DIR}/${name}.cpp)
  target_link_libraries(layer_probe_${name} PRIVATE trigcourse_${layer})
  set_property(GLOBAL APPEND PROPERTY TRIGCOURSE_PROBED_LAYERS trigcourse_${layer})
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    # NAME/fast compiles the probe alone, without walking (and rewriting the
    # dependency files of) the layers below, so the probes run side by side
    # once layers.floors has built those layers.
    add_test(NAME layers.${name}
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name}/fast)
    set_tests_properties(layers.${name} PROPERTIES FIXTURES_REQUIRED layer_floors)
  else()
    add_test(NAME layers.${name}
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
    # Builds of the layers below in one tree, one at a time.
    set_tests_properties(layers.${name} PROPERTIES RESOURCE_LOCK layer_probes)
  endif()
  if(NOT PROBE_SEES)
    list(GET PROBE_UNPARSED_ARGUMENTS 0 header)
    string(REPLACE "." "\\." header_pattern "${header}")
    # GCC says "No such file or directory", clang "file not found".
    set_tests_properties(layers.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${header_pattern}.*(No such file|not found)")
  endif()
endfunction()

trigcourse_layer_probe(lessons_see_every_floor_below lessons
  "lesson_routines/value_entry.h" "shell/navigation.h" "sound/sound.h" "screen/text.h" "bios/timing.h"
  "machine/machine.h" SEES)
trigcourse_layer_probe(machine_cannot_include_screen machine "screen/text.h")
trigcourse_layer_probe(machine_cannot_include_bios machine "bios/machine_access.h")
trigcourse_layer_probe(bios_cannot_include_screen bios "screen/text.h")
trigcourse_layer_probe(screen_cannot_include_sound screen "sound/sound.h")
trigcourse_layer_probe(sound_cannot_include_shell sound "shell/program_state.h")
trigcourse_layer_probe(shell_cannot_include_lesson_routines shell "lesson_routines/value_entry.h")
trigcourse_layer_probe(shell_cannot_include_lessons shell "lessons/course_lessons.h")
trigcourse_layer_probe(lesson_routines_cannot_include_lessons lesson_routines "lessons/course_lessons.h")
trigcourse_layer_probe(lessons_cannot_include_hosts lessons "hosts/headless/headless_run.h")
trigcourse_layer_probe(host_shared_units_cannot_include_the_program hosts "bios/machine_access.h")
if(TARGET trigcourse_web)
  # The web build: the program cannot reach its host either.
  trigcourse_layer_probe(lessons_cannot_include_the_web_host lessons "hosts/web/page_events.h")
endif()
# The hosts enter the course through course/course.h alone.
trigcourse_layer_probe(hosts_see_the_door_and_the_machine headless "course/course.h" "machine/machine.h" SEES)
trigcourse_layer_probe(headless_host_cannot_include_the_program headless "bios/machine_access.h")
trigcourse_layer_probe(headless_host_cannot_include_the_lessons headless "lessons/course_lessons.h")
if(TARGET trigcourse_sdl)
  trigcourse_layer_probe(window_host_cannot_include_the_program sdl "shell/program.h")
endif()

# The layers the probes build on, built (or found up to date) before them.
get_property(probed_layers GLOBAL PROPERTY TRIGCOURSE_PROBED_LAYERS)
list(REMOVE_DUPLICATES probed_layers)
add_test(NAME layers.floors COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probed_layers})
set_tests_properties(layers.floors PROPERTIES FIXTURES_SETUP layer_floors)
