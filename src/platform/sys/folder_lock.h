#pragma once
// A folder that one program at a time may hold, without waiting, by three
// advisory locks the system drops when the holding process ends in any way
// (a crash leaves no stale lock; the lock file itself stays and is simply
// locked again by the next holder):
//   - an exclusive flock on the folder itself, opened from the door's
//     descriptor of it: the lock is the folder's, whatever becomes of the
//     lock file's name (removed, renamed over, written by an unpacking);
//   - an exclusive flock on the lock file inside the folder, which the
//     builds that locked the file alone look for;
//   - an open-file-description record lock (fcntl F_OFD_SETLK) over the
//     whole lock file, which the builds before them took: a write lock
//     where the file is open for writing, else a read lock, which still
//     keeps their write lock out.
// A lock of any of the three kinds held by another refuses the folder. The
// folder's lock is not seen by every program that may write the folder:
// not by the builds before (they lock the file alone), not by a login that
// cannot open the folder, nor across computers (a network file system) or
// mounts that share no folder lock. So, whether or not the folder could be
// locked, the lock file's name is watched: once it no longer leads to the
// file locked (removed, renamed over), the folder's door refuses every
// change in it by name (vb::AreaDoor::watchLockFile), and a later take of
// the same folder takes it anew.
//
// A folder this login may not list (write and search permission without
// read) is no area it can work in: it is held for reading only
// (Unlockable), or refused as held by another.
//
// The lock file needs no write permission: it is opened for reading and
// writing where it may be written, else for reading only, so a lock file
// another login made (0644), a read-only or an immutable one locks all the
// same. One made here is made readable and writable by every login (0666),
// whatever the umask, before it has its name (vb::door::makeWhole), so that
// every login that may write the folder can lock it after this one, even
// where its maker was killed while making it; where the file system lets no
// login but the owner it shows change a mode (a share mounted for everyone
// under one owner), the file is made as it comes and locked all the same.
// The holder writes who it is into the file where it may: its program,
// host, process id and login, the token of this take (random), since when
// it holds the folder, when its process started and the folder's device
// and inode as it sees them, a line each (the first
// three as the builds before read them, the fourth as the build before
// this one did). A program that is refused reads it to say who holds the
// folder, and checks it against the locks this machine knows of
// (/proc/locks): a holder that could not write its name is never shown as
// the one the file names.
//
// The file's words are the lock of last resort, where the locks themselves
// are not seen by every holder (each computer keeps its own: a network
// share mounted without lock forwarding, a FUSE view of the folder): a take
// whose every lock succeeds but that finds another holder's token in the
// file takes nothing. A holder on this computer whose process is gone (or
// is another process now) is stale and taken over; one on another computer
// cannot be seen from here: the take says HeldElsewhere, and the caller
// asks the user whether to take it over (take with Claim::TakeOver) or to
// open the folder for reading only (holdForReading). The holder's door
// checks before every change that its own words are still the file's
// (vb::AreaDoor::watchLockFile): a program that took the file over without
// seeing its lock stops this one from writing beside it. The holder's words
// go when it lets the folder go, where they are still its own.
//
// From the take on, the folder is the door's area (vb/door.h), whatever
// becomes of the lock: opened once, everything in it reached without
// following a link, the lock file itself among it. Where no lock can be had
// at all (the lock file can neither be opened nor made, or the file system
// keeps no locks), the folder stays open for reading only: its door refuses
// every write, creation, rename and removal in it, naming the lock file.
//
// A file with a second name at the lock file's name is refused by name,
// unless another program holds it (its locks, or its words): a FUSE view
// keeps the name a holder made its file under while it is open
// (".fuse_hidden…"), and the area is in use then.
//
// Locks are per open file: a second FolderLock on the same folder is refused
// even within one process, as a second program is.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/vb/door.h"

