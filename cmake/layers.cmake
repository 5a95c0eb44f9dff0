# The folders of src/ and the targets built from them, noted for the layers
# test (tests/layers/check_layers.py) and the drawing in docs/architecture.md.

# labirynt_library(<target> <folder> [PROGRAM <program>]): a static library of
# every src/<folder>/*.cpp but main.cpp, whose headers the rest of src/
# includes as "<folder>/<name>.h". PROGRAM names the one program the folder
# belongs to; no other program may link it. A folder without one is shared.
function(labirynt_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "PROGRAM" "")
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${folder}/main.cpp)
    add_library(${name} STATIC ${sources})
    labirynt_layer(${name} PUBLIC "${folder}" "${arg_PROGRAM}")
endfunction()

# labirynt_program(<target>): a program made of its main source, in the
# folder of the library it belongs to (or src/ itself).
function(labirynt_program name)
    get_target_property(sources ${name} SOURCES)
    list(GET sources 0 main)
    get_filename_component(main ${main} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(directory ${main} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${directory})
    labirynt_layer(${name} PRIVATE "${folder}" ${name})
endfunction()

# A target of a folder of src/ (which its headers are included from), noted
# for labirynt_write_layers.
function(labirynt_layer name visibility folder program)
    target_include_directories(${name} ${visibility} ${PROJECT_SOURCE_DIR}/src)
    set_target_properties(${name} PROPERTIES LABIRYNT_FOLDER "${folder}" LABIRYNT_PROGRAM "${program}")
    set_property(GLOBAL APPEND PROPERTY LABIRYNT_LAYERED ${name})
endfunction()

# Writes <build>/layers.txt once the build is generated, from the targets'
# own properties, so that what it says is what the build links: a line
#   root<TAB><the source tree>
# then per target
#   target<TAB><name><TAB><TYPE><TAB><folder><TAB><program>
#   source<TAB><name><TAB><path>     (each source it compiles)
#   link<TAB><name><TAB><target>     (each target it links directly)
function(labirynt_write_layers)
    get_property(targets GLOBAL PROPERTY LABIRYNT_LAYERED)
    set(content "root\t${PROJECT_SOURCE_DIR}\n")
    foreach(t IN LISTS targets)
        set(p "$<TARGET_PROPERTY:${t},")
        string(APPEND content
            "target\t${t}\t${p}TYPE>\t${p}LABIRYNT_FOLDER>\t${p}LABIRYNT_PROGRAM>\n"
            "$<$<BOOL:${p}SOURCES>>:source\t${t}\t$<JOIN:${p}SOURCES>,\nsource\t${t}\t>\n>"
            "$<$<BOOL:${p}LINK_LIBRARIES>>:link\t${t}\t$<JOIN:${p}LINK_LIBRARIES>,\nlink\t${t}\t>\n>")
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layers.txt CONTENT "${content}")
endfunction()
