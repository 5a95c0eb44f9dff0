// The tile set the level tool draws and judges codes with: "mapa.bmp" beside
// the maze file (the one the game would load from that directory), else the
// one bundled with the game, or one named on the command line.
#pragma once

#include <cstdint>
#include <string>

struct BITMAP;

struct tile_set {
    std::string path;
    bool beside_the_maze = false; // the game would load this very file
    BITMAP *bitmap = nullptr;     // loaded as the game loads it, at its colour depth
    std::string why;              // why it would not load
};

// Where the tile set for a maze file is: `named` when given, else mapa.bmp in
// the maze file's directory when there is anything by that name, else the
// bundled one.
tile_set find_tile_set(const char *maze_path, const char *named);

// Where one of the game's files for a maze file is, found as the tile set
// is: `file_name` in the maze file's directory when there is anything by
// that name (`beside` says so), else the bundled one.
std::string find_game_file(const char *maze_path, const char *file_name, bool &beside);

// Loads it with the game's own loader; false, with the reason in
// `tiles.why`, when it will not load.
bool load_tile_set(tile_set &tiles);
void release_tile_set(tile_set &tiles);

// load_tile_set for a command: when the tile set will not load, says so on
// stderr ("labirynt-maze: cannot load the tile set 'PATH': why") and returns
// false. With `beside_is_judged`, a tile set beside the maze that will not
// load is left unsaid and the call returns true with no bitmap: the game would
// load that very file, so `check` reports it as a finding of the maze.
bool load_tile_set_or_say(tile_set &tiles, bool beside_is_judged = false);

// The last part of a path: its file's own name.
std::string file_name_of(const std::string &path);

// How much of a code's tile the game's map drawing puts on the screen.
enum class tile_cover { whole, part, none };
tile_cover cover_of(BITMAP *tiles, std::int16_t code);

// The highest code whose tile is drawn whole, counting from 0 (-1 for none).
int last_whole_code(BITMAP *tiles);
