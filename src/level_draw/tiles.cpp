// Finding and loading the tile set, and what the game's map drawing makes of
// each code with it.
#include "level_draw/tiles.h"

#include <allegro.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/paths.h"
#include "image/load_image.h"
#include "render/map_draw.h"
#include "world/borrowed_world.h"
#include "world/game_constants.h"
#include "world/map.h"

namespace {

bool exists(const std::string &path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The bundled data: installed beside the program (bin/ -> share/games/labirynt
// for the tool, lib/games/labirynt/ -> the same for the editor, beside the
// game) or, for a program run from its build tree, the source tree's data/.
std::string bundled_file(const char *file_name) {
    const char *const to_data[] = {LABIRYNT_BIN_TO_DATA, LABIRYNT_LIB_TO_DATA};
    std::string here = ".";
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        here = directory_of(self);
    }
    std::string installed = here + "/" + to_data[0] + "/" + file_name;
    for (const char *way : to_data) {
        const std::string candidate = here + "/" + way + "/" + file_name;
        if (exists(candidate))
            return candidate;
    }
#ifdef LABIRYNT_SOURCE_DATA
    return std::string(LABIRYNT_SOURCE_DATA) + "/" + file_name;
#endif
    return installed;
}

// Draws the cell of one code with the game's own show_map onto a tile-sized
// bitmap cleared to `background`.
BITMAP *draw_code(BITMAP *tiles, std::int16_t code, int background) {
    BITMAP *cell = create_bitmap(TILE_SIZE, TILE_SIZE);
    if (cell == nullptr)
        return nullptr;
    clear_to_color(cell, background);
    maze_grid one_code;
    std::fill(&one_code[0][0], &one_code[0][0] + MAP_ROWS * MAP_COLUMNS, code);
    const map_lent lent(one_code);
    show_map(tiles, cell, 0, 0, 1, 1, TILE_SIZE);
    return cell;
}

// Whether the image at `path` loads to the very pixels of `image`.
bool same_images(BITMAP *image, const std::string &path) {
    std::string why;
    BITMAP *other = load_checked_bmp(path.c_str(), why);
    bool same = other != nullptr && other->w == image->w && other->h == image->h;
    for (int y = 0; same && y < image->h; y++)
        for (int x = 0; same && x < image->w; x++)
            same = getpixel(image, x, y) == getpixel(other, x, y);
    destroy_bitmap(other);
    return same;
}

} // namespace

tile_set find_tile_set(const char *maze_path, const char *named) {
    tile_set tiles;
    if (named != nullptr) {
        tiles.path = named;
        return tiles;
    }
    tiles.path = find_game_file(maze_path, TILESET_IMAGE_FILE, tiles.beside_the_maze);
    return tiles;
}

std::string find_game_file(const char *maze_path, const char *file_name, bool &beside) {
    const std::string there = directory_of(maze_path) + "/" + file_name;
    beside = exists(there);
    return beside ? there : bundled_file(file_name);
}

bool load_tile_set(tile_set &tiles) {
    tiles.bitmap = load_checked_bmp(tiles.path.c_str(), tiles.why);
    if (tiles.bitmap == nullptr)
        return false;
    tiles.bundled_images = same_images(tiles.bitmap, bundled_file(TILESET_IMAGE_FILE));
    tiles.width = tiles.bitmap->w;
    tiles.height = tiles.bitmap->h;
    // Every code with a place in the image's rows: no other has a tile.
    const long codes = std::min<long>(tile_set_room(tiles.bitmap), INT16_MAX + 1L);
    tiles.covers.clear();
    tiles.last_whole = -1;
    for (long code = 0; code < codes; code++) {
        tiles.covers.push_back(cover_of(tiles.bitmap, static_cast<std::int16_t>(code)));
        if (tiles.covers.back() == tile_cover::whole && tiles.last_whole == code - 1)
            tiles.last_whole = static_cast<int>(code);
    }
    return true;
}

void release_tile_set(tile_set &tiles) {
    destroy_bitmap(tiles.bitmap);
    tiles.bitmap = nullptr;
}

tile_cover cover_of(BITMAP *tiles, std::int16_t code) {
    // Drawn twice over two backgrounds: a pixel the drawing leaves alone
    // shows its background, which differs between the two.
    BITMAP *on_black = draw_code(tiles, code, makecol(0, 0, 0));
    BITMAP *on_white = draw_code(tiles, code, makecol(255, 255, 255));
    int drawn = 0;
    if (on_black != nullptr && on_white != nullptr)
        for (int y = 0; y < TILE_SIZE; y++)
            for (int x = 0; x < TILE_SIZE; x++)
                drawn += getpixel(on_black, x, y) == getpixel(on_white, x, y);
    destroy_bitmap(on_black);
    destroy_bitmap(on_white);
    return drawn == TILE_SIZE * TILE_SIZE ? tile_cover::whole
           : drawn == 0                   ? tile_cover::none
                                          : tile_cover::part;
}

int tile_set_room(BITMAP *tiles) {
    return (tiles->h + TILE_SIZE - 1) / TILE_SIZE * TILESET_COLUMNS;
}

int last_whole_code(BITMAP *tiles) {
    int code = -1;
    while (code < INT16_MAX &&
           cover_of(tiles, static_cast<std::int16_t>(code + 1)) == tile_cover::whole)
        code++;
    return code;
}
