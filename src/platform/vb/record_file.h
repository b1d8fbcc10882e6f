#pragma once
// Random-access record files and whole-file helpers. Every write reaches the
// operating system before the call returns (written straight to the file
// descriptor, nothing buffered in the program). Record files may be kept
// open between operations by the layer's open-file cache (open_files.h); a
// file replaced, deleted, truncated or written by another process is read as
// it is on disk by the next operation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vb {

namespace openfiles {
struct Descriptor;
}

// ---- the open files kept by the layer ---------------------------------------

// How many record files the layer keeps open at most (least recently used
// closed first). 0 opens and closes the file in every operation and resolves
// every path anew.
inline constexpr std::size_t kDefaultOpenFileCapacity = 64;
void setOpenFileCapacity(std::size_t files);
std::size_t openFileCapacity();
// Closes every kept file and forgets every remembered path resolution.
void closeOpenFiles();
// Opens made by the layer so far (record files and whole files).
uint64_t fileOpenCount();

// One state of a file on disk: what it is (device, inode) and its size and
// times. A missing file has exists == false.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t mtimeNs = 0;
    int64_t ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The file's stamp as on disk (name matched without regard to case). Inside
// a FileRun a file that was looked at earlier in the run and not written
// since keeps the stamp of that look.
FileStamp fileStamp(const std::string& path);

// One run of many operations over the same files (a recalculation, the
// totals of a job): each kept file is looked at on disk once in the run for
// reading; writes look every time, unless the run owns the files it writes
// (RunWrites::Owned: a job copy built in its own folder of the target area
// under the area's lock, where nobody else writes), where a write trusts the
// run's look as a read does. Runs nest; the outermost one counts, and an
// owning run stays owning through the runs inside it.
enum class RunWrites { Looked, Owned };
class FileRun {
public:
    explicit FileRun(RunWrites writes = RunWrites::Looked);
    ~FileRun();
    FileRun(const FileRun&) = delete;
    FileRun& operator=(const FileRun&) = delete;

private:
    bool owns_;
};
// The number of the run under way (the outermost; unique in the process),
// 0 outside any run: the door looks at an area's lock once a run for the
// writes through files opened earlier (door::mayChange).
uint64_t currentFileRun();

// ---- decoded records kept with an open file ----------------------------------

// Records that the layer above decoded from a kept file, kept with the open
// file so that reading a record again costs no decoding. The open file
// forgets them when the file changes: bytes this program writes through the
// layer drop the records they touch; any other change (another process, a
// copy, the file replaced, truncated or deleted) shows in the file's stamp or
// identity at the next look and drops them all. Inside a FileRun the look
// taken earlier in the run holds, as for the parts read in the run. A file
// keeps one set per decoded type: the whole records, and any partial form
// (the few fields a computation reads) that the layer above decodes apart.
class DecodedRecords {
public:
    virtual ~DecodedRecords() = default;
    // Bytes [offset, offset + length) of the file were written.
    virtual void forgetBytes(int64_t offset, int64_t length) = 0;
};

// Decoded records of type T, by record number (1-based), with what the layer
// above found out about each (`verdict`, -1 until it says), at most about
// kDecodedBytesPerFile bytes of them per file and type (past that, one kept
// record makes room).
inline constexpr std::size_t kDecodedBytesPerFile = 64u * 1024 * 1024;

// Whether RecordMemo<T> keeps its records in place, many to one block of
// memory, rather than each in an allocation of its own that share() hands
// out without a copy. A small record (up to 64 bytes with what the memo adds)
// is kept in place; a larger type that is never handed out shared (the few
// fields a computation reads of many records) says so with
// `static constexpr bool kKeptInPlace = true;`.
template <class T, std::size_t EntrySize>
inline constexpr bool kRecordsKeptInPlace = [] {
    if constexpr (requires { T::kKeptInPlace; })
        return T::kKeptInPlace;
    else
        return EntrySize <= 64;
}();

