#pragma once
// The data area this program has open is held locked (sys::FolderLock on the
// area's lock file), so that no second program opens it at the same time: a
// program from another program folder, another login or another computer
// sharing the folder. The system drops the lock when the program ends, even
// by a crash. Switching data areas moves the lock.
//
// Everything that writes into an area (a job copy, the master copies, a
// restore, the transfer program) holds the same lock for as long as it
// writes (AreaWriteLock), so it never writes under a program that has the
// area open, and no program opens an area while it is written. What only
// reads an area whole (a backup, a packing of its masters) holds it too
// (AreaReadLock), so that no writer changes it meanwhile.
//
// An area where no lock can be had at all (its lock file can neither be
// opened nor made, or the file system keeps no locks) is never written: the
// program opens it for reading only and says so once, naming the lock file;
// its door refuses every write in it by the same words, and a writer into it
// is refused before it writes. Whatever becomes of the lock, the area's door
// (vb/door.h) guards everything read or written there for as long as the
// program or the writer works in it.
#include <memory>
#include <optional>
#include <string>

#include "platform/sys/folder_lock.h"
#include "platform/vb/door.h"

namespace shell {

// What an area is taken for.
enum class AreaUse {
    Open,   // the program's open area: one where no lock can be had is opened for reading only
    Write,  // written: one where no lock can be had is refused
};

// Takes `lock` on the data area `folder` for this program (the area `lock`
// held before is released). When another program holds the area a message
// says which program holds it and where it runs, and false is returned; the
// area held before stays held. A folder that cannot be opened (a missing
// one) is not refused here (opening it meets its own errors); the area held
// before is released then too. Something that is not the area's own lock
// file at its name (a link, a folder, a FIFO, a file with another name) is
// refused by name, with false. Where no lock can be had: for Open, the area
// is held for reading only and a message says so (once for the area held
// so: not again when it is taken again and still cannot be locked); for
// Write, a message says the area cannot be written, with false.
bool TakeAreaLock(sys::FolderLock& lock, const std::string& folder, AreaUse use);
// TakeAreaLock with the one lock of the area the program has open, for
// opening the area.
bool HoldDataArea(const std::string& folder);
// HoldDataArea for going back to the area the program had (the data-area
// dialog's 中止 and its way back after 領域削除): a refusal that would say
// again just what the last refusal of the program's area said (the same
// folder, however spelt, held by the same program) is a beep only.
bool HoldDataAreaAgain(const std::string& folder);
// HoldDataArea for a program that opens the area only to write into it (the
// transfer program): an area where no lock can be had is refused.
bool HoldDataAreaToWrite(const std::string& folder);
// Whether the area the program has open is held for reading only.
bool DataAreaReadOnly();
// Whether the program holds the lock of the area it has open (and so may
// write there): false for an area held for reading only, and for a folder
// that could not be opened (nothing is held then).
bool DataAreaLocked();
// The area the program has open is let go (tests).
void ReleaseDataArea();

// "このデータ領域は他のプログラムが使用中です。", the folder and who holds it
// (program, computer, login, process number; "不明" for what cannot be
// told; since when, where its lock file says): the opening lines of every
// refusal. A holder on another computer that the lock file names, though
// every lock was had (sys::FolderLock::Result::HeldElsewhere), cannot be
// seen from here: the user is asked whether to take the area over (はい) or
// to open it for reading only (いいえ; for a writer, not to write).
std::string AreaInUseText(const std::string& folder, const sys::LockHolder& holder);

// The lock of an area held while a writer works in it. The area the program
// has open is held already (taking it again would refuse this very program);
// any other area is locked for the life of the object. Either way the area's
// door knows the folder as the writer spells it for as long as the object
// lives. When another program holds the area the writer is refused: taken()
// is false and a message has said who holds it, or named what stands at the
// lock file's name instead of it. A folder that cannot be opened is not
// refused (the writer meets its own errors there).
class AreaWorkLock {
public:
    AreaWorkLock(const AreaWorkLock&) = delete;
    AreaWorkLock& operator=(const AreaWorkLock&) = delete;
    bool taken() const { return taken_; }

protected:
    // `use` Write: an area where no lock can be had is refused, the message
    // naming the lock file; Open: it is taken for reading, and nothing is said.
    AreaWorkLock(const std::string& folder, AreaUse use);

private:
    sys::FolderLock lock_;
    // The program's open area under the writer's spelling.
    std::unique_ptr<vb::AreaDoor> spelling_;
    bool taken_ = false;
};

// The lock of an area a writer writes into.
class AreaWriteLock : public AreaWorkLock {
public:
    explicit AreaWriteLock(const std::string& folder) : AreaWorkLock(folder, AreaUse::Write) {}
};

// The lock of an area read whole (a backup, a packing of its masters): an
// area where no lock can be had is read all the same, through its door (no
// program writes into such an area).
class AreaReadLock : public AreaWorkLock {
public:
    explicit AreaReadLock(const std::string& folder) : AreaWorkLock(folder, AreaUse::Open) {}
};

// The area a writer reads from (a copy's source), opened for reading for
// the life of the object: everything read there is reached without
// following a link. (It says nothing of writes there: the area's own lock
// does.) A folder that cannot be opened is left to the writer's own reads.
class SourceArea {
public:
    explicit SourceArea(const std::string& folder);
    SourceArea(const SourceArea&) = delete;
    SourceArea& operator=(const SourceArea&) = delete;

private:
    std::unique_ptr<vb::AreaDoor> door_;
};

// The areas a copy between two areas works in, for the life of the object:
// the target held by its lock (AreaWriteLock) and, once it is, the source
// opened for reading (SourceArea). When the target is refused, taken() is
// false and the source is not opened.
class CopyAreas {
public:
    CopyAreas(const std::string& sourceFolder, const std::string& targetFolder);
    bool taken() const { return target_.taken(); }

private:
    AreaWriteLock target_;
    std::optional<SourceArea> source_;
};

}  // namespace shell
