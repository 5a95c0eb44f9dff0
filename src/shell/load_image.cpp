#include "shell/load_image.h"

#include <allegro.h>

#include "shell/bmp_check.h"

// The file is read once for the check and once more by the library; the game
// reads its own data files, so nobody swaps them in between.
BITMAP *load_checked_bmp(const char *path) {
    if (!bmp_file_is_loadable(path))
        return nullptr;
    return load_bmp(path, default_palette);
}
