// The maze grid and its built-in layout.
#include "world/map.h"

#include <cstring>

// The built-in layout: walls all around the border, plain floor (15) inside.
#define WALL_ROW                                                                                   \
    { 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8 }
#define FLOOR_ROW                                                                                  \
    { 8, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 8 }
// One wall row, thirteen floor rows and one wall row make the 15 of MAP_ROWS.
#define BUILT_IN_LAYOUT                                                                            \
    {                                                                                              \
        WALL_ROW, FLOOR_ROW, FLOOR_ROW, FLOOR_ROW, FLOOR_ROW, FLOOR_ROW, FLOOR_ROW, FLOOR_ROW,     \
            FLOOR_ROW, FLOOR_ROW, FLOOR_ROW, FLOOR_ROW, FLOOR_ROW, FLOOR_ROW, WALL_ROW             \
    }

// One read-only copy serves all threads.
const std::int16_t initial_map[MAP_ROWS][MAP_COLUMNS] = BUILT_IN_LAYOUT;
// Each thread's map starts out as the built-in layout, and changes made on one thread don't show
// on another.
thread_local std::int16_t map[MAP_ROWS][MAP_COLUMNS] = BUILT_IN_LAYOUT;

// Resets the calling thread's map only. Both arrays have the same type and size, so sizeof map
// covers the whole grid.
void restore_initial_map() {
    std::memcpy(map, initial_map, sizeof map);
}
