// What the restore question says of the unsaved work it offers: when it
// was written, and what became of the file since, so that the maker knows
// what restoring (and then saving) would overwrite.
#pragma once

#include <string>
#include <vector>

#include "editor/document/recovery.h"

// The lines under the question's first one, each short enough for the box.
std::vector<std::string> recovery_words(const found_recovery &found, const std::string &name);
