// The C library's calls that name a file, defined in the test program so that
// every caller reaches these first (file_calls.h). Each hands the call on to
// the next definition (the C library's, or the sanitizer's before it) and,
// while recording, notes the path it named.
//
// The declarations of the C library's headers must be the plain ones: no
// inline checking wrappers, no 64-bit renaming.
#undef _FORTIFY_SOURCE
#undef _FILE_OFFSET_BITS

#include "support/file_calls.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

namespace {

// Descriptors below this number are followed (the door's walk never comes
// near it).
constexpr int kDescriptors = 1 << 16;

// Whether a descriptor is one the door's walk opened: an area's folder
// opened as a path (O_PATH, O_DIRECTORY) by its whole path, then each one
// opened relative to such a descriptor, or a copy of one. Zero until marked;
// set or cleared for every descriptor an open hands out, cleared when it is
// closed.
std::atomic<unsigned char> doorDescriptor[kDescriptors];

std::atomic<bool> recording{false};

struct Recorder {
    std::mutex lock;
    std::vector<std::string> areas;  // without their closing separators
    std::vector<FileCall> calls;
};

// Never destroyed: a call may come while the program ends.
Recorder& recorder() {
    static Recorder* r = new Recorder();
    return *r;
}

// Set while a call is being noted, so that what noting does itself is not.
thread_local bool noting = false;

bool known(int fd) { return fd >= 0 && fd < kDescriptors; }

// The path without doubled separators, "." parts or a closing separator.
std::string tidy(std::string_view path) {
    std::string out;
    std::size_t at = 0;
    while (at < path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(at, end - at);
        if (!part.empty() && part != ".") {
            out += '/';
            out += part;
        }
        at = end + 1;
    }
    return out.empty() ? "/" : out;
}

// The folder a descriptor stands for, as the system reports it.
std::string folderOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

std::string workingFolder() {
    char here[PATH_MAX];
    return ::getcwd(here, sizeof here) == nullptr ? std::string() : std::string(here);
}

bool wholePath(int dirfd, const char* path) { return path[0] == '/' || dirfd == AT_FDCWD; }

void note(const char* call, int dirfd, const char* path, bool changes, std::string flags) {
    if (!recording.load(std::memory_order_relaxed) || noting || path == nullptr) return;
    noting = true;
    const int callersError = errno;
    FileCall c;
    c.call = call;
    c.changes = changes;
    c.flags = std::move(flags);
    if (path[0] == '/') {
        c.path = tidy(path);
    } else if (dirfd == AT_FDCWD) {
        c.path = tidy(workingFolder() + "/" + path);
    } else {
        c.named = known(dirfd) && doorDescriptor[dirfd].load() != 0 ? FileCall::Named::DoorDescriptor
                                                                     : FileCall::Named::OtherDescriptor;
        c.path = tidy(folderOf(dirfd) + "/" + path);
    }
    Recorder& r = recorder();
    {
        const std::lock_guard<std::mutex> hold(r.lock);
        for (const std::string& area : r.areas) {
            if (c.path.compare(0, area.size(), area) != 0) continue;
            if (c.path.size() != area.size() && c.path[area.size()] != '/') continue;
            c.belowArea = c.path.size() > area.size();
            r.calls.push_back(c);
            break;
        }
    }
    errno = callersError;
    noting = false;
}

// Marks what an open handed out.
void opened(int fd, int dirfd, const char* path, int flags) {
    if (!known(fd) || path == nullptr) return;
    const bool fromDoor = !wholePath(dirfd, path) && known(dirfd) && doorDescriptor[dirfd].load() != 0;
    const bool areaFolder = wholePath(dirfd, path) && (flags & O_PATH) != 0 && (flags & O_DIRECTORY) != 0;
    doorDescriptor[fd].store(fromDoor || areaFolder ? 1 : 0);
}

void copied(int from, int to) {
    if (known(to)) doorDescriptor[to].store(known(from) ? doorDescriptor[from].load() : 0);
}

bool opensToChange(int flags) {
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

std::string flagsText(int flags) {
    std::string t = (flags & O_ACCMODE) == O_WRONLY ? "O_WRONLY" : (flags & O_ACCMODE) == O_RDWR ? "O_RDWR" : "O_RDONLY";
    const std::pair<int, const char*> named[] = {{O_CREAT, "O_CREAT"},         {O_EXCL, "O_EXCL"},
                                                 {O_TRUNC, "O_TRUNC"},         {O_APPEND, "O_APPEND"},
                                                 {O_NOFOLLOW, "O_NOFOLLOW"},   {O_PATH, "O_PATH"},
                                                 {O_DIRECTORY, "O_DIRECTORY"}, {O_NONBLOCK, "O_NONBLOCK"}};
    for (const auto& [bit, name] : named)
        if ((flags & bit) != 0) t += std::string("|") + name;
    return t;
}

bool modeChanges(const char* mode) {
    return mode != nullptr && std::string_view(mode).find_first_of("wa+") != std::string_view::npos;
}

// The next definition of `name` after the test program's own.
template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

mode_t modeArgument(int flags, va_list args) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int openAt(const char* call, int (*real)(int, const char*, int, ...), int dirfd, const char* path, int flags,
           mode_t mode) {
    const int fd = real(dirfd, path, flags, mode);
    opened(fd, dirfd, path, flags);
    note(call, dirfd, path, opensToChange(flags), flagsText(flags));
    return fd;
}

int openPath(const char* call, int (*real)(const char*, int, ...), const char* path, int flags, mode_t mode) {
    const int fd = real(path, flags, mode);
    opened(fd, AT_FDCWD, path, flags);
    note(call, AT_FDCWD, path, opensToChange(flags), flagsText(flags));
    return fd;
}

}  // namespace

std::string FileCall::what() const {
    const char* how = named == Named::WholePath        ? "by the whole path"
                      : named == Named::DoorDescriptor ? "from the door's descriptor"
                                                       : "from a descriptor the door did not open";
    return call + "(" + path + (flags.empty() ? "" : ", " + flags) + ") " + how;
}

void recordFileCalls(const std::vector<std::string>& areas) {
    Recorder& r = recorder();
    std::vector<std::string> tidied;
    for (const std::string& a : areas) {
        tidied.push_back(tidy(a));
        char resolved[PATH_MAX];
        if (::realpath(a.c_str(), resolved) != nullptr && tidy(resolved) != tidied.back()) tidied.push_back(tidy(resolved));
    }
    const std::lock_guard<std::mutex> hold(r.lock);
    r.areas = std::move(tidied);
    r.calls.clear();
    recording = true;
}

std::vector<FileCall> stopRecordingFileCalls() {
    recording = false;
    Recorder& r = recorder();
    const std::lock_guard<std::mutex> hold(r.lock);
    std::vector<FileCall> calls = std::move(r.calls);
    r.calls.clear();
    return calls;
}

}  // namespace testsupport

