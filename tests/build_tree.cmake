# Configures a tree with one of the presets (CMakePresets.json) in a directory
# of the test build's own and builds the targets named: the work of a setup
# test (FIXTURES_SETUP) whose tree other tests then use. What the build says
# goes to build.log there, and is shown when it fails.
#
#   cmake -DPRESET=<preset> -DSOURCE_DIR=<source tree> -DBINARY_DIR=<tree>
#         [-DTARGETS=<target;...>] -P build_tree.cmake
foreach(variable PRESET SOURCE_DIR BINARY_DIR)
    if(NOT ${variable})
        message(FATAL_ERROR "usage: cmake -DPRESET=<preset> -DSOURCE_DIR=<dir> "
                            "-DBINARY_DIR=<dir> [-DTARGETS=<targets>] -P build_tree.cmake")
    endif()
endforeach()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
set(build_targets)
if(TARGETS)
    set(build_targets --target ${TARGETS})
endif()

# The preset is read from the source tree, hence the working directory.
execute_process(
    COMMAND ${CMAKE_COMMAND} --preset ${PRESET} -B ${BINARY_DIR}
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE said ERROR_VARIABLE said
    RESULT_VARIABLE status)
if(status EQUAL 0)
    execute_process(
        COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} ${build_targets} -j${cores}
        OUTPUT_VARIABLE built ERROR_VARIABLE built
        RESULT_VARIABLE status)
    string(APPEND said "${built}")
endif()
file(WRITE ${BINARY_DIR}/build.log "${said}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${said}\nthe '${PRESET}' preset did not build in ${BINARY_DIR} (${status})")
endif()
message(STATUS "built with the '${PRESET}' preset in ${BINARY_DIR}: see build.log there")
