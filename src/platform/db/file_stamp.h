#pragma once
// What a file is on disk at one moment: which file (device and inode) and
// what it holds as far as the file system tells (size and modification
// time). A file replaced, written or cut shows another stamp. The import
// caches of published files, the engine handles that connections share and
// the kept verdicts of the database check are all keyed by it.
#include <cstdint>
#include <optional>
#include <string>

namespace db {

struct FileStamp {
    uint64_t device = 0, inode = 0;
    int64_t size = 0;
    int64_t mtimeSeconds = 0, mtimeNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
    // The same file, whatever it holds now.
    bool sameFile(const FileStamp& other) const { return device == other.device && inode == other.inode; }

    // The parts as texts, as the import caches record them.
    std::string fileText() const;   // "device:inode"
    std::string sizeText() const;
    std::string mtimeText() const;  // "seconds.nanoseconds"
};

// The stamp of the file at `path` (a host path); none when it cannot be read.
std::optional<FileStamp> stampOf(const std::string& path);

}  // namespace db
