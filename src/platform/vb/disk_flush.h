#pragma once
// Putting what was written onto the disk itself, for the files that are
// renamed into place whole (an archive, a restored file) and the markers
// whose presence says that a step is under way: a write reaches the system
// at once anyway; these ask the system to have it on the disk before they
// return, so that a power loss cannot leave a name pointing at lost bytes.
#include <optional>
#include <string>
#include <string_view>

namespace vb {

// fsync of a file or of a folder (its names). The file's error is raised; a
// folder on a file system that cannot flush its names is no failure.
void flushToDisk(const std::string& path);

// Writes `bytes` as the whole file (created or replaced) and flushes it.
// Bypasses the record layer's open files; a file it keeps is forgotten.
void writeFileFlushed(const std::string& path, std::string_view bytes);

// The same without the flush, for a file that a FlushBatch puts on the disk
// together with others.
void writeFileWhole(const std::string& path, std::string_view bytes);

// `bytes` as a new file at `path`, made exclusively: anything standing at
// the name (a file too) is refused, never opened. For a file the program
// makes in a folder it made itself.
void writeNewFile(const std::string& path, std::string_view bytes);

// `bytes` as a new file that appears at `path` only once it is whole
// (door::makeWhole): false, and nothing written, where something stands at
// the name already (a file under any case of its name among them) or is put
// there meanwhile. A file shared by programs that may start at the same
// moment is made so, and never seen short.
bool makeNewFileWhole(const std::string& path, std::string_view bytes);

// `bytes` as the whole file at `path`, put in place whole: written to a new
// file beside it under a name no one can guess (the file's name, ".tmp" and
// random digits), flushed when asked, then renamed over the old file. A
// failed write leaves the old file as it was and removes the new one.
void replaceFileWhole(const std::string& path, std::string_view bytes, bool flushed = false);

// Many files written under one folder, put on the disk together: flush()
// flushes the file system that holds the folder once (syncfs), its files'
// data and names, where a flush of each file would wait for the disk once
// per file. Opened before its files are written, the batch raises in flush()
// any error the system met writing back on that file system since then;
// opened after, only one that no other flush of the file system has
// reported yet. Where syncfs cannot report a failed write (a kernel before
// Linux 5.8, a network file system: syncfsReports), flush() flushes each file under the
// folder and each folder's names instead (fsync), raising the first error.
class FlushBatch {
public:
    // Raises the error that prevents opening `folder` (76 when it is not there).
    explicit FlushBatch(const std::string& folder);
    ~FlushBatch();
    FlushBatch(const FlushBatch&) = delete;
    FlushBatch& operator=(const FlushBatch&) = delete;

    void flush() const;

private:
    std::string folder_;
    int fd_ = -1;
};

// Whether syncfs reports a failed write back of the file system that holds
// the open folder `fd`: on Linux 5.8 and later, of a file system on this
// machine's disks (ext2/3/4, XFS, Btrfs, F2FS, ZFS, tmpfs, overlayfs); a
// network file system or one not known here counts as unable to.
bool syncfsReports(int fd);
// Tests: syncfs counts as able to report (true), unable (false) or as the
// system says (nullopt).
void setSyncfsReportsForTest(std::optional<bool> reports);

}  // namespace vb