template <class T>
class RecordMemo final : public DecodedRecords {
public:
    struct Entry {
        T value;
        int8_t verdict = -1;
        // Encoding `value` gives the bytes stored for the record (known once
        // the layer above has compared them).
        bool encodesAsStored = false;
    };
    // `records`: how many records the file holds (room for their numbers is
    // set aside at once, so that the table of them is not copied as it grows).
    explicit RecordMemo(int recordLength, int32_t records = 0) : recordLength_(recordLength) {
        if (records > 0) slots_.reserve(static_cast<std::size_t>(records) + 1);
    }
    ~RecordMemo() override {
        if constexpr (kInPlace)
            for (std::size_t at = 0; at < made_; ++at) slotAt(at).~Entry();
    }
    RecordMemo(const RecordMemo&) = delete;
    RecordMemo& operator=(const RecordMemo&) = delete;

    Entry* find(int32_t r) {
        const uint32_t at = slotOf(r);
        return at != 0 ? &entryAt(at) : nullptr;
    }
    Entry& keep(int32_t r, T value) {
        const auto n = static_cast<std::size_t>(r);
        if (n >= slots_.size()) slots_.resize(n + 1, 0);
        uint32_t& at = slots_[n];
        if (at == 0) {
            // Full: the next kept record after the last one dropped makes room.
            while (count_ >= kCapacity) {
                hand_ = hand_ + 1 < slots_.size() ? hand_ + 1 : 1;
                if (hand_ != n && slots_[hand_] != 0) drop(hand_);
            }
            at = freeEntry();
            ++count_;
        }
        if constexpr (kInPlace) {
            Entry& e = entryAt(at);
            e = Entry{std::move(value)};
            return e;
        } else {
            std::shared_ptr<Entry>& slot = entries_[at - 1];
            slot = std::make_shared<Entry>(Entry{std::move(value)});
            return *slot;
        }
    }
    // Record r as kept, shared with the caller: it stays as it is for the
    // caller when the memo drops it (null when not kept).
    std::shared_ptr<const T> share(int32_t r) const {
        const uint32_t at = slotOf(r);
        if (at == 0) return {};
        if constexpr (kInPlace) {
            return std::make_shared<const T>(entryAt(at).value);
        } else {
            const std::shared_ptr<Entry>& e = entries_[at - 1];
            return std::shared_ptr<const T>(e, &e->value);
        }
    }
    void forgetBytes(int64_t offset, int64_t length) override {
        if (count_ == 0 || length <= 0) return;
        const int64_t first = offset / recordLength_ + 1;
        const int64_t last = std::min<int64_t>((offset + length - 1) / recordLength_ + 1,
                                               static_cast<int64_t>(slots_.size()) - 1);
        for (int64_t r = first; r <= last; ++r)
            if (slots_[static_cast<std::size_t>(r)] != 0) drop(static_cast<std::size_t>(r));
    }

private:
    static constexpr bool kInPlace = kRecordsKeptInPlace<T, sizeof(Entry)>;
    static constexpr std::size_t kCapacity = kDecodedBytesPerFile / (sizeof(Entry) + 64) + 1;
    // Records kept in place share blocks of about 64 KiB; an entry is made
    // in its block when first used, so a block's untouched end costs no
    // memory, and it stays where it is while others are kept.
    static constexpr std::size_t kBlockEntries = std::max<std::size_t>(16, (64u * 1024) / sizeof(Entry));
    struct BlockFree {
        void operator()(Entry* p) const { ::operator delete(static_cast<void*>(p), std::align_val_t{alignof(Entry)}); }
    };
    using Block = std::unique_ptr<Entry, BlockFree>;

