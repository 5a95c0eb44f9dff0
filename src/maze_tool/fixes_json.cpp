/*
 * Writes nested JSON arrays by hand, putting a comma before every element but the first.
 */
#include "maze_tool/fixes_json.h"

std::string fixes_json(const std::vector<tile_fix> &fixes) {
    std::string out = "[";
    for (std::size_t i = 0; i < fixes.size(); i++) {
        out += i > 0 ? ", [" : "[";
        for (std::size_t j = 0; j < fixes[i].size(); j++) {
            const tile_change &t = fixes[i][j];
            // A single fix setting column 3, row 4 to code 7 gives [[[3, 4, 7]]].
            out += (j > 0 ? ", [" : "[") + std::to_string(t.column) + ", " + std::to_string(t.row) +
                   ", " + std::to_string(t.code) + "]";
        }
        out += "]";
    }
    return out + "]";
}
