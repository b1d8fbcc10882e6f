/*
 * Passes the engine's calls on a file layer, and on the files it opened, down to the layer below.
 * Calls on the layer find the lower one in pAppData, which registerForwardingVfs sets; calls on a
 * file follow the pointer in its ForwardedFile head, which the layer's own open must have set
 * before. Where the lower side has an earlier interface version, the functions here answer for it
 * rather than read a slot it may not have.
 */
#include "platform/db/forwarding_vfs.h"

namespace db::detail {

namespace {

// The lower function gets its own sqlite3_vfs, not this layer's, since it may read its own fields
// from it.
int fDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return lowerOf(vfs)->xDelete(lowerOf(vfs), name, syncDir);
}
int fAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return lowerOf(vfs)->xAccess(lowerOf(vfs), name, flags, out);
}
int fFullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    return lowerOf(vfs)->xFullPathname(lowerOf(vfs), name, n, out);
}
void* fDlOpen(sqlite3_vfs* vfs, const char* name) { return lowerOf(vfs)->xDlOpen(lowerOf(vfs), name); }
void fDlError(sqlite3_vfs* vfs, int n, char* out) { lowerOf(vfs)->xDlError(lowerOf(vfs), n, out); }
void (*fDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return lowerOf(vfs)->xDlSym(lowerOf(vfs), handle, symbol);
}
void fDlClose(sqlite3_vfs* vfs, void* handle) { lowerOf(vfs)->xDlClose(lowerOf(vfs), handle); }
int fRandomness(sqlite3_vfs* vfs, int n, char* out) { return lowerOf(vfs)->xRandomness(lowerOf(vfs), n, out); }
int fSleep(sqlite3_vfs* vfs, int microseconds) { return lowerOf(vfs)->xSleep(lowerOf(vfs), microseconds); }
int fCurrentTime(sqlite3_vfs* vfs, double* out) { return lowerOf(vfs)->xCurrentTime(lowerOf(vfs), out); }
int fGetLastError(sqlite3_vfs* vfs, int n, char* out) {
    sqlite3_vfs* lower = lowerOf(vfs);
    // A lower layer may leave this slot empty; 0 then means no system error code.
    return lower->xGetLastError ? lower->xGetLastError(lower, n, out) : 0;
}
int fCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    sqlite3_vfs* lower = lowerOf(vfs);
    // The slot exists from version 2 on, so iVersion is tested before the pointer is read.
    // Otherwise days become milliseconds: 2460000.5 gives 212544043200000.
    if (lower->iVersion >= 2 && lower->xCurrentTimeInt64) return lower->xCurrentTimeInt64(lower, out);
    double days = 0;
    const int rc = lower->xCurrentTime(lower, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);  // cut: a date's milliseconds, not a figure
    return rc;
}

sqlite3_file* low(sqlite3_file* f) { return lowerFile(f); }

