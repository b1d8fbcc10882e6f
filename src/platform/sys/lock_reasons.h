#pragma once
// Why a lock file gives no lock, in the words every message about a lock
// uses: the error of the file's opening, or of the lock call.
#include <string>

namespace sys {

// The error number (vb/error.h) the lock file's opening raised.
std::string whyNoOpen(int number);
// The errno of a lock call that failed for a reason other than another
// holder.
std::string whyNoLock(int error);

}  // namespace sys
