#include "platform/db/watched_reads.h"

#include <sqlite3.h>

#include <mutex>

#include "platform/db/door_vfs.h"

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

// The layer below: the door's (door_vfs.h), as for every other connection.
sqlite3_vfs* system() {
    static sqlite3_vfs* vfs = sqlite3_vfs_find(doorVfs());
    return vfs;
}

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

int wOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    WatchedFile* w = of(f);
    w->base.pMethods = nullptr;
    w->watch = opening;
    const int rc = system()->xOpen(system(), name, w->real(), flags, outFlags);
    if (w->real()->pMethods) w->base.pMethods = &kMethods;  // closed through it even when the open failed
    return rc;
}
int wDelete(sqlite3_vfs*, const char* name, int syncDir) { return system()->xDelete(system(), name, syncDir); }
int wAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return system()->xAccess(system(), name, flags, out);
}
int wFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return system()->xFullPathname(system(), name, n, out);
}
void* wDlOpen(sqlite3_vfs*, const char* name) { return system()->xDlOpen(system(), name); }
void wDlError(sqlite3_vfs*, int n, char* out) { system()->xDlError(system(), n, out); }
void (*wDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return system()->xDlSym(system(), handle, symbol);
}
void wDlClose(sqlite3_vfs*, void* handle) { system()->xDlClose(system(), handle); }
int wRandomness(sqlite3_vfs*, int n, char* out) { return system()->xRandomness(system(), n, out); }
int wSleep(sqlite3_vfs*, int microseconds) { return system()->xSleep(system(), microseconds); }
int wCurrentTime(sqlite3_vfs*, double* out) { return system()->xCurrentTime(system(), out); }
int wGetLastError(sqlite3_vfs*, int n, char* out) {
    return system()->xGetLastError ? system()->xGetLastError(system(), n, out) : 0;
}
int wCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    if (system()->iVersion >= 2 && system()->xCurrentTimeInt64) return system()->xCurrentTimeInt64(system(), out);
    double days = 0;
    const int rc = system()->xCurrentTime(system(), &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);  // cut: a date's milliseconds, not a figure
    return rc;
}

constexpr const char* kName = "varnel-watched";

}  // namespace

const char* watchedVfs() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        static sqlite3_vfs vfs{};
        sqlite3_initialize();
        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(sizeof(WatchedFile)) + system()->szOsFile;
        vfs.mxPathname = system()->mxPathname;
        vfs.zName = kName;
        vfs.xOpen = wOpen;
        vfs.xDelete = wDelete;
        vfs.xAccess = wAccess;
        vfs.xFullPathname = wFullPathname;
        vfs.xDlOpen = wDlOpen;
        vfs.xDlError = wDlError;
        vfs.xDlSym = wDlSym;
        vfs.xDlClose = wDlClose;
        vfs.xRandomness = wRandomness;
        vfs.xSleep = wSleep;
        vfs.xCurrentTime = wCurrentTime;
        vfs.xGetLastError = wGetLastError;
        vfs.xCurrentTimeInt64 = wCurrentTimeInt64;
        sqlite3_vfs_register(&vfs, 0);
    });
    return kName;
}

WatchOpenings::WatchOpenings(ReadWatch& watch) : previous_(opening) { opening = &watch; }

WatchOpenings::~WatchOpenings() { opening = previous_; }

}  // namespace db::detail