using testsupport::note;

// ---- the calls ---------------------------------------------------------

extern "C" {

int open(const char* path, int flags, ...) {
    static const auto real = testsupport::next<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = testsupport::modeArgument(flags, args);
    va_end(args);
    return testsupport::openPath("open", real, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static const auto real = testsupport::next<int (*)(const char*, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = testsupport::modeArgument(flags, args);
    va_end(args);
    return testsupport::openPath("open64", real, path, flags, mode);
}

int __open_2(const char* path, int flags) {
    static const auto real = testsupport::next<int (*)(const char*, int, ...)>("open");
    return testsupport::openPath("__open_2", real, path, flags, 0);
}

int __open64_2(const char* path, int flags) {
    static const auto real = testsupport::next<int (*)(const char*, int, ...)>("open64");
    return testsupport::openPath("__open64_2", real, path, flags, 0);
}

int openat(int dirfd, const char* path, int flags, ...) {
    static const auto real = testsupport::next<int (*)(int, const char*, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = testsupport::modeArgument(flags, args);
    va_end(args);
    return testsupport::openAt("openat", real, dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
    static const auto real = testsupport::next<int (*)(int, const char*, int, ...)>("openat64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = testsupport::modeArgument(flags, args);
    va_end(args);
    return testsupport::openAt("openat64", real, dirfd, path, flags, mode);
}

int __openat_2(int dirfd, const char* path, int flags) {
    static const auto real = testsupport::next<int (*)(int, const char*, int, ...)>("openat");
    return testsupport::openAt("__openat_2", real, dirfd, path, flags, 0);
}

int __openat64_2(int dirfd, const char* path, int flags) {
    static const auto real = testsupport::next<int (*)(int, const char*, int, ...)>("openat64");
    return testsupport::openAt("__openat64_2", real, dirfd, path, flags, 0);
}

int creat(const char* path, mode_t mode) {
    static const auto real = testsupport::next<int (*)(const char*, int, ...)>("open");
    return testsupport::openPath("creat", real, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int creat64(const char* path, mode_t mode) {
    static const auto real = testsupport::next<int (*)(const char*, int, ...)>("open64");
    return testsupport::openPath("creat64", real, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

FILE* fopen(const char* path, const char* mode) {
    static const auto real = testsupport::next<FILE* (*)(const char*, const char*)>("fopen");
    FILE* f = real(path, mode);
    if (f != nullptr) testsupport::opened(::fileno(f), AT_FDCWD, path, 0);
    note("fopen", AT_FDCWD, path, testsupport::modeChanges(mode), mode != nullptr ? mode : "");
    return f;
}

FILE* fopen64(const char* path, const char* mode) {
    static const auto real = testsupport::next<FILE* (*)(const char*, const char*)>("fopen64");
    FILE* f = real(path, mode);
    if (f != nullptr) testsupport::opened(::fileno(f), AT_FDCWD, path, 0);
    note("fopen64", AT_FDCWD, path, testsupport::modeChanges(mode), mode != nullptr ? mode : "");
    return f;
}

FILE* freopen(const char* path, const char* mode, FILE* stream) {
    static const auto real = testsupport::next<FILE* (*)(const char*, const char*, FILE*)>("freopen");
    FILE* f = real(path, mode, stream);
    if (f != nullptr && path != nullptr) testsupport::opened(::fileno(f), AT_FDCWD, path, 0);
    note("freopen", AT_FDCWD, path, testsupport::modeChanges(mode), mode != nullptr ? mode : "");
    return f;
}

FILE* freopen64(const char* path, const char* mode, FILE* stream) {
    static const auto real = testsupport::next<FILE* (*)(const char*, const char*, FILE*)>("freopen64");
    FILE* f = real(path, mode, stream);
    if (f != nullptr && path != nullptr) testsupport::opened(::fileno(f), AT_FDCWD, path, 0);
    note("freopen64", AT_FDCWD, path, testsupport::modeChanges(mode), mode != nullptr ? mode : "");
    return f;
}

DIR* opendir(const char* path) {
    static const auto real = testsupport::next<DIR* (*)(const char*)>("opendir");
    DIR* d = real(path);
    if (d != nullptr) testsupport::opened(::dirfd(d), AT_FDCWD, path, O_RDONLY | O_DIRECTORY);
    note("opendir", AT_FDCWD, path, false, "");
    return d;
}

int close(int fd) {
    static const auto real = testsupport::next<int (*)(int)>("close");
    if (testsupport::known(fd)) testsupport::doorDescriptor[fd].store(0);
    return real(fd);
}

int dup(int fd) noexcept {
    static const auto real = testsupport::next<int (*)(int)>("dup");
    const int copy = real(fd);
    testsupport::copied(fd, copy);
    return copy;
}

int dup2(int fd, int to) noexcept {
    static const auto real = testsupport::next<int (*)(int, int)>("dup2");
    const int copy = real(fd, to);
    testsupport::copied(fd, copy);
    return copy;
}

int dup3(int fd, int to, int flags) noexcept {
    static const auto real = testsupport::next<int (*)(int, int, int)>("dup3");
    const int copy = real(fd, to, flags);
    testsupport::copied(fd, copy);
    return copy;
}

int unlink(const char* path) noexcept {
    static const auto real = testsupport::next<int (*)(const char*)>("unlink");
    const int r = real(path);
    note("unlink", AT_FDCWD, path, true, "");
    return r;
}

int unlinkat(int dirfd, const char* path, int flags) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, int)>("unlinkat");
    const int r = real(dirfd, path, flags);
    note("unlinkat", dirfd, path, true, (flags & AT_REMOVEDIR) != 0 ? "AT_REMOVEDIR" : "");
    return r;
}

int remove(const char* path) noexcept {
    static const auto real = testsupport::next<int (*)(const char*)>("remove");
    const int r = real(path);
    note("remove", AT_FDCWD, path, true, "");
    return r;
}

int rmdir(const char* path) noexcept {
    static const auto real = testsupport::next<int (*)(const char*)>("rmdir");
    const int r = real(path);
    note("rmdir", AT_FDCWD, path, true, "");
    return r;
}

int rename(const char* from, const char* to) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, const char*)>("rename");
    const int r = real(from, to);
    note("rename", AT_FDCWD, from, true, "");
    note("rename", AT_FDCWD, to, true, "");
    return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, int, const char*)>("renameat");
    const int r = real(fromDir, from, toDir, to);
    note("renameat", fromDir, from, true, "");
    note("renameat", toDir, to, true, "");
    return r;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) noexcept {
    static const auto real =
        testsupport::next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    const int r = real(fromDir, from, toDir, to, flags);
    note("renameat2", fromDir, from, true, "");
    note("renameat2", toDir, to, true, "");
    return r;
}

int mkdir(const char* path, mode_t mode) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, mode_t)>("mkdir");
    const int r = real(path, mode);
    note("mkdir", AT_FDCWD, path, true, "");
    return r;
}

int mkdirat(int dirfd, const char* path, mode_t mode) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, mode_t)>("mkdirat");
    const int r = real(dirfd, path, mode);
    note("mkdirat", dirfd, path, true, "");
    return r;
}

int truncate(const char* path, off_t length) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, off_t)>("truncate");
    const int r = real(path, length);
    note("truncate", AT_FDCWD, path, true, "");
    return r;
}

