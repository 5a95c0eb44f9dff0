// The loader reads through a PACKFILE; this one reads a byte buffer, read
// only, forward only, as the loader needs.
#include "image/bmp_memory.h"

#include <allegro.h>

#include <cstring>

namespace {

// A read position over bytes the caller owns. Every function here keeps `at` no greater than
// `size`, so `size - at` cannot wrap.
struct memory_stream {
    const unsigned char *bytes;
    std::size_t size;
    std::size_t at;
};

memory_stream &stream_of(void *userdata) {
    return *static_cast<memory_stream *>(userdata);
}

// Nothing to free: the stream lives on the stack of load_bmp_from_memory and the bytes belong to
// its caller.
int memory_fclose(void *) {
    return 0;
}

int memory_getc(void *userdata) {
    memory_stream &s = stream_of(userdata);
    return s.at < s.size ? s.bytes[s.at++] : EOF;
}

// Only steps back: the buffer is never written, so the next read gives the byte already there,
// whatever `c` is.
int memory_ungetc(int c, void *userdata) {
    memory_stream &s = stream_of(userdata);
    if (s.at == 0 || c == EOF)
        return EOF;
    --s.at;
    return c;
}

// Copies no more than is left, so asking for 10 bytes with 4 left returns 4, and 0 at the end.
long memory_fread(void *p, long n, void *userdata) {
    memory_stream &s = stream_of(userdata);
    if (n <= 0)
        return 0;
    const std::size_t left = s.size - s.at;
    const std::size_t count =
        static_cast<std::size_t>(n) < left ? static_cast<std::size_t>(n) : left;
    std::memcpy(p, s.bytes + s.at, count);
    s.at += count;
    return static_cast<long>(count);
}

int memory_putc(int, void *) {
    return EOF;
}

long memory_fwrite(const void *, long, void *) {
    return 0;
}

// The offset counts from the current position. Comparing it with the bytes left, not adding first,
// avoids overflow; a refused seek leaves the position alone.
int memory_fseek(void *userdata, int offset) {
    memory_stream &s = stream_of(userdata);
    if (offset < 0 || static_cast<std::size_t>(offset) > s.size - s.at)
        return -1;
    s.at += static_cast<std::size_t>(offset);
    return 0;
}

// True as soon as the last byte has been taken, before any read has failed.
int memory_feof(void *userdata) {
    memory_stream &s = stream_of(userdata);
    return s.at >= s.size;
}

int memory_ferror(void *) {
    return 0;
}

// Filled by position, so the order must match the fields of Allegro's PACKFILE_VTABLE.
PACKFILE_VTABLE memory_vtable = {memory_fclose, memory_getc, memory_ungetc,
                                 memory_fread,  memory_putc, memory_fwrite,
                                 memory_fseek,  memory_feof, memory_ferror};

} // namespace

BITMAP *load_bmp_from_memory(const unsigned char *bytes, std::size_t size) {
    // The PACKFILE keeps a pointer to this local, so it must be closed before the function
    // returns.
    memory_stream stream = {bytes, size, 0};
    PACKFILE *f = pack_fopen_vtable(&memory_vtable, &stream);
    if (f == nullptr)
        return nullptr;
    BITMAP *image = load_bmp_pf(f, default_palette);
    pack_fclose(f);
    return image;
}