namespace sys {

// Who holds a folder, as its lock file says (blank when it cannot be told).
struct LockHolder {
    std::string program;
    std::string host;
    long pid = 0;
    std::string login;  // the user name, or the user id where it has none
    std::string token;  // the take's own (blank: a build before this one wrote the file)
    std::string since;  // when it took the folder, "YYYY/MM/DD HH:MM:SS" of its computer
    std::string started;  // when its process started (ticks since its computer's boot)
    std::string folder;   // "device:inode" of the folder as the holder saw it
};

class FolderLock {
public:
    enum class Result {
        Taken,       // this object holds the folder now (or held it already)
        HeldByOther, // another holds it: see holder()
        NoFolder,    // the folder cannot be opened (it is not there): nothing is held
        Unlockable,  // no lock can be had there: the folder is held for reading only,
                     // see refusal()
        Refused,     // something that is not a plain file of the folder's own stands at
                     // the lock file's name (a link, a folder, a FIFO, a file with
                     // another name): see refusal()
        HeldElsewhere,  // every lock was had, but the file names a holder on another
                        // computer, which may hold it unseen: see holder(); nothing is
                        // held (take with Claim::TakeOver, or holdForReading)
    };
    // Whether a holder on another computer that the lock file names is let be.
    enum class Claim {
        IfFree,    // it holds the folder: HeldElsewhere
        TakeOver,  // the user knows it is gone: the folder is taken from it
    };

    FolderLock() = default;
    ~FolderLock();  // releases
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of `folder` (its file `lockName`) for `program`. Taken
    // and Unlockable: the folder held before, if another, is released.
    // Otherwise the folder held before stays held, but for one whose lock
    // was lost (see lost()), which is let go.
    Result take(const std::string& folder, const std::string& lockName, const std::string& program,
                Claim claim = Claim::IfFree);
    // The folder held for reading only, every change in it refused by `why`
    // (the folder held before is released): the user's choice where another
    // computer's program holds it. NoFolder where it cannot be opened, else
    // Unlockable.
    Result holdForReading(const std::string& folder, const std::string& why);
    // Lets the folder go; the holder's words are taken out of the lock file
    // where they are still this holder's.
    void release();

    // Whether this object holds a folder locked.
    bool held() const { return fd_ >= 0; }
    // Whether this object holds a folder for reading only (its take was
    // Unlockable).
    bool readOnly() const { return fd_ < 0 && area_ != nullptr; }
    // Whether this object holds `folder` (by its file `lockName`) locked,
    // under this or another spelling of its path.
    bool holds(const std::string& folder, const std::string& lockName) const;
    // Whether the folder this object holds, locked or for reading only, is
    // `folder` (under this or another spelling).
    bool isFolder(const std::string& folder) const;
    // The folder held, as it was given to the take that took it.
    const std::string& folder() const { return folder_; }
    // Whether the folder is held but its lock file is no longer at its name
    // (looked at now): every change in it is refused by lostText().
    bool lost() const;
    // "FOLDER/ の NAME が削除されたか置き換えられたため、…書き込めません。"
    const std::string& lostText() const { return lostText_; }
    // Who holds the folder a refused take asked for.
    const LockHolder& holder() const { return holder_; }
    // Refused: what stands at the lock file's name instead of the file,
    // naming it. Unlockable: "FOLDER/ の NAME がロックできません（why）。"
    const std::string& refusal() const { return refusal_; }

private:
    // The folder held from now on, as the door opened it.
    void holdFolder(const std::string& folder, std::unique_ptr<vb::AreaDoor> area);
    // Where a file with a second name stands at the lock file's name: the
    // result that says another holds it (nothing where no one does, and it
    // is refused as a hard link).
    std::optional<Result> heldThroughSecondName(const std::string& lockFile, Claim claim);

    int fd_ = -1;        // the lock file, locked
    int folderFd_ = -1;  // the folder itself, locked (-1 where it cannot be)
    std::string folder_;
    std::string lockName_;
    dev_t folderDev_ = 0;
    ino_t folderIno_ = 0;
    LockHolder holder_;
    std::string refusal_;
    std::string lostText_;
    std::string said_;  // what this holder wrote into the lock file ("" where it could not)
    pid_t saidBy_ = 0;  // the process that wrote it
    std::string token_;  // the token of this take, where it was written
    // The folder held, opened once: while it is held, everything the
    // program does in it goes through this descriptor (vb/door.h).
    std::unique_ptr<vb::AreaDoor> area_;
};

}  // namespace sys
