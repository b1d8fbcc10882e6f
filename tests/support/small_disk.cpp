#include "support/small_disk.h"

#include "support/child_process.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/vb/door.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFiller = "zz-filler.bin";

// The area's files moved onto a small tmpfs mounted over its folder.
bool moveOntoTmpfs(const fs::path& area) {
    if (!canMountTmpfs()) return false;
    const fs::path held = area.string() + ".held";
    std::error_code ec;
    fs::rename(area, held, ec);
    if (ec) return false;
    fs::create_directories(area, ec);
    if (::mount("tmpfs", area.c_str(), "tmpfs", 0, "size=4m") != 0) {
        fs::remove(area, ec);
        fs::rename(held, area, ec);
        return false;
    }
    fs::copy(held, area, fs::copy_options::recursive, ec);
    // An area the program holds is opened again on the new file system.
    vb::door::reopenAreasForTest();
    return !ec;
}

}  // namespace

SmallDisk::SmallDisk(fs::path area) : area_(std::move(area)) {
    // A write past the file-size limit fails with EFBIG instead of a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    if (moveOntoTmpfs(area_)) kind_ = Kind::Tmpfs;
}

// The tmpfs stays until the child process ends (the test's tear-down still
// uses the area); the child's scratch folders lie in one its parent removes.
SmallDisk::~SmallDisk() { free(); }

void SmallDisk::fill() {
    if (kind_ == Kind::Tmpfs) {
        const std::string path = (area_ / kFiller).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return;
        // Large pieces first, then smaller ones, until not one byte more fits.
        for (std::size_t piece = 1 << 16; piece > 0; piece /= 2) {
            const std::string bytes(piece, 'x');
            while (::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
            }
        }
        ::close(fd);
        return;
    }
    std::uintmax_t largest = 0;
    for (const auto& e : fs::recursive_directory_iterator(area_))
        if (e.is_regular_file()) largest = std::max(largest, e.file_size());
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = static_cast<rlim_t>(largest);
    ::setrlimit(RLIMIT_FSIZE, &lim);
}

void SmallDisk::allow(std::size_t bytes) {
    if (kind_ == Kind::Tmpfs) {
        std::error_code ec;
        const fs::path filler = area_ / kFiller;
        const auto size = fs::file_size(filler, ec);
        if (!ec) fs::resize_file(filler, size > bytes ? size - bytes : 0, ec);
        return;
    }
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur += static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &lim);
}

void SmallDisk::free() {
    if (kind_ == Kind::Tmpfs) {
        std::error_code ec;
        fs::remove(area_ / kFiller, ec);
        return;
    }
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = lim.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &lim);
}

}  // namespace testsupport
