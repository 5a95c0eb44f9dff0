// Reads the game's debug readouts back from a screenshot, for the end-to-end
// tests:
//   read_screen <screenshot.bmp> [<window x> <window y>]
//   read_screen --row <screenshot.bmp> <x> <y> <width>
// The window's top-left corner lies at the given place in the screenshot
// (0 0 when left out). Prints thirteen lines in a fixed order: the ten text
// rows of the left column (x = 20, y = 20, 40, ..., 200; the row at y = 160
// is normally empty), then the three rows of the right column (x = 640,
// y = 20, 40, 60). A row with no text prints as an empty line. With --row,
// prints the one row of text (in the same grey) that starts at (x, y) of the
// screenshot and runs `width` pixels, blanks and all: the level editor's
// status line.
//
// Each 8 x 8 cell is matched against the glyphs of the library's built-in
// font. The game's text is light grey, but a 16-bit colour shown on a 24-bit
// screen comes back a little off, so text pixels are found with a tolerance;
// the tiles under the text may hold a similar grey here and there, so every
// cell takes the glyph that fits best rather than one that fits exactly.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "world/game_constants.h"

namespace {

const int GLYPH_SIZE = 8;
const int TEXT_GREY = 203; // 200 as the game asks for it, 202..206 as it arrives
const int GREY_TOLERANCE = 12;
const int CHANNEL_SPREAD = 12; // text is grey: its channels stay close together

struct glyph {
    char ch;
    bool on[GLYPH_SIZE][GLYPH_SIZE];
};

// Tried in this order, so that a tie goes to what the readouts hold most.
const char CANDIDATES[] = " 0123456789.-=/xabcdefghijklmnopqrstuvwyz"
                          "ABCDEFGHIJKLMNOPQRSTUVWXYZ!\"#$%&'()*+,:;<>?@[\\]^_`{|}~";
const int CANDIDATE_COUNT = sizeof CANDIDATES - 1;

glyph glyphs[CANDIDATE_COUNT];

void make_glyphs() {
    BITMAP *scratch = create_bitmap(GLYPH_SIZE, GLYPH_SIZE);
    for (int i = 0; i < CANDIDATE_COUNT; i++) {
        clear_to_color(scratch, 0);
        textprintf_ex(scratch, font, 0, 0, makecol(255, 255, 255), -1, "%c", CANDIDATES[i]);
        glyphs[i].ch = CANDIDATES[i];
        for (int y = 0; y < GLYPH_SIZE; y++)
            for (int x = 0; x < GLYPH_SIZE; x++)
                glyphs[i].on[y][x] = getpixel(scratch, x, y) != 0;
    }
    destroy_bitmap(scratch);
}

bool is_text_pixel(BITMAP *shot, int x, int y) {
    const int c = getpixel(shot, x, y);
    const int r = getr(c), g = getg(c), b = getb(c);
    const int lo = r < g ? (r < b ? r : b) : (g < b ? g : b);
    const int hi = r > g ? (r > b ? r : b) : (g > b ? g : b);
    return std::abs(r - TEXT_GREY) <= GREY_TOLERANCE && std::abs(g - TEXT_GREY) <= GREY_TOLERANCE &&
           std::abs(b - TEXT_GREY) <= GREY_TOLERANCE && hi - lo <= CHANNEL_SPREAD;
}

// The best-fitting character for the cell at (x, y). A glyph pixel with no
// text under it weighs double: text is drawn last, so only the tile outline
// can cover it, while stray grey in the picture below only adds pixels.
char read_cell(BITMAP *shot, int x, int y) {
    bool seen[GLYPH_SIZE][GLYPH_SIZE];
    for (int dy = 0; dy < GLYPH_SIZE; dy++)
        for (int dx = 0; dx < GLYPH_SIZE; dx++)
            seen[dy][dx] = is_text_pixel(shot, x + dx, y + dy);
    int best = 0, best_cost = 1 << 30;
    for (int i = 0; i < CANDIDATE_COUNT; i++) {
        int cost = 0;
        for (int dy = 0; dy < GLYPH_SIZE; dy++)
            for (int dx = 0; dx < GLYPH_SIZE; dx++) {
                if (glyphs[i].on[dy][dx] && !seen[dy][dx])
                    cost += 2;
                else if (!glyphs[i].on[dy][dx] && seen[dy][dx])
                    cost += 1;
            }
        if (cost < best_cost) {
            best = i;
            best_cost = cost;
        }
    }
    return glyphs[best].ch;
}

// One row of text from (x, y) to the window's right edge; it ends at the
// first two blank cells, since no readout holds two spaces in a row.
std::string read_line(BITMAP *shot, int x, int y) {
    std::string text;
    for (; x + GLYPH_SIZE <= SCREEN_WIDTH; x += GLYPH_SIZE) {
        text += read_cell(shot, x, y);
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "  ") == 0)
            break;
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The --row form.
int read_row(int argc, char **argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s --row <screenshot.bmp> <x> <y> <width>\n", argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    set_color_depth(32);
    PALETTE palette;
    BITMAP *shot = load_bmp(argv[2], palette);
    if (shot == nullptr) {
        std::fprintf(stderr, "read_screen: cannot load %s\n", argv[2]);
        return 2;
    }
    make_glyphs();
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]), width = std::atoi(argv[5]);
    std::string text;
    for (int at = x; at + GLYPH_SIZE <= x + width && at + GLYPH_SIZE <= shot->w; at += GLYPH_SIZE)
        text += read_cell(shot, at, y);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    std::printf("%s\n", text.c_str());
    destroy_bitmap(shot);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && std::string(argv[1]) == "--row")
        return read_row(argc, argv);
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s <screenshot.bmp> [<window x> <window y>]\n", argv[0]);
        return 2;
    }
    const int left = argc == 4 ? std::atoi(argv[2]) : 0;
    const int top = argc == 4 ? std::atoi(argv[3]) : 0;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "read_screen: the library would not start\n");
        return 2;
    }
    set_color_depth(32);
    PALETTE palette;
    BITMAP *whole = load_bmp(argv[1], palette);
    if (whole == nullptr) {
        std::fprintf(stderr, "read_screen: cannot load %s\n", argv[1]);
        return 2;
    }
    if (left < 0 || top < 0 || left + SCREEN_WIDTH > whole->w || top + SCREEN_HEIGHT > whole->h) {
        std::fprintf(stderr, "read_screen: no %dx%d window at +%d+%d in a %dx%d picture\n",
                     SCREEN_WIDTH, SCREEN_HEIGHT, left, top, whole->w, whole->h);
        destroy_bitmap(whole);
        return 2;
    }
    BITMAP *shot = create_sub_bitmap(whole, left, top, SCREEN_WIDTH, SCREEN_HEIGHT);
    make_glyphs();
    for (int line = 0; line < READOUT_LEFT_LINES; line++)
        std::printf("%s\n", read_line(shot, READOUT_LEFT_X, readout_line_y(line)).c_str());
    for (int line = 0; line < READOUT_RIGHT_LINES; line++)
        std::printf("%s\n", read_line(shot, READOUT_RIGHT_X, readout_line_y(line)).c_str());
    destroy_bitmap(shot);
    destroy_bitmap(whole);
    return 0;
}
