#pragma once
// Shared state of the database layer: the registry of open databases (one
// engine handle per file, shared by every connection to it), the verdicts of
// the check of the files opened, where imported published databases are
// cached, and the reader that imports them.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/db/file_stamp.h"

namespace db {

namespace detail { class Database; }
class JetSource;

struct State {
    struct Entry {
        std::weak_ptr<detail::Database> database;
        FileStamp stamp;  // what the file was when it was opened (see connection.cpp)
    };
    std::map<std::string, Entry> open;  // by canonical host path

    // What the check of a file (integrity.h) found while the file stays as
    // `stamp` says; kept only for a file on a local file system
    // (onLocalFileSystem, file_stamp.h).
    struct Verdict {
        std::optional<FileStamp> stamp;
        bool pagesChecked = false;
        std::string damage;          // the refusal's text; empty: every page sound
        std::set<std::string> read;  // tables and queries read whole
    };
    std::map<std::string, Verdict> verdicts;  // by the engine's file (the cache of a published one)
    // The folder whose verdict file (verdict_store.h) keeps the sound
    // verdicts across sessions: the program folder, set by the program's
    // main; "" keeps them for the session only (tests, unless they set one).
    std::string verdictFolder;
    // The folder whose verdict file was taken into `verdicts` ("" none yet).
    std::string verdictsTakenFrom;
    // A check that has run this long shows its progress window with 中止.
    std::chrono::milliseconds checkWindowAfter{500};
    // Tests: whether a file counts as lying on a local file system (null:
    // its file system decides, file_stamp.h).
    std::function<bool(const std::string& path)> localFileSystem;
    // Called with the engine's file whenever its pages are checked rather
    // than answered from a kept verdict: a test counts the checks.
    std::function<void(const std::string& file)> checking;
    // False only for a benchmark's baseline: files are opened unchecked.
    bool checkFiles = true;

    // Folder of the import caches; "" = $XDG_CACHE_HOME/varnel/jet (or
    // ~/.cache/varnel/jet).
    std::string jetCacheFolder;

    // Opens a published (Jet) file for import; null = the mdbtools reader.
    std::function<std::unique_ptr<JetSource>(const std::string& path)> jetReader;

    // The mdbtools reader runs in a child process; one that shows no sign of
    // moving on for this long (a damaged file it loops on) is ended.
    unsigned jetStallSeconds = 60;
    // ... and may take this much memory beyond what the program holds (the
    // import of a whole published file needs a few tens of MB): a damaged
    // file that makes it grow without end is refused at this size.
    size_t jetMemoryAllowance = size_t{1} << 30;

    void reset() { *this = State{}; }
};

State& state();

}  // namespace db