    uint32_t slotOf(int32_t r) const {
        return r >= 1 && static_cast<std::size_t>(r) < slots_.size() ? slots_[static_cast<std::size_t>(r)] : 0;
    }
    // Place `at - 1` of the entries, made or not.
    Entry& slotAt(std::size_t at) const { return blocks_[at / kBlockEntries].get()[at % kBlockEntries]; }
    Entry& entryAt(uint32_t at) const {
        if constexpr (kInPlace)
            return slotAt(at - 1);
        else
            return *entries_[at - 1];
    }
    // A place for one more record (1-based): one a dropped record left, or a new one.
    uint32_t freeEntry() {
        if (!free_.empty()) {
            const uint32_t at = free_.back();
            free_.pop_back();
            return at;
        }
        if constexpr (kInPlace) {
            if (made_ == blocks_.size() * kBlockEntries)
                blocks_.emplace_back(static_cast<Entry*>(
                    ::operator new(kBlockEntries * sizeof(Entry), std::align_val_t{alignof(Entry)})));
            new (&slotAt(made_)) Entry{};
            return static_cast<uint32_t>(++made_);
        } else {
            entries_.emplace_back();
            return static_cast<uint32_t>(entries_.size());
        }
    }
    void drop(std::size_t r) {
        const uint32_t at = slots_[r];
        if constexpr (kInPlace)
            entryAt(at) = Entry{};
        else
            entries_[at - 1].reset();
        free_.push_back(at);
        slots_[r] = 0;
        --count_;
    }
    int recordLength_;
    // By record number (element 0 unused): 1 + where the record's entry is,
    // 0 when it is not kept. Four bytes for each record of the file, the
    // entries only for those kept.
    std::vector<uint32_t> slots_;
    std::vector<Block> blocks_;                   // records kept in place
    std::size_t made_ = 0;                        // entries made in blocks_
    std::deque<std::shared_ptr<Entry>> entries_;  // records kept each on its own
    std::vector<uint32_t> free_;  // places (1-based) of dropped records
    std::size_t count_ = 0;       // records kept
    std::size_t hand_ = 0;        // the last record dropped to make room
};

// ---- record files -----------------------------------------------------------

class RecordFile {
public:
    enum class Access { ReadWrite, Read };

    // ReadWrite creates a missing file (as Open … For Random does), and
    // opens one that cannot be written for reading: only a write of it
    // raises 70. Read on a missing file raises 53. A record length < 1
    // raises 59.
    RecordFile(const std::string& path, int recordLength, Access access = Access::ReadWrite);

    const std::string& path() const { return path_; }
    int recordLength() const { return recordLength_; }
    int64_t length() const;        // LOF
    int32_t recordCount() const;   // LOF \ recordLength (whole records)

    // 1-based. Returns recordLength bytes; bytes missing past the end of the
    // file read as zero bytes. Record number < 1 raises 63.
    std::string get(int32_t recordNo) const;

    // bytes.size() must equal recordLength (else 59). Writing past the end
    // extends the file; the gap is zero-filled. Record number < 1 raises 63.
    void put(int32_t recordNo, std::string_view bytes);

    // Appends after the last whole record (record LOF \ len + 1); returns its number.
    int32_t append(std::string_view bytes);

    // Records firstRecord, firstRecord + 1, … in one write: bytes holds whole
    // records (else 59), as many put calls in a row would write them.
    void putMany(int32_t firstRecord, std::string_view bytes);

private:
    std::string path_;
    int recordLength_;
    Access access_;
};

// A random file held open for one operation of several reads and writes
// (Open … For Random, then Close when the object goes out of scope): the
// same rules as RecordFile, with one look at the file instead of one per
// call. A missing file is created empty.
class OpenRecordFile {
public:
    OpenRecordFile(const std::string& path, int recordLength);
    ~OpenRecordFile();
    OpenRecordFile(const OpenRecordFile&) = delete;
    OpenRecordFile& operator=(const OpenRecordFile&) = delete;

    int64_t length() const;
    int32_t recordCount() const;
    std::string get(int32_t recordNo) const;
    // Record recordNo into out when it is wholly in the file; false when the
    // file ends before its last byte (one read, no separate length).
    bool getWhole(int32_t recordNo, std::string& out) const;
    // Records first .. first + count - 1 in one read into out; only the bytes
    // the file holds (a scan of a whole file reads it in large parts, straight
    // from the file even inside a run).
    void getMany(int32_t first, int32_t count, std::string& out) const;
    // Whether record recordNo is stored exactly as `bytes` (one read straight
    // from the file: nothing of it is kept for the run).
    bool stores(int32_t recordNo, std::string_view bytes) const;
    void put(int32_t recordNo, std::string_view bytes);

