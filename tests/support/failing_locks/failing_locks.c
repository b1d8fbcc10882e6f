/* Linked into a test program (not loaded, not in the product): the
 * program's own flock and fcntl, which take the place of the C library's
 * for every call in the process, the product's libraries linked into it
 * included. Each goes to the C library's call, except a lock taken on a
 * descriptor of the area's lock (a folder, or a file whose name ends in
 * ".LCK") while a test has such locks fail (failing_locks.h):
 *   the all-locks mode    every flock and every record lock of fcntl
 *                         (F_SETLK, F_SETLKW, F_OFD_SETLK, F_OFD_SETLKW)
 *                         taken on a folder or a ".LCK" file fails with the
 *                         test's error, as on a file system that keeps no
 *                         locks;
 *   the folder mode       the flock of a folder fails with the test's error,
 *                         as on a file system that cannot lock a folder.
 * Letting a lock go (LOCK_UN, F_UNLCK) is never failed; the locks of SQLite
 * and Qt (on files of other names) are never touched. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static atomic_int failingLocks;
static atomic_int failingFolderLocks;

void varnel_fail_locks(int error) { atomic_store(&failingLocks, error); }

void varnel_fail_folder_locks(int error) { atomic_store(&failingFolderLocks, error); }

static int isFolder(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

static int isLockFile(int fd) {
    char link[64];
    char path[PATH_MAX + 1];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, PATH_MAX);
    if (n < 4) return 0;
    path[n] = '\0';
    return strcmp(path + n - 4, ".LCK") == 0;
}

/* The error the lock taken on `fd` fails with (0: it goes to the system). */
static int failureOf(int fd) {
    const int all = atomic_load(&failingLocks);
    if (all != 0 && (isFolder(fd) || isLockFile(fd))) return all;
    const int folder = atomic_load(&failingFolderLocks);
    if (folder != 0 && isFolder(fd)) return folder;
    return 0;
}

int flock(int fd, int operation) {
    typedef int (*flock_fn)(int, int);
    static flock_fn next;
    if ((operation & LOCK_UN) == 0) {
        const int error = failureOf(fd);
        if (error != 0) {
            errno = error;
            return -1;
        }
    }
    if (next == NULL) next = (flock_fn)dlsym(RTLD_NEXT, "flock");
    return next(fd, operation);
}

static int isLockTaken(int cmd, void* arg) {
    if (cmd != F_SETLK && cmd != F_SETLKW && cmd != F_OFD_SETLK && cmd != F_OFD_SETLKW) return 0;
    return arg != NULL && ((const struct flock*)arg)->l_type != F_UNLCK;
}

typedef int (*fcntl_fn)(int, int, ...);

static int fcntlOr(fcntl_fn* next, const char* name, int fd, int cmd, void* arg) {
    if (isLockTaken(cmd, arg)) {
        /* A record lock is never the folder mode's: only the all-locks mode
         * fails it. */
        const int all = atomic_load(&failingLocks);
        if (all != 0 && (isFolder(fd) || isLockFile(fd))) {
            errno = all;
            return -1;
        }
    }
    if (*next == NULL) *next = (fcntl_fn)dlsym(RTLD_NEXT, name);
    return (*next)(fd, cmd, arg);
}

/* The third argument is an int, a pointer or nothing, by cmd: taken as a
 * pointer-sized word, as the C library's own wrapper takes it. */
int fcntl(int fd, int cmd, ...) {
    static fcntl_fn next;
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    return fcntlOr(&next, "fcntl", fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
    static fcntl_fn next;
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    return fcntlOr(&next, "fcntl64", fd, cmd, arg);
}
