// The findings list's words: counts with the right plurals, and rows that
// lead with their tile and kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/findings_words.h"

namespace {

TEST(EditorFindingsWords, TheHeadingCountsEachLevelWithItsPlural) {
    const editor_finding error{finding_level::error, "e", {}, ""};
    const editor_finding warning{finding_level::warning, "w", {}, ""};
    const editor_finding note{finding_level::note, "n", {}, ""};
    const struct {
        std::vector<const editor_finding *> listed;
        const char *said;
    } cases[] = {
        {{}, "0 errors, 0 warnings, 0 notes"},
        {{&warning}, "0 errors, 1 warning, 0 notes"},
        {{&error, &note, &note, &warning, &warning}, "1 error, 2 warnings, 2 notes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(counts_of(c.listed), c.said);
}

TEST(EditorFindingsWords, ARowLeadsWithItsTileAndKind) {
    const struct {
        editor_finding f;
        const char *row;
    } cases[] = {
        {{finding_level::note,
          "the hero passes into this wall (tile 3 x 4) [wall-entered]",
          {{3, 4}},
          "wall-entered"},
         "tile 3 x 4  note wall-entered: the hero passes into this wall (tile 3 x 4)"},
        {{finding_level::warning,
          "floor no play reaches [unreachable-floor]",
          {{1, 2}, {2, 2}, {3, 2}},
          "unreachable-floor"},
         "tile 1 x 2 (+2)  warning unreachable-floor: floor no play reaches"},
        {{finding_level::error, "line 3, column 2 of the file: a letter", {}, ""},
         "file  error: line 3, column 2 of the file: a letter"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(finding_row(c.f), c.row);
}

} // namespace