int truncate64(const char* path, off64_t length) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, off64_t)>("truncate64");
    const int r = real(path, length);
    note("truncate64", AT_FDCWD, path, true, "");
    return r;
}

int link(const char* from, const char* to) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, const char*)>("link");
    const int r = real(from, to);
    note("link", AT_FDCWD, from, true, "");
    note("link", AT_FDCWD, to, true, "");
    return r;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, int, const char*, int)>("linkat");
    const int r = real(fromDir, from, toDir, to, flags);
    if (from[0] != '\0') note("linkat", fromDir, from, true, "");  // else the descriptor's own file
    note("linkat", toDir, to, true, "");
    return r;
}

int symlink(const char* target, const char* path) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, const char*)>("symlink");
    const int r = real(target, path);
    note("symlink", AT_FDCWD, path, true, "");
    return r;
}

int symlinkat(const char* target, int dirfd, const char* path) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, int, const char*)>("symlinkat");
    const int r = real(target, dirfd, path);
    note("symlinkat", dirfd, path, true, "");
    return r;
}

int chmod(const char* path, mode_t mode) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, mode_t)>("chmod");
    const int r = real(path, mode);
    note("chmod", AT_FDCWD, path, true, "");
    return r;
}

int fchmodat(int dirfd, const char* path, mode_t mode, int flags) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, mode_t, int)>("fchmodat");
    const int r = real(dirfd, path, mode, flags);
    note("fchmodat", dirfd, path, true, "");
    return r;
}

