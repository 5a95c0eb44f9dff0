# Fails when a case of a parameterised test is named by its index alone
# (".../0"), or a typed test's suite by its type's index ("Suite/0."): such
# a name says nothing of the case in a failure's report ("[  FAILED  ]
# Suite.Case/3") and means another case once the table changes, so neither
# --gtest_filter nor the test history can follow it (a typed suite's name is
# also its ctest test's). The fix is a name generator as
# INSTANTIATE_TEST_SUITE_P's last argument.
#
#   cmake -DTEST_PROGRAM=<a GoogleTest program> -P check_test_names.cmake
if(NOT TEST_PROGRAM)
    message(FATAL_ERROR "usage: cmake -DTEST_PROGRAM=<a GoogleTest program> -P check_test_names.cmake")
endif()
execute_process(COMMAND ${TEST_PROGRAM} --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${status}):\n${errors}")
endif()

set(suite "")
set(unnamed "")
string(REPLACE ";" "," listing "${listing}") # the lines become a list below
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" name "${line}") # "  # GetParam() = ..." goes
    if(name MATCHES "^[^ ]")
        set(suite "${name}")
        if(name MATCHES "/[0-9]+\\.$")
            list(APPEND unnamed "${name}")
        endif()
    elseif(name MATCHES "^  (.*/[0-9]+)$")
        list(APPEND unnamed "${suite}${CMAKE_MATCH_1}")
    endif()
endforeach()

if(unnamed)
    list(JOIN unnamed "\n  " shown)
    message(FATAL_ERROR "Parameterised tests named by their index only:\n  ${shown}\n"
                        "Give INSTANTIATE_TEST_SUITE_P a name generator as its last argument.")
endif()
message(STATUS "Every parameterised case of ${TEST_PROGRAM} has a name of its own.")
