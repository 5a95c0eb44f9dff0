// Drawing the maze grid from the tile set. The only drawing in the world.
#include <allegro.h>

#include <climits>

#include "world/map.h"

void show_map(BITMAP *tiles, BITMAP *dest, int column_offset, int row_offset, int columns, int rows,
              int tile_size) {
    for (int i = 0; i < columns; i++) {
        for (int j = 0; j < rows; j++) {
            const long column = static_cast<long>(i) + column_offset;
            const long row = static_cast<long>(j) + row_offset;
            if (column < 0 || column >= MAP_COLUMNS || row < 0 || row >= MAP_ROWS)
                continue;
            // A place beyond the range of int lies beyond any bitmap.
            const long x = static_cast<long>(i) * tile_size;
            const long y = static_cast<long>(j) * tile_size;
            if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX)
                continue;
            // Four tiles to a row in the tile set; C++ division truncates,
            // so a negative code picks a cell left of or above the set and
            // blit's clipping draws nothing for it.
            const int code = map[row][column];
            blit(tiles, dest, (code % 4) * tile_size, (code / 4) * tile_size, static_cast<int>(x),
                 static_cast<int>(y), tile_size, tile_size);
        }
    }
}
