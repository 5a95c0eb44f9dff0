// Plane geometry on pixel coordinates (y grows downward).
#pragma once

// Degrees from (x1 + offset, y1 + offset) to (x2, y2), in (-180, 180]:
// 0 right, 90 down, -90 up, 180 left.
double point_direction(int x1, int y1, int x2, int y2, int offset);

// 1 when a corner of rectangle B lies inside rectangle A, else 0.
int kolizja(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);
