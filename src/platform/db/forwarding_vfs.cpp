#include "platform/db/forwarding_vfs.h"

namespace db::detail {

namespace {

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
    return lower->xGetLastError ? lower->xGetLastError(lower, n, out) : 0;
}
int fCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    sqlite3_vfs* lower = lowerOf(vfs);
    if (lower->iVersion >= 2 && lower->xCurrentTimeInt64) return lower->xCurrentTimeInt64(lower, out);
    double days = 0;
    const int rc = lower->xCurrentTime(lower, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);  // cut: a date's milliseconds, not a figure
    return rc;
}

}  // namespace

void registerForwardingVfs(sqlite3_vfs& vfs, const char* name, sqlite3_vfs* lower, int fileSize, const OwnCalls& own) {
    vfs = sqlite3_vfs{};
    vfs.iVersion = 2;
    vfs.szOsFile = fileSize;
    vfs.mxPathname = lower->mxPathname;
    vfs.zName = name;
    vfs.pAppData = lower;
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
