#include "platform/vb/disk_flush.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/vb/error.h"
#include "platform/vb/open_files.h"

namespace vb {

namespace {

// The file created or replaced with `bytes`, flushed when asked; its
// descriptor closed either way.
void writeWhole(const std::string& path, std::string_view bytes, bool flushed) {
    openfiles::forget(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) raiseErrno(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            raiseErrno(error);
        }
        done += static_cast<std::size_t>(n);
    }
    const int result = flushed ? ::fsync(fd) : 0;
    const int error = errno;
    if (::close(fd) != 0 && result == 0) raiseErrno(errno);
    if (result != 0) raiseErrno(error);
}

}  // namespace

void flushToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) raiseErrno(errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL && error != EROFS) raiseErrno(error);
}

void writeFileFlushed(const std::string& path, std::string_view bytes) { writeWhole(path, bytes, true); }

void writeFileWhole(const std::string& path, std::string_view bytes) { writeWhole(path, bytes, false); }

FlushBatch::FlushBatch(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT) raise(err::PathNotFound);
    if (fd_ < 0) raiseErrno(errno);
}

FlushBatch::~FlushBatch() { ::close(fd_); }

void FlushBatch::flush() const {
    if (::syncfs(fd_) != 0) raiseErrno(errno);
}

}  // namespace vb
