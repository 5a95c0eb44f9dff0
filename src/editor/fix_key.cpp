// Applying a finding's proven fix from the editor.
#include "editor/fix_key.h"

#include <allegro.h>

#include "editor/tools.h"

namespace {

void tell(editor_state &e, const std::string &words) {
    e.notice = words;
    e.notice_is_error = false;
}

} // namespace

bool is_fix_key(int scancode) {
    return scancode == KEY_X;
}

const editor_finding *picked_finding(const editor_state &e) {
    const std::vector<const editor_finding *> listed = listed_findings(e);
    if (e.view.highlighted < 0 || e.view.highlighted >= static_cast<int>(listed.size()))
        return nullptr;
    return listed[e.view.highlighted];
}

void take_fixes_result(editor_state &e, std::vector<editor_fix> &&fixes, std::uint64_t generation) {
    // Fixes of an older grid would change the grid as it was.
    if (generation != e.analysis.generation || generation != e.analysis.shown_generation)
        return;
    attach_fixes(e.analysis.shown, std::move(fixes));
    e.orders.draw = true;
}

void apply_picked_fix(editor_state &e) {
    const std::string key = FIX_KEY_NAME;
    end_drag(e); // a stroke in progress is its own undo step
    const editor_finding *f = picked_finding(e);
    if (!analysis_current(e)) {
        tell(e, "the grid is being checked again: " + key + " applies a fix once it is done");
        return;
    }
    if (f == nullptr) {
        tell(e, "pick a finding first (click it, or N): " + key + " applies its fix");
        return;
    }
    if (f->fix.tiles.empty()) {
        if (!e.analysis.shown.fixes_known && !f->kind.empty())
            tell(e, "still looking for a fix of this finding: " + key +
                        " applies it once one is found");
        else if (!f->fix.words.empty()) // the search says why there is none
            tell(e, "no fix: " + f->fix.words);
        else
            tell(e, "no change of tiles is known to mend this finding");
        return;
    }
    const editor_fix fix = f->fix; // the findings go with the change
    begin_stroke(e.doc);
    for (const tile_code &t : fix.tiles)
        paint(e.doc, t.column, t.row, t.code);
    end_stroke(e.doc);
    grid_changed(e);
    e.view.highlighted = -1;
    tell(e, "fixed: " + fix.words + " (Ctrl+Z takes it back)");
}
