# Fails when a C++ source is not formatted as .clang-format says: runs
# `clang-format --dry-run -Werror` over src/, tests/, tools/, bench/,
# packaging/ and fuzz/ (the fuzz corpus is data, not code). The files are
# found when the check runs, so a new file is checked without configuring
# again.
#
#   cmake -DCLANG_FORMAT=<clang-format> -DSOURCE_DIR=<source tree> -P check_format.cmake
#
# `clang-format -i <file>` formats a file in place. The formatting is that of
# clang-format 14, Debian 12's.
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DCLANG_FORMAT=<clang-format> -DSOURCE_DIR=<dir> "
                        "-P check_format.cmake")
endif()
if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format was not found when the build was configured: "
                        "install it (Debian package clang-format) and configure again")
endif()

set(patterns "")
foreach(dir src tests tools bench packaging fuzz)
    foreach(extension cpp h hpp)
        list(APPEND patterns "${SOURCE_DIR}/${dir}/*.${extension}")
    endforeach()
endforeach()
file(GLOB_RECURSE sources LIST_DIRECTORIES false ${patterns})
set(corpus "${SOURCE_DIR}/fuzz/corpus/")
string(LENGTH "${corpus}" corpus_length)
set(checked "")
foreach(file IN LISTS sources)
    string(SUBSTRING "${file}" 0 ${corpus_length} start)
    if(NOT start STREQUAL corpus)
        list(APPEND checked "${file}")
    endif()
endforeach()
set(sources ${checked})
list(SORT sources)
list(LENGTH sources count)
if(count EQUAL 0)
    message(FATAL_ERROR "no C++ sources found under ${SOURCE_DIR}")
endif()

execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Not formatted as .clang-format says (see above; ${version}). "
                        "`clang-format -i <file>` formats a file in place.")
endif()
message(STATUS "${count} C++ sources formatted as .clang-format says (${version}).")
