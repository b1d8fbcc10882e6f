#pragma once
// What a file is on disk at one moment: which file (device and inode) and
// what it holds as far as the file system tells (size, modification time and
// change time). A file replaced, written or cut shows another stamp. The
// modification time can be set back by any program (cp -p, a synchronising
// tool, touch -r), so a rewrite in place that keeps the size and puts the
// time back would look unchanged by it alone; the change time cannot be set
// by a program: any write, any setting of the times, any rename or change of
// rights moves it to the system's clock. The import caches of published
// files, the engine handles that connections share and the kept verdicts of
// the database check are all keyed by it.
#include <cstdint>
#include <optional>
#include <string>

namespace db {

struct FileStamp {
    uint64_t device = 0, inode = 0;
    int64_t size = 0;
    int64_t mtimeSeconds = 0, mtimeNanoseconds = 0;
    int64_t ctimeSeconds = 0, ctimeNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
    // The same file, whatever it holds now.
    bool sameFile(const FileStamp& other) const { return device == other.device && inode == other.inode; }

    // The parts as texts, as the import caches record them.
    std::string fileText() const;   // "device:inode"
    std::string sizeText() const;
    std::string mtimeText() const;  // "seconds.nanoseconds"
    std::string ctimeText() const;  // "seconds.nanoseconds"
};

// The stamp of the file at `path` (a host path); none when it cannot be read.
std::optional<FileStamp> stampOf(const std::string& path);

// Whether the file at `path` lies on a file system of this machine whose
// stamps can be trusted to change with the file (ext2/3/4, XFS, Btrfs, F2FS,
// ZFS, tmpfs, overlayfs): only there is a verdict on a file kept. On a network
// share (NFS, SMB/CIFS, sshfs and other FUSE file systems) a file changes
// under other machines' clocks and caches, and FAT, exFAT and NTFS keep no
// change time of their own; any file system not named is taken as such.
// state().localFileSystem, when set, answers instead (tests).
bool onLocalFileSystem(const std::string& path);

}  // namespace db