// Closes the lower file only: a layer whose own fields hold resources must replace this call to
// release them.
int mClose(sqlite3_file* f) { return low(f)->pMethods->xClose(low(f)); }
int mRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return low(f)->pMethods->xRead(low(f), buffer, amount, offset);
}
int mWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    return low(f)->pMethods->xWrite(low(f), buffer, amount, offset);
}
int mTruncate(sqlite3_file* f, sqlite3_int64 size) { return low(f)->pMethods->xTruncate(low(f), size); }
int mSync(sqlite3_file* f, int flags) { return low(f)->pMethods->xSync(low(f), flags); }
int mFileSize(sqlite3_file* f, sqlite3_int64* size) { return low(f)->pMethods->xFileSize(low(f), size); }
int mLock(sqlite3_file* f, int level) { return low(f)->pMethods->xLock(low(f), level); }
int mUnlock(sqlite3_file* f, int level) { return low(f)->pMethods->xUnlock(low(f), level); }
int mCheckReservedLock(sqlite3_file* f, int* out) { return low(f)->pMethods->xCheckReservedLock(low(f), out); }
int mFileControl(sqlite3_file* f, int op, void* arg) { return low(f)->pMethods->xFileControl(low(f), op, arg); }
int mSectorSize(sqlite3_file* f) { return low(f)->pMethods->xSectorSize(low(f)); }
int mDeviceCharacteristics(sqlite3_file* f) { return low(f)->pMethods->xDeviceCharacteristics(low(f)); }
int mShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // An error, not SQLITE_OK, because `out` is left unset and the engine must not use it.
    if (low(f)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return low(f)->pMethods->xShmMap(low(f), region, size, extend, out);
}
int mShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (low(f)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
    return low(f)->pMethods->xShmLock(low(f), offset, n, flags);
}
void mShmBarrier(sqlite3_file* f) {
    // There is no result to fail with; as mShmMap refuses such a file, no shared memory needs the
    // barrier.
    if (low(f)->pMethods->iVersion >= 2) low(f)->pMethods->xShmBarrier(low(f));
}
int mShmUnmap(sqlite3_file* f, int deleteFlag) {
    if (low(f)->pMethods->iVersion < 2) return SQLITE_OK;
    return low(f)->pMethods->xShmUnmap(low(f), deleteFlag);
}
int mFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    if (low(f)->pMethods->iVersion < 3) {
        *out = nullptr;
        // Success with a null page tells the engine that nothing is mapped, and it reads the page
        // through xRead instead.
        return SQLITE_OK;
    }
    return low(f)->pMethods->xFetch(low(f), offset, amount, out);
}
int mUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    // mFetch gave out no page of such a file, so there is nothing to release.
    if (low(f)->pMethods->iVersion < 3) return SQLITE_OK;
    return low(f)->pMethods->xUnfetch(low(f), offset, page);
}

}  // namespace

// Slots above `version` stay null from the zeroed struct, and iVersion keeps the engine from using
// them. The table is returned by value: the caller must keep its copy alive while any file's
// pMethods points to it.
sqlite3_io_methods forwardingMethods(int version) {
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = mClose;
    m.xRead = mRead;
    m.xWrite = mWrite;
    m.xTruncate = mTruncate;
    m.xSync = mSync;
    m.xFileSize = mFileSize;
    m.xLock = mLock;
    m.xUnlock = mUnlock;
    m.xCheckReservedLock = mCheckReservedLock;
    m.xFileControl = mFileControl;
    m.xSectorSize = mSectorSize;
    m.xDeviceCharacteristics = mDeviceCharacteristics;
    if (version >= 2) {
        m.xShmMap = mShmMap;
        m.xShmLock = mShmLock;
        m.xShmBarrier = mShmBarrier;
        m.xShmUnmap = mShmUnmap;
    }
    if (version >= 3) {
        m.xFetch = mFetch;
        m.xUnfetch = mUnfetch;
    }
    return m;
}

// `name` and `lower` are kept as pointers, so both must live as long as `vfs` stays registered.
void registerForwardingVfs(sqlite3_vfs& vfs, const char* name, sqlite3_vfs* lower, int fileSize, const OwnCalls& own) {
    vfs = sqlite3_vfs{};
    vfs.iVersion = 2;
    // The engine allocates this many bytes for each file, so with a ForwardedFile it must cover
    // the layer's own fields and the lower layer's szOsFile together.
    vfs.szOsFile = fileSize;
    vfs.mxPathname = lower->mxPathname;
    vfs.zName = name;
    vfs.pAppData = lower;
    // Opening has no forwarding version to fall back on, so own.open must be set.
    vfs.xOpen = own.open;
    vfs.xDelete = own.remove ? own.remove : fDelete;
    vfs.xAccess = own.access ? own.access : fAccess;
    vfs.xFullPathname = own.fullPathname ? own.fullPathname : fFullPathname;
    vfs.xDlOpen = fDlOpen;
    vfs.xDlError = fDlError;
    vfs.xDlSym = fDlSym;
    vfs.xDlClose = fDlClose;
    vfs.xRandomness = fRandomness;
    vfs.xSleep = fSleep;
    vfs.xCurrentTime = fCurrentTime;
    vfs.xGetLastError = fGetLastError;
    vfs.xCurrentTimeInt64 = fCurrentTimeInt64;
    sqlite3_vfs_register(&vfs, 0);
}

}  // namespace db::detail
