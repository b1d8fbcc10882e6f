/*
 * Makes two looks at the target area, one at the files the copy works on and one at those that
 * only need to be writable, and merges them into one verdict, so that the user sees a single
 * message for both.
 */
#include "maint/copy_target_sound.h"

#include "area_check/damaged_files.h"
#include "platform/vb/interaction.h"
#include "shell/file_error.h"
#include "shell/paths.h"

namespace maint {

bool CopyTargetSound(const std::string& targetFolder, const std::vector<std::string_view>& names,
                     const std::vector<std::string_view>& replaced, const area_check::JobListUse& jobs) {
    area_check::AreaFilesVerdict verdict;
    // False leaves the verdict perhaps half filled, so it is not consulted and no second message
    // follows.
    if (!shell::TrapFileErrors([&] {
            verdict = area_check::CheckAreaFiles(targetFolder, names, jobs);
            const area_check::AreaFilesVerdict whole = area_check::CheckAreaFilesWritable(targetFolder, replaced);
            verdict.notFiles.insert(verdict.notFiles.end(), whole.notFiles.begin(), whole.notFiles.end());
            verdict.readOnly.insert(verdict.readOnly.end(), whole.readOnly.begin(), whole.readOnly.end());
            verdict.folderReadOnly = verdict.folderReadOnly || whole.folderReadOnly;
        }))
        return false;
    if (!verdict.refused()) return true;
    vb::MsgBox(
        area_check::RefusedFilesText(shell::withClosingSeparator(targetFolder), verdict) + "コピーできませんでした。",
        vb::vbOKOnly + vb::vbExclamation, std::string("データコピー"));
    return false;
}

}  // namespace maint
