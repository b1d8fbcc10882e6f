// A child made by fork that runs the program's own code and ends.
#include <unistd.h>

int readInChild(int (*work)()) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work());
    return pid;
}
