#include "platform/vb/disk_flush.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/vb/error.h"
#include "platform/vb/local_file_system.h"
#include "platform/vb/door.h"
#include "platform/vb/open_files.h"
#include "platform/vb/record_file.h"

namespace vb {

namespace {

// Writes `bytes` to the open file `fd` from where it stands.
void writeAllTo(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) raiseErrno(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
}

// The same and, when asked, flushes it; the descriptor is closed either way.
void writeAndClose(int fd, std::string_view bytes, bool flushed) {
    try {
        writeAllTo(fd, bytes);
    } catch (...) {
        ::close(fd);
        throw;
    }
    const int result = flushed ? ::fsync(fd) : 0;
    const int error = errno;
    if (::close(fd) != 0 && result == 0) raiseErrno(errno);
    if (result != 0) raiseErrno(error);
}

// The file created or replaced with `bytes`, flushed when asked.
void writeWhole(const std::string& path, std::string_view bytes, bool flushed) {
    openfiles::forget(path);
    openfiles::aboutToChangeDisk();
    writeAndClose(door::openFile(path, O_WRONLY | O_CREAT | O_TRUNC, door::Use::Write), bytes, flushed);
}

}  // namespace

void writeNewFile(const std::string& path, std::string_view bytes) {
    openfiles::forget(path);
    openfiles::aboutToChangeDisk();
    writeAndClose(door::openFile(path, O_WRONLY | O_CREAT | O_EXCL, door::Use::Write), bytes, false);
}

bool makeNewFileWhole(const std::string& path, std::string_view bytes) {
    if (fileExists(path)) return false;
    int fd = -1;
    try {
        fd = door::makeWhole(path, [bytes](int made) {
            openfiles::aboutToChangeDisk();
            writeAllTo(made, bytes);
        });
    } catch (const PlatformError& e) {
        if (e.number() != err::FileAlreadyExists) throw;
        return false;
    }
    ::close(fd);
    // Whatever the layer knew of the name (that nothing stood there) goes.
    openfiles::forget(path);
    return true;
}

void flushToDisk(const std::string& path) {
    struct stat st {};
    const int fd = door::look(path, st) && S_ISDIR(st.st_mode) ? door::openFolder(path)
                                                               : door::openFile(path, O_RDONLY, door::Use::Read);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL && error != EROFS) raiseErrno(error);
}

void replaceFileWhole(const std::string& path, std::string_view bytes, bool flushed) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp;
    openfiles::aboutToChangeDisk();
    const int fd = door::createUnique(folder, name + ".tmp", temp);
    try {
        writeAndClose(fd, bytes, flushed);
        openfiles::forget(path);
        openfiles::aboutToChangeDisk();
        door::rename(temp, path);
    } catch (...) {
        try {
            door::removeFile(temp);
        } catch (const PlatformError&) {
            // The error that failed the write is the one reported.
        }
        throw;
    }
}

void writeFileFlushed(const std::string& path, std::string_view bytes) { writeWhole(path, bytes, true); }

void writeFileWhole(const std::string& path, std::string_view bytes) { writeWhole(path, bytes, false); }

namespace {

std::optional<bool> reportsForTest;

// Linux 5.8 and later: syncfs returns the errors of the file system's write
// back.
bool kernelReportsSyncfsErrors() {
    static const bool reports = [] {
        struct utsname name {};
        if (::uname(&name) != 0) return false;
        int major = 0, minor = 0;
        if (std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return false;
        return major > 5 || (major == 5 && minor >= 8);
    }();
    return reports;
}

// Every file under `folder` and every folder's names flushed; the first
// error is raised once all were tried. Each is opened through the door, so
// that what was swapped in at a name meanwhile (a FIFO, a link) is refused
// by name and never waited on or followed.
void flushEachFile(const std::string& folder) {
    std::optional<PlatformError> first;
    const auto flushOne = [&first](const std::string& path, bool isFolder) {
        int fd = -1;
        try {
            fd = isFolder ? door::openFolder(path) : door::openFile(path, O_RDONLY | O_NOFOLLOW, door::Use::Read);
        } catch (const PlatformError& e) {
            // A file removed meanwhile has nothing to flush.
            if (e.number() != err::FileNotFound && e.number() != err::PathNotFound && !first) first = e;
            return;
        }
        const int result = ::fsync(fd);
        const int error = errno;
        ::close(fd);
        if (result != 0 && !(isFolder && (error == EINVAL || error == EROFS)) && !first)
            first = PlatformError(errorFromErrno(error));
    };
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_symlink(kind)) continue;
        if (it->is_directory(kind))
            flushOne(it->path().string(), true);
        else if (it->is_regular_file(kind))
            flushOne(it->path().string(), false);
    }
    if (ec && !first) first = PlatformError(errorFromErrno(ec.value()));
    flushOne(folder, true);
    if (first) throw *first;
}

}  // namespace

bool syncfsReports(int fd) {
    if (reportsForTest) return *reportsForTest;
    return kernelReportsSyncfsErrors() && onLocalFileSystem(fd);
}

void setSyncfsReportsForTest(std::optional<bool> reports) { reportsForTest = reports; }

FlushBatch::FlushBatch(const std::string& folder) : folder_(folder) {
    fd_ = door::openFolder(folder);
}

FlushBatch::~FlushBatch() { ::close(fd_); }

void FlushBatch::flush() const {
    if (!syncfsReports(fd_)) {
        flushEachFile(folder_);
        return;
    }
    if (::syncfs(fd_) != 0) raiseErrno(errno);
}

}  // namespace vb
