// Opens with their flags in a variable, built with 64-bit file offsets and
// the fortified headers: the calls become __open64_2 and __openat64_2.
#undef _FORTIFY_SOURCE
#define _FORTIFY_SOURCE 2
#define _FILE_OFFSET_BITS 64
#include <fcntl.h>

int openForAppending(int dir, const char* path, int flags) {
    return open(path, flags | O_APPEND) + openat(dir, path, flags | O_APPEND);
}
