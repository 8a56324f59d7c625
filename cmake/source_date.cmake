# The time every file of a package or archive carries, so that two builds of
# one commit give the same bytes: SOURCE_DATE_EPOCH where the environment
# sets it, else the time of the last commit, else that of the newest entry
# of the changelog (a source tree without git).
#   trigcourse_source_date(OUT SOURCE_DIR)
function(trigcourse_source_date out source_dir)
  set(t "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT t)
    find_program(GIT git)
    if(GIT AND EXISTS "${source_dir}/.git")
      execute_process(COMMAND ${GIT} -C "${source_dir}" log -1 --format=%ct
                      OUTPUT_VARIABLE t OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(NOT t)
    file(STRINGS "${source_dir}/debian/changelog" trailer REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" stamp "${trailer}")
    execute_process(COMMAND date -u -d "${stamp}" +%s OUTPUT_VARIABLE t OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT t MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no time for the package's files: set SOURCE_DATE_EPOCH")
  endif()
  set(${out} ${t} PARENT_SCOPE)
endfunction()