int chown(const char* path, uid_t owner, gid_t group) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, uid_t, gid_t)>("chown");
    const int r = real(path, owner, group);
    note("chown", AT_FDCWD, path, true, "");
    return r;
}

int lchown(const char* path, uid_t owner, gid_t group) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, uid_t, gid_t)>("lchown");
    const int r = real(path, owner, group);
    note("lchown", AT_FDCWD, path, true, "");
    return r;
}

int fchownat(int dirfd, const char* path, uid_t owner, gid_t group, int flags) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, uid_t, gid_t, int)>("fchownat");
    const int r = real(dirfd, path, owner, group, flags);
    if (path[0] != '\0') note("fchownat", dirfd, path, true, "");  // else the descriptor's own file
    return r;
}

int utime(const char* path, const struct utimbuf* times) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, const struct utimbuf*)>("utime");
    const int r = real(path, times);
    note("utime", AT_FDCWD, path, true, "");
    return r;
}

int utimes(const char* path, const struct timeval times[2]) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, const struct timeval*)>("utimes");
    const int r = real(path, times);
    note("utimes", AT_FDCWD, path, true, "");
    return r;
}

int lutimes(const char* path, const struct timeval times[2]) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, const struct timeval*)>("lutimes");
    const int r = real(path, times);
    note("lutimes", AT_FDCWD, path, true, "");
    return r;
}

int utimensat(int dirfd, const char* path, const struct timespec times[2], int flags) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, const struct timespec*, int)>("utimensat");
    const int r = real(dirfd, path, times, flags);
    note("utimensat", dirfd, path, true, "");  // a null path changes the descriptor's own file
    return r;
}

int mknod(const char* path, mode_t mode, dev_t dev) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, mode_t, dev_t)>("mknod");
    const int r = real(path, mode, dev);
    note("mknod", AT_FDCWD, path, true, "");
    return r;
}

int mknodat(int dirfd, const char* path, mode_t mode, dev_t dev) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, mode_t, dev_t)>("mknodat");
    const int r = real(dirfd, path, mode, dev);
    note("mknodat", dirfd, path, true, "");
    return r;
}

int mkfifo(const char* path, mode_t mode) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, mode_t)>("mkfifo");
    const int r = real(path, mode);
    note("mkfifo", AT_FDCWD, path, true, "");
    return r;
}

int mkfifoat(int dirfd, const char* path, mode_t mode) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, mode_t)>("mkfifoat");
    const int r = real(dirfd, path, mode);
    note("mkfifoat", dirfd, path, true, "");
    return r;
}

}  // extern "C"
