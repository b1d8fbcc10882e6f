#include "platform/vb/open_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <list>
#include <unordered_map>

#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"

namespace vb {

namespace openfiles {

namespace {

// Remembered path resolutions beyond this many are dropped all at once (a
// data area holds a few hundred files at most).
constexpr std::size_t kMaxRememberedNames = 4096;
// Parts of files read inside a run are kept in chunks of this size, at most
// kMaxChunkBytes in all (a file that would pass it starts again empty).
constexpr int64_t kChunk = 4 * 1024;
constexpr std::size_t kMaxChunkBytes = 1u * 1024 * 1024;

struct Entry {
    std::shared_ptr<Descriptor> file;
    std::list<std::string>::iterator recent;
};

// The one owner of the kept files. The program runs its windows and runs on
// one thread, so the cache has no lock.
struct Cache {
    std::size_t capacity = kDefaultOpenFileCapacity;
    std::unordered_map<std::string, std::string> names;  // path as asked → path on disk
    std::unordered_map<std::string, Entry> open;         // path on disk → open file
    std::list<std::string> recent;                       // most recently used first
    int runDepth = 0;
    int owningRuns = 0;  // runs open that own the files they write
    uint64_t run = 0;  // the current run, 0 outside any run
    uint64_t runsStarted = 0;
    uint64_t opens = 0;
};

// Bytes kept in chunks of every file (outside the cache object, which the
// descriptors it holds may outlive at exit).
std::size_t chunkBytesKept = 0;

// Buffers of chunks dropped, taken again for the next chunks read: a run
// reads thousands of chunks, and a buffer of its own for each would be memory
// new to the process every time. At most as many as the chunks kept may hold.
std::vector<std::unique_ptr<char[]>>& spareChunks() {
    static auto* spare = new std::vector<std::unique_ptr<char[]>>();  // never destroyed: descriptors outlive it at exit
    return *spare;
}

void recycle(Chunk& chunk) {
    auto& spare = spareChunks();
    if (chunk.data && spare.size() < kMaxChunkBytes / static_cast<std::size_t>(kChunk)) spare.push_back(std::move(chunk.data));
}

Cache& cache() {
    static Cache c;
    return c;
}

FileStamp stampOf(const struct stat& st) {
    FileStamp s;
    s.exists = true;
    s.device = static_cast<uint64_t>(st.st_dev);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.size = static_cast<int64_t>(st.st_size);
    s.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

// How the door is asked for a file opened with `flags`.
door::Use useOf(int flags) {
    return (flags & O_ACCMODE) == O_RDONLY && (flags & (O_CREAT | O_TRUNC)) == 0 ? door::Use::Read : door::Use::Write;
}

std::shared_ptr<Descriptor> openFile(const std::string& path, int flags, struct stat* opened = nullptr) {
    struct stat st;
    int fd = -1;
    if ((flags & O_TRUNC) != 0) {
        aboutToChangeDisk();
    } else if ((flags & O_CREAT) != 0) {
        // Opened as it is first: a file made by opening it is a change of
        // the disk too, counted as such.
        try {
            fd = door::openFile(path, flags & ~O_CREAT, useOf(flags), nullptr, 0666, &st);
        } catch (const PlatformError& e) {
            if (e.number() != err::FileNotFound) throw;
            aboutToChangeDisk();
        }
    }
    if (fd < 0) fd = door::openFile(path, flags, useOf(flags), nullptr, 0666, &st);
    ++cache().opens;
    auto d = std::make_shared<Descriptor>();
    d->fd = fd;
    d->path = path;
    d->inArea = door::insideArea(path);
    d->writable = (flags & O_ACCMODE) != O_RDONLY;
    // The size as the door looked at it just now: a file opened for one
    // operation asks for no look of its own (see Handle::length).
    d->size = static_cast<int64_t>(st.st_size);
    d->sizeAtOpen = true;
    if (opened != nullptr) *opened = st;
    return d;
}

// Opens a file to be kept: for reading and writing when the file allows it,
// else for reading only. A file with another name (a hard link) is kept for
// reading only: a write to it opens it again, and the door refuses that.
std::shared_ptr<Descriptor> openKept(const std::string& path, Want want) {
    std::shared_ptr<Descriptor> d;
    struct stat st;
    if (want == Want::Write) {
        d = openFile(path, O_RDWR | O_CREAT, &st);
    } else {
        bool linked = false;
        int fd = -1;
        try {
            fd = door::openFile(path, O_RDWR, door::Use::ReadOrWrite, &linked, 0666, &st);
        } catch (const PlatformError& e) {
            // Not writable here; or, outside the areas, a link, which a read
            // follows and a write never does: the file is read as it is.
            // A missing file is made where it is to be written.
            if (e.number() == err::FileNotFound && want == Want::ReadWrite)
                d = openFile(path, O_RDWR | O_CREAT, &st);
            else if (e.number() != err::PermissionDenied &&
                     !(e.number() == err::PathFileAccessError && !door::insideArea(path)))
                throw;
        }
        if (fd >= 0) {
            ++cache().opens;
            d = std::make_shared<Descriptor>();
            d->fd = fd;
            d->path = path;
            d->inArea = door::insideArea(path);
            d->writable = !linked;
        } else if (!d) {
            d = openFile(path, O_RDONLY, &st);
        }
    }
    d->device = static_cast<uint64_t>(st.st_dev);
    d->inode = static_cast<uint64_t>(st.st_ino);
    d->regular = S_ISREG(st.st_mode);
    d->stamp = stampOf(st);
    d->stampKnown = true;
    // A kept file's size holds only within the run that looked at it.
    d->sizeAtOpen = false;
    d->size = -1;
    const uint64_t run = cache().run;
    if (run != 0) {
        d->knownRun = run;
        d->size = static_cast<int64_t>(st.st_size);
    }
    return d;
}

void dropChunks(Descriptor& d) {
    chunkBytesKept -= d.chunkBytes;
    d.chunkBytes = 0;
    for (auto& [k, chunk] : d.chunks) recycle(chunk);
    d.chunks.clear();
}

// What is known of the file in the current run no longer holds, nor the
// records decoded from it.
void forgetRun(Descriptor& d) {
    d.knownRun = 0;
    d.chunksRun = 0;
    dropChunks(d);
    d.decoded.clear();
}

FileStamp statOfFd(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) raiseErrno(errno);
    return stampOf(st);
}

void drop(Cache& c, std::unordered_map<std::string, Entry>::iterator it) {
    it->second.file->kept = false;
    forgetRun(*it->second.file);
    c.recent.erase(it->second.recent);
    c.open.erase(it);
}

void trim(Cache& c) {
    while (c.open.size() > c.capacity) drop(c, c.open.find(c.recent.back()));
    if (c.capacity == 0) c.names.clear();
}

void remember(Cache& c, const std::string& asked, const std::string& onDisk) {
    if (c.names.size() >= kMaxRememberedNames) c.names.clear();
    c.names[asked] = onDisk;
}

// What the look at the path (stat) says of a kept file: the same file, with
// its size and stamp taken for the current run; or another file (or none),
// which drops it.
bool stillTheSame(Cache& c, std::unordered_map<std::string, Entry>::iterator it, const struct stat* st) {
    Descriptor& d = *it->second.file;
    if (st == nullptr || static_cast<uint64_t>(st->st_dev) != d.device || static_cast<uint64_t>(st->st_ino) != d.inode) {
        drop(c, it);
        return false;
    }
    d.knownRun = c.run;
    d.size = static_cast<int64_t>(st->st_size);
    d.stamp = stampOf(*st);
    d.stampKnown = true;
    return true;
}

bool isBelow(const std::string& p, const std::string& folder) {
    return p == folder || (p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0 &&
                           (folder.back() == '/' || p[folder.size()] == '/'));
}

int exactFlags(Want want) {
    switch (want) {
    case Want::Read: return O_RDONLY;
    case Want::Write: return O_WRONLY | O_CREAT;
    case Want::ReadWrite: return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}


// The chunk of the file that starts at chunk number k, read when the run has
// not read it yet.
const Chunk& chunkOf(Descriptor& d, int64_t k) {
    auto it = d.chunks.find(k);
    if (it != d.chunks.end()) return it->second;
    if (chunkBytesKept + static_cast<std::size_t>(kChunk) > kMaxChunkBytes) dropChunks(d);
    Chunk chunk;
    auto& spare = spareChunks();
    if (spare.empty()) {
        chunk.data = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(kChunk));
    } else {
        chunk.data = std::move(spare.back());
        spare.pop_back();
    }
    chunk.size = readAt(d.fd, chunk.data.get(), static_cast<size_t>(kChunk), k * kChunk);
    d.chunkBytes += static_cast<std::size_t>(kChunk);
    chunkBytesKept += static_cast<std::size_t>(kChunk);
    return d.chunks.emplace(k, std::move(chunk)).first->second;
}

}  // namespace

size_t readAt(int fd, char* out, size_t count, int64_t offset) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseErrno(errno);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

Descriptor::~Descriptor() {
    if (chunkBytes > 0) chunkBytesKept -= chunkBytes;
    if (fd >= 0) ::close(fd);
}

int64_t Handle::length() const {
    const Cache& c = cache();
    if (c.run != 0 && d_->knownRun == c.run && d_->size >= 0) return d_->size;
    if (!d_->kept && d_->sizeAtOpen) return d_->size;
    struct stat st;
    if (::fstat(d_->fd, &st) != 0) raiseErrno(errno);
    return st.st_size;
}

std::string Handle::read(size_t count, int64_t offset) const {
    std::string out;
    readInto(out, count, offset);
    return out;
}

size_t Handle::readInto(std::string& out, size_t count, int64_t offset) const {
    out.assign(count, '\0');
    Descriptor& d = *d_;
    const uint64_t run = cache().run;
    if (run == 0 || d.knownRun != run) return readAt(d.fd, out.data(), count, offset);
    if (d.chunksRun != run) {
        dropChunks(d);
        d.chunksRun = run;
    }
    // A read far from the last one (a record looked up somewhere in a large
    // file) is read as it is: a part kept for it would seldom serve again.
    // Reads that follow each other (the lines of a sheet) go through parts.
    const int64_t lastEnd = d.lastReadEnd;
    d.lastReadEnd = offset + static_cast<int64_t>(count);
    if ((lastEnd < 0 || offset < lastEnd - kChunk || offset > lastEnd + kChunk) && !d.chunks.contains(offset / kChunk))
        return readAt(d.fd, out.data(), count, offset);
    // From the chunks the run has read; the rest stays zero bytes past the end.
    size_t done = 0;
    while (done < count) {
        const int64_t at = offset + static_cast<int64_t>(done);
        const Chunk& chunk = chunkOf(d, at / kChunk);
        const size_t from = static_cast<size_t>(at % kChunk);
        if (from >= chunk.size) break;
        const size_t n = std::min(count - done, chunk.size - from);
        std::memcpy(out.data() + done, chunk.data.get() + from, n);
        done += n;
        if (chunk.size < static_cast<size_t>(kChunk) && from + n >= chunk.size) break;  // the end of the file
    }
    return done;
}

size_t Handle::readStored(std::string& out, size_t count, int64_t offset) const {
    out.resize(count);
    return readAt(d_->fd, out.data(), count, offset);
}

void Handle::write(std::string_view bytes, int64_t offset) {
    // A file kept open since before its area's lock was lost (or the area
    // turned read-only) is written no more.
    if (d_->inArea) door::mayChange(d_->path);
    aboutToChangeDisk();
    // Decoded records belong to one state of the file: a change made
    // elsewhere since they were decoded drops them all. Inside a run the
    // stamp of the run's look (or of the run's last write) holds.
    const uint64_t run = cache().run;
    if (!d_->decoded.empty()) {
        const bool stampHolds = run != 0 && d_->knownRun == run && d_->stampKnown;
        if ((stampHolds ? d_->stamp : statOfFd(d_->fd)) != d_->decodedStamp) d_->decoded.clear();
    }
    // A gap before the record reads as zero bytes: extend the file first.
    const int64_t before = length();
    if (offset > before && ::ftruncate(d_->fd, static_cast<off_t>(offset)) != 0) raiseErrno(errno);
    // The chunks of the run that this write changes (from the old end of the
    // file when it grows) are read again when needed.
    if (!d_->chunks.empty()) {
        const int64_t first = std::min(offset, before) / kChunk;
        const int64_t last = (offset + static_cast<int64_t>(bytes.size())) / kChunk;
        for (int64_t k = first; k <= last; ++k) {
            auto it = d_->chunks.find(k);
            if (it == d_->chunks.end()) continue;
            d_->chunkBytes -= static_cast<std::size_t>(kChunk);
            chunkBytesKept -= static_cast<std::size_t>(kChunk);
            recycle(it->second);
            d_->chunks.erase(it);
        }
    }
    size_t done = 0;
    // A write that fails part-way (a full disk) takes back what it added past
    // the old end, so no cut record is left at the end of the file.
    auto fail = [&](int number) {
        if (offset + static_cast<int64_t>(bytes.size()) > before) {
            if (::ftruncate(d_->fd, static_cast<off_t>(before)) == 0 && d_->size >= 0) d_->size = before;
        }
        d_->stampKnown = false;
        raise(number);
    };
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(d_->fd, bytes.data() + done, bytes.size() - done,
                             static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errorFromErrno(errno));
        }
        if (n == 0) fail(err::DiskFull);
        done += static_cast<size_t>(n);
    }
    // The times changed; the size is known exactly. A kept file takes its
    // new stamp at once, so the records decoded from it stay valid and the
    // next use inside the run needs no look of its own.
    d_->stampKnown = false;
    if (d_->kept) {
        // In a run that owns what it writes, the stamp is taken when it is
        // next asked for (a file written record by record is not looked at
        // after every record); records decoded from the file need it now.
        if (cache().owningRuns == 0 || run == 0 || !d_->decoded.empty()) {
            d_->stamp = statOfFd(d_->fd);
            d_->stampKnown = true;
        }
    } else {
        // Written through a file the cache has dropped: what the cache knows of
        // the same file in this run is out of date.
        for (auto& [path, entry] : cache().open)
            if (entry.file->device == d_->device && entry.file->inode == d_->inode) forgetRun(*entry.file);
    }
    const int64_t end = offset + static_cast<int64_t>(bytes.size());
    if (d_->size >= 0 && end > d_->size) d_->size = end;
    // The records written are decoded again when read; the others stay valid
    // for the file as it is after this write.
    if (!d_->decoded.empty()) {
        for (const auto& kind : d_->decoded) kind.records->forgetBytes(offset, static_cast<int64_t>(bytes.size()));
        d_->decodedStamp = d_->stampKnown ? d_->stamp : statOfFd(d_->fd);
    }
}