    // The decoded records of type T kept with this file, as valid for the file
    // as it is now; null when the layer does not keep the file (capacity 0).
    template <class T>
    RecordMemo<T>* decoded() const {
        return static_cast<RecordMemo<T>*>(decodedSlot(typeid(T), &makeMemo<T>));
    }

private:
    using MakeDecoded = std::unique_ptr<DecodedRecords> (*)(int recordLength, int32_t records);
    template <class T>
    static std::unique_ptr<DecodedRecords> makeMemo(int recordLength, int32_t records) {
        return std::make_unique<RecordMemo<T>>(recordLength, records);
    }
    DecodedRecords* decodedSlot(const std::type_info& type, MakeDecoded make) const;

    std::shared_ptr<openfiles::Descriptor> file_;
    std::string path_;  // as on disk
    int recordLength_;
    bool looked_ = false;  // the file was looked at on disk when this object was made
};

// Whole-file binary read and write.
class BinaryFile {
public:
    static std::string readAll(const std::string& path);        // 53 when missing
    static void writeAll(const std::string& path, std::string_view bytes); // creates or replaces
};

// Names of the regular files directly in a folder that match a pattern of
// "*" and "?" (without regard to case), sorted. 76 when the folder is missing.
std::vector<std::string> matchingFiles(const std::string& folder, std::string_view pattern);

// A regular file, name matched without regard to case. In a data area
// anything else at the name (a link, a folder, a FIFO) is refused by name
// (75), as an open of it would be.
bool fileExists(const std::string& path);
bool dirExists(const std::string& path);
// What stands at `path` (name matched without regard to case) for a writer
// that is about to write it. A file is read-only when its mode grants no
// write to anyone (the read-only attribute, which a copy from a CD or an
// archive can bring and which holds for the administrator as well), when
// this process may not write it (access, with the ids and capabilities its
// writes use), or when the file system's attributes keep it from being
// changed or replaced (immutable, append-only); a folder, or anything else
// that is no regular file, is not a file.
enum class WriteTarget { Missing, Writable, ReadOnly, NotAFile };
WriteTarget writeTargetAt(const std::string& path);
// Whether a writer may make, rename and remove names in the folder at `path`
// (as writeTargetAt asks of a file: the access the system grants this
// process, and the immutable and append-only attributes). A folder that is
// not there is no refusal here (the writer meets its own error).
bool folderWritable(const std::string& path);
int64_t fileLength(const std::string& path);  // FileLen; 53 when missing
// Kill: deletes a file; a name with "*" or "?" deletes every matching file
// of its folder. 53 when nothing is there to delete.
void kill(const std::string& path);
void mkDir(const std::string& path);          // MkDir (one level); 75 when it exists, 76 when the parent is missing
void mkDirs(const std::string& path);         // every folder of the path that is missing, made in turn
void rmDir(const std::string& path);          // RmDir; 75 when not empty
// Cuts a file back to `length` bytes (a step that failed part-way puts the
// file back as it was; shortening needs no room on the disk).
void truncateFile(const std::string& path, int64_t length);
void fileCopy(const std::string& from, const std::string& to); // FileCopy, overwriting
void renameFile(const std::string& from, const std::string& to); // Name … As; 58 when the target exists
// A file renamed over whatever file has the target's name (a file put in
// place whole, a file set aside and put back). Only a plain file is renamed.
void renameFileOver(const std::string& from, const std::string& to);
// Removes the file when one is there; nothing there is no error (a link or
// anything else there is removed as a name, never what it leads to).
void removeFileIfThere(const std::string& path);

// Tests: the changes the file layer makes on the disk (a write of a file's
// bytes, a rename, a deletion, a file cut back, a folder made or removed),
// counted since the program started. After killAtDiskChangeForTest(n) the
// process is killed (SIGKILL, nothing put back: as a power cut or a killed
// program leaves the files) just before the n-th change from then on (0:
// the next one); -1 turns it off.
int64_t diskChangesForTest();
void killAtDiskChangeForTest(int64_t n);

}  // namespace vb
