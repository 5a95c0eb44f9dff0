// The layout of a maze file as the level tools write it.
#include "maze_tool/maze_layout.h"

#include <algorithm>

std::string maze_layout(const maze_grid &grid) {
    // A minus sign counts as a character: with codes 7 and -12 the width is 3, so 7 gets two
    // spaces of padding.
    std::size_t width = 1;
    for (const auto &row : grid)
        for (std::int16_t code : row)
            width = std::max(width, std::to_string(code).size());
    std::string text;
    for (const auto &row : grid) {
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const std::string code = std::to_string(row[column]);
            // No code is longer than width, so the unsigned subtraction cannot wrap; the separate
            // space keeps even the widest codes apart.
            text += std::string(column == 0 ? 0 : 1, ' ') + std::string(width - code.size(), ' ') +
                    code;
        }
        text += '\n';
    }
    return text;
}

std::string formatted_maze(const maze_text &, const maze_grid &grid) {
    return maze_layout(grid);
}
