/*
 * Reports entries that are not the program's own, then settles an interrupted restore, job copy
 * and master copy in that order, whatever the first check found.
 */
#include "maint/area_work.h"

#include "area_check/unfinished_work.h"
#include "maint/job_copy_commit.h"
#include "maint/master_archive.h"
#include "maint/master_copy_commit.h"
#include "platform/vb/paths.h"

namespace maint {

void FinishInterruptedWork(const std::string& folder) {
    area_check::OwnWorkSound(folder, "取り除くまで、この領域へのコピー、リストア、バックアップはできません。",
                             "データ領域");
    finishInterruptedRestore(vb::joinPath(folder, ""));
    FinishInterruptedJobCopy(folder);
    FinishInterruptedMasterCopy(folder);
}

}  // namespace maint
