// Counting findings.
#include "level/finding.h"

// A note matches neither branch, so it never shows in the summary.
void tally::count(const finding &f) {
    if (f.level == severity::error)
        errors++;
    else if (f.level == severity::warning)
        warnings++;
}

// Zero takes the plural: "0 errors, 1 warning".
std::string tally::summary() const {
    return std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
           std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
}
