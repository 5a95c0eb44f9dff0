// The player's own directory for what the game's programs keep between
// runs: a place that is always theirs to write, when the one beside a file
// is not.
#pragma once

#include <string>

// $XDG_STATE_HOME/labirynt, or ~/.local/state/labirynt when that is unset
// (or not an absolute path). `make`: made with its missing parents,
// readable by the player alone (0700); otherwise only found, for a look
// that must leave no directory behind. "" with the reason in `why` when it
// cannot be had.
std::string player_state_directory(std::string &why, bool make);
