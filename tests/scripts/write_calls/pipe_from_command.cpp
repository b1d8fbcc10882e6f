// A command's output read through a pipe.
#include <cstdio>

bool listFolder(const char* command) {
    FILE* p = ::popen(command, "r");
    return p != nullptr && ::pclose(p) == 0;
}
