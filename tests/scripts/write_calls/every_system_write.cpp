// Every function of the C library and the system that writes a file by its
// name, once each.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

int writeEveryWay(const char* a, const char* b, int dir, char* pattern, file_handle* handle, posix_spawn_file_actions_t* actions) {
    int n = open(a, O_RDONLY) + openat(dir, a, O_RDONLY) + creat(a, 0644);
    FILE* f = std::fopen(a, "r");
    // freopen closes the stream it is given and opens the new name on it, so f is passed in and
    // taken back.
    f = std::freopen(b, "r", f);
    std::FILE* t = std::tmpfile();
    n += f == t;
    n += std::rename(a, b) + renameat(dir, a, dir, b) + renameat2(dir, a, dir, b, 0);
    n += unlink(a) + unlinkat(dir, a, 0) + std::remove(a);
    n += mkdir(a, 0777) + mkdirat(dir, a, 0777) + rmdir(a);
    n += link(a, b) + linkat(dir, a, dir, b, 0) + symlink(a, b) + symlinkat(a, dir, b);
    n += truncate(a, 0);
    n += chmod(a, 0644) + lchmod(a, 0644) + fchmodat(dir, a, 0644, 0);
    n += chown(a, 0, 0) + lchown(a, 0, 0) + fchownat(dir, a, 0, 0, 0);
    // S_IFREG makes mknod create an ordinary file, for which the device number 0 is not used.
    n += mkfifo(a, 0644) + mkfifoat(dir, a, 0644) + mknod(a, S_IFREG | 0644, 0) + mknodat(dir, a, S_IFREG | 0644, 0);
    // These calls write the name they chose back into pattern, so it must be writable; the 2 is
    // the length of the suffix kept after the six X characters.
    n += mkstemp(pattern) + mkostemp(pattern, 0) + mkstemps(pattern, 2) + mkostemps(pattern, 2, 0);
    n += mkdtemp(pattern) != nullptr;
    const timeval times[2] = {};
    const timespec stamps[2] = {};
    // A null time means now, while the zeroed arrays set both times to the start of 1970.
    n += utime(a, nullptr) + utimes(a, times) + lutimes(a, times) + futimesat(dir, a, times) +
         utimensat(dir, a, stamps, 0);
    n += open_by_handle_at(dir, handle, O_RDONLY);
    // This only records an open in actions; the file is opened later, in the child of a spawn that
    // is given them.
    n += posix_spawn_file_actions_addopen(actions, 1, a, O_WRONLY, 0644);
    n += setxattr(a, "user.x", b, 1, 0) + lsetxattr(a, "user.x", b, 1, 0) + removexattr(a, "user.x") +
         lremovexattr(a, "user.x");
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    n += bind(dir, reinterpret_cast<const sockaddr*>(&at), sizeof at);
    return n;
}