FileStamp currentStamp(Descriptor& d, bool lookedNow) {
    const uint64_t run = cache().run;
    if (d.stampKnown && (lookedNow || (run != 0 && d.knownRun == run))) return d.stamp;
    return statOfFd(d.fd);
}

Handle acquire(const std::string& path, Want want, std::string* resolved, bool* looked) {
    Cache& c = cache();
    if (looked) *looked = true;
    if (c.capacity == 0) {
        // Exactly one open per operation, the path resolved every time: the
        // name as spelt first (what the resolution would find when it is
        // there), then, when it is not, the name found without regard to
        // case, or the file made as asked.
        std::string onDisk = path;
        std::shared_ptr<Descriptor> d;
        const auto openAsWanted = [&](const std::string& p, int flags) {
            // A file opened for reading and writing that cannot be written
            // (nor any file of an area opened for reading only) is read as
            // it is: only a write asks for more.
            try {
                return openFile(p, flags);
            } catch (const PlatformError& e) {
                if (want != Want::ReadWrite ||
                    (e.number() != err::PermissionDenied && ((flags & O_CREAT) != 0 || !door::inReadOnlyArea(p))))
                    throw;
                return openFile(p, O_RDONLY);
            }
        };
        try {
            d = openAsWanted(path, exactFlags(want) & ~O_CREAT);
        } catch (const PlatformError& e) {
            if (e.number() != err::FileNotFound && e.number() != err::PathNotFound) throw;
            onDisk = resolveExisting(path);
            d = openAsWanted(onDisk, exactFlags(want));
        }
        if (resolved) *resolved = std::move(onDisk);
        return Handle(std::move(d));
    }

    auto name = c.names.find(path);
    std::string resolvedNow;  // only when the name is not remembered
    if (name == c.names.end()) resolvedNow = resolveExisting(path);
    const std::string& known = name != c.names.end() ? name->second : resolvedNow;
    auto it = c.open.find(known);
    if (it != c.open.end()) {
        const Descriptor& d = *it->second.file;
        // Inside a run the run's look holds for reading, and for writing too
        // where the run owns what it writes.
        const bool trusted = (want != Want::Write || c.owningRuns > 0) && c.run != 0 && d.knownRun == c.run;
        bool same = trusted;
        if (!trusted) {
            struct stat st;
            same = stillTheSame(c, it, door::lookAsRead(known, st) ? &st : nullptr);
        }
        if (same && want == Want::Write && !d.writable) {
            drop(c, it);
            same = false;
        }
        if (same) {
            if (looked) *looked = !trusted;
            c.recent.splice(c.recent.begin(), c.recent, it->second.recent);
            if (resolved) *resolved = known;
            return Handle(it->second.file);
        }
    }
    std::string onDisk = known;
    if (name != c.names.end()) {
        // A remembered name that no longer names a file is resolved again (another
        // spelling may be there now, or the file is created as asked).
        struct stat st;
        if (!door::lookAsRead(onDisk, st)) {
            c.names.erase(name);
            onDisk = resolveExisting(path);
        }
    }
    std::shared_ptr<Descriptor> d = openKept(onDisk, want);
    if (auto old = c.open.find(onDisk); old != c.open.end()) drop(c, old);
    remember(c, path, onDisk);
    c.recent.push_front(onDisk);
    d->kept = true;
    c.open[onDisk] = Entry{d, c.recent.begin()};
    trim(c);
    if (resolved) *resolved = onDisk;
    return Handle(std::move(d));
}

