#include "maint/copy_target_sound.h"

#include "area_check/damaged_files.h"
#include "platform/vb/interaction.h"
#include "shell/file_error.h"
#include "shell/paths.h"

namespace maint {

bool CopyTargetSound(const std::string& targetFolder, const std::vector<std::string_view>& names,
                     const area_check::JobListUse& jobs) {
    area_check::AreaFilesVerdict verdict;
    if (!shell::TrapFileErrors([&] { verdict = area_check::CheckAreaFiles(targetFolder, names, jobs); })) return false;
    if (verdict.damaged.empty()) return true;
    vb::MsgBox(area_check::DamagedFilesText(shell::withClosingSeparator(targetFolder), verdict.damaged) +
                   "コピーできませんでした。",
               vb::vbOKOnly + vb::vbExclamation, std::string("データコピー"));
    return false;
}

}  // namespace maint
