// The findings list's words.
#include "editor/findings_words.h"

#include "editor/fix_key.h"
#include "level/cells.h"

namespace {

std::string counted(int n, const char *thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

} // namespace

const char *level_word(finding_level level) {
    switch (level) {
    case finding_level::error:
        return "error";
    case finding_level::warning:
        return "warning";
    case finding_level::note:
        // A note leaves the switch, so the return below also answers for a value that is none of
        // the three, and every path returns a word.
        break;
    }
    return "note";
}

std::string counts_of(const std::vector<const editor_finding *> &listed) {
    int errors = 0, warnings = 0, notes = 0;
    for (const editor_finding *f : listed) {
        // Each comparison adds 1 when it holds and 0 when not.
        errors += f->level == finding_level::error;
        warnings += f->level == finding_level::warning;
        notes += f->level == finding_level::note;
    }
    return counted(errors, "error") + ", " + counted(warnings, "warning") + ", " +
           counted(notes, "note");
}

std::string finding_row(const editor_finding &f) {
    std::string row = "file";
    if (!f.tiles.empty()) {
        row = tile_name(f.tiles[0].column, f.tiles[0].row);
        // The first tile stands for the rest: a finding of three tiles shows that one and "(+2)".
        if (f.tiles.size() > 1)
            row += " (+" + std::to_string(f.tiles.size() - 1) + ")";
    }
    row += "  " + std::string(level_word(f.level));
    std::string message = f.message;
    if (!f.kind.empty()) {
        row += " " + f.kind;
        // Only a fix with tiles can be applied; apply_picked_fix makes the same test before it
        // paints.
        if (!f.fix.tiles.empty())
            row += std::string(", ") + FIX_KEY_NAME + " fixes";
        // The kind leads the row: the message's own tag at its end goes.
        const std::string tag = " [" + f.kind + "]";
        // The size is compared first, since the unsigned subtraction would wrap on a message
        // shorter than the tag.
        if (message.size() >= tag.size() &&
            message.compare(message.size() - tag.size(), tag.size(), tag) == 0)
            message.erase(message.size() - tag.size());
    }
    return row + ": " + message;
}

std::string fix_note(const editor_finding &f, bool fixes_known) {
    if (!f.fix.tiles.empty())
        return std::string(FIX_KEY_NAME) + " fixes it: " + f.fix.words + ". ";
    // A finding without a kind is not waited for, as in apply_picked_fix.
    if (!fixes_known && !f.kind.empty())
        return "Looking for a fix... ";
    // Words without tiles are the search's reason for having no fix, so no key is offered.
    if (fixes_known && !f.fix.words.empty())
        return "Fix: " + f.fix.words + ". ";
    return "";
}
