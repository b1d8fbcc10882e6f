#include "platform/sys/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/vb/door.h"
#include "platform/vb/error.h"

namespace sys {

namespace {

std::string lockPathOf(const std::string& folder, const std::string& lockName) {
    if (!folder.empty() && folder.back() == '/') return folder + lockName;
    return folder + "/" + lockName;
}

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

// The file of an open descriptor read whole (it is a few lines).
std::string readAll(int fd) {
    std::string text;
    char buf[512];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n <= 0 || text.size() > 4096) break;
        text.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
    return text;
}

// "program\nhost\npid\n" as the holder wrote it.
LockHolder parseHolder(const std::string& text) {
    LockHolder h;
    std::istringstream in(text);
    std::string pid;
    std::getline(in, h.program);
    std::getline(in, h.host);
    std::getline(in, pid);
    h.pid = std::strtol(pid.c_str(), nullptr, 10);
    return h;
}

bool sameFile(int a, int b) {
    struct stat sa {};
    struct stat sb {};
    return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

FolderLock::~FolderLock() { release(); }

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the file drops its lock
    fd_ = -1;
    folder_.clear();
    area_.reset();
}

bool FolderLock::holds(const std::string& folder, const std::string& lockName) const {
    if (fd_ < 0) return false;
    struct stat there {};
    struct stat held {};
    try {
        if (!vb::door::look(lockPathOf(folder, lockName), there)) return false;
    } catch (const vb::PlatformError&) {
        return false;
    }
    return ::fstat(fd_, &held) == 0 && there.st_dev == held.st_dev && there.st_ino == held.st_ino;
}

FolderLock::Result FolderLock::take(const std::string& folder, const std::string& lockName,
                                    const std::string& program) {
    holder_ = LockHolder{};
    refusal_.clear();
    // The folder is opened once, and everything in it is reached from there
    // without following a link from now on, the lock file first.
    std::unique_ptr<vb::AreaDoor> area;
    int fd = -1;
    try {
        area = std::make_unique<vb::AreaDoor>(folder);
        fd = vb::door::openFile(lockPathOf(folder, lockName), O_RDWR | O_CREAT, vb::door::Use::Write);
    } catch (const vb::PlatformError& e) {
        // A link, a folder, a FIFO or another name's file at the lock's name
        // is refused by name; anything else means no lock file can be made.
        if (e.number() != vb::err::PathFileAccessError || e.text() == vb::errorText(e.number()))
            return Result::NoLockFile;
        refusal_ = e.text();
        return Result::Refused;
    }
    // The folder held already (under this or another spelling of its path):
    // a second lock on it would be refused by the one this object holds.
    if (fd_ >= 0 && sameFile(fd, fd_)) {
        ::close(fd);
        return Result::Taken;
    }
    // A write lock on the whole file, owned by this open file (not by the
    // process): another open of the file, in this process or another, is
    // refused, and closing some other descriptor of the file (a backup
    // copying the area's files) does not drop it, on a network folder too.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int locked = -1;
    do {
        locked = ::fcntl(fd, F_OFD_SETLK, &whole);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int why = errno;
        const bool busy = why == EAGAIN || why == EACCES;
        if (busy) holder_ = parseHolder(readAll(fd));
        ::close(fd);
        // A file system that keeps no locks cannot say who holds the folder.
        return busy ? Result::HeldByOther : Result::NoLockFile;
    }
    // Who holds it now, for the program that is refused next.
    const std::string who = program + "\n" + hostName() + "\n" + std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, who.data(), who.size(), 0);
        (void)written;  // a holder that cannot say who it is still holds the folder
    }
    release();
    fd_ = fd;
    folder_ = folder;
    area_ = std::move(area);
    return Result::Taken;
}

}  // namespace sys
