#include "platform/vb/record_file.h"

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/vb/error.h"
#include "platform/vb/paths.h"

namespace vb {

namespace {

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    Fd(const std::string& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC, 0666)) {
        if (fd_ < 0) raiseOpen(path, errno);
    }
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

    // The runtime reports a missing folder as "path not found", a missing file as "file not found".
    [[noreturn]] static void raiseOpen(const std::string& path, int e) {
        if (e == ENOENT) {
            size_t slash = path.rfind('/');
            if (slash != std::string::npos && slash > 0) {
                struct stat st;
                if (::stat(path.substr(0, slash).c_str(), &st) != 0) raise(err::PathNotFound);
            }
        }
        raiseErrno(e);
    }

private:
    int fd_;
};

int64_t lengthOf(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) raiseErrno(errno);
    return st.st_size;
}

void writeAt(int fd, std::string_view bytes, int64_t offset) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseErrno(errno);
        }
        if (n == 0) raise(err::DiskFull);
        done += static_cast<size_t>(n);
    }
}

std::string readAt(int fd, size_t count, int64_t offset) {
    std::string out(count, '\0');
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(fd, out.data() + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseErrno(errno);
        }
        if (n == 0) break;  // past the end: the rest stays zero bytes
        done += static_cast<size_t>(n);
    }
    return out;
}

struct stat statOf(const std::string& path, bool& ok) {
    struct stat st{};
    ok = ::stat(path.c_str(), &st) == 0;
    return st;
}

}  // namespace

RecordFile::RecordFile(const std::string& path, int recordLength, Access access)
    : path_(resolveExisting(path)), recordLength_(recordLength), access_(access) {
    if (recordLength < 1) raise(err::BadRecordLength);
    if (access == Access::ReadWrite) {
        Fd fd(path_, O_RDWR | O_CREAT);
    } else {
        Fd fd(path_, O_RDONLY);
    }
}

int64_t RecordFile::length() const {
    Fd fd(path_, O_RDONLY);
    return lengthOf(fd.get());
}

