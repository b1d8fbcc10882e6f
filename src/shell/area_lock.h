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
// area open, and no program opens an area while it is written.
#include <string>

#include "platform/sys/folder_lock.h"

namespace shell {

// Takes `lock` on the data area `folder` for this program (the area `lock`
// held before is released). When another program holds the area a message
// says which program holds it and where it runs, and false is returned; the
// area held before stays held. A folder where no lock file can be made (a
// missing folder) is not refused here (opening it meets its own errors); the
// area held before is released then too. Something that is not the area's
// own lock file at its name (a link, a folder, a FIFO, a file with another
// name) is refused by name, with false.
bool TakeAreaLock(sys::FolderLock& lock, const std::string& folder);
// TakeAreaLock with the one lock of the area the program has open.
bool HoldDataArea(const std::string& folder);
// The area the program has open is let go (tests).
void ReleaseDataArea();

// "このデータ領域は他のプログラムが使用中です。", the folder and who holds it
// (program, computer, process number): the opening lines of every refusal.
std::string AreaInUseText(const std::string& folder, const sys::LockHolder& holder);

// The lock of an area held while a writer writes into it. The area the
// program has open is held already (taking it again would refuse this very
// program); any other area is locked for the life of the object. When
// another program holds the area the writer is refused: taken() is false
// and a message has said who holds it, or named what stands at the lock
// file's name instead of it. A folder where no lock file can be made is not
// refused (the writer meets its own errors there).
class AreaWriteLock {
public:
    explicit AreaWriteLock(const std::string& folder);
    AreaWriteLock(const AreaWriteLock&) = delete;
    AreaWriteLock& operator=(const AreaWriteLock&) = delete;
    bool taken() const { return taken_; }

private:
    sys::FolderLock lock_;
    bool taken_ = false;
};

}  // namespace shell
