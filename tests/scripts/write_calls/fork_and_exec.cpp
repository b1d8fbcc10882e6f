// A child made by fork that runs another program.
#include <unistd.h>

int startConverter(char* const argv[]) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execvp(argv[0], argv);
        ::_exit(127);
    }
    return pid;
}
