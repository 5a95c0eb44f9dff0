// Draws the game's menu icon from its own images and writes it as PNG files:
//   make_icons <data directory> <output directory> <size>...
// writes <output directory>/labirynt-<size>.png for each size.
//
// The picture is a 64 x 64 scene at the art's own pixel size: a stone wall
// along the top, flagstones below, the hero walking right with its lamp lit
// and a diamond ahead of it, on a square with rounded corners. Multiples of
// 64 are scaled pixel for pixel, so the art stays crisp; other sizes are
// area-averaged. Every run gives the same files.
#include <allegro.h>
#include <loadpng.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/load_image.h"
#include "world/game_constants.h"

namespace {

const int SCENE = 64;      // the scene's side, in art pixels
const int FLOOR_CODE = 15; // plain flagstone
const int WALL_ROWS = 16;  // how much of the wall shows along the top
const double CORNER = 7.0; // corner radius, in scene pixels

// The tile set must reach the last code the scene draws.
const int TILESET_ROWS_NEEDED = std::max<int>(FLOOR_CODE, WALL_TILE) / TILESET_COLUMNS + 1;

// Straight (not premultiplied) colour with coverage, each 0..1.
struct Rgba {
    double r, g, b, a;
};

struct Image {
    int size;
    std::vector<Rgba> px;
    Rgba &at(int x, int y) { return px[size_t(y) * size_t(size) + size_t(x)]; }
    const Rgba &at(int x, int y) const { return px[size_t(y) * size_t(size) + size_t(x)]; }
};

Image blank(int size) {
    return {size, std::vector<Rgba>(size_t(size) * size_t(size), Rgba{0, 0, 0, 0})};
}

Rgba opaque(int colour) {
    return {getr(colour) / 255.0, getg(colour) / 255.0, getb(colour) / 255.0, 1.0};
}

// Copies pixels of `from` onto the scene; masked sprites leave out the
// library's mask colour, as the game draws them.
void put(Image &scene, BITMAP *from, int sx, int sy, int w, int h, int dx, int dy, bool masked) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = getpixel(from, sx + x, sy + y);
            const int tx = dx + x, ty = dy + y;
            if ((masked && c == bitmap_mask_color(from)) || tx < 0 || ty < 0 || tx >= scene.size ||
                ty >= scene.size)
                continue;
            scene.at(tx, ty) = opaque(c);
        }
}

void put_tile(Image &scene, BITMAP *tileset, int code, int sy, int h, int dx, int dy) {
    put(scene, tileset, code % TILESET_COLUMNS * TILE_SIZE, code / TILESET_COLUMNS * TILE_SIZE + sy,
        TILE_SIZE, h, dx, dy, false);
}

Image compose(BITMAP *hero, BITMAP *diamond, BITMAP *tileset) {
    Image scene = blank(SCENE);
    for (int y = WALL_ROWS; y < SCENE; y += TILE_SIZE)
        for (int x = 0; x < SCENE; x += TILE_SIZE)
            put_tile(scene, tileset, FLOOR_CODE, 0, TILE_SIZE, x, y);
    // The wall's lower rows, where its blocks meet the floor.
    for (int x = 0; x < SCENE; x += TILE_SIZE)
        put_tile(scene, tileset, WALL_TILE, TILE_SIZE - WALL_ROWS, WALL_ROWS, x, 0);
    put(scene, diamond, 0, 0, diamond->w, diamond->h, 39, 37, true);
    put(scene, hero, 0, 0, hero->w, hero->h, 4, 20, true);
    return scene;
}

// Scales by a whole factor, pixel for pixel.
Image enlarge(const Image &from, int factor) {
    Image to = blank(from.size * factor);
    for (int y = 0; y < to.size; ++y)
        for (int x = 0; x < to.size; ++x)
            to.at(x, y) = from.at(x / factor, y / factor);
    return to;
}

// Scales to any size: each new pixel is the average of the area it covers,
// weighted by coverage so that see-through pixels add no colour.
Image resample(const Image &from, int size) {
    Image to = blank(size);
    const double step = double(from.size) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double x0 = x * step, x1 = x0 + step, y0 = y * step, y1 = y0 + step;
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = int(y0); sy < int(std::ceil(y1)) && sy < from.size; ++sy)
                for (int sx = int(x0); sx < int(std::ceil(x1)) && sx < from.size; ++sx) {
                    const double w = (std::fmin(x1, sx + 1.0) - std::fmax(x0, double(sx))) *
                                     (std::fmin(y1, sy + 1.0) - std::fmax(y0, double(sy)));
                    const Rgba &p = from.at(sx, sy);
                    r += p.r * p.a * w;
                    g += p.g * p.a * w;
                    b += p.b * p.a * w;
                    a += p.a * w;
                }
            const double area = step * step;
            to.at(x, y) = a > 0 ? Rgba{r / a, g / a, b / a, a / area} : Rgba{0, 0, 0, 0};
        }
    return to;
}