bool keptInRun(const std::string& path) {
    const Cache& c = cache();
    if (c.run == 0) return false;
    const auto name = c.names.find(path);
    if (name == c.names.end()) return false;
    const auto it = c.open.find(name->second);
    return it != c.open.end() && it->second.file->knownRun == c.run && it->second.file->regular;
}

std::string resolve(const std::string& path) {
    NameLook look;
    return resolve(path, look);
}

std::string resolve(const std::string& path, NameLook& look) {
    Cache& c = cache();
    look = NameLook{};
    if (c.capacity == 0) return resolveExisting(path);
    auto name = c.names.find(path);
    if (name != c.names.end()) {
        if (door::look(name->second, look.st)) {
            look.taken = look.found = true;
            return name->second;
        }
        c.names.erase(name);
    }
    std::string onDisk = resolveExisting(path);
    look.taken = true;
    look.found = door::look(onDisk, look.st);
    if (look.found) remember(c, path, onDisk);
    return onDisk;
}

Handle openOnce(const std::string& resolvedPath, int flags) { return Handle(openFile(resolvedPath, flags)); }

void forget(const std::string& path) {
    Cache& c = cache();
    std::vector<std::string> roots{path};
    if (auto name = c.names.find(path); name != c.names.end()) roots.push_back(name->second);
    for (const std::string& root : roots) {
        if (root.empty()) continue;
        for (auto it = c.open.begin(); it != c.open.end();) {
            auto next = std::next(it);
            if (isBelow(it->first, root)) drop(c, it);
            it = next;
        }
        for (auto it = c.names.begin(); it != c.names.end();) {
            if (isBelow(it->first, root) || isBelow(it->second, root))
                it = c.names.erase(it);
            else
                ++it;
        }
    }
}

