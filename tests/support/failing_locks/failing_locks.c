/* Linked into a test program (not loaded, not in the product): the
 * program's own flock and fcntl, which take the place of the C library's
 * for every call in the process, the product's libraries linked into it
 * included. Each goes to the C library's call, except a lock taken on a
 * descriptor of the area's lock (a folder, or a file whose name ends in
 * ".LCK") or of the single-copy guard (its lock file, "varnel-" with 16 hex
 * digits and ".lock") while a test has such locks fail (failing_locks.h):
 *   the all-locks mode    every flock and every record lock of fcntl
 *                         (F_SETLK, F_SETLKW, F_OFD_SETLK, F_OFD_SETLKW)
 *                         taken on a folder or a ".LCK" file fails with the
 *                         test's error, as on a file system that keeps no
 *                         locks;
 *   the folder mode       the flock of a folder fails with the test's error,
 *                         as on a file system that cannot lock a folder;
 *   the guard mode        every flock and every record lock taken on the
 *                         guard's lock file fails with the test's error, as
 *                         in a runtime folder whose file system keeps no
 *                         locks (the area's locks are taken as ever).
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
static atomic_int failingInstanceLocks;

void varnel_fail_locks(int error) { atomic_store(&failingLocks, error); }

void varnel_fail_folder_locks(int error) { atomic_store(&failingFolderLocks, error); }

void varnel_fail_instance_locks(int error) { atomic_store(&failingInstanceLocks, error); }

static int isFolder(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

/* The name of the file open on `fd` (its last part), into `name`; 0 where
 * it cannot be read. */
static int nameOf(int fd, char* name, size_t size) {
    char link[64];
    char path[PATH_MAX + 1];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, PATH_MAX);
    if (n <= 0) return 0;
    path[n] = '\0';
    const char* slash = strrchr(path, '/');
    snprintf(name, size, "%s", slash ? slash + 1 : path);
    return 1;
}

static int isLockFile(int fd) {
    char name[NAME_MAX + 1];
    if (!nameOf(fd, name, sizeof name)) return 0;
    const size_t n = strlen(name);
    return n >= 4 && strcmp(name + n - 4, ".LCK") == 0;
}

/* The single-copy guard's lock file: "varnel-", 16 hex digits, ".lock". */
static int isInstanceLockFile(int fd) {
    char name[NAME_MAX + 1];
    if (!nameOf(fd, name, sizeof name)) return 0;
    if (strlen(name) != 7 + 16 + 5 || strncmp(name, "varnel-", 7) != 0 || strcmp(name + 23, ".lock") != 0)
        return 0;
    for (int i = 7; i < 23; ++i)
        if (strchr("0123456789abcdef", name[i]) == NULL) return 0;
    return 1;
}

/* The error any lock (a flock or a record lock) taken on `fd` fails with
 * (0: it goes to the system). */
static int lockFailureOf(int fd) {
    const int all = atomic_load(&failingLocks);
    if (all != 0 && (isFolder(fd) || isLockFile(fd))) return all;
    const int guard = atomic_load(&failingInstanceLocks);
    if (guard != 0 && isInstanceLockFile(fd)) return guard;
    return 0;
}

/* The error the flock taken on `fd` fails with (0: it goes to the system):
 * a record lock is never the folder mode's. */
static int flockFailureOf(int fd) {
    const int error = lockFailureOf(fd);
    if (error != 0) return error;
    const int folder = atomic_load(&failingFolderLocks);
    return folder != 0 && isFolder(fd) ? folder : 0;
}

int flock(int fd, int operation) {
    typedef int (*flock_fn)(int, int);
    static flock_fn next;
    if ((operation & LOCK_UN) == 0) {
        const int error = flockFailureOf(fd);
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
        const int error = lockFailureOf(fd);
        if (error != 0) {
            errno = error;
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
