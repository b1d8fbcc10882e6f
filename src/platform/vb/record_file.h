#pragma once
// Random-access record files and whole-file helpers. Every file is opened for
// one operation and closed at once; every write is flushed before returning.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

class RecordFile {
public:
    enum class Access { ReadWrite, Read };

    // ReadWrite creates a missing file (as Open … For Random does); Read on a
    // missing file raises 53. A record length < 1 raises 59.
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

private:
    std::string path_;
    int recordLength_;
    Access access_;
};

// A random file held open for one operation of several reads and writes
// (Open … For Random, then Close when the object goes out of scope): the
// same rules as RecordFile, with one opening instead of one per call. A
// missing file is created empty.
class OpenRecordFile {
public:
    OpenRecordFile(const std::string& path, int recordLength);
    ~OpenRecordFile();
    OpenRecordFile(const OpenRecordFile&) = delete;
    OpenRecordFile& operator=(const OpenRecordFile&) = delete;

    int64_t length() const;
    int32_t recordCount() const;
    std::string get(int32_t recordNo) const;
    void put(int32_t recordNo, std::string_view bytes);

private:
    int fd_ = -1;
    int recordLength_;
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

bool fileExists(const std::string& path);     // regular file, name matched without regard to case
bool dirExists(const std::string& path);
int64_t fileLength(const std::string& path);  // FileLen; 53 when missing
// Kill: deletes a file; a name with "*" or "?" deletes every matching file
// of its folder. 53 when nothing is there to delete.
void kill(const std::string& path);
void mkDir(const std::string& path);          // MkDir (one level); 75 when it exists, 76 when the parent is missing
void rmDir(const std::string& path);          // RmDir; 75 when not empty
// Cuts a file back to `length` bytes (a step that failed part-way puts the
// file back as it was; shortening needs no room on the disk).
void truncateFile(const std::string& path, int64_t length);
void fileCopy(const std::string& from, const std::string& to); // FileCopy, overwriting
void renameFile(const std::string& from, const std::string& to); // Name … As; 58 when the target exists

}  // namespace vb