namespace {
int64_t diskChanges = 0;
int64_t killAtChange = -1;  // changes left before the process is killed (tests)
}  // namespace

void aboutToChangeDisk() {
    if (killAtChange == 0) std::raise(SIGKILL);
    if (killAtChange > 0) --killAtChange;
    ++diskChanges;
}

}  // namespace openfiles

int64_t diskChangesForTest() { return openfiles::diskChanges; }

void killAtDiskChangeForTest(int64_t n) { openfiles::killAtChange = n < 0 ? -1 : n; }

using openfiles::cache;

void setOpenFileCapacity(std::size_t files) {
    auto& c = cache();
    c.capacity = files;
    openfiles::trim(c);
}

std::size_t openFileCapacity() { return cache().capacity; }

void closeOpenFiles() {
    auto& c = cache();
    for (auto& [path, entry] : c.open) {
        entry.file->kept = false;
        openfiles::forgetRun(*entry.file);
    }
    c.open.clear();
    c.recent.clear();
    c.names.clear();
}

uint64_t fileOpenCount() { return cache().opens; }

FileStamp fileStamp(const std::string& path) {
    auto& c = cache();
    std::string onDisk;
    if (c.capacity == 0) {
        onDisk = resolveExisting(path);
    } else {
        auto name = c.names.find(path);
        if (name == c.names.end()) onDisk = resolveExisting(path);
        // The remembered name is used in place (no copy) until it is dropped.
        const std::string& known = name != c.names.end() ? name->second : onDisk;
        auto it = c.open.find(known);
        if (it != c.open.end()) {
            const openfiles::Descriptor& d = *it->second.file;
            if (c.run != 0 && d.knownRun == c.run && d.stampKnown) return d.stamp;
            struct stat st;
            const bool found = door::lookAsRead(known, st);
            if (openfiles::stillTheSame(c, it, found ? &st : nullptr)) return d.stamp;
            if (found) return openfiles::stampOf(st);
        }
        if (name != c.names.end()) {
            struct stat st;
            if (door::lookAsRead(known, st)) return openfiles::stampOf(st);
            c.names.erase(name);
            onDisk = resolveExisting(path);
        }
    }
    struct stat st;
    if (!door::lookAsRead(onDisk, st)) return {};
    return openfiles::stampOf(st);
}

FileRun::FileRun(RunWrites writes) : owns_(writes == RunWrites::Owned) {
    auto& c = cache();
    if (c.runDepth++ == 0) c.run = ++c.runsStarted;
    if (owns_) ++c.owningRuns;
}

uint64_t currentFileRun() { return cache().run; }

FileRun::~FileRun() {
    auto& c = cache();
    if (owns_) --c.owningRuns;
    if (--c.runDepth != 0) return;
    c.run = 0;
    // The parts read in the run are not trusted after it.
    for (auto& [path, entry] : c.open) openfiles::dropChunks(*entry.file);
}

}  // namespace vb
