#pragma once
// The listings of folders that the case-insensitive look-ups of file names
// read (vb::resolveExisting), kept while they are known to be what is on
// disk, so that a name looked up in a folder of thousands of files costs no
// reading of the whole folder each time.
//
// A listing is kept per folder (by device and inode, at most 64 folders):
//   - on a local file system (ext2/3/4, XFS, Btrfs, tmpfs, F2FS) an inotify
//     watch on the folder reports every entry made, removed or renamed in it,
//     by this process or any other; the reports are applied to the listing
//     before it is used, so a file created or renamed by another program is
//     seen exactly as a new reading of the folder would see it;
//   - elsewhere (a network folder), or without inotify, the listing is used
//     again only while the folder's inode and modification time are those it
//     was read at, and read again otherwise.
// A folder replaced by another (another inode at the path) is read anew.
//
// A folder about to be used (the area chosen in a form's chooser) can be
// read ahead on a worker thread that touches nothing but the kept listings:
// the watch is set and the folder's time taken before the worker reads, the
// reports that come while it reads are applied to its reading when it is
// taken (under the listings' lock), and a look-up that comes first reads
// the folder itself, the worker's reading then being dropped.
#include <functional>
#include <string>

namespace vb {

// The entry of `folder` whose name matches `name` without regard to case
// (ASCII letters), as on disk; false when there is none or the folder cannot
// be read. Of several entries that differ only in case, the one read first.
bool findInFolderIgnoringCase(const std::string& folder, const std::string& name, std::string& found);

// Starts reading the listing of `folder` on a worker, unless a current one
// is kept or a reading of it is under way; nothing when it is no folder.
void readFolderAhead(const std::string& folder);

// Returns once no reading ahead is under way (tests, benchmarks).
void waitForFoldersReadAhead();

// Tests: `hook` runs on the worker between its reading of a folder and its
// taking of that reading (nothing: none).
void setBeforeTakingReadAheadForTest(std::function<void()> hook);

// Whether listings on local file systems are kept current by watches (the
// default) or, as on other file systems, by the folder's time alone; tests
// run the look-ups both ways. Switching drops every kept listing.
void setFolderWatches(bool on);

}  // namespace vb
