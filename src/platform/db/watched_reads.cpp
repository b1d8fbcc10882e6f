#include "platform/db/watched_reads.h"

#include <sqlite3.h>

#include <mutex>

#include "platform/db/door_vfs.h"
#include "platform/db/forwarding_vfs.h"

namespace db::detail {

namespace {

thread_local ReadWatch* opening = nullptr;

// A file of the layer: the lower layer's file follows it in the same
// allocation.
struct WatchedFile {
    ForwardedFile head;
    ReadWatch* watch;
};

WatchedFile* of(sqlite3_file* f) { return reinterpret_cast<WatchedFile*>(f); }

int wRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (of(f)->watch && !of(f)->watch->read(amount)) return SQLITE_IOERR_READ;
    return lowerFile(f)->pMethods->xRead(lowerFile(f), buffer, amount, offset);
}

// Version 2: no memory-mapped reads (xFetch), which the watch would not see.
const sqlite3_io_methods kMethods = [] {
    sqlite3_io_methods m = forwardingMethods(2);
    m.xRead = wRead;
    return m;
}();

int wOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    WatchedFile* w = of(f);
    w->head.base.pMethods = nullptr;
    w->head.lower = reinterpret_cast<sqlite3_file*>(w + 1);
    w->watch = opening;
    const int rc = lowerOf(vfs)->xOpen(lowerOf(vfs), name, w->head.lower, flags, outFlags);
    if (w->head.lower->pMethods) w->head.base.pMethods = &kMethods;  // closed through it even when the open failed
    return rc;
}

constexpr const char* kName = "varnel-watched";

}  // namespace

const char* watchedVfs() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        static sqlite3_vfs vfs{};
        sqlite3_initialize();
        // The layer below: the door's (door_vfs.h), as for every other connection.
        sqlite3_vfs* lower = sqlite3_vfs_find(doorVfs());
        registerForwardingVfs(vfs, kName, lower, static_cast<int>(sizeof(WatchedFile)) + lower->szOsFile, {wOpen});
    });
    return kName;
}

WatchOpenings::WatchOpenings(ReadWatch& watch) : previous_(opening) { opening = &watch; }

WatchOpenings::~WatchOpenings() { opening = previous_; }

}  // namespace db::detail
