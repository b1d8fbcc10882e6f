#include "platform/vb/record_file.h"

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <vector>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/open_files.h"
#include "platform/vb/paths.h"

namespace vb {

namespace {

using openfiles::Handle;
using openfiles::Want;

// What a read of `path` would find (a link followed only outside the areas).
struct stat statOf(const std::string& path, bool& ok) {
    struct stat st{};
    ok = door::lookAsRead(path, st);
    return st;
}

// The path on disk for `path` and what a reader finds there (statOf). The
// look that resolved the name answers for it where it says the same: inside
// an area both are the door's look; outside one, what is not a link is what
// following the name finds, and where nothing stands nothing is found
// either way.
struct stat resolvedStat(const std::string& path, std::string& onDisk, bool& ok) {
    openfiles::NameLook look;
    onDisk = openfiles::resolve(path, look);
    if (look.taken && (!look.found || !S_ISLNK(look.st.st_mode) || door::insideArea(onDisk))) {
        ok = look.found;
        return look.st;
    }
    return statOf(onDisk, ok);
}

// Whether attributes of the file system forbid changing the file or folder
// `path` in place or replacing it (immutable, append-only), which its mode
// does not show. It is opened through the door only to ask: a link there
// (or on the way, inside an area) is not followed and tells nothing.
bool lockedByAttributes(const std::string& path, bool folder) {
    int fd = -1;
    try {
        fd = folder ? door::openFolder(path) : door::openFile(path, O_RDONLY | O_NOFOLLOW, door::Use::Read);
    } catch (const PlatformError&) {
        return false;
    }
    int flags = 0;
    const bool locked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
    ::close(fd);
    return locked;
}

// Whether the system lets this process write `path`, asked with the
// process's effective ids and capabilities (those its writes will use).
bool mayWrite(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

int32_t wholeRecords(int64_t length, int recordLength) {
    int64_t n = length / recordLength;
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

// A file opened to be read and perhaps written. With one open per
// operation it is opened for reading where it is there (a write opens it
// again to write), so that a file only read is never opened for writing; a
// missing one is made, as with the open files kept.
Handle acquireToReadOrWrite(const std::string& path, std::string* resolved, bool* looked = nullptr) {
    if (openFileCapacity() == 0) {
        try {
            return openfiles::acquire(path, Want::Read, resolved, looked);
        } catch (const PlatformError& e) {
            if (e.number() != err::FileNotFound) throw;
        }
    }
    return openfiles::acquire(path, Want::ReadWrite, resolved, looked);
}

}  // namespace

RecordFile::RecordFile(const std::string& path, int recordLength, Access access)
    : recordLength_(recordLength), access_(access) {
    if (recordLength < 1) raise(err::BadRecordLength);
    if (access == Access::ReadWrite)
        acquireToReadOrWrite(path, &path_);
    else
        openfiles::acquire(path, Want::Read, &path_);
}

int64_t RecordFile::length() const { return openfiles::acquire(path_, Want::Read).length(); }

int32_t RecordFile::recordCount() const { return wholeRecords(length(), recordLength_); }

std::string RecordFile::get(int32_t recordNo) const {
    if (recordNo < 1) raise(err::BadRecordNumber);
    return openfiles::acquire(path_, Want::Read)
        .read(static_cast<size_t>(recordLength_), static_cast<int64_t>(recordNo - 1) * recordLength_);
}

void RecordFile::put(int32_t recordNo, std::string_view bytes) {
    if (recordNo < 1) raise(err::BadRecordNumber);
    if (bytes.size() != static_cast<size_t>(recordLength_)) raise(err::BadRecordLength);
    if (access_ == Access::Read) raise(err::PathFileAccessError);
    openfiles::acquire(path_, Want::Write).write(bytes, static_cast<int64_t>(recordNo - 1) * recordLength_);
}

void RecordFile::putMany(int32_t firstRecord, std::string_view bytes) {
    if (firstRecord < 1) raise(err::BadRecordNumber);
    if (bytes.size() % static_cast<size_t>(recordLength_) != 0) raise(err::BadRecordLength);
    if (access_ == Access::Read) raise(err::PathFileAccessError);
    if (bytes.empty()) return;
    openfiles::acquire(path_, Want::Write).write(bytes, static_cast<int64_t>(firstRecord - 1) * recordLength_);
}

int32_t RecordFile::append(std::string_view bytes) {
    int32_t next = recordCount() + 1;
    put(next, bytes);
    return next;
}

OpenRecordFile::OpenRecordFile(const std::string& path, int recordLength) : recordLength_(recordLength) {
    if (recordLength < 1) raise(err::BadRecordLength);
    file_ = acquireToReadOrWrite(path, &path_, &looked_).descriptor();
}

DecodedRecords* OpenRecordFile::decodedSlot(const std::type_info& type, MakeDecoded make) const {
    openfiles::Descriptor& d = *file_;
    if (!d.kept) return nullptr;
    const FileStamp now = openfiles::currentStamp(d, looked_);
    if (!(d.decodedStamp == now)) {
        d.decoded.clear();
        d.decodedStamp = now;
    }
    for (const auto& kind : d.decoded)
        if (*kind.type == type) return kind.records.get();
    const int64_t records = now.size > 0 ? now.size / recordLength_ : 0;
    d.decoded.push_back({&type, make(recordLength_, static_cast<int32_t>(std::min<int64_t>(records, INT32_MAX)))});
    return d.decoded.back().records.get();
}

OpenRecordFile::~OpenRecordFile() = default;

int64_t OpenRecordFile::length() const { return Handle(file_).length(); }

int32_t OpenRecordFile::recordCount() const { return wholeRecords(length(), recordLength_); }

std::string OpenRecordFile::get(int32_t recordNo) const {
    if (recordNo < 1) raise(err::BadRecordNumber);
    return Handle(file_).read(static_cast<size_t>(recordLength_), static_cast<int64_t>(recordNo - 1) * recordLength_);
}

bool OpenRecordFile::getWhole(int32_t recordNo, std::string& out) const {
    if (recordNo < 1) raise(err::BadRecordNumber);
    const size_t n = static_cast<size_t>(recordLength_);
    return Handle(file_).readInto(out, n, static_cast<int64_t>(recordNo - 1) * recordLength_) == n;
}

void OpenRecordFile::getMany(int32_t first, int32_t count, std::string& out) const {
    if (first < 1 || count < 0) raise(err::BadRecordNumber);
    const size_t n = static_cast<size_t>(count) * static_cast<size_t>(recordLength_);
    out.resize(Handle(file_).readStored(out, n, static_cast<int64_t>(first - 1) * recordLength_));
}

bool OpenRecordFile::stores(int32_t recordNo, std::string_view bytes) const {
    if (recordNo < 1) raise(err::BadRecordNumber);
    std::string stored;
    const int64_t at = static_cast<int64_t>(recordNo - 1) * recordLength_;
    return Handle(file_).readStored(stored, bytes.size(), at) == bytes.size() && stored == bytes;
}

void OpenRecordFile::put(int32_t recordNo, std::string_view bytes) {
    if (recordNo < 1) raise(err::BadRecordNumber);
    if (bytes.size() != static_cast<size_t>(recordLength_)) raise(err::BadRecordLength);
    // Opened for reading only: with one open per operation the file is
    // opened again for both; where it could not be written then, the write
    // asks for the file as one that is written, which says why not.
    if (!file_->writable && openFileCapacity() == 0) file_ = openfiles::acquire(path_, Want::ReadWrite).descriptor();
    if (!file_->writable) file_ = openfiles::acquire(path_, Want::Write).descriptor();
    Handle(file_).write(bytes, static_cast<int64_t>(recordNo - 1) * recordLength_);
}

std::string BinaryFile::readAll(const std::string& path) {
    Handle h = openfiles::openOnce(openfiles::resolve(path), O_RDONLY);
    return h.read(static_cast<size_t>(h.length()), 0);
}

void BinaryFile::writeAll(const std::string& path, std::string_view bytes) {
    std::string p = openfiles::resolve(path);
    // The file is rewritten whole: whatever the layer knew of it is forgotten.
    openfiles::forget(path);
    openfiles::forget(p);
    openfiles::openOnce(p, O_WRONLY | O_CREAT | O_TRUNC).write(bytes, 0);
}

std::vector<std::string> matchingFiles(const std::string& folder, std::string_view pattern) {
    const int fd = door::openFolder(resolveExisting(folder));
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int e = errno;
        ::close(fd);
        raiseErrno(e);
    }
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        if (n == "." || n == ".." || !matchesWildcard(n, pattern)) continue;
        // Plain files only: a link in the folder is no file of it.
        struct stat st;
        if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) names.push_back(n);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool fileExists(const std::string& path) {
    // A file the current run has open and looked at is there for the run.
    if (openfiles::keptInRun(path)) return true;
    bool ok;
    std::string onDisk;
    struct stat st = resolvedStat(path, onDisk, ok);
    // In a data area, a link, a folder or a FIFO at the name of a file is
    // refused by name, as opening it would be: taken for a missing file, it
    // would hide the records the user has there from every reader that takes
    // a missing file as an empty one.
    if (ok && !S_ISREG(st.st_mode) && door::insideArea(onDisk))
        door::refuse(onDisk, st, false);
    return ok && S_ISREG(st.st_mode);
}

bool dirExists(const std::string& path) {
    bool ok;
    std::string onDisk;
    struct stat st = resolvedStat(path, onDisk, ok);
    return ok && S_ISDIR(st.st_mode);
}

WriteTarget writeTargetAt(const std::string& path) {
    openfiles::NameLook look;
    const std::string p = openfiles::resolve(path, look);
    // What stands at the name itself: a write never follows a link.
    struct stat st = look.st;
    if (!(look.taken ? look.found : door::look(p, st))) return WriteTarget::Missing;
    if (!S_ISREG(st.st_mode)) return WriteTarget::NotAFile;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || !mayWrite(p) || lockedByAttributes(p, false))
        return WriteTarget::ReadOnly;
    return WriteTarget::Writable;
}

bool folderWritable(const std::string& path) {
    bool ok;
    statOf(path, ok);
    return !ok || (mayWrite(path) && !lockedByAttributes(path, true));
}

int64_t fileLength(const std::string& path) {
    bool ok;
    std::string onDisk;
    struct stat st = resolvedStat(path, onDisk, ok);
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
        for (const std::string& n : names) {
            const std::string p = joinPath(resolveExisting(folder), n);
            openfiles::forget(p);
            openfiles::aboutToChangeDisk();
            door::removeFile(p);
        }
        return;
    }
    std::string p = resolveExisting(path);
    struct stat st {};
    if (!door::look(p, st) || S_ISDIR(st.st_mode)) raise(err::FileNotFound);
    openfiles::forget(path);
    openfiles::forget(p);
    openfiles::aboutToChangeDisk();
    door::removeFile(p);
}

