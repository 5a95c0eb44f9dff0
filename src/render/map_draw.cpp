// Drawing the maze grid from the tile set.
#include "render/map_draw.h"

#include <allegro.h>

#include <cstdint>

#include "world/map.h"

void show_map(BITMAP *tiles, BITMAP *dest, int column_offset, int row_offset, int columns, int rows,
              int tile_size) {
    for (int i = 0; i < columns; i++) {
        for (int j = 0; j < rows; j++) {
            const std::int64_t column = std::int64_t{i} + column_offset;
            const std::int64_t row = std::int64_t{j} + row_offset;
            if (column < 0 || column >= MAP_COLUMNS || row < 0 || row >= MAP_ROWS)
                continue;
            // A place beyond the range of int lies beyond any bitmap.
            const std::int64_t x = std::int64_t{i} * tile_size;
            const std::int64_t y = std::int64_t{j} * tile_size;
            if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
                continue;
            // TILESET_COLUMNS tiles to a row in the tile set; C++ division
            // truncates, so a negative code picks a cell left of or above the
            // set and blit's clipping draws nothing for it.
            const int code = map[row][column];
            blit(tiles, dest, (code % TILESET_COLUMNS) * tile_size,
                 (code / TILESET_COLUMNS) * tile_size, static_cast<int>(x), static_cast<int>(y),
                 tile_size, tile_size);
        }
    }
}
