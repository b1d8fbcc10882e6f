#pragma once
// The data area this program has open is held locked (sys::FolderLock on the
// area's lock file), so that no second program opens it at the same time: a
// program from another program folder, another login or another computer
// sharing the folder. The system drops the lock when the program ends, even
// by a crash. Switching data areas moves the lock.
#include <string>

#include "platform/sys/folder_lock.h"

namespace shell {

// Takes `lock` on the data area `folder` for this program (the area `lock`
// held before is released). When another program holds the area a message
// says which program holds it and where it runs, and false is returned; the
// area held before stays held. A folder where no lock file can be made (a
// missing folder) is not refused here (opening it meets its own errors); the
// area held before is released then too.
bool TakeAreaLock(sys::FolderLock& lock, const std::string& folder);
// TakeAreaLock with the one lock of the area the program has open.
bool HoldDataArea(const std::string& folder);
// The area the program has open is let go (tests).
void ReleaseDataArea();

}  // namespace shell
