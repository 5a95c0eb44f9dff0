// The findings list in words a maker can scan: the heading's counts and a
// row per finding that leads with its tile and kind.
#pragma once

#include <string>
#include <vector>

#include "editor/analysis/analysis.h"

// "note", "warning" or "error".
const char *level_word(finding_level level);

// "1 error, 2 warnings, 0 notes".
std::string counts_of(const std::vector<const editor_finding *> &listed);

// "tile 3 x 4 (+2)  note wall-entered: the hero passes ..."; a finding of
// the whole file leads with "file"; one with a fix says so after its kind
// ("warning unreachable-diamond, X fixes: ...").
std::string finding_row(const editor_finding &f);

// What the picked finding's note says first of its fix: the fix and its
// key ("X fixes it: set tile 3 x 1 to 15. "), or that it is being looked
// for (`fixes_known` false), or that none was found where the search
// says so ("Fix: none found that changes at most 3 tiles. "); else
// nothing.
std::string fix_note(const editor_finding &f, bool fixes_known);
