// The narrowed tile scan visits exactly the tiles a scan over the whole grid
// would, in the same order, for points on, off and around the grid.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "world/map.h"

namespace {

using tile_list = std::vector<std::pair<int, int>>;

tile_list whole_grid_scan(int x, int y) {
    tile_list tiles;
    for (int column = 0; column < MAP_COLUMNS; column++)
        for (int row = 0; row < MAP_ROWS; row++)
            if (in_tile_window(x, y, column, row))
                tiles.emplace_back(column, row);
    return tiles;
}

TEST(TileScan, VisitsWhatAWholeGridScanVisitsInOrder) {
    for (int x = -100; x <= 900; x++) {
        for (int y : {-100, -41, -21, -20, -19, -1, 0, 19, 20, 21, 115, 140, 579, 580, 581, 700}) {
            tile_list visited;
            for_each_tile_holding(x, y, [&](int c, int r) { visited.emplace_back(c, r); });
            ASSERT_EQ(visited, whole_grid_scan(x, y)) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(TileScan, SwapsAxesCorrectly) {
    for (int y = -100; y <= 700; y++) {
        for (int x : {-21, -20, 0, 20, 395, 420, 780, 781}) {
            tile_list visited;
            for_each_tile_holding(x, y, [&](int c, int r) { visited.emplace_back(c, r); });
            ASSERT_EQ(visited, whole_grid_scan(x, y)) << "at (" << x << ", " << y << ")";
        }
    }
}

} // namespace
