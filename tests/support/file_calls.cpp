// The C library's calls that name a file, defined in the test program so that
// every caller reaches these first (file_calls.h). Each hands the call on to
// the next definition (the C library's, or the sanitizer's before it) and,
// while recording, notes the path it named: a line appended to the
// recording's file, which the recording process reads back at its end.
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
#include <linux/openat2.h>
#include <spawn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

namespace {

// The recording's file: named in this variable, which children inherit.
constexpr const char* kVariable = "VARNEL_FILE_CALLS";

// Descriptors below this number are followed (the door's walk never comes
// near it).
constexpr int kDescriptors = 1 << 16;

// Whether a descriptor is one the door's walk opened: an area's folder
// opened as a path (O_PATH, O_DIRECTORY) by its whole path, then each one
// opened relative to such a descriptor, or a copy of one. Zero until marked;
// set or cleared for every descriptor an open hands out, cleared when it is
// closed.
std::atomic<unsigned char> doorDescriptor[kDescriptors];

// The recording this process takes part in: its areas (without their
// closing separators), its number, the file its calls go to. Set before
// `recording` and left alone while it is on, so a call reads them without a
// lock (and a child made by fork while another thread notes a call never
// waits on one).
std::atomic<bool> recording{false};
// Points into a set owned by `areaSets`, null until a recording starts or is joined. Since no set
// is freed, a thread that loaded this pointer just before a new recording replaced it can still
// walk the old one.
std::atomic<const std::vector<std::string>*> recordedAreas{nullptr};
// Goes first in each line written, so that stopRecordingFileCalls can tell its own lines from late
// ones: while recording 4 is read back, a line beginning with 3 is dropped.
std::atomic<unsigned long> recordingNumber{0};
// Either `Own::fd` or, in a process that joined an inherited recording, a descriptor on the
// recorder's file. Stopping compares the two to learn which case holds.
std::atomic<int> recordFile{-1};

// This process's own recordings. Never destroyed: a call may come while the
// program ends.
struct Own {
    // Taken by starting and stopping only. note() never takes it, which keeps a forked child from
    // waiting on a lock that a thread of its parent held.
    std::mutex lock;
    // Set when the file is made. A forked child inherits this value but has another id, and so
    // leaves its parent's file in place when it ends.
    pid_t pid = 0;     // the process whose own file `path` is
    // Empty in a process that joined a recording, until that process starts one of its own.
    std::string path;  // its record file, made at its first recording
    // Opened once and kept for later recordings, which empty the file rather than make a new one.
    // -1 means that this process has made no file yet.
    int fd = -1;
    // Counts this process's own recordings, so the first is 1.
    unsigned long number = 0;
    std::vector<std::unique_ptr<const std::vector<std::string>>> areaSets;  // every recording's, kept
};
// Made at first use, because the constructor of `joined` needs it while the program's statics are
// still being set up.
Own& own() {
    static Own* o = new Own();
    return *o;
}

// Set while a call is being noted, so that what noting does itself is not.
thread_local bool noting = false;

// Guards each index into doorDescriptor. It also turns away the -1 of a failed open and AT_FDCWD,
// which is negative. A descriptor of 65536 or more is simply not followed.
bool known(int fd) { return fd >= 0 && fd < kDescriptors; }

// The path without doubled separators, "." parts or a closing separator.
std::string tidy(std::string_view path) {
    // Works on the text alone: "/a//b/./c/" becomes "/a/b/c", while ".." parts and symbolic links
    // stay as they are. A separator goes before each part kept, so a relative "x" comes out as
    // "/x" and callers must put the folder in front first. An empty path gives "/".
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
        // Steps over the separator. After the last part this is one past the size, which ends the
        // loop.
        at = end + 1;
    }
    return out.empty() ? "/" : out;
}

// The folder a descriptor stands for, as the system reports it.
std::string folderOf(int fd) {
    // Reads the descriptor's link under /proc, so the answer has its symbolic links resolved,
    // whatever name the folder was opened by. readlink writes no closing zero, hence the string is
    // built from the returned length. A failure gives an empty string.
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

// Empty on failure; a relative path is then judged as if it began at the root.
std::string workingFolder() {
    char here[PATH_MAX];
    return ::getcwd(here, sizeof here) == nullptr ? std::string() : std::string(here);
}

// An absolute path makes the system ignore `dirfd`, and a path relative to the working folder
// counts as whole too. Reads the first character, so `path` must not be null.
bool wholePath(int dirfd, const char* path) { return path[0] == '/' || dirfd == AT_FDCWD; }

// ---- the record file: a line for the recording's number and areas, then a
// line for each call, fields separated by tabs

std::string escaped(std::string_view text) {
    // A file name may hold tabs and newlines, which would break the record's fields and lines.
    // Doubling the backslash keeps this reversible: a name with a real tab is written as \t, and
    // one with a backslash followed by t as \\t.
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// Undoes escaped(), reading each pair from the left so that \\t gives a backslash and a t, not a
// tab.
std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // A backslash at the very end has no partner and is kept as it stands.
        if (text[k] != '\\' || k + 1 == text.size()) {
            out += text[k];
            continue;
        }
        const char c = text[++k];
        // A doubled backslash takes the last branch, where the second character stands for itself.
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return out;
}

// The views point into `line`, so its text must outlive them. Empty fields are kept: a line ending
// in a tab has a last, empty field. Reading back depends on this, since many calls have no flags
// and a line must still split into eight.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        out.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
        if (tab == std::string_view::npos) return out;
        at = tab + 1;
    }
}

