#pragma once
// Whether what was written into files has reached the disk, as the system's
// page cache tells it (cachestat(2), Linux 6.5): a page written and not yet
// on the disk is dirty, or under write-back. A flush that returns has left
// none of either in the files it flushed.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace testsupport {

namespace pages_detail {
// The system call's own structures; the C library's headers may predate it.
struct CacheStatRange {
    uint64_t offset = 0, length = 0;  // length 0: to the end of the file
};
struct CacheStat {
    uint64_t cached = 0, dirty = 0, writeBack = 0, evicted = 0, recentlyEvicted = 0;
};
constexpr long kCacheStat = 451;  // the same number on every architecture
}  // namespace pages_detail

// The pages of `file` written and not yet on the disk; nullopt where the
// system cannot tell (no cachestat, or the file cannot be opened).
inline std::optional<uint64_t> pagesNotOnDisk(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    pages_detail::CacheStatRange range;
    pages_detail::CacheStat stat;
    const long result = ::syscall(pages_detail::kCacheStat, fd, &range, &stat, 0);
    ::close(fd);
    if (result != 0) return std::nullopt;
    return stat.dirty + stat.writeBack;
}

// Puts what was written into every file under `folder` on the disk, file by
// file: unlike sync(2) it leaves the pages of other programs' files waiting,
// so that tests beside this one that look at their own waiting pages are not
// disturbed.
inline void flushFilesUnder(const std::filesystem::path& folder) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        ::fsync(fd);
        ::close(fd);
    }
}

// Whether a file just written in `folder` shows pages not yet on the disk:
// false on a file system that keeps everything in memory (tmpfs), and where
// the system cannot tell; a check of pagesNotOnDisk there proves nothing.
inline bool holdsWritesBeforeTheDisk(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / "~write-back-probe";
    {
        std::ofstream out(probe, std::ios::binary);
        out << std::string(64 * 1024, 'p');
    }
    const std::optional<uint64_t> pages = pagesNotOnDisk(probe);
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return pages && *pages > 0;
}

}  // namespace testsupport
