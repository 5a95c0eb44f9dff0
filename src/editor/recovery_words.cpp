// The restore question's account of the work found.
#include "editor/recovery_words.h"

#include <ctime>

#include "files/paths.h"

namespace {

// "on 2026-12-18 at 06:03", in the maker's own time; "" when unknown.
std::string when_written(std::int64_t written) {
    // A time of zero or below counts as unknown, and the line then gives no date.
    if (written <= 0)
        return "";
    const std::time_t t = static_cast<std::time_t>(written);
    std::tm local{};
    char text[32];
    // strftime returns 0 when the text does not fit; "on 2026-12-18 at 06:03" needs 22 characters
    // and its end mark, well within the 32.
    if (::localtime_r(&t, &local) == nullptr ||
        std::strftime(text, sizeof text, "on %Y-%m-%d at %H:%M", &local) == 0)
        return "";
    // The space comes with the date, so that an unknown time leaves "left by an editor" with a
    // single space.
    return std::string(" ") + text;
}

} // namespace

std::vector<std::string> recovery_words(const found_recovery &found, const std::string &name) {
    std::vector<std::string> lines{"(" + file_name_of(found.path) + ", left" +
                                   when_written(found.record.written) +
                                   " by an editor that did not close)."};
    switch (found.since) {
    case file_since::changed:
        lines.push_back(name + " was changed since by another program:");
        lines.push_back("saving the restored work asks before overwriting that change.");
        break;
    case file_since::removed:
        lines.push_back(name + " was removed since; saving creates it again.");
        break;
    case file_since::appeared:
        lines.push_back(name + " did not exist then and was created since:");
        lines.push_back("saving the restored work asks before overwriting it.");
        break;
    case file_since::unchanged:
        lines.push_back(name + " is as the work began from it.");
        break;
    // Nothing is claimed of the file here: the line on the recovery itself stands alone.
    case file_since::unknown:
        break;
    }
    return lines;
}
