// An open with its flags in a variable, built with the fortified headers: the
// call becomes __open_2.
#undef _FORTIFY_SOURCE
#define _FORTIFY_SOURCE 2
#include <fcntl.h>

int openForAppending(const char* path, int flags) { return open(path, flags | O_APPEND); }
