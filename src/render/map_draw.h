// Drawing the maze grid from the tile set.
#pragma once

struct BITMAP;

// Draws `columns` x `rows` cells, starting at the given cell offsets, from the
// tile set onto `dest`: the cell at (i + column offset, j + row offset) at
// (i * tile_size, j * tile_size). Cells outside the grid draw nothing.
void show_map(BITMAP *tiles, BITMAP *dest, int column_offset, int row_offset, int columns, int rows,
              int tile_size);