// The C library's open and read, past the test program's own.
int realOpen(const char* path, int flags, mode_t mode = 0) {
    // The recorder's own opens go this way so that they are neither noted nor marked in
    // doorDescriptor. The mode is always passed on; the system ignores it when nothing is to be
    // created.
    static const auto real = reinterpret_cast<int (*)(const char*, int, ...)>(::dlsym(RTLD_NEXT, "open"));
    return real(path, flags, mode);
}

// Goes on after a short write or an interrupting signal. The record file is opened with O_APPEND,
// so each write lands at the file's current end and lines from several threads and processes do
// not overwrite one another.
bool writeWhole(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads by position from the start, leaving the descriptor's own offset alone. An error ends the
// reading just as the end of the file does, with what was read so far.
std::string readWhole(int fd) {
    std::string text;
    char buf[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
}

// The one place where calls are written down. The wrappers come here after the real call and
// whatever its outcome, so failed attempts are recorded too. A path outside the recorded areas
// leaves no line.
void note(const char* call, int dirfd, const char* path, bool changes, std::string flags) {
    if (!recording.load() || noting || path == nullptr) return;
    noting = true;
    // Building strings and writing the line can change errno, and the program under test must
    // still find the value that the real call left.
    const int callersError = errno;
    std::string whole;
    int named = static_cast<int>(FileCall::Named::WholePath);
    // Each branch builds an absolute, tidied path for comparing with the areas. Only the last one
    // depends on a descriptor, so only there is it asked whether the door's walk opened it.
    if (path[0] == '/') {
        whole = tidy(path);
    } else if (dirfd == AT_FDCWD) {
        whole = tidy(workingFolder() + "/" + path);
    } else {
        // The mark belongs to the folder the path starts from, not to the file being opened. A
        // folder descriptor too high to be followed counts as not the door's.
        named = static_cast<int>(known(dirfd) && doorDescriptor[dirfd].load() != 0 ? FileCall::Named::DoorDescriptor
                                                                                  : FileCall::Named::OtherDescriptor);
        whole = tidy(folderOf(dirfd) + "/" + path);
    }
    const std::vector<std::string>* areas = recordedAreas.load();
    // The first area that matches ends the loop, so a call is written once for a path even when
    // areas lie inside one another.
    for (const std::string& area : areas != nullptr ? *areas : std::vector<std::string>()) {
        if (whole.compare(0, area.size(), area) != 0) continue;
        // The match must end at a separator or at the end of the path: the area "/t/a" takes in
        // "/t/a" and "/t/a/x", but not "/t/ab".
        if (whole.size() != area.size() && whole[area.size()] != '/') continue;
        // False when the path is the area's own folder, true for a path inside it.
        const bool below = whole.size() > area.size();
        // Eight fields, in the order that stopRecordingFileCalls reads them: recording, process,
        // call, how it was named, whether it changes, whether it is below the area, path, flags.
        // The line is put together first so that it normally goes out in one write, unmixed with
        // another process's.
        writeWhole(recordFile.load(), std::to_string(recordingNumber.load()) + "\t" + std::to_string(::getpid()) +
                                          "\t" + call + "\t" + std::to_string(named) + "\t" + (changes ? "1" : "0") +
                                          "\t" + (below ? "1" : "0") + "\t" + escaped(whole) + "\t" +
                                          escaped(flags) + "\n");
        break;
    }
    errno = callersError;
    noting = false;
}

// A test program started while a recording it inherits the name of is on
// joins it (its calls go to that file); else its own children are to
// follow its own recordings. Run before main, while the process has one
// thread.
struct Joined {
    // Joining needs a file that can be opened and holds a complete first line. In every other case
    // this process only picks the name of its own file and hands it to its children; the file
    // itself is made by the first recordFileCalls.
    Joined() {
        Own& o = own();
        const char* inherited = std::getenv(kVariable);
        if (inherited != nullptr && inherited[0] != '\0') {
            // Without O_CREAT this fails when the process that gave the name has not made its file
            // yet, and there is then nothing to join.
            const int fd = realOpen(inherited, O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
            if (fd >= 0) {
                // A second descriptor, as the first can only write.
                const int reader = realOpen(inherited, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
                const std::string text = reader >= 0 ? readWhole(reader) : std::string();
                if (reader >= 0) ::close(reader);
                // No newline means that no recording is on: the file is emptied when one stops,
                // and a child started after that follows its own recordings.
                const std::size_t end = text.find('\n');
                if (end != std::string::npos) {
                    const std::vector<std::string_view> f = fields(std::string_view(text).substr(0, end));
                    auto areas = std::make_unique<std::vector<std::string>>();
                    // Field 0 is the recording's number, the rest are its areas, already tidied by
                    // the recorder. With "2", "/t/a" and "/data/a" the number is 2 and there are
                    // two areas.
                    for (std::size_t k = 1; k < f.size(); ++k) areas->push_back(unescaped(f[k]));
                    // Moving the unique_ptr on the next line hands over ownership without moving
                    // the vector, so this address stays good.
                    recordedAreas = areas.get();
                    o.areaSets.push_back(std::move(areas));
                    recordingNumber = std::stoul(std::string(f[0]));
                    recordFile = fd;
                    // Switched on last, when everything that note() reads is in place.
                    recording = true;
                    // (Its own children join the same recording.)
                    return;
                }
                ::close(fd);
            }
        }
        // An empty TMPDIR counts as unset. The process id in the name keeps the files of programs
        // running at the same time apart: process 4321 uses /tmp/varnel-file-calls.4321.
        const char* temp = std::getenv("TMPDIR");
        o.path = std::string(temp != nullptr && temp[0] != '\0' ? temp : "/tmp") + "/varnel-file-calls." +
                 std::to_string(::getpid());
        ::setenv(kVariable, o.path.c_str(), 1);
    }
    ~Joined() {
        Own& o = own();
        // A child made by fork may run this destructor too, with the same `fd` and path. The id
        // check leaves the removal to the process that made the file.
        if (o.fd >= 0 && o.pid == ::getpid()) ::unlink(o.path.c_str());
    }
} joined;

// Marks what an open handed out.
void opened(int fd, int dirfd, const char* path, int flags) {
    // A failed open hands out -1, which known() turns away.
    if (!known(fd) || path == nullptr) return;
    // The mark passes down the walk: whatever is opened relative to a marked folder is marked as
    // well. An absolute path breaks the chain, since the system does not use `dirfd` for it.
    const bool fromDoor = !wholePath(dirfd, path) && known(dirfd) && doorDescriptor[dirfd].load() != 0;
    // Both flags are required, so an ordinary open of a folder by its path does not start a walk.
    // The areas are not looked at here; note() sorts the calls by area later.
    const bool areaFolder = wholePath(dirfd, path) && (flags & O_PATH) != 0 && (flags & O_DIRECTORY) != 0;
    // Zero is stored as firmly as one. The system reuses descriptor numbers, and a number closed
    // by some way that did not clear it must not pass its old mark to a new file.
    doorDescriptor[fd].store(fromDoor || areaFolder ? 1 : 0);
}

// A failed copy is -1 and changes nothing. A copy of a descriptor too high to be followed is
// cleared, so that no earlier mark of that number stays.
void copied(int from, int to) {
    if (known(to)) doorDescriptor[to].store(known(from) ? doorDescriptor[from].load() : 0);
}

// Creating or emptying a file is a change even with read-only access, so O_RDONLY | O_CREAT gives
// true. O_TMPFILE includes the bit of O_DIRECTORY and must be compared whole; testing for any of
// its bits would count each plain open of a folder as a change.
bool opensToChange(int flags) {
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

std::string flagsText(int flags) {
    // The access mode is a value within a mask, not a bit of its own: O_RDONLY is zero and could
    // not be found by testing bits.
    std::string t = (flags & O_ACCMODE) == O_WRONLY ? "O_WRONLY" : (flags & O_ACCMODE) == O_RDWR ? "O_RDWR" : "O_RDONLY";
    // Names come out in this table's order, whatever order the caller wrote, as in
    // "O_WRONLY|O_CREAT|O_TRUNC". Flags that are not listed, such as O_CLOEXEC, are left out of
    // the text.
    const std::pair<int, const char*> named[] = {{O_CREAT, "O_CREAT"},         {O_EXCL, "O_EXCL"},
                                                 {O_TRUNC, "O_TRUNC"},         {O_APPEND, "O_APPEND"},
                                                 {O_NOFOLLOW, "O_NOFOLLOW"},   {O_PATH, "O_PATH"},
                                                 {O_DIRECTORY, "O_DIRECTORY"}, {O_NONBLOCK, "O_NONBLOCK"}};
    for (const auto& [bit, name] : named)
        if ((flags & bit) != 0) t += std::string("|") + name;
    return t;
}

// Writing, appending and updating count as changes: "r+" and "wb" give true, "rb" gives false, and
// so does a null mode.
bool modeChanges(const char* mode) {
    return mode != nullptr && std::string_view(mode).find_first_of("wa+") != std::string_view::npos;
}

// The next definition of `name` after the test program's own.
template <class F>
F next(const char* name) {
    // RTLD_NEXT starts the search after the object holding this code. An ordinary lookup could
    // find the wrapper itself, which would then call itself without end. The cast is unchecked, so
    // `F` must match the C library's signature exactly; each wrapper keeps the result in a static
    // and looks it up once.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

mode_t modeArgument(int flags, va_list args) {
    // Callers pass a mode only when a file may be created, and reading an argument that was not
    // passed is undefined. These two tests are the cases in which open takes one.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

// The real call comes first, as its descriptor is what gets marked. A failed open marks nothing
// but is still noted.
int openAt(const char* call, int (*real)(int, const char*, int, ...), int dirfd, const char* path, int flags,
           mode_t mode) {
    const int fd = real(dirfd, path, flags, mode);
    opened(fd, dirfd, path, flags);
    note(call, dirfd, path, opensToChange(flags), flagsText(flags));
    return fd;
}

// As openAt, for the calls that take no folder descriptor: a relative path here counts as named
// whole, from the working folder.
int openPath(const char* call, int (*real)(const char*, int, ...), const char* path, int flags, mode_t mode) {
    const int fd = real(path, flags, mode);
    opened(fd, AT_FDCWD, path, flags);
    note(call, AT_FDCWD, path, opensToChange(flags), flagsText(flags));
    return fd;
}

// A file made under a template's name (its X's filled in by the call).
int madeFromTemplate(const char* call, int fd, const char* made, int flags) {
    // Saved before the flags text is built, since that happens before note() saves errno itself.
    const int callersError = errno;
    // The template functions take no access flags but always create a new file for reading and
    // writing; these are added so that the record reads like that of an open.
    note(call, AT_FDCWD, made, true, flagsText(O_RDWR | O_CREAT | O_EXCL | flags));
    errno = callersError;
    return fd;
}

// What a system call made by its number names, noted as the C library's
// function of the same name would be ("syscall(openat)"); `r` is what it
// returned.
void systemCall(long number, const long a[6], long r) {
    // The six words are raw, and each case may read only those that its call defines; the rest can
    // hold anything. These two helpers turn a word back into a path or a descriptor.
    const auto text = [](long v) { return reinterpret_cast<const char*>(v); };
    const auto fd = [](long v) { return static_cast<int>(v); };
    // Used for calls that alter what they name, hence noted as changes, with no flags.
    const auto at = [&](const char* name, int dirfd, long path) {
        note((std::string("syscall(") + name + ")").c_str(), dirfd, text(path), true, "");
    };
    // Only a call that succeeded has a descriptor to mark; the attempt is noted either way.
    const auto openedBy = [&](const char* name, int dirfd, long path, int flags) {
        if (r >= 0) opened(static_cast<int>(r), dirfd, text(path), flags);
        note((std::string("syscall(") + name + ")").c_str(), dirfd, text(path), opensToChange(flags), flagsText(flags));
    };
    switch (number) {
#ifdef SYS_open
        // Some architectures, 64-bit ARM among them, have only the newer calls that take a folder
        // descriptor and define no numbers for these. SYS_open stands for the whole group.
        case SYS_open: openedBy("open", AT_FDCWD, a[0], fd(a[1])); break;
        case SYS_creat: openedBy("creat", AT_FDCWD, a[0], O_CREAT | O_WRONLY | O_TRUNC); break;
        case SYS_unlink: at("unlink", AT_FDCWD, a[0]); break;
        case SYS_rmdir: at("rmdir", AT_FDCWD, a[0]); break;
        case SYS_mkdir: at("mkdir", AT_FDCWD, a[0]); break;
        // Both names are noted, since the old one disappears and the new one appears. Each is
        // matched against the areas on its own.
        case SYS_rename: at("rename", AT_FDCWD, a[0]); at("rename", AT_FDCWD, a[1]); break;
        case SYS_link: at("link", AT_FDCWD, a[0]); at("link", AT_FDCWD, a[1]); break;
        // Only the link's own path is noted; the first argument is text stored in the link, not a
        // file the call touches.
        case SYS_symlink: at("symlink", AT_FDCWD, a[1]); break;
        case SYS_chmod: at("chmod", AT_FDCWD, a[0]); break;
        case SYS_chown: at("chown", AT_FDCWD, a[0]); break;
        case SYS_lchown: at("lchown", AT_FDCWD, a[0]); break;
        case SYS_utime: at("utime", AT_FDCWD, a[0]); break;
        case SYS_utimes: at("utimes", AT_FDCWD, a[0]); break;
        case SYS_mknod: at("mknod", AT_FDCWD, a[0]); break;
#endif
        case SYS_openat: openedBy("openat", fd(a[0]), a[1], fd(a[2])); break;
        case SYS_openat2: {
            // This call takes its flags in a structure rather than in a word. A null pointer is
            // read as no flags, which is noted as O_RDONLY.
            const auto* how = reinterpret_cast<const open_how*>(a[2]);
            openedBy("openat2", fd(a[0]), a[1], how != nullptr ? static_cast<int>(how->flags) : 0);
            break;
        }
        case SYS_unlinkat: at("unlinkat", fd(a[0]), a[1]); break;
        case SYS_mkdirat: at("mkdirat", fd(a[0]), a[1]); break;
        case SYS_renameat:
        // Both calls are noted under the one name, with the paths in the second and fourth words
        // and each folder in the word before its path.
        case SYS_renameat2: at("renameat", fd(a[0]), a[1]); at("renameat", fd(a[2]), a[3]); break;
        case SYS_linkat: at("linkat", fd(a[0]), a[1]); at("linkat", fd(a[2]), a[3]); break;
        // The target comes first here, so the folder descriptor is the second word and the link's
        // path the third.
        case SYS_symlinkat: at("symlinkat", fd(a[1]), a[2]); break;
        case SYS_truncate: at("truncate", AT_FDCWD, a[0]); break;
        case SYS_fchmodat: at("fchmodat", fd(a[0]), a[1]); break;
        case SYS_fchownat: at("fchownat", fd(a[0]), a[1]); break;
        case SYS_utimensat: at("utimensat", fd(a[0]), a[1]); break;
        case SYS_futimesat: at("futimesat", fd(a[0]), a[1]); break;
        case SYS_mknodat: at("mknodat", fd(a[0]), a[1]); break;
        case SYS_setxattr: at("setxattr", AT_FDCWD, a[0]); break;
        case SYS_lsetxattr: at("lsetxattr", AT_FDCWD, a[0]); break;
        case SYS_removexattr: at("removexattr", AT_FDCWD, a[0]); break;
        case SYS_lremovexattr: at("lremovexattr", AT_FDCWD, a[0]); break;
        case SYS_close:
            // There is no path to note, but the mark has to go as it does in close().
            if (known(fd(a[0]))) doorDescriptor[fd(a[0])].store(0);
            break;
        default: break;
    }
}

}  // namespace

// Gives one line for a failed test's message, such as "openat(/t/a/x, O_RDONLY|O_NOFOLLOW) from
// the door's descriptor". The process is added only when it is not the one asking.
std::string FileCall::what() const {
    const char* how = named == Named::WholePath        ? "by the whole path"
                      : named == Named::DoorDescriptor ? "from the door's descriptor"
                                                       : "from a descriptor the door did not open";
    return call + "(" + path + (flags.empty() ? "" : ", " + flags) + ") " + how +
           (process != ::getpid() ? " in the child process " + std::to_string(process) : "");
}

// Starts afresh: lines of an earlier recording that were not collected are lost. Areas should be
// absolute, since tidy() turns a relative "x" into "/x".
void recordFileCalls(const std::vector<std::string>& areas) {
    Own& o = own();
    const std::lock_guard<std::mutex> hold(o.lock);
    // Switched off while the areas, number and file are replaced, so that calls arriving meanwhile
    // are not noted under a mixture of old and new.
    recording = false;
    auto tidied = std::make_unique<std::vector<std::string>>();
    for (const std::string& a : areas) {
        tidied->push_back(tidy(a));
        char resolved[PATH_MAX];
        // An area reached through a symbolic link is kept under both names. A call may use the
        // name as given, while folderOf() reports the resolved one, so a path taken from a
        // descriptor would miss the first. An area that does not exist yet is kept only as given.
        if (::realpath(a.c_str(), resolved) != nullptr && tidy(resolved) != tidied->back())
            tidied->push_back(tidy(resolved));
    }
    // True at this process's first own recording; later ones reuse the descriptor.
    if (o.fd < 0) {
        if (o.path.empty()) {
            // A child that joined its parent's recording records on its own
            // now; its children follow this one.
            const char* temp = std::getenv("TMPDIR");
            o.path = std::string(temp != nullptr && temp[0] != '\0' ? temp : "/tmp") + "/varnel-file-calls." +
                     std::to_string(::getpid());
            ::setenv(kVariable, o.path.c_str(), 1);
        }
        // Read and write, because the lines are read back through this same descriptor. O_TRUNC
        // clears what an earlier process with the same id may have left. Started programs do not
        // inherit the descriptor (O_CLOEXEC); they open the file by its name.
        o.fd = realOpen(o.path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (o.fd < 0) std::abort();  // the recorder cannot work: no test of it can pass
        o.pid = ::getpid();
    }
    ++o.number;
    // With O_APPEND the next write follows the new end, so the line below becomes the first of the
    // file.
    if (::ftruncate(o.fd, 0) != 0) std::abort();
    // The first line, for example "2", a tab and "/t/a", is what a started program reads to join.
    // It must be written before recording is switched on, or a call could take its place.
    std::string head = std::to_string(o.number);
    for (const std::string& a : *tidied) head += "\t" + escaped(a);
    writeWhole(o.fd, head + "\n");
    // The address is taken before ownership moves to `areaSets`, which then keeps the set for
    // good.
    recordedAreas = tidied.get();
    o.areaSets.push_back(std::move(tidied));
    recordingNumber = o.number;
    recordFile = o.fd;
    // Last, for the same reason as in Joined: note() takes no lock and trusts that the values
    // above are set.
    recording = true;
}

// Returns the calls in the order of their lines, those of joined child processes among them.
// Calling it without a recording gives an empty list.
std::vector<FileCall> stopRecordingFileCalls() {
    Own& o = own();
    const std::lock_guard<std::mutex> hold(o.lock);
    // Stops this process only. A child that joined has its own switch and may go on writing.
    recording = false;
    std::vector<FileCall> calls;
    // True for a process that made no file or is still in a recording it joined. It stops noting,
    // but the recorder's file is neither read nor emptied.
    if (o.fd < 0 || recordFile.load() != o.fd) return calls;
    const std::string text = readWhole(o.fd);
    const std::string number = std::to_string(o.number);
    std::size_t at = text.find('\n');  // after the recording's own line
    // `at` stands on the newline before the line to be read. An empty file has none, and the loop
    // is skipped.
    while (at != std::string::npos && at + 1 < text.size()) {
        const std::size_t end = text.find('\n', at + 1);
        if (end == std::string::npos) break;  // a line still being written
        // The views point into `text`, which is left unchanged until the loop is done.
        const std::vector<std::string_view> f = fields(std::string_view(text).substr(at + 1, end - at - 1));
        at = end;
        // Passes over lines that a child wrote late for an earlier recording, and lines that do
        // not have the eight fields note() writes.
        if (f.size() != 8 || f[0] != number) continue;
        FileCall c;
        c.process = std::stoi(std::string(f[1]));
        c.call = std::string(f[2]);
        // The number that note() made from the same enumeration, turned back.
        c.named = static_cast<FileCall::Named>(std::stoi(std::string(f[3])));
        c.changes = f[4] == "1";
        c.belowArea = f[5] == "1";
        // Only the path and the flags were escaped when written; the other fields are numbers and
        // call names without tabs.
        c.path = unescaped(f[6]);
        c.flags = unescaped(f[7]);
        calls.push_back(std::move(c));
    }
    // Emptying the file also removes its first line, so a program started from now on finds no
    // recording to join.
    if (::ftruncate(o.fd, 0) != 0) std::abort();
    return calls;
}

}  // namespace testsupport

using testsupport::note;

// ---- the calls ---------------------------------------------------------

extern "C" {

// The optional mode has to be fetched here, as a variable argument list can be read only in the
// function that received it. Marking and noting are left to openPath, as in the other wrappers
// that open by a path.
int open(const char* path, int flags, ...) {
    static const auto real = testsupport::next<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = testsupport::modeArgument(flags, args);
    va_end(args);
    return testsupport::openPath("open", real, path, flags, mode);
}

// Has a symbol of its own in the C library, so programs built for 64-bit offsets come here and not
// through open.
int open64(const char* path, int flags, ...) {
    static const auto real = testsupport::next<int (*)(const char*, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = testsupport::modeArgument(flags, args);
    va_end(args);
    return testsupport::openPath("open64", real, path, flags, mode);
}

// The C library's headers route an open without a mode here when the caller is built with
// _FORTIFY_SOURCE. No mode was given, so zero is passed on.
int __open_2(const char* path, int flags) {
    static const auto real = testsupport::next<int (*)(const char*, int, ...)>("open");
    return testsupport::openPath("__open_2", real, path, flags, 0);
}

int __open64_2(const char* path, int flags) {
    static const auto real = testsupport::next<int (*)(const char*, int, ...)>("open64");
    return testsupport::openPath("__open64_2", real, path, flags, 0);
}

// Goes through openAt, so that the folder descriptor takes part both in marking the result and in
// telling how the path was named.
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

// The checked form of openat, likewise without a mode.
int __openat_2(int dirfd, const char* path, int flags) {
    static const auto real = testsupport::next<int (*)(int, const char*, int, ...)>("openat");
    return testsupport::openAt("__openat_2", real, dirfd, path, flags, 0);
}

int __openat64_2(int dirfd, const char* path, int flags) {
    static const auto real = testsupport::next<int (*)(int, const char*, int, ...)>("openat64");
    return testsupport::openAt("__openat64_2", real, dirfd, path, flags, 0);
}

// Equal to an open with these three flags, and handed on as one; the record keeps the name creat
// and shows the flags.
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
    // With no flags and no folder descriptor this always clears the mark: a stream is not part of
    // the door's walk, though its descriptor number may once have been. fileno needs a stream,
    // hence the check.
    if (f != nullptr) testsupport::opened(::fileno(f), AT_FDCWD, path, 0);
    // The mode string stands in for the flags; a null mode is noted as empty, since a string
    // cannot be made from null.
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
    // A null path asks only for another mode on the file already open. It names nothing, so the
    // mark is left alone, and note() returns at once.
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
    // O_PATH is absent, so a folder opened for listing by its path is not taken for the start of
    // the door's walk.
    if (d != nullptr) testsupport::opened(::dirfd(d), AT_FDCWD, path, O_RDONLY | O_DIRECTORY);
    note("opendir", AT_FDCWD, path, false, "");
    return d;
}

int close(int fd) {
    static const auto real = testsupport::next<int (*)(int)>("close");
    // Cleared before the real close. Once the number is free, another thread's open may receive it
    // and mark it, and clearing afterwards would wipe out that new mark.
    if (testsupport::known(fd)) testsupport::doorDescriptor[fd].store(0);
    return real(fd);
}

// The noexcept on this and other wrappers follows the C library's declarations, which a C++
// definition has to match. open and close have none, as a thread can be cancelled in them.
int dup(int fd) noexcept {
    static const auto real = testsupport::next<int (*)(int)>("dup");
    const int copy = real(fd);
    testsupport::copied(fd, copy);
    return copy;
}

int dup2(int fd, int to) noexcept {
    static const auto real = testsupport::next<int (*)(int, int)>("dup2");
    const int copy = real(fd, to);
    // dup2 closes an open `to` without passing through close(), so its old mark is overwritten
    // here with that of `fd`.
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
    // The usual form of the wrappers below: the real call, then the note, then the result. note()
    // puts errno back, so the caller sees exactly what the real call left.
    note("unlink", AT_FDCWD, path, true, "");
    return r;
}

int unlinkat(int dirfd, const char* path, int flags) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, int)>("unlinkat");
    const int r = real(dirfd, path, flags);
    // The flag is kept in the record because it turns the removal of a file into that of a folder.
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
    // Two lines when both names lie in recorded areas, one when only one does, as when a file is
    // moved in from elsewhere.
    note("rename", AT_FDCWD, from, true, "");
    note("rename", AT_FDCWD, to, true, "");
    return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, int, const char*)>("renameat");
    const int r = real(fromDir, from, toDir, to);
    // Each name is judged with its own folder descriptor, so one can be noted as named from the
    // door's descriptor and the other not.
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
    // The existing file is noted as changed too, along with the new name.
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
    // `target` is only the text stored in the link, so it is not noted.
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

// The temporary files and folders made from a template: the C library makes
// them with its own inner calls, which the definitions above never see.

int mkstemp(char* name) {
    static const auto real = testsupport::next<int (*)(char*)>("mkstemp");
    // The real call is an argument and therefore runs before madeFromTemplate does anything.
    // `name` is filled in where it stands, so the note shows the finished name and not the X's.
    return testsupport::madeFromTemplate("mkstemp", real(name), name, 0);
}

int mkstemp64(char* name) {
    static const auto real = testsupport::next<int (*)(char*)>("mkstemp64");
    return testsupport::madeFromTemplate("mkstemp64", real(name), name, 0);
}

int mkostemp(char* name, int flags) {
    static const auto real = testsupport::next<int (*)(char*, int)>("mkostemp");
    // The caller's flags are added to those every template file has, so O_APPEND, for instance,
    // shows up in the record.
    return testsupport::madeFromTemplate("mkostemp", real(name, flags), name, flags);
}

int mkostemp64(char* name, int flags) {
    static const auto real = testsupport::next<int (*)(char*, int)>("mkostemp64");
    return testsupport::madeFromTemplate("mkostemp64", real(name, flags), name, flags);
}

int mkstemps(char* name, int suffix) {
    static const auto real = testsupport::next<int (*)(char*, int)>("mkstemps");
    // `suffix` is the length of the text after the X's. It matters only to the real call, as the
    // note uses the whole name.
    return testsupport::madeFromTemplate("mkstemps", real(name, suffix), name, 0);
}

int mkstemps64(char* name, int suffix) {
    static const auto real = testsupport::next<int (*)(char*, int)>("mkstemps64");
    return testsupport::madeFromTemplate("mkstemps64", real(name, suffix), name, 0);
}

int mkostemps(char* name, int suffix, int flags) {
    static const auto real = testsupport::next<int (*)(char*, int, int)>("mkostemps");
    return testsupport::madeFromTemplate("mkostemps", real(name, suffix, flags), name, flags);
}

int mkostemps64(char* name, int suffix, int flags) {
    static const auto real = testsupport::next<int (*)(char*, int, int)>("mkostemps64");
    return testsupport::madeFromTemplate("mkostemps64", real(name, suffix, flags), name, flags);
}

char* mkdtemp(char* name) noexcept {
    static const auto real = testsupport::next<char* (*)(char*)>("mkdtemp");
    char* made = real(name);
    const int callersError = errno;
    // Noted as a folder made under the filled-in name, even when the call failed and returned
    // null.
    note("mkdtemp", AT_FDCWD, name, true, "");
    errno = callersError;
    return made;
}

// What the C library does through another of its inner calls.

int lchmod(const char* path, mode_t mode) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, mode_t)>("lchmod");
    const int r = real(path, mode);
    note("lchmod", AT_FDCWD, path, true, "");
    return r;
}

int futimesat(int dirfd, const char* path, const struct timeval times[2]) noexcept {
    static const auto real = testsupport::next<int (*)(int, const char*, const struct timeval*)>("futimesat");
    const int r = real(dirfd, path, times);
    note("futimesat", dirfd, path, true, "");
    return r;
}

int setxattr(const char* path, const char* name, const void* value, size_t size, int flags) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, const char*, const void*, size_t, int)>("setxattr");
    const int r = real(path, name, value, size, flags);
    note("setxattr", AT_FDCWD, path, true, "");
    return r;
}

int lsetxattr(const char* path, const char* name, const void* value, size_t size, int flags) noexcept {
    static const auto real =
        testsupport::next<int (*)(const char*, const char*, const void*, size_t, int)>("lsetxattr");
    const int r = real(path, name, value, size, flags);
    note("lsetxattr", AT_FDCWD, path, true, "");
    return r;
}

int removexattr(const char* path, const char* name) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, const char*)>("removexattr");
    const int r = real(path, name);
    note("removexattr", AT_FDCWD, path, true, "");
    return r;
}

