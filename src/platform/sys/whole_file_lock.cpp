/*
 * Wraps flock so that callers get the error as a return value, not through errno.
 */
#include "platform/sys/whole_file_lock.h"

#include <cerrno>
#include <sys/file.h>

namespace sys {

int lockWholeFile(int fd) {
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    return locked == 0 ? 0 : errno;
}

}  // namespace sys
