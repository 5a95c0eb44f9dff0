// The level analysis: what the game makes of a maze, for the level tool and
// the level editor. A maze file's text as the game reads it, its layout and
// the repairs of what text editors put in it; the check of a grid (codes
// with no tile, an open border, a start on a wall, where the hero gets, by
// the exact search of its states) and its findings, placed in the text where
// a file holds the grid; the shortest way to a tile in a player's words; the
// places of the start of play. Plain data in and out: no window, no drawing,
// no printing.
#pragma once

#include "level/cells.h"
#include "level/check.h"
#include "level/check_reading.h"
#include "level/explore.h"
#include "level/finding.h"
#include "level/landmarks.h"
#include "level/maze_analysis.h"
#include "level/maze_check.h"
#include "level/maze_layout.h"
#include "level/maze_text.h"
#include "level/replay.h"
#include "level/text_repair.h"
#include "level/tile_facts.h"
#include "level/way.h"
#include "level/way_timing.h"
#include "level/way_words.h"
