# Writes the ctest file of one test per GoogleTest suite of a test program:
# run after each link by labirynt_gtest_suites() (gtest_suites.cmake), whose
# settings file names the program and the tests' properties.
#
#   cmake -DSETTINGS=<target>_suite_settings.cmake -P list_suites.cmake
if(NOT SETTINGS)
    message(FATAL_ERROR "usage: cmake -DSETTINGS=<settings file> -P list_suites.cmake")
endif()
include(${SETTINGS})

execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
                WORKING_DIRECTORY ${WORKING_DIRECTORY}
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status
                TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${errors}")
endif()

# "Suite." starts a suite, "  Case" is one of its cases; "  # ..." notes the
# parameter or type.
set(suites "")
string(REPLACE ";" "," listing "${listing}") # the lines become a list below
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" name "${line}")
    if(name MATCHES "^([^ ]+)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set(cases_${suite} 0)
    elseif(name MATCHES "^  [^ ]")
        math(EXPR cases_${suite} "${cases_${suite}} + 1")
    endif()
endforeach()
if(NOT suites)
    message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test")
endif()

# A suite whose every case skipped itself (and none failed: the failures
# would follow the skipped ones) is shown as skipped.
set(all_skipped "\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n)*$")

set(out "# Written by list_suites.cmake from `${TEST_EXECUTABLE} --gtest_list_tests`.\n")
foreach(suite IN LISTS suites)
    math(EXPR timeout "${CASE_TIMEOUT} * ${cases_${suite}}")
    string(APPEND out
"add_test([==[${PREFIX}${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])
set_tests_properties([==[${PREFIX}${suite}]==] PROPERTIES
  WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]
  ENVIRONMENT [==[${ENVIRONMENT}]==]
  LABELS [==[${LABELS}]==]
  TIMEOUT ${timeout}
  SKIP_REGULAR_EXPRESSION [==[${all_skipped}]==])
")
endforeach()

# Replaced whole, so that a ctest starting meanwhile reads the old list or
# the new one.
file(WRITE ${CTEST_FILE}.new "${out}")
file(RENAME ${CTEST_FILE}.new ${CTEST_FILE})
