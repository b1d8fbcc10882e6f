/* Loaded into a child test process (LD_PRELOAD): every advisory lock the
 * process takes succeeds and is taken nowhere, as on a view of a folder, or
 * a computer, that keeps its locks for itself (a FUSE view without lock
 * forwarding, a share mounted with nobrl or local_lock). flock and the
 * record locks of fcntl (F_SETLK, F_SETLKW, F_OFD_SETLK, F_OFD_SETLKW) report
 * success without a call; every other fcntl goes to the system. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/file.h>

int flock(int fd, int operation) {
    (void)fd;
    (void)operation;
    return 0;
}

static int isLock(int cmd) { return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW; }

typedef int (*fcntl_fn)(int, int, ...);

static int forward(const char* name, int fd, int cmd, void* arg) {
    fcntl_fn next = (fcntl_fn)dlsym(RTLD_NEXT, name);
    return next(fd, cmd, arg);
}

int fcntl(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    if (isLock(cmd)) return 0;
    return forward("fcntl", fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    if (isLock(cmd)) return 0;
    return forward("fcntl64", fd, cmd, arg);
}
