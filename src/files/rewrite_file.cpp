// The refusals, on the file found, then the replacement.
#include "files/rewrite_file.h"

#include "files/rewrite_allowed.h"

bool rewrite_file(const char *path, const file_writer &write, std::string &why) {
    replace_rules rules;
    rules.check = rewrite_allowed;
    return replace_file(path, write, why, rules);
}
