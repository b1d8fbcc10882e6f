#include "platform/db/door_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string_view>

#include "platform/db/forwarding_vfs.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"

namespace db::detail {

namespace {

thread_local std::string refused;
thread_local std::string readOnlyReason;

// Set while the layer opens a file for the engine: the system's open the
// unix layer then calls is the door's. `main` tells the database itself
// from its journal and temporary files.
struct Opening {
    bool main;
};
thread_local const Opening* opening = nullptr;

using OpenCall = int (*)(const char*, int, int);
OpenCall systemOpen = nullptr;
using UnlinkCall = int (*)(const char*);
UnlinkCall systemUnlink = nullptr;

// Set while the layer removes a file for the engine (a journal): the
// system's unlink the unix layer then calls is the door's.
thread_local bool deleting = false;

// open(2) as the unix layer calls it.
int doorOpen(const char* path, int flags, int mode) {
    // Outside an opening of a file: the folder of a journal, opened to flush
    // its names, and the source of random bytes, both only read. The unix
    // layer also opens /dev/null to fill a standard descriptor left closed.
    if (opening == nullptr || std::string_view(path) == "/dev/null") return systemOpen(path, flags | O_NONBLOCK, mode);
    const bool reading = (flags & O_ACCMODE) == O_RDONLY;
    const vb::door::Use use = reading         ? vb::door::Use::Read
                              : opening->main ? vb::door::Use::ReadOrWrite
                                              : vb::door::Use::Write;
    try {
        bool hardLinked = false;
        struct stat st {};
        // Never through a link, not even to read (O_NOFOLLOW): the engine's
        // files are its own, whatever folder they are in.
        const int fd = vb::door::openFile(path, flags | O_NOFOLLOW, use, &hardLinked, static_cast<mode_t>(mode), &st);
        if (hardLinked && !reading) {
            // A database with another name is read only: a write through it
            // would change the other name's file. The layer opens it again
            // for reading, and a write then names it.
            ::close(fd);
            readOnlyReason = vb::door::refusalText(path, st, true);
            errno = EACCES;
            return -1;
        }
        return fd;
    } catch (const vb::PlatformError& e) {
        if (vb::refusedByName(e)) refused = e.text();
        errno = vb::errnoFromError(e.number());
    } catch (...) {
        errno = ENOMEM;
    }
    return -1;
}

// unlink(2) as the unix layer calls it: a journal is removed through the
// door, so that only its name goes, never what a link there leads to. A
// missing file reads as ENOENT, which the layer takes for nothing to do.
int doorUnlink(const char* path) {
    if (!deleting) return systemUnlink(path);
    try {
        vb::door::removeFile(path);
        return 0;
    } catch (const vb::PlatformError& e) {
        if (vb::refusedByName(e)) refused = e.text();
        errno = vb::errnoFromError(e.number());
    } catch (...) {
        errno = ENOMEM;
    }
    return -1;
}

int dOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const Opening here{(flags & 0x0FFF00) == SQLITE_OPEN_MAIN_DB};
    const Opening* previous = opening;
    opening = &here;
    const int rc = lowerOf(vfs)->xOpen(lowerOf(vfs), name, file, flags, outFlags);
    opening = previous;
    return rc;
}
// The layer below flushes the folder afterwards when asked (`syncDir`).
int dDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    const bool previous = deleting;
    deleting = true;
    const int rc = lowerOf(vfs)->xDelete(lowerOf(vfs), name, syncDir);
    deleting = previous;
    return rc;
}

constexpr const char* kName = "varnel-door";

}  // namespace

const char* doorVfs() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        sqlite3_initialize();
        sqlite3_vfs* unix = sqlite3_vfs_find("unix");
        systemOpen = reinterpret_cast<OpenCall>(unix->xGetSystemCall(unix, "open"));
        unix->xSetSystemCall(unix, "open", reinterpret_cast<sqlite3_syscall_ptr>(doorOpen));
        systemUnlink = reinterpret_cast<UnlinkCall>(unix->xGetSystemCall(unix, "unlink"));
        unix->xSetSystemCall(unix, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(doorUnlink));
        static sqlite3_vfs vfs{};
        registerForwardingVfs(vfs, kName, unix, unix->szOsFile, dOpen, dDelete);
    });
    return kName;
}

const std::string& refusal() { return refused; }

void forgetRefusal() {
    if (!refused.empty()) refused.clear();
}

std::string takeReadOnlyReason() {
    std::string reason;
    reason.swap(readOnlyReason);
    return reason;
}

}  // namespace db::detail
