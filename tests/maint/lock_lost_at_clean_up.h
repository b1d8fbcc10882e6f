#pragma once
// The area's lock lost while a copy's folder is cleaned up: from the first
// renaming of the plan (or the first removal in the folder once the plan is
// there), each removal in the folder, the plan's renaming and the folder's
// own removal count as a change of the clean-up, counted in `seen` (from
// 0), and just before the `at`-th the lock file `lockFile` is removed.
#include <filesystem>
#include <string>

#include "area_check/unfinished_work.h"
#include "platform/vb/door.h"

namespace testsupport {

inline void loseLockAtCleanUpChange(const std::filesystem::path& folder, const std::filesystem::path& lockFile,
                                    int at, int& seen) {
    seen = 0;
    vb::door::setBeforeUseForTest(
        [folder, lockFile, at, &seen, begun = false](vb::door::Touch t, const std::string& path) mutable {
            using vb::door::Touch;
            if (!path.starts_with(folder.string())) return;
            const bool plan = path == (folder / area_check::kCopyPlan).string();
            if (!begun)
                begun = (t == Touch::Rename && plan) ||
                        (t == Touch::Remove && std::filesystem::exists(folder / area_check::kCopyPlan));
            if (!begun || (t != Touch::Remove && t != Touch::RemoveFolder && !(t == Touch::Rename && plan)))
                return;
            if (++seen == at) std::filesystem::remove(lockFile);
        });
}

}  // namespace testsupport
