#pragma once
// The open files of the record layer: the one place that keeps record files
// open across operations and remembers how a path was resolved without
// regard to case. Only record_file.cpp and settings_file.cpp use this header
// (save readAt, which any reader of a descriptor may use); everything else
// goes through RecordFile, OpenRecordFile and the whole-file helpers of
// record_file.h.
//
// A kept file is an ordinary descriptor: every write goes straight to it
// (pwrite), so it reaches the operating system before the call returns, and
// nothing is held back in the program.
//
// Before a kept file is used, the path is looked at again (stat) and compared
// with the open file (device and inode): a file replaced by rename, deleted or
// recreated under the same name is opened anew, and a file changed in place
// (written or truncated by another process) is read through the same inode,
// so it is seen as it is. Inside a FileRun reads and openings trust the look
// taken earlier in the same run and the parts of the file read earlier in it
// (kept in memory for the run, updated by the run's own writes); record
// writes look every time, except in a run that owns the files it writes. The layer's own deletes, renames
// and whole-file writes forget the paths they touch at once.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vb/record_file.h"

namespace vb::openfiles {

// A part of a file read inside a run (shorter than a whole part at the end
// of the file).
struct Chunk {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// One open file, shared by the cache and by whoever uses it at the moment, so
// that a file dropped from the cache stays usable until its user is done.
struct Descriptor {
    int fd = -1;
    // The path it was opened by, and whether it lies in a data area: the
    // door is asked before each write through it whether its area may
    // still be changed (door::mayChange).
    std::string path;
    bool inArea = false;
    bool writable = false;
    bool kept = false;     // held by the cache (not yet dropped)
    bool regular = true;   // a regular file (not a folder opened for reading)
    uint64_t device = 0;
    uint64_t inode = 0;
    // What is known of the file within run `knownRun` (0: nothing).
    uint64_t knownRun = 0;
    int64_t size = -1;      // valid in knownRun (kept up to date by our own writes)
    // A file opened for one operation (never kept): `size` is its size as
    // looked at when it was opened, kept up to date by the operation's own
    // writes, and valid for as long as the operation holds it.
    bool sizeAtOpen = false;
    bool stampKnown = false;
    FileStamp stamp;        // valid in knownRun while stampKnown
    // Inside a run, the parts of the file read so far (chunk number → bytes;
    // see Chunk). Valid in run chunksRun only;
    // the run's own writes through this file drop the chunks they touch.
    uint64_t chunksRun = 0;
    std::unordered_map<int64_t, Chunk> chunks;
    std::size_t chunkBytes = 0;
    int64_t lastReadEnd = -1;  // where the last read inside the run ended
    // Records decoded by the layer above while the file is kept (see
    // DecodedRecords), one set per decoded type (a whole record, or the part
    // of it a computation reads), all valid for the file in state
    // decodedStamp.
    struct DecodedKind {
        const std::type_info* type = nullptr;
        std::unique_ptr<DecodedRecords> records;
    };
    std::vector<DecodedKind> decoded;
    FileStamp decodedStamp;

    ~Descriptor();
};

enum class Want {
    Read,       // an existing file (53 when missing)
    Write,      // a record written; the file is created when missing
    ReadWrite,  // opened for both where the file allows it, else for reading
                // (a write asks for Write); the file is created when missing
};

// An open file for one operation.
class Handle {
public:
    Handle() = default;
    explicit Handle(std::shared_ptr<Descriptor> d) : d_(std::move(d)) {}
    int fd() const { return d_->fd; }
    const std::shared_ptr<Descriptor>& descriptor() const { return d_; }
    int64_t length() const;
    std::string read(size_t count, int64_t offset) const;
    // Reads count bytes at offset into out; returns how many the file held
    // (the rest is zero bytes).
    size_t readInto(std::string& out, size_t count, int64_t offset) const;
    // The same read straight from the file, never through the parts a run
    // keeps (a scan of a large file would only push them out).
    size_t readStored(std::string& out, size_t count, int64_t offset) const;
    // Writes at offset, first extending the file with zero bytes up to it.
    void write(std::string_view bytes, int64_t offset);

private:
    std::shared_ptr<Descriptor> d_;
};

// The open file for `path` (resolved without regard to case). `resolved`
// receives the path on disk; `looked` whether the file was looked at on disk
// (stat, or opened) just now, which leaves its stamp in the descriptor.
Handle acquire(const std::string& path, Want want, std::string* resolved = nullptr, bool* looked = nullptr);

// The stamp of an open file as it is now: the one just taken when
// `lookedNow`, the one the current run took, or else a new look (fstat).
FileStamp currentStamp(Descriptor& d, bool lookedNow);

// True when `path` names a kept regular file that the current run has
// looked at (it exists as far as the run is concerned); false says nothing.
bool keptInRun(const std::string& path);

// The path on disk for `path`: the remembered resolution when it still names
// a file, otherwise resolveExisting.
std::string resolve(const std::string& path);

// What resolve saw at the path it returned, when its last act was a look
// there (the door's look: a link at the name is not followed), so that the
// caller need not look again at once.
struct NameLook {
    bool taken = false;  // resolve looked at the name it returned
    bool found = false;  // something stood there
    struct stat st {};
};
std::string resolve(const std::string& path, NameLook& look);

// A file opened for one whole-file operation, never kept (flags as for open(2)).
Handle openOnce(const std::string& resolvedPath, int flags);

// Forgets the open file and the remembered names of `path` and of everything
// below it (the path is a file or folder about to be or just replaced,
// deleted or rewritten whole).
void forget(const std::string& path);

// pread of up to `count` bytes of `fd` at `offset`, taken up again when a
// signal broke it off (EINTR); fewer only at the end of the file. Raises the
// file error. The one read at an offset of every reader of a descriptor,
// outside this layer too.
size_t readAt(int fd, char* out, size_t count, int64_t offset);

// Called just before each change the layer makes on the disk (a write of a
// file's bytes, a rename, a deletion, a file cut back, a folder made or
// removed): counted for the tests, which may have the process killed there
// (killAtDiskChangeForTest).
void aboutToChangeDisk();

}  // namespace vb::openfiles
