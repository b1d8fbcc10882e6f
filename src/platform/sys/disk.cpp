/*
 * Asks statvfs about the resolved path and multiplies block counts by the block size; a failed
 * call raises an error instead of returning a size.
 */
#include "platform/sys/disk.h"

#include <cerrno>
#include <sys/statvfs.h>

#include "platform/vb/error.h"
#include "platform/vb/paths.h"

namespace sys {

namespace {

struct statvfs statOf(const std::string& path) {
    struct statvfs st{};
    if (::statvfs(vb::resolveExisting(path).c_str(), &st) != 0) {
        if (errno == ENOENT) vb::raise(vb::err::PathNotFound);
        vb::raiseErrno(errno);
    }
    return st;
}

}  // namespace

int64_t freeDiskSpace(const std::string& path) {
    struct statvfs st = statOf(path);
    // Both factors are widened before multiplying: 1,000 blocks of 4,096 bytes give 4,096,000.
    return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

int64_t totalDiskSpace(const std::string& path) {
    struct statvfs st = statOf(path);
    return static_cast<int64_t>(st.f_blocks) * static_cast<int64_t>(st.f_frsize);
}

}  // namespace sys
