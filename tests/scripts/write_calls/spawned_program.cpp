// A program spawned by the C library, looked up on the search path.
#include <spawn.h>

extern char** environ;

int startViewer(char* const argv[]) {
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
}