int lremovexattr(const char* path, const char* name) noexcept {
    static const auto real = testsupport::next<int (*)(const char*, const char*)>("lremovexattr");
    const int r = real(path, name);
    note("lremovexattr", AT_FDCWD, path, true, "");
    return r;
}

// An open a spawned child makes before it starts its program: noted when it
// is asked for.
int posix_spawn_file_actions_addopen(posix_spawn_file_actions_t* actions, int fd, const char* path, int flags,
                                     mode_t mode) noexcept {
    static const auto real = testsupport::next<int (*)(posix_spawn_file_actions_t*, int, const char*, int, mode_t)>(
        "posix_spawn_file_actions_addopen");
    const int r = real(actions, fd, path, flags, mode);
    // Here `fd` is a number in the child to come, so nothing is marked in this process. A relative
    // path is resolved against this process's working folder at the time of asking.
    note("posix_spawn_file_actions_addopen", AT_FDCWD, path, testsupport::opensToChange(flags),
         testsupport::flagsText(flags));
    return r;
}

// A system call made by its number: its arguments read as the C library's
// own syscall reads them, six words.
long syscall(long number, ...) noexcept {
    // Looked up without a guarded static: the C++ library's guard of a
    // static waits through this very function (SYS_futex).
    static std::atomic<long (*)(long, ...)> next{nullptr};
    auto real = next.load();
    // Two threads may both find null and look the function up; they store the same address, so the
    // order does not matter. The local `next` hides the template of that name, which is why the
    // template is qualified.
    if (real == nullptr) next = real = testsupport::next<long (*)(long, ...)>("syscall");
    va_list args;
    va_start(args, number);
    long a[6];
    // Six is the most a Linux system call takes. The words are read and passed on whatever the
    // call needs, and systemCall() looks only at those that belong to the number.
    for (long& word : a) word = va_arg(args, long);
    va_end(args);
    const long r = real(number, a[0], a[1], a[2], a[3], a[4], a[5]);
    // systemCall() builds its names as strings before note() gets to save errno, so it is saved
    // out here as well.
    const int callersError = errno;
    // Comes after the real call because an open's result is the descriptor to mark.
    testsupport::systemCall(number, a, r);
    errno = callersError;
    return r;
}

}  // extern "C"
