// Where the editor keeps its own files for a maze (its recoveries, its
// claim): PREFIX and a suffix, PREFIX beside the maze (".NAME"), or in the
// player's state directory ("NAME-HASH", HASH naming the maze's absolute
// path) when the maze's directory takes no file.
#pragma once

#include <string>

std::string beside_prefix(const std::string &maze);
std::string state_prefix(const std::string &state_directory, const std::string &absolute_maze);
