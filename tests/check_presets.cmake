# Fails when a configure preset of CMakePresets.json does not configure: the
# scripts name them (scripts/play.sh the "play" one, ...), and so do
# developers. Each is configured in a tree of its own under BINARY_DIR,
# nothing is built.
#
#   cmake -DSOURCE_DIR=<source tree> -DBINARY_DIR=<dir> -P check_presets.cmake
if(NOT SOURCE_DIR OR NOT BINARY_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<dir> -DBINARY_DIR=<dir> -P check_presets.cmake")
endif()
file(READ ${SOURCE_DIR}/CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
set(failed)
foreach(i RANGE ${last})
    string(JSON name GET "${presets}" configurePresets ${i} name)
    string(JSON hidden ERROR_VARIABLE no_such_field GET "${presets}" configurePresets ${i} hidden)
    if(hidden STREQUAL "ON")
        continue()
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} --preset ${name} -B ${BINARY_DIR}/${name}
        WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE said ERROR_VARIABLE said
        RESULT_VARIABLE status)
    if(status EQUAL 0)
        message(STATUS "preset ${name}: configures")
    else()
        message("preset ${name}: does not configure (${status}):\n${said}")
        list(APPEND failed ${name})
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "presets that do not configure: ${failed}")
endif()
