// Reloading the map from the maze file.
#include "world/map_file.h"

#include <unistd.h>

#include "world/game_constants.h"

void reload_map() {
    const maze_file file = open_maze_file(MAZE_FILE);
    if (file.status != maze_file_status::open)
        return;
    // Bounded by the limit too, should the file grow while it is read.
    read_maze_fd(file.fd, MAZE_FILE_LIMIT, map);
    ::close(file.fd);
}
