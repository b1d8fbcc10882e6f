#include "platform/sys/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/vb/door.h"
#include "platform/vb/error.h"

namespace sys {

namespace {

int& failingLocks() {
    static int error = 0;
    return error;
}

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

// The processes of this machine that hold a lock on the open file, as the
// kernel lists them ("1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a
// lock waited for has "->" before its kind).
std::vector<long> localHolders(int fd) {
    std::vector<long> pids;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return pids;
    std::string listing;
    try {
        const int locks = vb::door::openFile("/proc/locks", O_RDONLY, vb::door::Use::Read);
        char buf[4096];
        for (ssize_t n; (n = ::read(locks, buf, sizeof buf)) > 0;) listing.append(buf, static_cast<std::size_t>(n));
        ::close(locks);
    } catch (const vb::PlatformError&) {
        return pids;  // no list of locks to be had: no holder known here
    }
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, file;
        long pid = 0;
        fields >> number >> kind;
        if (kind == "->") continue;
        fields >> advisory >> access >> pid >> file;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(file.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
        if (major == ::major(st.st_dev) && minor == ::minor(st.st_dev) && inode == st.st_ino && pid > 0)
            pids.push_back(pid);
    }
    return pids;
}

// Who holds the open file: as the file says, where that is the holder this
// machine knows of, or where the holder runs on another computer (which
// this machine cannot see). A holder of this machine that the file does not
// name (it could not write the file) is given by its process number alone;
// the file's own words are not taken for one that no longer holds it.
LockHolder holderOf(int fd) {
    LockHolder stated = parseHolder(readAll(fd));
    const std::string here = hostName();
    const std::vector<long> pids = localHolders(fd);
    if (!pids.empty()) {
        if (stated.host == here && std::find(pids.begin(), pids.end(), stated.pid) != pids.end()) return stated;
        return LockHolder{"", here, pids.front()};
    }
    if (stated.host == here) return LockHolder{};
    return stated;
}

bool sameFile(int fd, const struct stat& st) {
    struct stat held {};
    return ::fstat(fd, &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino;
}

// Why no lock can be had: the error of the lock file's opening, or of the
// lock call.
std::string whyNoOpen(int number) {
    if (number == vb::err::FileNotFound) return "作成できません";
    if (number == vb::err::PermissionDenied) return "開くことが許されていません";
    return vb::errorText(number);
}

std::string whyNoLock(int error) {
    switch (error) {
        case ENOLCK:
        case EINVAL:
        case EOPNOTSUPP:
        case ENOSYS:
        case EBADF:
            return "このファイルシステムではロックが使えません";
        default:
            return vb::errorText(vb::errorFromErrno(error));
    }
}

}  // namespace

void FolderLock::failLocksForTest(int error) { failingLocks() = error; }

FolderLock::~FolderLock() { release(); }

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the file drops its lock
    fd_ = -1;
    folder_.clear();
    folderDev_ = 0;
    folderIno_ = 0;
    area_.reset();
}

bool FolderLock::holds(const std::string& folder, const std::string& lockName) const {
    if (fd_ < 0) return false;
    struct stat there {};
    try {
        if (!vb::door::look(lockPathOf(folder, lockName), there)) return false;
    } catch (const vb::PlatformError&) {
        return false;
    }
    return sameFile(fd_, there);
}

bool FolderLock::isFolder(const std::string& folder) const {
    struct stat st {};
    return area_ != nullptr && ::stat(folder.c_str(), &st) == 0 && st.st_dev == folderDev_ && st.st_ino == folderIno_;
}

FolderLock::Result FolderLock::take(const std::string& folder, const std::string& lockName,
                                    const std::string& program) {
    holder_ = LockHolder{};
    refusal_.clear();
    // The folder held already (under this or another spelling of its path):
    // a second lock on it would be refused by the one this object holds.
    if (holds(folder, lockName)) return Result::Taken;
    // The folder is opened once, and everything in it is reached from there
    // without following a link from now on, the lock file first. It may be
    // written while it is held; should no lock be had, it is held for
    // reading only.
    std::unique_ptr<vb::AreaDoor> area;
    struct stat folderSt {};
    try {
        area = std::make_unique<vb::AreaDoor>(folder, vb::AreaDoor::Writes::Allowed);
    } catch (const vb::PlatformError&) {
        return Result::NoFolder;
    }
    if (::stat(folder.c_str(), &folderSt) != 0) return Result::NoFolder;
    const std::string lockFile = lockPathOf(folder, lockName);
    // A link, a folder, a FIFO or another name's file at the lock's name is
    // refused by name. A file that may not be written (another login's, a
    // read-only or an immutable one) is opened for reading: the lock needs
    // no more.
    int fd = -1;
    bool writable = true;
    bool made = false;  // the file was made here: it goes again if no lock is had
    int notOpened = 0;
    try {
        try {
            fd = vb::door::openFile(lockFile, O_RDWR, vb::door::Use::Write);
        } catch (const vb::PlatformError& e) {
            if (e.number() != vb::err::FileNotFound) throw;
            try {
                fd = vb::door::openFile(lockFile, O_RDWR | O_CREAT | O_EXCL, vb::door::Use::Write);
                made = true;
            } catch (const vb::PlatformError& again) {
                if (again.number() != vb::err::FileAlreadyExists) throw;
                fd = vb::door::openFile(lockFile, O_RDWR, vb::door::Use::Write);
            }
        }
    } catch (const vb::PlatformError& e) {
        if (vb::refusedByName(e)) {
            refusal_ = e.text();
            return Result::Refused;
        }
        writable = false;
        try {
            // Another name's file is no lock file of the folder's own, opened
            // for reading or not.
            bool linked = false;
            struct stat opened {};
            fd = vb::door::openFile(lockFile, O_RDONLY, vb::door::Use::Read, &linked, 0666, &opened);
            if (linked) {
                ::close(fd);
                refusal_ = vb::door::refusalText(lockFile, opened, true);
                return Result::Refused;
            }
        } catch (const vb::PlatformError& again) {
            if (vb::refusedByName(again)) {
                refusal_ = again.text();
                return Result::Refused;
            }
            notOpened = again.number();
        }
    }
    // An exclusive lock owned by this open file (not by the process):
    // another open of the file, in this process or another, is refused, and
    // closing some other descriptor of the file (a backup copying the area's
    // files) does not drop it.
    std::string why;
    if (fd >= 0) {
        int locked = -1;
        int error = failingLocks();
        if (error == 0) {
            do {
                locked = ::flock(fd, LOCK_EX | LOCK_NB);
            } while (locked != 0 && errno == EINTR);
            error = locked == 0 ? 0 : errno;
        }
        if (error == EWOULDBLOCK) {
            holder_ = holderOf(fd);
            ::close(fd);
            return Result::HeldByOther;
        }
        if (error != 0) {
            ::close(fd);
            fd = -1;
            why = whyNoLock(error);
            // Nothing is left in a folder that cannot be locked.
            if (made) {
                try {
                    vb::door::removeFile(lockFile);
                } catch (const vb::PlatformError&) {
                }
            }
        }
    } else {
        why = whyNoOpen(notOpened);
    }
    const std::string folderNamed = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    if (fd < 0) {
        // No lock at all: the folder is held for reading only, and the door
        // refuses every change in it by this reason.
        refusal_ = folderNamed + " の " + lockName + " がロックできません（" + why + "）。";
        area->refuseWrites(refusal_ + "このデータ領域には書き込めません。");
        release();
        folder_ = folder;
        folderDev_ = folderSt.st_dev;
        folderIno_ = folderSt.st_ino;
        area_ = std::move(area);
        return Result::Unlockable;
    }
    // Who holds it now, for the program that is refused next (a file that
    // may not be written keeps what it says: see holderOf).
    if (writable) {
        const std::string who = program + "\n" + hostName() + "\n" + std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) {
            const ssize_t written = ::pwrite(fd, who.data(), who.size(), 0);
            (void)written;  // a holder that cannot say who it is still holds the folder
        }
    }
    release();
    fd_ = fd;
    folder_ = folder;
    folderDev_ = folderSt.st_dev;
    folderIno_ = folderSt.st_ino;
    area_ = std::move(area);
    return Result::Taken;
}

}  // namespace sys
