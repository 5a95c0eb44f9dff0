// The things that live in the maze: the hero's position record, monsters,
// diamonds and the slot tables that own them.
#pragma once

#include <cstdint>
#include <optional>

struct hero_record {
    std::int16_t x;
    std::int16_t y;
    std::int16_t w;
    std::int16_t h;
};

// Per thread, like `map` (map.h).
extern thread_local hero_record hero;

class cPrzeciwnik {
  public:
    cPrzeciwnik() {}
    ~cPrzeciwnik() {}
};

class monster : public cPrzeciwnik {
  public:
    monster() {}
    monster(int id, int x, int y, int w, int h, int patrol_state, int patrol_target_x, int spare)
        : id(id), x(x), y(y), w(w), h(h), patrol_state(patrol_state),
          patrol_target_x(patrol_target_x), spare(spare) {}
    monster(const monster &) = delete;
    monster &operator=(const monster &) = delete;

    int id;
    int x;
    int y;
    int w;
    int h;
    int patrol_state; // 1 heading right, 2 heading left
    int patrol_target_x;
    int spare;
};

class cObiekt {
  public:
    cObiekt() {}
    ~cObiekt() {}
};

class diament : public cObiekt {
  public:
    diament() {}
    diament(int id, int x, int y, int w, int h, bool carried, bool destroyed)
        : id(id), x(x), y(y), w(w), h(h), carried(carried), destroyed(destroyed) {}
    diament(const diament &) = delete;
    diament &operator=(const diament &) = delete;

    void zbierz() { carried = true; }
    void odstaw() { carried = false; }
    void destroy() {
        x = 9999;
        y = 9999;
        destroyed = true;
    }

    int id;
    int x;
    int y;
    int w;
    int h;
    bool carried;
    bool destroyed;
};

constexpr int SLOT_COUNT = 20;

// Each slot is empty or owns its object. Only slots below a table's limit are
// ever filled or read.
struct object_tables {
    std::optional<monster> monsters[SLOT_COUNT];
    std::optional<diament> diamonds[SLOT_COUNT];
    int monster_limit = 0;
    int diament_limit = 0;
    int monster_count = 0;
    int diament_count = 0;
};

// Places the hero and fills the tables: four monsters and four diamonds.
void create_objects(object_tables &objects);
