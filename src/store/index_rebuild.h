#pragma once
// Rebuilding index files safely: the old files are set aside, the rebuild
// writes new ones in their place, and only when it has run to the end are
// the old ones removed. A rebuild that fails leaves the indexes exactly as
// they were before it started.
#include <functional>
#include <string>
#include <vector>

#include "platform/vb/error.h"

namespace store {

struct IndexRebuildResult {
    bool ok = true;
    int errorNumber = 0;  // of the failure that stopped the rebuild
    std::string errorText;
    // That failure, to be said or raised again.
    vb::PlatformError error() const { return {errorNumber, errorText}; }

    // Raises the failure that stopped the rebuild with its own text (a
    // refusal says what stood at which name); nothing after a rebuild that
    // ran to the end.
    void raiseIfFailed() const { if (!ok) throw error(); }
};

// Sets each existing file of `paths` aside (its name with ".old" added), runs
// `rebuild`, and then either removes the set-aside files (success) or puts
// them back and removes whatever the rebuild wrote (a vb::PlatformError or a
// file-system error thrown by `rebuild` or by the setting aside). The
// in-memory copies of SlotIndex are forgotten before and after.
IndexRebuildResult RebuildIndexFiles(const std::vector<std::string>& paths, const std::function<void()>& rebuild);

}  // namespace store
