// Every function of the C library and the system that starts another
// process, once each.
#include <pty.h>
#include <sched.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <wordexp.h>

extern char** environ;

int startEveryWay(const char* a, char* const argv[], int dir, int (*work)(void*), void* stack) {
    pid_t pid = 0;
    int n = system(a);
    n += popen(a, "r") != nullptr;
    n += posix_spawn(&pid, a, nullptr, nullptr, argv, environ) + posix_spawnp(&pid, a, nullptr, nullptr, argv, environ);
    // An exec call comes back only when it fails, with -1, so the sum goes on past these lines
    // only if each exec so far has failed. The null ends the argument list; execle takes its
    // environment after it.
    n += execl(a, a, nullptr) + execle(a, a, nullptr, environ) + execlp(a, a, nullptr);
    n += execv(a, argv) + execve(a, argv, environ) + execvp(a, argv) + execvpe(a, argv, environ);
    // fexecve takes dir as the open program itself, execveat as the folder a relative name starts
    // from.
    n += fexecve(dir, argv, environ) + execveat(dir, a, argv, environ, 0);
    n += fork() + vfork() + clone(work, stack, 0, nullptr) + _Fork();
    n += daemon(0, 0);
    int master = -1;
    n += forkpty(&master, nullptr, nullptr, nullptr);
    wordexp_t words;
    n += wordexp(a, &words, 0);
    return n;
}