// How much of pixel (x, y) lies inside the rounded square, from 4 x 4 samples.
double inside_rounded_square(int x, int y, int size) {
    const double radius = CORNER * size / SCENE;
    int hits = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const double px = x + (i + 0.5) / 4, py = y + (j + 0.5) / 4;
            const double cx = std::fmin(std::fmax(px, radius), size - radius);
            const double cy = std::fmin(std::fmax(py, radius), size - radius);
            if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius)
                ++hits;
        }
    return hits / 16.0;
}

Image icon(const Image &scene, int size) {
    Image out = size % SCENE == 0 ? enlarge(scene, size / SCENE) : resample(scene, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out.at(x, y).a *= inside_rounded_square(x, y, size);
    return out;
}

int channel(double v) {
    const long c = std::lround(v * 255.0);
    return c < 0 ? 0 : (c > 255 ? 255 : int(c));
}

bool save_icon(const Image &image, const std::string &path) {
    BITMAP *bmp = create_bitmap_ex(32, image.size, image.size);
    if (!bmp) {
        std::fprintf(stderr, "make_icons: cannot create a %d x %d bitmap\n", image.size,
                     image.size);
        return false;
    }
    for (int y = 0; y < image.size; ++y)
        for (int x = 0; x < image.size; ++x) {
            const Rgba &p = image.at(x, y);
            putpixel(bmp, x, y, makeacol32(channel(p.r), channel(p.g), channel(p.b), channel(p.a)));
        }
    const bool ok = save_png(path.c_str(), bmp, nullptr) == 0;
    destroy_bitmap(bmp);
    if (!ok)
        std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
    return ok;
}

// One of the game's images, loaded as the game loads it (so art in any form
// the game takes will do), or nullptr after saying why not.
BITMAP *load(const std::string &data, const char *name) {
    const std::string path = data + "/" + name;
    std::string why;
    BITMAP *bmp = load_checked_bmp(path.c_str(), why);
    if (!bmp)
        std::fprintf(stderr, "make_icons: cannot load %s: %s\n", path.c_str(), why.c_str());
    return bmp;
}

// A size from the command line: a whole number from 16 to 1024.
int parse_size(const char *text) {
    char *end = nullptr;
    errno = 0;
    const long size = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || size < 16 || size > 1024)
        return 0;
    return int(size);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons <data directory> <output directory> <size>...\n");
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) {
        sizes.push_back(parse_size(argv[i]));
        if (sizes.back() == 0) {
            std::fprintf(stderr, "make_icons: a size is a whole number from 16 to 1024, not %s\n",
                         argv[i]);
            return 2;
        }
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "make_icons: cannot start Allegro\n");
        return 1;
    }
    set_color_depth(32);
    const std::string data = argv[1], out = argv[2];
    BITMAP *hero = load(data, HERO_IMAGE_FILE);
    BITMAP *diamond = load(data, DIAMOND_IMAGE_FILE);
    BITMAP *tileset = load(data, TILESET_IMAGE_FILE);
    bool ok = hero && diamond && tileset;
    if (ok && (tileset->w < TILESET_COLUMNS * TILE_SIZE ||
               tileset->h < TILESET_ROWS_NEEDED * TILE_SIZE)) {
        std::fprintf(stderr, "make_icons: %s/%s is smaller than %d x %d tiles\n", argv[1],
                     TILESET_IMAGE_FILE, TILESET_COLUMNS, TILESET_ROWS_NEEDED);
        ok = false;
    }
    if (ok) {
        const Image scene = compose(hero, diamond, tileset);
        for (int size : sizes)
            ok = ok &&
                 save_icon(icon(scene, size), out + "/labirynt-" + std::to_string(size) + ".png");
    }
    destroy_bitmap(hero);
    destroy_bitmap(diamond);
    destroy_bitmap(tileset);
    return ok ? 0 : 1;
}
END_OF_MAIN()
