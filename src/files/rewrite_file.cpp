// The refusals first, then the replacement.
#include "files/rewrite_file.h"

#include "files/rewrite_allowed.h"

bool rewrite_file(const char *path, const file_writer &write, std::string &why) {
    return rewrite_allowed(path, why) && replace_file(path, write, why);
}
