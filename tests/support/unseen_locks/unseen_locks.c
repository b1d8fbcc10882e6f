/* Loaded into a child test process (LD_PRELOAD): the locks the process
 * takes are seen by no other process, as on a view of a folder, or a
 * computer, that keeps its locks for itself (a FUSE view without lock
 * forwarding, a share mounted with nobrl or local_lock). What is not seen
 * is chosen by VARNEL_UNSEEN_LOCKS:
 *   unset or "all"     every flock and every record lock of fcntl (F_SETLK,
 *                      F_SETLKW, F_OFD_SETLK, F_OFD_SETLKW) reports success
 *                      without a call;
 *   "file-only"        a program that locks its lock file alone (a build
 *                      before the folder's lock and the record lock): the
 *                      flock of a folder and every record lock report
 *                      success without a call, a file's flock is taken;
 *   "no-folder-lock"   a view that cannot lock a folder: the flock of a
 *                      folder fails with EINVAL, every other lock is taken.
 * Every other fcntl goes to the system. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>

enum Mode { All, FileOnly, NoFolderLock };

static enum Mode mode(void) {
    const char* m = getenv("VARNEL_UNSEEN_LOCKS");
    if (m != NULL && strcmp(m, "file-only") == 0) return FileOnly;
    if (m != NULL && strcmp(m, "no-folder-lock") == 0) return NoFolderLock;
    return All;
}

static int isFolder(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

int flock(int fd, int operation) {
    typedef int (*flock_fn)(int, int);
    const enum Mode m = mode();
    if (m == All) return 0;
    if (isFolder(fd)) {
        if (m == FileOnly) return 0;
        errno = EINVAL;
        return -1;
    }
    return ((flock_fn)dlsym(RTLD_NEXT, "flock"))(fd, operation);
}

static int isLock(int cmd) { return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW; }

typedef int (*fcntl_fn)(int, int, ...);

static int unseenOr(const char* name, int fd, int cmd, void* arg) {
    if (isLock(cmd) && mode() != NoFolderLock) return 0;
    return ((fcntl_fn)dlsym(RTLD_NEXT, name))(fd, cmd, arg);
}

int fcntl(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    return unseenOr("fcntl", fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    return unseenOr("fcntl64", fd, cmd, arg);
}
