#pragma once
// A data area on a file system that runs full, for tests of what a full disk
// does to the stores and windows. The test's body runs in a child process
// (the parent waits, so a crash or an ended program is reported, not
// suffered). When the system lets the child mount one, the area is moved onto
// a small tmpfs of its own (a private mount namespace) and fill() writes a
// filler file until the file system refuses more. Otherwise fill() sets a
// file-size limit (RLIMIT_FSIZE) at the size of the largest file of the area,
// so that no file can grow beyond it.
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

class SmallDisk {
public:
    enum class Kind { Tmpfs, FileSizeLimit };
    explicit SmallDisk(Kind kind, std::filesystem::path area) : kind_(kind), area_(std::move(area)) {}
    Kind kind() const { return kind_; }
    // Nothing more can be written that needs room.
    void fill();
    // Room again.
    void free();
    // After fill(): room for about `bytes` more (on a tmpfs in whole pages, so
    // a write needing a new page beyond them fails).
    void allow(std::size_t bytes);

private:
    Kind kind_;
    std::filesystem::path area_;
};

struct SmallDiskResult {
    bool finished = false;        // the child ran the body to its end
    std::string failures;         // what the body reported ("" when all held)
    SmallDisk::Kind kind = SmallDisk::Kind::FileSizeLimit;
};

// Runs `body` in a child process over the data area folder `area` (which
// already holds the area's files). The body returns a description of what
// did not hold, "" when everything did.
SmallDiskResult runOnSmallDisk(const std::filesystem::path& area,
                               const std::function<std::string(SmallDisk& disk)>& body);

}  // namespace testsupport
