// What a file on disk was when the editor last read or wrote it, to tell a
// change made by another program.
#pragma once

#include <cstdint>

struct file_stamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0; // modification time, nanoseconds
    bool operator==(const file_stamp &o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified_ns == o.modified_ns;
    }
    bool operator!=(const file_stamp &o) const { return !(*this == o); }
};
