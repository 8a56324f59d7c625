# The version the program prints: the project version of CMakeLists.txt and
# the commit it was built from, in a header regenerated at every build.
set(TRIGCOURSE_VERSION_DIR ${CMAKE_BINARY_DIR}/generated/version)
add_custom_target(trigcourse_version
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DOUTPUT=${TRIGCOURSE_VERSION_DIR}/trigcourse_version.h -P ${CMAKE_SOURCE_DIR}/cmake/write_version.cmake
  BYPRODUCTS ${TRIGCOURSE_VERSION_DIR}/trigcourse_version.h
  COMMENT "Writing the version header" VERBATIM)
add_dependencies(trigcourse trigcourse_version)
target_include_directories(trigcourse PRIVATE ${TRIGCOURSE_VERSION_DIR})
