#pragma once
// A folder that one program at a time may hold: an advisory lock (a write
// lock of the whole file, owned by the open file) on a lock file inside the
// folder, taken without waiting. The system drops the lock when the holding
// process ends in any way, so a crash leaves no stale lock; the file itself
// stays and is simply locked again by the next holder.
// The holder writes who it is into the file (its program, host and process
// id), which a program that is refused reads to say who holds the folder.
// While it holds the folder, the folder is the door's area (vb/door.h):
// opened once, everything in it reached without following a link, the lock
// file itself among it.
//
// Locks are per open file: a second FolderLock on the same folder is refused
// even within one process, as a second program is.
#include <memory>
#include <string>

#include "platform/vb/door.h"

namespace sys {

// Who holds a folder, as its lock file says (blank when it says nothing).
struct LockHolder {
    std::string program;
    std::string host;
    long pid = 0;
};

class FolderLock {
public:
    enum class Result {
        Taken,       // this object holds the folder now (or held it already)
        HeldByOther, // another holds it: see holder()
        NoLockFile,  // no lock file can be made there (a missing or read-only folder)
        Refused,     // something that is not a plain file of the folder's own stands at
                     // the lock file's name (a link, a folder, a FIFO, a file with
                     // another name): see refusal()
    };

    FolderLock() = default;
    ~FolderLock();  // releases
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of `folder` (its file `lockName`) for `program`. Taken:
    // the folder held before, if another, is released. Otherwise the folder
    // held before stays held.
    Result take(const std::string& folder, const std::string& lockName, const std::string& program);
    void release();

    bool held() const { return fd_ >= 0; }
    // Whether this object holds `folder` (its file `lockName`), under this or
    // another spelling of its path.
    bool holds(const std::string& folder, const std::string& lockName) const;
    // The folder held, as it was given to the take that took it.
    const std::string& folder() const { return folder_; }
    // Who holds the folder a refused take asked for.
    const LockHolder& holder() const { return holder_; }
    // What stands at the lock file's name instead of the file, naming it,
    // when a take was Refused.
    const std::string& refusal() const { return refusal_; }

private:
    int fd_ = -1;
    std::string folder_;
    LockHolder holder_;
    std::string refusal_;
    // The folder held, opened once: while it is held, everything the
    // program does in it goes through this descriptor (vb/door.h).
    std::unique_ptr<vb::AreaDoor> area_;
};

}  // namespace sys