int32_t RecordFile::recordCount() const {
    int64_t n = length() / recordLength_;
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

std::string RecordFile::get(int32_t recordNo) const {
    if (recordNo < 1) raise(err::BadRecordNumber);
    Fd fd(path_, O_RDONLY);
    return readAt(fd.get(), static_cast<size_t>(recordLength_), static_cast<int64_t>(recordNo - 1) * recordLength_);
}

void RecordFile::put(int32_t recordNo, std::string_view bytes) {
    if (recordNo < 1) raise(err::BadRecordNumber);
    if (bytes.size() != static_cast<size_t>(recordLength_)) raise(err::BadRecordLength);
    if (access_ == Access::Read) raise(err::PathFileAccessError);
    Fd fd(path_, O_WRONLY | O_CREAT);
    int64_t offset = static_cast<int64_t>(recordNo - 1) * recordLength_;
    int64_t len = lengthOf(fd.get());
    // A gap before the record reads as zero bytes: extend the file first.
    if (offset > len && ::ftruncate(fd.get(), static_cast<off_t>(offset)) != 0) raiseErrno(errno);
    writeAt(fd.get(), bytes, offset);
}

int32_t RecordFile::append(std::string_view bytes) {
    int32_t next = recordCount() + 1;
    put(next, bytes);
    return next;
}

OpenRecordFile::OpenRecordFile(const std::string& path, int recordLength) : recordLength_(recordLength) {
    if (recordLength < 1) raise(err::BadRecordLength);
    const std::string resolved = resolveExisting(path);
    fd_ = ::open(resolved.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) Fd::raiseOpen(resolved, errno);
}

OpenRecordFile::~OpenRecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

int64_t OpenRecordFile::length() const { return lengthOf(fd_); }

int32_t OpenRecordFile::recordCount() const {
    int64_t n = length() / recordLength_;
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

std::string OpenRecordFile::get(int32_t recordNo) const {
    if (recordNo < 1) raise(err::BadRecordNumber);
    return readAt(fd_, static_cast<size_t>(recordLength_), static_cast<int64_t>(recordNo - 1) * recordLength_);
}

void OpenRecordFile::put(int32_t recordNo, std::string_view bytes) {
    if (recordNo < 1) raise(err::BadRecordNumber);
    if (bytes.size() != static_cast<size_t>(recordLength_)) raise(err::BadRecordLength);
    const int64_t offset = static_cast<int64_t>(recordNo - 1) * recordLength_;
    if (offset > length() && ::ftruncate(fd_, static_cast<off_t>(offset)) != 0) raiseErrno(errno);
    writeAt(fd_, bytes, offset);
}

std::string BinaryFile::readAll(const std::string& path) {
    std::string p = resolveExisting(path);
    Fd fd(p, O_RDONLY);
    int64_t len = lengthOf(fd.get());
    return readAt(fd.get(), static_cast<size_t>(len), 0);
}

void BinaryFile::writeAll(const std::string& path, std::string_view bytes) {
    std::string p = resolveExisting(path);
    Fd fd(p, O_WRONLY | O_CREAT | O_TRUNC);
    writeAt(fd.get(), bytes, 0);
}

std::vector<std::string> matchingFiles(const std::string& folder, std::string_view pattern) {
    std::string dirPath = resolveExisting(folder);
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir) {
        if (errno == ENOENT || errno == ENOTDIR) raise(err::PathNotFound);
        raiseErrno(errno);
    }
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        if (n == "." || n == ".." || !matchesWildcard(n, pattern)) continue;
        struct stat st;
        if (::stat(joinPath(dirPath, n).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(n);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool fileExists(const std::string& path) {
    bool ok;
    struct stat st = statOf(resolveExisting(path), ok);
    return ok && S_ISREG(st.st_mode);
}

bool dirExists(const std::string& path) {
    bool ok;
    struct stat st = statOf(resolveExisting(path), ok);
    return ok && S_ISDIR(st.st_mode);
}

int64_t fileLength(const std::string& path) {
    bool ok;
    struct stat st = statOf(resolveExisting(path), ok);
    if (!ok || !S_ISREG(st.st_mode)) raise(err::FileNotFound);
    return st.st_size;
}

void kill(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (hasWildcard(name)) {
        std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
        std::vector<std::string> names = matchingFiles(folder, name);
        if (names.empty()) raise(err::FileNotFound);
        for (const std::string& n : names)
            if (::unlink(joinPath(resolveExisting(folder), n).c_str()) != 0) raiseErrno(errno);
        return;
    }
    std::string p = resolveExisting(path);
    bool ok;
    struct stat st = statOf(p, ok);
    if (!ok || S_ISDIR(st.st_mode)) raise(err::FileNotFound);
    if (::unlink(p.c_str()) != 0) raiseErrno(errno);
}

void mkDir(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return;
    int e = errno;
    if (e == EEXIST) raise(err::PathFileAccessError);
    if (e == ENOENT) raise(err::PathNotFound);
    raiseErrno(e);
}

void rmDir(const std::string& path) {
    std::string p = resolveExisting(path);
    if (::rmdir(p.c_str()) == 0) return;
    int e = errno;
    if (e == ENOENT) raise(err::PathNotFound);
    if (e == ENOTEMPTY || e == EEXIST) raise(err::PathFileAccessError);
    raiseErrno(e);
}

void fileCopy(const std::string& from, const std::string& to) {
    std::string bytes = BinaryFile::readAll(from);
    BinaryFile::writeAll(to, bytes);
}

void truncateFile(const std::string& path, int64_t length) {
    const std::string p = resolveExisting(path);
    if (::truncate(p.c_str(), static_cast<off_t>(length)) != 0) raiseErrno(errno);
}

void renameFile(const std::string& from, const std::string& to) {
    std::string src = resolveExisting(from);
    bool ok;
    statOf(src, ok);
    if (!ok) raise(err::FileNotFound);
    statOf(resolveExisting(to), ok);
    if (ok) raise(err::FileAlreadyExists);
    if (::rename(src.c_str(), to.c_str()) != 0) raiseErrno(errno);
}

}  // namespace vb
