// The layout of a maze file as the level tools write it.
#include "level/maze_layout.h"

#include <algorithm>

std::string maze_layout(const maze_grid &grid) {
    std::size_t width = 1;
    for (const auto &row : grid)
        for (std::int16_t code : row)
            width = std::max(width, std::to_string(code).size());
    std::string text;
    for (const auto &row : grid) {
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const std::string code = std::to_string(row[column]);
            text += std::string(column == 0 ? 0 : 1, ' ') + std::string(width - code.size(), ' ') +
                    code;
        }
        text += '\n';
    }
    return text;
}

std::string maze_tail(const maze_text &maze) {
    // Reading that stopped or ran out before the 300th read leaves no tail:
    // the rest of the text is what the game failed to read as the grid.
    const number_read &last = maze.reads[MAZE_CELLS - 1];
    if (maze.status != maze_file_status::open ||
        (last.what != number_read::number && last.end == last.start))
        return "";
    const std::string &bytes = maze.bytes;
    std::size_t from = maze.left_off;
    while (from < bytes.size() && (bytes[from] == ' ' || bytes[from] == '\t'))
        from++;
    if (from == bytes.size())
        return "";
    if (bytes.compare(from, 2, "\r\n") == 0)
        from += 2;
    else if (bytes[from] == '\n' || bytes[from] == '\r')
        from += 1;
    else
        from = maze.left_off; // more on the same line: it moves below, as it is
    return bytes.substr(from);
}

std::string formatted_maze(const maze_text &maze, const maze_grid &grid) {
    return maze_layout(grid) + maze_tail(maze);
}
