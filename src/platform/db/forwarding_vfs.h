#pragma once
// A file layer of the program's (an SQLite VFS) over a lower one: the layer
// keeps its own opening of files (and, where it needs them, their removal,
// the look at whether a file is there and the making of a full name) and
// passes every other call to the lower layer, kept in its pAppData.
#include <sqlite3.h>

namespace db::detail {

// The layer below `vfs`, as registerForwardingVfs kept it.
inline sqlite3_vfs* lowerOf(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// A file of a layer that keeps some of the file's calls: the layer's own
// fields follow this head, and the lower layer's file follows them in the
// same allocation (`lower` points at it once the layer opened it).
struct ForwardedFile {
    sqlite3_file base;
    sqlite3_file* lower;
};

// The lower layer's file of `f`, a ForwardedFile.
inline sqlite3_file* lowerFile(sqlite3_file* f) { return reinterpret_cast<ForwardedFile*>(f)->lower; }

// The methods of a layer's file (version `version`, at most 3) that pass
// every call to the lower layer's file: the layer replaces those it keeps. A
// lower file of an earlier version answers the later calls as absent.
sqlite3_io_methods forwardingMethods(int version);

// The calls a layer keeps for itself; none (but `open`): the lower layer's.
struct OwnCalls {
    int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*);
    int (*remove)(sqlite3_vfs*, const char*, int) = nullptr;
    int (*access)(sqlite3_vfs*, const char*, int, int*) = nullptr;
    int (*fullPathname)(sqlite3_vfs*, const char*, int, char*) = nullptr;
};

// Fills `vfs` (the caller's, living as long as the program) as the layer
// `name` over `lower`, whose files take `fileSize` bytes, with the calls
// `own`, and registers it (not as the default).
void registerForwardingVfs(sqlite3_vfs& vfs, const char* name, sqlite3_vfs* lower, int fileSize, const OwnCalls& own);

}  // namespace db::detail
