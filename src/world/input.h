// What the player does in one logic step: the keys held and where the
// pointer is. The shell reads the devices once at the start of each step and
// hands the step this record; nothing in the world reads a device, so a list
// of these records replays a game exactly.
#pragma once

struct pointer_position {
    int x = 0;
    int y = 0;
};

struct input_record {
    bool up = false;     // W held
    bool left = false;   // A held
    bool down = false;   // S held
    bool right = false;  // D held
    bool reload = false; // L held
    pointer_position pointer;
};
