# labirynt_gtest_suites(<target> PREFIX <p> WORKING_DIRECTORY <dir>
#                       CASE_TIMEOUT <seconds> LABELS <labels...>
#                       [ENVIRONMENT <VAR=value...>])
#
# One ctest test per GoogleTest suite of <target>, named <p><Suite> and
# running `<target> --gtest_filter=<Suite>.*`: each sanitized process start
# costs more than most cases, so a suite's cases share one. A failing case
# names itself in the output (`ctest --output-on-failure` prints it):
# "[  FAILED  ] Suite.Case", and a crash shows the "[ RUN      ]" line of
# the case it stopped in.
#
# ctest lists the suites (list_suites.cmake) whenever <target> was built
# since the last list, so a new suite needs no new configure. A suite
# gets <CASE_TIMEOUT> seconds for each of its cases: every case keeps the
# allowance it had as a test of its own.
function(labirynt_gtest_suites target)
    cmake_parse_arguments(arg "" "PREFIX;WORKING_DIRECTORY;CASE_TIMEOUT"
                          "LABELS;ENVIRONMENT;SLOW_SUITES" ${ARGN})
    # A suite that searches many mazes whole runs with the slow tests, with
    # time enough for that.
    set(slow_suites "")
    foreach(suite IN LISTS arg_SLOW_SUITES)
        string(APPEND slow_suites "  set_tests_properties([==[${arg_PREFIX}${suite}]==] PROPERTIES
    TIMEOUT 1800 LABELS [==[${arg_LABELS};slow]==])
")
    endforeach()
    set(settings ${CMAKE_CURRENT_BINARY_DIR}/${target}_suite_settings.cmake)
    set(suites ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    # Lists go through a file: a command line would split them at each ";".
    file(GENERATE OUTPUT ${settings} CONTENT
"set(TEST_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])
set(PREFIX [==[${arg_PREFIX}]==])
set(WORKING_DIRECTORY [==[${arg_WORKING_DIRECTORY}]==])
set(CASE_TIMEOUT [==[${arg_CASE_TIMEOUT}]==])
set(LABELS [==[${arg_LABELS}]==])
set(ENVIRONMENT [==[${arg_ENVIRONMENT}]==])
set(CTEST_FILE [==[${suites}]==])
")
    # ctest reads this first: it lists the suites again once the program or
    # these settings are newer than the last list (as gtest_discover_tests
    # does with DISCOVERY_MODE PRE_TEST), and says so when there is no
    # program yet.
    set(script ${PROJECT_SOURCE_DIR}/tests/list_suites.cmake)
    set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
    file(GENERATE OUTPUT ${include} CONTENT
"set(labirynt_program [==[$<TARGET_FILE:${target}>]==])
set(labirynt_suite_list [==[${suites}]==])
if(NOT EXISTS \"\${labirynt_program}\")
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
else()
  if(NOT EXISTS \"\${labirynt_suite_list}\" OR \"\${labirynt_program}\" IS_NEWER_THAN \"\${labirynt_suite_list}\" OR
     [==[${settings}]==] IS_NEWER_THAN \"\${labirynt_suite_list}\" OR
     [==[${script}]==] IS_NEWER_THAN \"\${labirynt_suite_list}\")
    set(SETTINGS [==[${settings}]==])
    include([==[${script}]==])
  endif()
  include(\"\${labirynt_suite_list}\")
${slow_suites}endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
