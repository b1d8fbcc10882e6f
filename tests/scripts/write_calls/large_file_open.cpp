// Calls built with 64-bit file offsets: each becomes its 64-bit spelling
// (open64, fopen64, ...).
#define _FILE_OFFSET_BITS 64
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int openEveryWay(int dir, const char* path, int flags, char* pattern) {
    int n = open(path, flags) + openat(dir, path, flags) + creat(path, 0644) + truncate(path, 0);
    n += mkstemp(pattern) + mkostemp(pattern, 0) + mkstemps(pattern, 1) + mkostemps(pattern, 1, 0);
    std::FILE* f = std::fopen(path, "r");
    f = std::freopen(path, "r", f);
    return n + (f == std::tmpfile());
}
