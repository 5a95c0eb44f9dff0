// How the level tool judges the walls the hero steps into from the start:
// the search with tiles closed against the search everybody uses, the first
// walk apart from the other groups, and whether each group leads
// somewhere, held against the maze with that group closed by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "leak_fixtures.h"
#include "level/check.h"
#include "level/closed_search.h"
#include "level/explore.h"
#include "world/map.h"

namespace {

using leak_test::fixture_mazes;
using leak_test::maze;
using leak_test::maze_of;
using leak_test::random_maze;
using maze_test::picture;

// Every code up to 15 drawn whole, as the bundled tile set draws them.
tile_facts whole_tiles() {
    tile_facts t;
    t.width = t.height = 160;
    t.last_whole = 15;
    t.covers.assign(16, tile_cover::whole);
    return t;
}

maze_analysis check_of(const maze &m) {
    return check_grid(m.grid, whole_tiles(), false, judged_loads::start);
}

using marks = marked_cells;

bool is_leak(const finding &f) {
    return f.name == "wall-entered" || f.name == "first-walk";
}

// Floor reached from the start with `closed` closed by hand.
marks floor_reached(const maze &m, const cell_marks &closed) {
    const exploration e = search_closed(m.grid, closed).reach;
    marks out;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            out.at[row][column] = e.entered[row][column] && m.grid[row][column] != WALL_TILE;
    return out;
}

class LeakJudging : public ::testing::Test {
  protected:
    void SetUp() override { restore_initial_map(); }
    void TearDown() override { restore_initial_map(); }
};

// With nothing closed, the search finds what the search everybody uses
// finds: the same tiles, diamonds and states.
TEST_F(LeakJudging, NothingClosedFindsWhatTheSearchFinds) {
    for (const maze &m : fixture_mazes()) {
        SCOPED_TRACE(m.name);
        const exploration want = explore_grid(m.grid, premise::start);
        const exploration got = search_closed(m.grid, marks{}.at).reach;
        EXPECT_EQ(got.states, want.states);
        for (int row = 0; row < MAP_ROWS; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                EXPECT_EQ(got.entered[row][column], want.entered[row][column])
                    << "tile " << column << " x " << row;
        for (int i = 0; i < SLOT_COUNT; i++)
            EXPECT_EQ(got.diamond_reached[i], want.diamond_reached[i]) << "diamond " << i;
    }
}

// What each fixture's walls come to: the first walk's cells and whether it
// leads somewhere, and per other group where it leads ("" for nowhere).
struct leak_case {
    const char *name;
    const picture *maze;
    int first_walk_cells; // 0: no first-walk finding
    severity first_walk;
    std::vector<std::string> leads; // per leading group, the words that name where
    int quiet_groups;               // in the one note, 0 for none
};

TEST_F(LeakJudging, TellsLeaksThatLeadSomewhereFromTheRest) {
    const leak_case cases[] = {
        // A rectangular room with floor left of the start holds.
        {"clean_room", &maze_test::clean_room, 0, severity::note, {}, 0},
        {"corridor_turn", &leak_test::corridor_turn, 28, severity::note, {}, 1},
        {"l_shaped_room", &leak_test::l_shaped_room, 0, severity::note, {}, 1},
        {"corner_cut", &maze_test::corner_cut, 0, severity::note, {}, 1},
        {"two_rooms", &leak_test::two_rooms, 20, severity::note, {}, 1},
        {"room_behind_a_corner",
         &leak_test::room_behind_a_corner,
         0,
         severity::note,
         {"reaches tile 12 x 2,"},
         1},
        {"room_behind_the_first_walk",
         &leak_test::room_behind_the_first_walk,
         9,
         severity::warning,
         {},
         1},
    };
    for (const leak_case &c : cases) {
        SCOPED_TRACE(c.name);
        const maze m = maze_of(c.name, *c.maze);
        const maze_analysis a = check_of(m);
        // The walls named stay exactly the walls entered from the start.
        marks named;
        for (const finding &f : a.findings)
            if (is_leak(f))
                for (const auto &cell : f.cells) {
                    EXPECT_FALSE(named.at[cell.second][cell.first]) << "named twice";
                    named.at[cell.second][cell.first] = true;
                }
        for (int row = 0; row < MAP_ROWS; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                EXPECT_EQ(named.at[row][column],
                          m.grid[row][column] == WALL_TILE && a.reach.entered[row][column])
                    << "tile " << column << " x " << row;

        const auto first = [&]() -> const finding * {
            for (const finding &f : a.findings)
                if (f.name == "first-walk")
                    return &f;
            return nullptr;
        }();
        if (c.first_walk_cells == 0) {
            EXPECT_EQ(first, nullptr);
        } else if (first != nullptr) {
            EXPECT_EQ(static_cast<int>(first->cells.size()), c.first_walk_cells);
            EXPECT_EQ(first->level, c.first_walk);
        } else {
            ADD_FAILURE() << "no first-walk finding";
        }
        std::vector<const finding *> leading, quiet;
        for (const finding &f : a.findings)
            if (f.name == "wall-entered")
                (f.level == severity::warning ? leading : quiet).push_back(&f);
        ASSERT_EQ(leading.size(), c.leads.size());
        for (std::size_t i = 0; i < leading.size(); i++) {
            EXPECT_NE(leading[i]->message.find(c.leads[i]), std::string::npos)
                << leading[i]->message;
            EXPECT_FALSE(leading[i]->leads_to.empty());
        }
        EXPECT_EQ(quiet.size(), c.quiet_groups > 0 ? 1u : 0u);
        // After every other finding.
        bool seen_leak = false;
        for (const finding &f : a.findings) {
            EXPECT_FALSE(seen_leak && !is_leak(f)) << f.message;
            seen_leak = seen_leak || is_leak(f);
        }
    }
}

// Over random mazes: every group called one that leads nowhere, closed by
// hand, changes no floor reached from the start; every group that leads
// somewhere, closed, loses just the floor it names.
TEST_F(LeakJudging, ALeakThatLeadsNowhereClosedByHandChangesNoReachedFloor) {
    int judged = 0;
    for (std::uint32_t seed = 100; seed < 101; seed++) {
        const maze m = random_maze(seed);
        SCOPED_TRACE(m.name);
        const maze_analysis a = check_of(m);
        const marks open_reach = floor_reached(m, marks{}.at);
        for (const finding &f : a.findings) {
            if (!is_leak(f) || f.message.find("it starts in it") != std::string::npos)
                continue;
            // The quiet note holds every group that leads nowhere: each
            // closed alone.
            std::vector<cell_group> groups;
            if (f.level == severity::note && f.name == "wall-entered")
                groups = groups_of(marks_of(f.cells).at);
            else
                groups = {f.cells};
            for (const cell_group &group : groups) {
                const marks closed_reach = floor_reached(m, marks_of(group).at);
                const marks led = marks_of(f.leads_to);
                for (int row = 0; row < MAP_ROWS; row++)
                    for (int column = 0; column < MAP_COLUMNS; column++)
                        EXPECT_EQ(closed_reach.at[row][column],
                                  open_reach.at[row][column] && !led.at[row][column])
                            << f.message << ": tile " << column << " x " << row;
                judged++;
            }
        }
    }
    EXPECT_GT(judged, 0); // the random mazes have corners at all
}

} // namespace
