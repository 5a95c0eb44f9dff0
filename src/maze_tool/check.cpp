// The findings about a maze file: how the game reads it, what it draws, and
// where the hero can get.
#include "maze_tool/check.h"

#include <allegro.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "world/map.h"
#include "world/movement.h"
#include "world/world.h"

namespace {

std::string cell_name(int row, int column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

std::string cell_name(int index) {
    return cell_name(index / MAP_COLUMNS, index % MAP_COLUMNS);
}

const char *what_code_is(std::int16_t code) {
    return code == WALL_TILE ? "a wall" : "floor";
}

// The consequence of reading stopping before a cell: said once, the same way.
std::string keeps_from(int first_unread) {
    return "from " + cell_name(first_unread) +
           " on, the cells keep the codes of the maze loaded before (after a start, the "
           "built-in walled room)";
}

// Why a read cannot begin a number at `offset`, in the level maker's words.
std::string cause_at(const std::string &text, std::size_t offset) {
    const unsigned char c = static_cast<unsigned char>(text[offset]);
    if (offset == 0 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return "a UTF-8 byte-order mark, so the game reads nothing at all from this file; save "
               "it as plain UTF-8, without the mark";
    if ((c == '.' || c == ',') && offset > 0 &&
        std::isdigit(static_cast<unsigned char>(text[offset - 1])))
        return std::string("a decimal ") + (c == '.' ? "point" : "comma") +
               ": tile codes are whole numbers (write 8, not 8.0)";
    if (c == '#' || c == ';' || (c == '/' && offset + 1 < text.size() && text[offset + 1] == '/'))
        return "a comment: the file holds numbers only; keep notes in another file";
    if (std::isalpha(c))
        return std::string("a letter ('") + static_cast<char>(c) +
               "'): the file holds whole numbers only";
    if (c >= 0x20 && c < 0x7F)
        return std::string("'") + static_cast<char>(c) + "', which cannot begin a number";
    char byte[48];
    std::snprintf(byte, sizeof byte, "the byte 0x%02X, which cannot begin a number", c);
    return byte;
}

// A number's text lies outside the 16 bits a cell holds.
bool wraps(const std::string &number) {
    std::size_t i = 0;
    const bool negative = number[0] == '-';
    if (number[0] == '+' || number[0] == '-')
        i = 1;
    while (i + 1 < number.size() && number[i] == '0')
        i++;
    const std::string digits = number.substr(i);
    if (digits.size() != 5)
        return digits.size() > 5;
    return digits > (negative ? "32768" : "32767");
}

class checker {
  public:
    checker(const maze_text &maze, const tile_set &tiles, maze_analysis &out)
        : maze(maze), tiles(tiles), out(out) {}

    void reading() {
        for (int i = 0; i < MAZE_CELLS; i++) {
            const number_read &r = maze.reads[i];
            if (r.what == number_read::number) {
                numbers_wrapping(r);
                continue;
            }
            if (r.what == number_read::end_of_text) {
                const int count = maze.numbers_read();
                add(severity::error, r.start, 0,
                    count == 0 ? "the file holds no numbers: the game reads nothing from it, "
                                 "and the maze stays as it was"
                               : "the file ends after " + std::to_string(count) +
                                     (count == 1 ? " number" : " numbers") +
                                     "; the game reads 300 (15 rows of 20): " + keeps_from(i));
                return;
            }
            if (r.end > r.start) { // a sign was taken: this read fails, the next goes on
                add(severity::error, r.start, 1,
                    "a sign with no digits after it: the game skips " + cell_name(i) +
                        ", which keeps the code of the maze loaded before");
                continue;
            }
            add(severity::error, r.start, 1,
                "the game cannot read a number here: " + cause_at(maze.bytes, r.start) +
                    ". It reads " + std::to_string(maze.numbers_read()) +
                    " of the 300 numbers, and " + keeps_from(i));
            return; // every later read fails at the same place
        }
        const number_read &extra = maze.after_last;
        if (extra.what == number_read::number)
            add(severity::warning, extra.start, extra.end - extra.start,
                "a 301st number: the game reads the first 300 only and ignores this one and "
                "everything after it");
    }

    void numbers_wrapping(const number_read &r) {
        const std::string text = maze.bytes.substr(r.start, r.end - r.start);
        if (wraps(text))
            add(severity::warning, r.start, r.end - r.start,
                text +
                    " lies outside -32768 to 32767: the game keeps its low 16 bits and reads "
                    "it as " +
                    std::to_string(r.code) + " (" + what_code_is(r.code) + ")");
    }

    void drawing() {
        if (tiles.bitmap == nullptr)
            return;
        std::map<std::int16_t, tile_cover> covers;
        const int last = last_whole_code(tiles.bitmap);
        // Named by its file: mapa.bmp, or the image given with --tiles.
        const std::string set = file_name_of(tiles.path) + " (" + std::to_string(tiles.bitmap->w) +
                                " x " + std::to_string(tiles.bitmap->h) + " pixels" +
                                (last >= 0 ? ": codes 0 to " + std::to_string(last) : "") + ")";
        for (int row = 0; row < MAP_ROWS; row++) {
            for (int column = 0; column < MAP_COLUMNS; column++) {
                if (!maze.sets(row, column))
                    continue;
                const std::int16_t code = maze.grid[row][column];
                auto known = covers.find(code);
                if (known == covers.end())
                    known = covers.emplace(code, cover_of(tiles.bitmap, code)).first;
                if (known->second == tile_cover::whole)
                    continue;
                const std::string sees =
                    known->second == tile_cover::none
                        ? "the player sees no tile in " + cell_name(row, column) +
                              ", only the grey background"
                        : "the player sees only part of a tile in " + cell_name(row, column) +
                              ", the grey background around it";
                at_cell(severity::warning, row, column,
                        "code " + std::to_string(code) + " has " +
                            (known->second == tile_cover::none ? "no tile" : "no whole tile") +
                            " in " + set + ": " + sees + "; for the hero it is " +
                            what_code_is(code));
            }
        }
    }

    void border() {
        for (int row = 0; row < MAP_ROWS; row++)
            for (int column = 0; column < MAP_COLUMNS; column++) {
                const bool edge =
                    row == 0 || row == MAP_ROWS - 1 || column == 0 || column == MAP_COLUMNS - 1;
                if (edge && maze.sets(row, column) && maze.grid[row][column] != WALL_TILE)
                    at_cell(severity::warning, row, column,
                            "border cell (" + cell_name(row, column) +
                                ") is not a wall: the hero can walk onto the edge of the window "
                                "there and stand partly off it; make it " +
                                std::to_string(WALL_TILE));
            }
    }

    void start() {
        world_state w;
        start_world(w); // where the game puts the hero
        for_each_tile_holding(hero.x, hero.y, [&](int column, int row) {
            if (maze.sets(row, column) && maze.grid[row][column] == WALL_TILE)
                at_cell(severity::warning, row, column,
                        "the hero starts in this cell (" + cell_name(row, column) +
                            "), which is a wall: it stands inside the wall when the maze loads "
                            "at the start");
        });
    }

    void reachability() {
        maze_grid saved;
        std::memcpy(saved, map, sizeof saved);
        std::memcpy(map, maze.grid, sizeof map);
        out.reach = explore_maze();
        out.explored = true;
        std::memcpy(map, saved, sizeof map);
        const exploration &e = out.reach;

        // Unreachable floor, one finding per connected stretch of it.
        bool done[MAP_ROWS][MAP_COLUMNS] = {};
        for (int row = 0; row < MAP_ROWS; row++) {
            for (int column = 0; column < MAP_COLUMNS; column++) {
                if (done[row][column] || e.entered[row][column] ||
                    maze.grid[row][column] == WALL_TILE)
                    continue;
                std::vector<int> region{row * MAP_COLUMNS + column};
                done[row][column] = true;
                for (std::size_t k = 0; k < region.size(); k++) {
                    const int r = region[k] / MAP_COLUMNS, c = region[k] % MAP_COLUMNS;
                    const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
                    for (const auto &n : next) {
                        if (n[0] < 0 || n[0] >= MAP_ROWS || n[1] < 0 || n[1] >= MAP_COLUMNS ||
                            done[n[0]][n[1]] || e.entered[n[0]][n[1]] ||
                            maze.grid[n[0]][n[1]] == WALL_TILE)
                            continue;
                        done[n[0]][n[1]] = true;
                        region.push_back(n[0] * MAP_COLUMNS + n[1]);
                    }
                }
                std::sort(region.begin(), region.end());
                const auto first = std::find_if(region.begin(), region.end(), [&](int cell) {
                    return maze.sets(cell / MAP_COLUMNS, cell % MAP_COLUMNS);
                });
                if (first == region.end())
                    continue;
                for (int cell : region)
                    out.flagged[cell / MAP_COLUMNS][cell % MAP_COLUMNS] = true;
                const std::string size = std::to_string(region.size());
                at_cell(severity::warning, *first / MAP_COLUMNS, *first % MAP_COLUMNS,
                        "the hero can never reach this floor: " +
                            (region.size() == 1 ? "the cell at " + cell_name(*first)
                                                : size + " cells from " + cell_name(*first)) +
                            ", as the maze stands when loaded before the hero's first step");
            }
        }

        // Diamonds the hero can never pick up.
        world_state w;
        start_world(w);
        for (int i = 0; i < w.objects.diament_limit; i++) {
            if (e.diamond_reached[i])
                continue;
            const diament &d = *w.objects.diamonds[i];
            int row = -1, column = -1;
            for_each_tile_holding(d.x, d.y, [&](int c, int r) {
                if (row < 0)
                    row = r, column = c;
            });
            const std::string message =
                "diamond " + std::to_string(i + 1) + " lies at (" + std::to_string(d.x) + ", " +
                std::to_string(d.y) + ")" +
                (row >= 0 ? ", in " + cell_name(row, column) : std::string()) +
                ", where the hero can never pick it up";
            if (row >= 0 && maze.sets(row, column))
                at_cell(severity::warning, row, column, message);
            else
                add(severity::warning, whole_file, 0, message);
        }

        // A start inside a wall has its own warning.
        if (e.enters_a_wall && !e.path_into_the_wall.empty())
            at_cell(severity::note, e.wall_row, e.wall_column,
                    "the hero can pass into walls in this maze, as into this one (" +
                        cell_name(e.wall_row, e.wall_column) +
                        "): " + describe(e.path_into_the_wall) +
                        ". A wall stops the hero only when a key aims it straight at the wall: "
                        "a move across a corner, or the first walk to where the game starts "
                        "it aiming, goes on into it (a double wall holds)");
    }

    void too_large() {
        add(severity::error, whole_file, 0,
            "the game does not read a maze file over " + std::to_string(MAZE_FILE_LIMIT) +
                " bytes (this one has " + std::to_string(maze.size) +
                "): holding L leaves the maze as it was");
    }

    void tiles_failed() {
        add(severity::error, whole_file, 0,
            tiles.path + " will not load (" + tiles.why +
                "), so the game will not start in this directory");
    }

  private:
    void add(severity level, std::size_t offset, std::size_t length, std::string message) {
        out.findings.push_back({level, offset, length, std::move(message)});
    }
    // A finding about a cell points at the number that sets it. A cell the
    // file does not set (its reading stopped before) has no number: the
    // finding is about the file as a whole, and names the cell.
    void at_cell(severity level, int row, int column, std::string message) {
        const number_read &r = maze.reads[row * MAP_COLUMNS + column];
        out.flagged[row][column] = true;
        if (!maze.sets(row, column))
            add(level, whole_file, 0, std::move(message));
        else
            add(level, r.start, r.end - r.start, std::move(message));
    }

    // Where a list of input records takes the hero from the start, by the
    // game's own step.
    static hero_record walk(const std::vector<input_record> &path) {
        const hero_record saved = hero;
        world_state w;
        start_world(w);
        for (const input_record &in : path)
            step_hero(w.motion, in);
        const hero_record end = hero;
        hero = saved;
        return end;
    }

    // The shortest way in steps often lets go of a key just before the hero
    // arrives and presses it again: a player would keep holding it. Stretches
    // of the way take the keys of the stretch before or after them wherever
    // the hero still ends in the same place.
    static std::vector<input_record> smoothed(std::vector<input_record> path) {
        const hero_record goal = walk(path);
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t i = 0; i < path.size();) {
                std::size_t j = i;
                while (j < path.size() && keys_of(path[j]) == keys_of(path[i]))
                    j++;
                const input_record *neighbours[] = {i > 0 ? &path[i - 1] : nullptr,
                                                    j < path.size() ? &path[j] : nullptr};
                for (const input_record *keys : neighbours) {
                    if (keys == nullptr)
                        continue;
                    std::vector<input_record> tried = path;
                    std::fill(tried.begin() + i, tried.begin() + j, *keys);
                    const hero_record end = walk(tried);
                    if (end.x == goal.x && end.y == goal.y) {
                        path = std::move(tried);
                        changed = true;
                        break;
                    }
                }
                i = j;
            }
        }
        return path;
    }

    // The keys of a way into a wall, as a player would follow them: from the
    // last place on the way where the hero stands still (or from the start),
    // replayed with the game's own step.
    static std::string describe(const std::vector<input_record> &shortest) {
        const std::vector<input_record> path = smoothed(shortest);
        const hero_record saved = hero;
        world_state w;
        start_world(w);
        std::size_t from = 0;
        int rest_column = -1, rest_row = -1;
        for (std::size_t i = 0; i + 1 < path.size(); i++) {
            step_hero(w.motion, path[i]);
            // Still: a step with no key held would leave the hero where it is.
            const hero_record here = hero;
            hero_motion idle = w.motion;
            step_hero(idle, input_record{});
            const bool still = hero.x == here.x && hero.y == here.y;
            hero = here;
            if (still) {
                from = i + 1;
                for_each_tile_holding(hero.x, hero.y, [&](int c, int r) {
                    rest_column = c;
                    rest_row = r;
                });
            }
        }
        hero = saved;
        std::string text = rest_row < 0
                               ? "from the start, "
                               : "standing still in " + cell_name(rest_row, rest_column) + ", ";
        int segments = 0;
        for (std::size_t i = from; i < path.size();) {
            std::size_t j = i;
            while (j < path.size() && keys_of(path[j]) == keys_of(path[i]))
                j++;
            if (segments == 8) {
                text += ", and so on";
                break;
            }
            const std::string keys = keys_of(path[i]);
            text += std::string(segments > 0 ? ", then " : "") +
                    (keys.empty() ? "let go" : "hold " + keys) + " for " + std::to_string(j - i) +
                    (j - i == 1 ? " step" : " steps");
            segments++;
            i = j;
        }
        return text;
    }
    static std::string keys_of(const input_record &in) {
        std::string keys;
        const std::pair<bool, const char *> held[] = {
            {in.up, "W"}, {in.left, "A"}, {in.down, "S"}, {in.right, "D"}};
        for (const auto &k : held)
            if (k.first)
                keys += (keys.empty() ? "" : "+") + std::string(k.second);
        return keys;
    }

    const maze_text &maze;
    const tile_set &tiles;
    maze_analysis &out;
};

} // namespace

std::vector<finding> reading_findings(const maze_text &maze) {
    maze_analysis out;
    const tile_set no_tiles;
    checker check(maze, no_tiles, out);
    if (maze.status == maze_file_status::too_large)
        check.too_large();
    else
        check.reading();
    return out.findings;
}

maze_analysis analyse_maze(const maze_text &maze, const tile_set &tiles, bool tiles_failed) {
    maze_analysis out;
    checker check(maze, tiles, out);
    const hero_record saved_hero = hero;
    if (tiles_failed)
        check.tiles_failed();
    if (maze.status == maze_file_status::too_large) {
        check.too_large();
    } else {
        check.reading();
        check.drawing();
        check.border();
        check.start();
        check.reachability();
    }
    hero = saved_hero;
    std::stable_sort(out.findings.begin(), out.findings.end(),
                     [](const finding &a, const finding &b) {
                         // Whole-file findings first, then in the order of the text.
                         const std::size_t pa = a.offset == whole_file ? 0 : a.offset + 1;
                         const std::size_t pb = b.offset == whole_file ? 0 : b.offset + 1;
                         return pa < pb;
                     });
    return out;
}
