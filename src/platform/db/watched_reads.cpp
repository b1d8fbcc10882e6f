#include "platform/db/watched_reads.h"

#include <sqlite3.h>

#include <mutex>

#include "platform/db/door_vfs.h"
#include "platform/db/forwarding_vfs.h"

namespace db::detail {

namespace {

thread_local ReadWatch* opening = nullptr;

// A file of the layer: the system's file follows it in the same allocation.
struct WatchedFile {
    sqlite3_file base;
    ReadWatch* watch;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

WatchedFile* of(sqlite3_file* f) { return reinterpret_cast<WatchedFile*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }

int wClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int wRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (of(f)->watch && !of(f)->watch->read(amount)) return SQLITE_IOERR_READ;
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int wWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int wTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int wSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int wFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int wLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int wUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int wCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int wFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int wSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int wDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int wShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (real(f)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int wShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (real(f)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void wShmBarrier(sqlite3_file* f) {
    if (real(f)->pMethods->iVersion >= 2) real(f)->pMethods->xShmBarrier(real(f));
}
int wShmUnmap(sqlite3_file* f, int deleteFlag) {
    if (real(f)->pMethods->iVersion < 2) return SQLITE_OK;
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}

// Version 2: no memory-mapped reads (xFetch), which the watch would not see.
const sqlite3_io_methods kMethods = {
    2,         wClose,      wRead,       wWrite,    wTruncate,
    wSync,     wFileSize,   wLock,       wUnlock,   wCheckReservedLock,
    wFileControl, wSectorSize, wDeviceCharacteristics, wShmMap, wShmLock,
    wShmBarrier, wShmUnmap, nullptr,     nullptr};

int wOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    WatchedFile* w = of(f);
    w->base.pMethods = nullptr;
    w->watch = opening;
    const int rc = lowerOf(vfs)->xOpen(lowerOf(vfs), name, w->real(), flags, outFlags);
    if (w->real()->pMethods) w->base.pMethods = &kMethods;  // closed through it even when the open failed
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
