// Where the world puts the hero, the diamonds and the patrolling monster at
// the start of play, asked of the world's own code (start_world and the
// patrol step), for the marks of `render --overlay`.
#pragma once

#include <vector>

// A thing's place and size, in window pixels.
struct box {
    int x, y, w, h;
    int centre_x() const { return x + w / 2; }
    int centre_y() const { return y + h / 2; }
};

struct landmarks {
    box hero_start;
    std::vector<box> diamonds; // every diamond slot in use
    // Per monster that patrols: every place of one whole round, in order,
    // back to where it started.
    std::vector<std::vector<box>> patrols;
};

// Asks the world; leaves the hero record as it was.
landmarks find_landmarks();