void mkDir(const std::string& path) {
    openfiles::aboutToChangeDisk();
    door::makeFolder(path);
}

void mkDirs(const std::string& path) {
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string folder = path.substr(0, at);
        if (!folder.empty() && !dirExists(folder)) mkDir(folder);
        if (at == std::string::npos) return;
    }
}

void rmDir(const std::string& path) {
    std::string p = resolveExisting(path);
    openfiles::forget(path);
    openfiles::forget(p);
    openfiles::aboutToChangeDisk();
    door::removeFolder(p);
}

void fileCopy(const std::string& from, const std::string& to) {
    std::string bytes = BinaryFile::readAll(from);
    BinaryFile::writeAll(to, bytes);
}

void truncateFile(const std::string& path, int64_t length) {
    const std::string p = openfiles::resolve(path);
    // What the layer knew of the file (its size, parts read, records decoded) no longer holds.
    openfiles::forget(path);
    openfiles::forget(p);
    openfiles::aboutToChangeDisk();
    const int fd = door::openFile(p, O_WRONLY, door::Use::Write);
    const int result = ::ftruncate(fd, static_cast<off_t>(length));
    const int error = errno;
    ::close(fd);
    if (result != 0) raiseErrno(error);
}

void renameFile(const std::string& from, const std::string& to) {
    std::string src = resolveExisting(from);
    struct stat st {};
    if (!door::look(src, st)) raise(err::FileNotFound);
    // A file there already: 58; anything else there the door refuses by name.
    const std::string target = resolveExisting(to);
    if (door::look(target, st) && S_ISREG(st.st_mode)) raise(err::FileAlreadyExists);
    for (const std::string& p : {from, src, to}) openfiles::forget(p);
    openfiles::aboutToChangeDisk();
    door::rename(src, target, false, false);
}

void renameFileOver(const std::string& from, const std::string& to) {
    const std::string src = resolveExisting(from);
    for (const std::string& p : {from, src, to}) openfiles::forget(p);
    openfiles::aboutToChangeDisk();
    door::rename(src, to);
}

void removeFileIfThere(const std::string& path) {
    const std::string p = resolveExisting(path);
    struct stat st {};
    if (!door::look(p, st)) return;
    openfiles::forget(path);
    openfiles::forget(p);
    openfiles::aboutToChangeDisk();
    try {
        door::removeFile(p);
    } catch (const PlatformError& e) {
        if (e.number() != err::FileNotFound) throw;
    }
}

}  // namespace vb
