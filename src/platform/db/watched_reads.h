#pragma once
// Reads of a database file told to whoever watches them. The engine's check
// of every page (PRAGMA quick_check) is one step of the engine that reads the
// whole file without returning: its progress handler is not called within it.
// The file's reads are the one thing that moves on inside it, so the check
// opens its own connection through a file layer of its own (an SQLite VFS
// over the door's, door_vfs.h) that tells each read of the files it opens to
// the watch named when they were opened: the watch counts the pages read, shows
// the progress, lets events run and, once the user asked to stop, interrupts
// the connection and fails the reads that follow, so that the engine ends at
// once.
#include <string>

namespace db::detail {

class ReadWatch {
public:
    virtual ~ReadWatch() = default;
    // One read of `bytes` bytes from a watched file; false fails it (the
    // engine sees a read error).
    virtual bool read(int bytes) = 0;
};

// The name of the file layer (the `zVfs` of sqlite3_open_v2), registered at
// its first use.
const char* watchedVfs();

// While it lives, the files the engine opens through watchedVfs() on this
// thread tell their reads to `watch` (for as long as they stay open).
class WatchOpenings {
public:
    explicit WatchOpenings(ReadWatch& watch);
    ~WatchOpenings();
    WatchOpenings(const WatchOpenings&) = delete;
    WatchOpenings& operator=(const WatchOpenings&) = delete;

private:
    ReadWatch* previous_;
};

}  // namespace db::detail
