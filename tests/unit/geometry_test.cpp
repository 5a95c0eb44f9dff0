// The angle from the hero to a point, and the corner test of two rectangles.
#include <gtest/gtest.h>

#include <cmath>

#include "world/geometry.h"

namespace {

struct direction_case {
    int x2, y2;
    double degrees;
};

// From the hero's corner (395, 115) with offset 20, that is from (415, 135).
// y grows downward, so the angle turns clockwise on the screen.
TEST(PointDirection, FromTheMiddleOfTheHero) {
    const direction_case cases[] = {
        {515, 135, 0},   {515, 235, 45},  {415, 235, 90}, {315, 235, 135},
        {315, 135, 180}, {315, 35, -135}, {415, 35, -90}, {415, 135, 0},
    };
    for (const direction_case &c : cases) {
        const double got = point_direction(395, 115, c.x2, c.y2, 20);
        EXPECT_NEAR(got, c.degrees, 1e-9) << c.x2 << ", " << c.y2;
        EXPECT_FALSE(std::signbit(got) && c.degrees >= 0) << "negative zero or -180";
    }
}

TEST(PointDirection, OffsetMovesOnlyTheFirstPoint) {
    EXPECT_NEAR(point_direction(0, 0, 10, 10, 0), 45, 1e-9);
    EXPECT_NEAR(point_direction(0, 0, 10, 10, 10), 0, 1e-9);
    EXPECT_NEAR(point_direction(0, 0, 10, 10, 20), -135, 1e-9);
}

struct rectangles {
    int x1, y1, w1, h1;
    int x2, y2, w2, h2;
    int hit;
};

// A corner of B inside A: A's left edge is left out, its other edges count.
TEST(Kolizja, CornersOfBInsideA) {
    const rectangles cases[] = {
        {0, 0, 40, 40, 40, 0, 40, 40, 1},    // edge to edge on the right
        {0, 0, 40, 40, -40, 0, 40, 40, 0},   // edge to edge on the left
        {0, 0, 40, 40, 0, 40, 40, 40, 1},    // below
        {0, 0, 40, 40, 0, -40, 40, 40, 1},   // above
        {10, 10, 5, 5, 0, 0, 100, 100, 0},   // B encloses A
        {0, 0, 100, 100, 10, 10, 5, 5, 1},   // the same pair swapped
        {0, 10, 100, 5, 40, 0, 5, 100, 0},   // crossed like a plus sign
        {0, 0, 40, 40, 0, 0, 40, 40, 1},     // equal
        {0, 0, 0, 0, 0, 0, 0, 0, 0},         // zero size at one point
        {0, 0, 40, 40, 41, 0, 40, 40, 0},    // one pixel right of A
        {0, 0, 40, 40, 20, 41, 40, 40, 0},   // one pixel below A
        {0, 0, 40, 40, -39, 20, 40, 40, 1},  // B's right corners just inside
        {0, 0, 40, 40, 20, 20, 40, 40, 1},   // only B's top-left corner inside
        {0, 0, 40, 40, 20, -20, 40, 40, 1},  // only its bottom-left corner
        {0, 0, 40, 40, -20, 20, 40, 40, 1},  // only its top-right corner
        {0, 0, 40, 40, -20, -20, 40, 40, 1}, // only its bottom-right corner
    };
    for (const rectangles &c : cases)
        EXPECT_EQ(kolizja(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.hit)
            << "A " << c.x1 << "," << c.y1 << "," << c.w1 << "," << c.h1 << "  B " << c.x2 << ","
            << c.y2 << "," << c.w2 << "," << c.h2;
}

} // namespace
