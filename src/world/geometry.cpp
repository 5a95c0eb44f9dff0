// Plane geometry on pixel coordinates.
#include "world/geometry.h"

#include <cmath>

double point_direction(int x1, int y1, int x2, int y2, int offset) {
    const int dx = x2 - x1 - offset;
    const int dy = y2 - y1 - offset;
    return std::atan2(static_cast<double>(dy), static_cast<double>(dx)) / 3.141592653589793 * 180.0;
}

namespace {
// Inside A: left edge left out, right edge in; top and bottom edges in.
bool corner_inside(int cx, int cy, int x1, int y1, int w1, int h1) {
    return cx <= x1 + w1 && cx > x1 && cy >= y1 && cy <= y1 + h1;
}
} // namespace

int kolizja(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    if (corner_inside(x2, y2, x1, y1, w1, h1))
        return 1;
    if (corner_inside(x2, y2 + h2, x1, y1, w1, h1))
        return 1;
    if (corner_inside(x2 + w2, y2, x1, y1, w1, h1))
        return 1;
    if (corner_inside(x2 + w2, y2 + h2, x1, y1, w1, h1))
        return 1;
    return 0;
}
