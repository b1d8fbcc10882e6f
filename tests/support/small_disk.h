#pragma once
// A data area on a file system that runs full, for tests of what a full disk
// does to the stores and windows. Made inside a test case that runs in a
// child process (support/child_process.h, started with smallDisk set): when
// the child could enter its own namespaces, the area's files are moved onto a
// small tmpfs mounted over the area's folder, and fill() writes a filler file
// until the file system refuses more. Otherwise fill() sets a file-size limit
// (RLIMIT_FSIZE) at the size of the largest file of the area, so that no file
// can grow beyond it.
#include <cstddef>
#include <filesystem>
#include <string>

namespace testsupport {

class SmallDisk {
public:
    enum class Kind { Tmpfs, FileSizeLimit };
    // `area` already holds the data area's files.
    explicit SmallDisk(std::filesystem::path area);
    ~SmallDisk();  // room again
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    Kind kind() const { return kind_; }
    // Nothing more can be written that needs room.
    void fill();
    // Room again.
    void free();
    // After fill(): room for about `bytes` more (on a tmpfs in whole pages, so
    // a write needing a new page beyond them fails).
    void allow(std::size_t bytes);

private:
    Kind kind_ = Kind::FileSizeLimit;
    std::filesystem::path area_;
};

}  // namespace testsupport
