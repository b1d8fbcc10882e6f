/*
 * Gates a copy of masters: a copy left interrupted is dealt with only once the folder check has
 * passed.
 */
#include "maint/master_copy_target.h"

#include "area_check/unfinished_work.h"
#include "maint/master_copy_commit.h"

namespace maint {

bool MasterCopyTargetReady(const std::string& folder) {
    return area_check::OwnWorkSound(folder, "コピーできませんでした。", "データコピー") &&
           FinishInterruptedMasterCopy(folder) != InterruptedMasterCopy::Stuck;
}

}  // namespace maint
