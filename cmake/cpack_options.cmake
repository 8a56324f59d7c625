# Read by cpack as it runs (CPACK_PROJECT_CONFIG_FILE): the package's files
# carry the time of the last commit, whenever and wherever it is built.
include(${CPACK_TRIGCOURSE_SOURCE_DIR}/cmake/source_date.cmake)
trigcourse_source_date(epoch ${CPACK_TRIGCOURSE_SOURCE_DIR})
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
