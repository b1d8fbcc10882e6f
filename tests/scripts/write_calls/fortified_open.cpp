// Opens with their flags in a variable, built with the fortified headers:
// the calls become __open_2 and __openat_2.
#undef _FORTIFY_SOURCE
#define _FORTIFY_SOURCE 2
#include <fcntl.h>

int openForAppending(int dir, const char* path, int flags) {
    return open(path, flags | O_APPEND) + openat(dir, path, flags | O_APPEND);
}
