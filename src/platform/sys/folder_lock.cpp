#include "platform/sys/folder_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/sys/lock_reasons.h"
#include "platform/sys/whole_file_lock.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/open_files.h"

namespace sys {

namespace {

// A descriptor closed when it goes out of scope unless it was kept.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int keep() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The record lock the builds before took on the lock file: an open file
// description's lock over the whole file, for writing where the file is
// open for writing, else for reading (which keeps a write lock out all the
// same). 0, or the error of the call (EAGAIN or EACCES: another holds a
// lock on the file that this one meets).
int lockRecords(int fd, bool writable) {
    struct flock whole {};
    whole.l_type = writable ? F_WRLCK : F_RDLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // to the end, however far the file grows
    int locked = -1;
    do {
        locked = ::fcntl(fd, F_OFD_SETLK, &whole);
    } while (locked != 0 && errno == EINTR);
    return locked == 0 ? 0 : errno;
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

// "program\nhost\npid\nlogin\ntoken\nsince\nstarted\nfolder\n" as the
// holder wrote it (the builds before wrote the first three or four lines
// only).
LockHolder parseHolder(const std::string& text) {
    LockHolder h;
    std::istringstream in(text);
    std::string pid;
    std::getline(in, h.program);
    std::getline(in, h.host);
    std::getline(in, pid);
    std::getline(in, h.login);
    std::getline(in, h.token);
    std::getline(in, h.since);
    std::getline(in, h.started);
    std::getline(in, h.folder);
    h.pid = std::strtol(pid.c_str(), nullptr, 10);
    return h;
}

// Sixteen random bytes in hexadecimal: the token of one take.
std::string newToken() {
    unsigned char bytes[16] = {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            vb::raiseErrno(errno);
        }
        got += static_cast<std::size_t>(n);
    }
    std::string hex;
    char two[3];
    for (const unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

std::string nowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

// What this machine says of process `pid`: whether it runs (a zombie has
// ended), and when it started (ticks since boot; "" where it cannot be read).
struct ProcessState {
    bool runs = false;
    std::string started;
};
ProcessState processState(long pid) {
    ProcessState state;
    if (pid <= 0) return state;
    std::string stat;
    try {
        const int fd = vb::door::openFile("/proc/" + std::to_string(pid) + "/stat", O_RDONLY, vb::door::Use::Read);
        char buf[1024];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) stat.append(buf, static_cast<std::size_t>(n));
        ::close(fd);
    } catch (const vb::PlatformError&) {
        // No /proc to read: whether the process runs is asked of the system.
        state.runs = ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
        return state;
    }
    // "pid (name) S ppid ... starttime ...": the fields after the name,
    // which may hold anything, the state first and the start the 20th.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return state;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    std::vector<std::string> after;
    while (fields >> field && after.size() < 20) after.push_back(field);
    if (after.empty()) return state;
    // A process that is ending (PF_EXITING in its flags, the 7th field
    // after the name: set before its files, and so its locks, go) runs no
    // more, nor does a zombie.
    constexpr unsigned long kExiting = 0x4;
    const unsigned long flags = after.size() > 6 ? std::strtoul(after[6].c_str(), nullptr, 10) : 0;
    state.runs = after[0] != "Z" && after[0] != "X" && (flags & kExiting) == 0;
    if (after.size() == 20) state.started = after[19];
    return state;
}

// The user name of `uid`, or the id where it has none.
std::string loginOf(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buf[2048];
    if (::getpwuid_r(uid, &entry, buf, sizeof buf, &found) == 0 && found != nullptr && found->pw_name != nullptr)
        return found->pw_name;
    return std::to_string(uid);
}

// The login a process of this machine runs under ("" when it is gone).
std::string loginOfProcess(long pid) {
    struct stat st {};
    if (pid <= 0 || ::stat(("/proc/" + std::to_string(pid)).c_str(), &st) != 0) return "";
    return loginOf(st.st_uid);
}

bool processRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// The processes of this machine that hold a lock on any of the open files
// (-1: none), as the kernel lists them ("1: FLOCK  ADVISORY  WRITE 1234
// 08:01:5678 0 EOF"; a lock waited for has "->" before its kind; a record
// lock of an open file description names no process: -1).
std::vector<long> localHolders(std::initializer_list<int> fds) {
    std::vector<long> pids;
    std::vector<struct stat> files;
    for (const int fd : fds) {
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0) files.push_back(st);
    }
    if (files.empty()) return pids;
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
        if (std::sscanf(file.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3 || pid <= 0) continue;
        for (const struct stat& st : files)
            if (major == ::major(st.st_dev) && minor == ::minor(st.st_dev) && inode == st.st_ino &&
                std::find(pids.begin(), pids.end(), pid) == pids.end())
                pids.push_back(pid);
    }
    return pids;
}

// Who holds the folder (open as `folderFd`) or its lock file (open as
// `fd`; -1 where it could not be opened): as the file says, where that is
// the holder this machine knows of, or where the holder runs on another
// computer (which this machine cannot see). A holder of this machine that
// the file does not name (it could not write the file, or the file at the
// name is not the one it locked) is given by its process number and login
// alone; the file's own words are not taken for one that no longer holds
// it. A record lock of the builds before names no process (`recordLocked`):
// the file's words hold there while the process they name runs.
LockHolder holderOf(int fd, int folderFd, bool recordLocked) {
    LockHolder stated = fd >= 0 ? parseHolder(readAll(fd)) : LockHolder{};
    const std::string here = hostName();
    const std::vector<long> pids = localHolders({fd, folderFd});
    const auto withLogin = [](LockHolder h) {
        if (h.login.empty()) h.login = loginOfProcess(h.pid);
        return h;
    };
    if (!pids.empty()) {
        if (stated.host == here && std::find(pids.begin(), pids.end(), stated.pid) != pids.end())
            return withLogin(stated);
        return withLogin(LockHolder{"", here, pids.front(), "", "", "", "", ""});
    }
    if (stated.host == here) return recordLocked && processRuns(stated.pid) ? withLogin(stated) : LockHolder{};
    return stated;
}

// Whom the lock file's words `stated` name as its holder, where every lock
// was had: a holder whose locks this program may not see (another view of
// the folder, a computer that keeps its locks for itself) holds the folder
// by its words alone.
enum class Named {
    NoOne,      // no token (a build before, a holder that let the folder go), or a stale one
    ThisOne,    // a process of this computer that runs: it holds the folder
    Elsewhere,  // a process of another computer, which cannot be seen from here
};
// The tokens of the takes this process holds now. Never destroyed: a lock
// held in a static object lets its folder go after everything else at the
// program's exit.
std::vector<std::string>& heldTokens() {
    static auto* tokens = new std::vector<std::string>();
    return *tokens;
}

// "device:inode" of a folder, as the holder writes it.
std::string folderIdOf(const struct stat& st) {
    return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
           std::to_string(static_cast<unsigned long long>(st.st_ino));
}

// `folder`: the folder the file was found in, as this program sees it;
// `retaking`: the token of the take the object taking it holds now (which
// it lets go once it has taken this one).
Named namedHolder(const LockHolder& stated, const struct stat& folder, const std::string& retaking) {
    if (stated.token.empty()) return Named::NoOne;
    if (stated.host != hostName()) return Named::Elsewhere;
    // A copy of a held area's folder on the same file system (the lock file
    // copied with it) names the folder it was copied from: no holder here.
    // Another view of the folder shows it on another device: not told apart.
    const std::string here = folderIdOf(folder);
    const std::size_t colon = stated.folder.find(':');
    if (colon != std::string::npos && stated.folder.compare(0, colon + 1, here, 0, here.find(':') + 1) == 0 &&
        stated.folder != here)
        return Named::NoOne;
    // This process holds what it holds by its own takes alone: words of it
    // that no take of it holds now are a copy, or a take's let go.
    if (stated.pid == ::getpid()) {
        const auto& mine = heldTokens();
        return stated.token != retaking && std::find(mine.begin(), mine.end(), stated.token) != mine.end()
                   ? Named::ThisOne
                   : Named::NoOne;
    }
    // On this computer: its process is gone, or the number now belongs to a
    // process that started after the holder wrote it (the number used again).
    const ProcessState process = processState(stated.pid);
    if (!process.runs) return Named::NoOne;
    if (!stated.started.empty() && !process.started.empty() && stated.started != process.started)
        return Named::NoOne;
    return Named::ThisOne;
}

}  // namespace

void FolderLock::holdFolder(const std::string& folder, std::unique_ptr<vb::AreaDoor> area) {
    folder_ = folder;
    folderDev_ = area->opened().st_dev;
    folderIno_ = area->opened().st_ino;
    area_ = std::move(area);
}

bool FolderLock::lost() const { return fd_ >= 0 && area_ != nullptr && area_->lockLost(); }

FolderLock::~FolderLock() { release(); }

void FolderLock::release() {
    // The holder's words go where they are still its own (another program
    // that took the file over unseen keeps its words), so that no program
    // takes a folder let go for one held on another computer. Closing the
    // files drops their locks.
    // Only by the process that wrote them: a child made by fork that ends
    // with its parent's objects leaves the parent's words.
    if (fd_ >= 0 && !said_.empty() && ::getpid() == saidBy_) {
        std::string now(said_.size() + 1, '\0');
        const ssize_t n = ::pread(fd_, now.data(), now.size(), 0);
        if (n == static_cast<ssize_t>(said_.size()) && now.compare(0, said_.size(), said_) == 0) {
            const int cut = ::ftruncate(fd_, 0);
            (void)cut;  // words that stay name a process that is gone: stale on this computer
        }
    }
    said_.clear();
    if (!token_.empty()) {
        auto& mine = heldTokens();
        if (const auto it = std::find(mine.begin(), mine.end(), token_); it != mine.end()) mine.erase(it);
        token_.clear();
    }
    if (fd_ >= 0) ::close(fd_);
    if (folderFd_ >= 0) ::close(folderFd_);
    fd_ = -1;
    folderFd_ = -1;
    folder_.clear();
    lockName_.clear();
    lostText_.clear();
    folderDev_ = 0;
    folderIno_ = 0;
    area_.reset();
}

bool FolderLock::holds(const std::string& folder, const std::string& lockName) const {
    // The folder held is this one, under this or another spelling, whatever
    // stands at the lock file's name now (a lock that only its file holds
    // and that was lost meanwhile refuses every change through the door).
    return fd_ >= 0 && lockName == lockName_ && isFolder(folder);
}

bool FolderLock::isFolder(const std::string& folder) const {
    struct stat st {};
    return area_ != nullptr && ::stat(folder.c_str(), &st) == 0 && st.st_dev == folderDev_ && st.st_ino == folderIno_;
}

std::optional<FolderLock::Result> FolderLock::heldThroughSecondName(const std::string& lockFile, Claim claim) {
    // A file with a second name is no lock file of the folder's own, unless
    // another program holds it: a FUSE view keeps the name its holder made
    // it under for as long as it is open (".fuse_hidden…"), and the builds
    // before made it so there. Such a file is only looked at: opened for
    // reading, its locks tried and its words read, nothing written.
    struct stat st {};
    try {
        if (!vb::door::look(lockFile, st) || !S_ISREG(st.st_mode) || st.st_nlink < 2) return std::nullopt;
    } catch (const vb::PlatformError&) {
        return std::nullopt;
    }
    Descriptor file;
    try {
        file.reset(vb::door::openFile(lockFile, O_RDONLY, vb::door::Use::Read));
    } catch (const vb::PlatformError&) {
        return std::nullopt;
    }
    const int flocked = lockWholeFile(file.get());
    const int records = flocked == 0 ? lockRecords(file.get(), false) : 0;
    if (flocked == EWOULDBLOCK || records == EAGAIN || records == EACCES) {
        holder_ = holderOf(file.get(), -1, flocked != EWOULDBLOCK);
        return Result::HeldByOther;
    }
    LockHolder stated = parseHolder(readAll(file.get()));
    struct stat folder {};
    const std::size_t slash = lockFile.rfind('/');
    if (::stat(slash == std::string::npos ? "." : lockFile.substr(0, slash + 1).c_str(), &folder) != 0)
        return std::nullopt;
    const Named named = namedHolder(stated, folder, token_);
    if (named == Named::NoOne || (named == Named::Elsewhere && claim == Claim::TakeOver)) return std::nullopt;
    if (stated.login.empty() && named == Named::ThisOne) stated.login = loginOfProcess(stated.pid);
    holder_ = stated;
    return named == Named::ThisOne ? Result::HeldByOther : Result::HeldElsewhere;
}

FolderLock::Result FolderLock::holdForReading(const std::string& folder, const std::string& why) {
    holder_ = LockHolder{};
    refusal_ = why;
    std::unique_ptr<vb::AreaDoor> area;
    try {
        area = std::make_unique<vb::AreaDoor>(folder, vb::AreaDoor::Writes::Refused, why);
    } catch (const vb::PlatformError&) {
        return Result::NoFolder;
    }
    release();
    holdFolder(folder, std::move(area));
    return Result::Unlockable;
}

FolderLock::Result FolderLock::take(const std::string& folder, const std::string& lockName,
                                    const std::string& program, Claim claim) {
    holder_ = LockHolder{};
    refusal_.clear();
    // The folder held already (under this or another spelling of its path):
    // a second lock on it would be refused by the one this object holds.
    // One whose lock file is no longer at its name is taken anew: the file
    // at the name now is locked (or made) as by any other program, and
    // another that holds it refuses this one.
    if (holds(folder, lockName)) {
        if (!lost()) return Result::Taken;
        release();
    }
    // The folder is opened once, and everything in it is reached from there
    // without following a link from now on, the lock file first. It may be
    // written while it is held; should no lock be had, it is held for
    // reading only.
    std::unique_ptr<vb::AreaDoor> area;
    try {
        area = std::make_unique<vb::AreaDoor>(folder, vb::AreaDoor::Writes::Allowed);
    } catch (const vb::PlatformError&) {
        return Result::NoFolder;
    }
    // The folder as the door opened it, not as its name may lead by now.
    const struct stat folderSt = area->opened();
    const std::string lockFile = lockPathOf(folder, lockName);
    // The folder itself first, opened from the door's own descriptor of it:
    // held by another, the folder is refused before its lock file is
    // touched. A folder that cannot be opened or locked leaves the lock to
    // its file. A folder this login may not list is no area it can work in
    // (a name is found there without regard to case by listing it, and
    // what a writer puts in place is flushed through the folder): it is
    // opened for reading only, or refused as held by another.
    Descriptor folderFd;
    bool unlisted = false;
    try {
        folderFd.reset(vb::door::openFolder(lockPathOf(folder, ".")));  // "." of the area: its descriptor
    } catch (const vb::PlatformError& e) {
        unlisted = e.number() == vb::err::PermissionDenied;
    }
    if (folderFd.get() >= 0) {
        const int error = lockWholeFile(folderFd.get());
        if (error == EWOULDBLOCK) {
            Descriptor said;
            try {
                said.reset(vb::door::openFile(lockFile, O_RDONLY, vb::door::Use::Read));
            } catch (const vb::PlatformError&) {
            }
            holder_ = holderOf(said.get(), folderFd.get(), false);
            return Result::HeldByOther;
        }
        if (error != 0) folderFd.reset();
    }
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
            if (e.number() != vb::err::FileNotFound || unlisted) throw;
            try {
                // Made whole before it has its name: every login that may
                // write the folder may lock it, whatever the maker's umask,
                // even where the maker is killed on the way. A file made
                // open to every login needs no change of mode; where the
                // file system lets no change be made (a share mounted for
                // everyone under one owner, whose files all show that
                // owner), the file is made as it comes: this login holds
                // it open for writing, and every login there is that owner.
                fd = vb::door::makeWhole(lockFile, [](int made) {
                    struct stat st {};
                    if (::fstat(made, &st) == 0 && (st.st_mode & 0666) == 0666) return;
                    vb::openfiles::aboutToChangeDisk();
                    if (::fchmod(made, 0666) != 0 && errno != EPERM && errno != EACCES && errno != EROFS)
                        vb::raiseErrno(errno);
                });
                made = true;
                // The file opened again by its name, and the descriptor it
                // was made by let go: where the file was made under a
                // guessless name, a file system that keeps a name while it
                // is open (a FUSE view keeps it as ".fuse_hidden…") lets it
                // go only then, and may see each name of a file as a file
                // of its own (what is written under one is not read under
                // the other for a while): the name is what every program
                // opens, and what this holder watches.
                bool keptName = false;
                int named = -1;
                try {
                    named = vb::door::openFile(lockFile, O_RDWR, vb::door::Use::ReadOrWrite, &keptName);
                } catch (...) {
                    ::close(fd);
                    throw;
                }
                ::close(fd);
                fd = named;
            } catch (const vb::PlatformError& again) {
                if (again.number() != vb::err::FileAlreadyExists) throw;
                fd = vb::door::openFile(lockFile, O_RDWR, vb::door::Use::Write);
            }
        }
    } catch (const vb::PlatformError& e) {
        if (vb::refusedByName(e)) {
            if (const auto held = heldThroughSecondName(lockFile, claim)) return *held;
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
                if (const auto held = heldThroughSecondName(lockFile, claim)) return *held;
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
    // files) does not drop it. Then the record lock of the builds before,
    // owned by the open file too.
    std::string why;
    if (fd >= 0) {
        int error = lockWholeFile(fd);
        bool recordLocked = false;
        if (error == 0) {
            const int records = lockRecords(fd, writable);
            // A file system without record locks is one where the builds
            // before could not lock either: the flock holds the file.
            recordLocked = records == EAGAIN || records == EACCES;
            if (recordLocked) error = EWOULDBLOCK;
        }
        if (error == EWOULDBLOCK) {
            // The take's own locks (of the folder, of the file where only
            // the record lock was refused) are no holder's.
            folderFd.reset();
            if (recordLocked) ::flock(fd, LOCK_UN);
            holder_ = holderOf(fd, -1, recordLocked);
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
    // A folder this login may not list, held by no one: its file's lock is
    // let go again (a file made for it goes).
    if (unlisted && fd >= 0) {
        ::close(fd);
        fd = -1;
        if (made) {
            try {
                vb::door::removeFile(lockFile);
            } catch (const vb::PlatformError&) {
            }
        }
    }
    // Every lock was had; the file's words may still name a holder whose
    // locks this program cannot see (its view of the folder, or its
    // computer, keeps them for itself): one that runs on this computer
    // holds the folder, one of another computer does unless the user knows
    // it is gone. A build before names no token.
    if (fd >= 0) {
        LockHolder stated = parseHolder(readAll(fd));
        const Named named = namedHolder(stated, folderSt, token_);
        if (named == Named::ThisOne || (named == Named::Elsewhere && claim == Claim::IfFree)) {
            folderFd.reset();
            ::close(fd);
            if (named == Named::ThisOne && stated.login.empty()) stated.login = loginOfProcess(stated.pid);
            holder_ = stated;
            return named == Named::ThisOne ? Result::HeldByOther : Result::HeldElsewhere;
        }
    }
    if (fd < 0) {
        // No lock at all: the folder is held for reading only, and the door
        // refuses every change in it by this reason.
        refusal_ = unlisted ? folderNamed +
                                  " はこのユーザーにはファイルの一覧を読むことが許されていないフォルダーのため、"
                                  "ロックできません。"
                            : folderNamed + " の " + lockName + " がロックできません（" + why + "）。";
        area->refuseWrites(refusal_ + "このデータ領域には書き込めません。");
        release();
        holdFolder(folder, std::move(area));
        return Result::Unlockable;
    }
    // Who holds it now, for the program that is refused next (a file that
    // may not be written keeps what it says: see holderOf).
    std::string said, token;
    if (writable) {
        token = newToken();
        const std::string who = program + "\n" + hostName() + "\n" + std::to_string(::getpid()) + "\n" +
                                loginOf(::geteuid()) + "\n" + token + "\n" + nowText() + "\n" +
                                processState(::getpid()).started + "\n" + folderIdOf(folderSt) + "\n";
        // A holder that cannot say who it is still holds the folder (by its
        // locks alone).
        if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, who.data(), who.size(), 0) == static_cast<ssize_t>(who.size()))
            said = who;
    }
    // Whether or not the folder's own lock is had, another program may see
    // the file's lock alone (a build before this one, a login that cannot
    // lock the folder, another computer or another mount of the folder that
    // shares no folder lock): the door watches that the name still leads to
    // the file locked, and refuses every change once it does not.
    const std::string lostText = folderNamed + " の " + lockName +
                                 " が削除されたか置き換えられたため、このデータ領域のロックが保てません。"
                                 "このデータ領域には書き込めません。";
    struct stat locked {};
    if (::fstat(fd, &locked) == 0) area->watchLockFile(lockName, locked, lostText, fd, said);
    release();
    lostText_ = lostText;
    said_ = said;
    saidBy_ = ::getpid();
    if (!said.empty()) {
        token_ = token;
        heldTokens().push_back(token);
    }
    fd_ = fd;
    folderFd_ = folderFd.keep();
    lockName_ = lockName;
    holdFolder(folder, std::move(area));
    return Result::Taken;
}

}  // namespace sys
