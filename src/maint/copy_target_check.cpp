#include "maint/copy_target_check.h"

#include "area_check/damaged_files.h"
#include "area_check/unfinished_work.h"
#include "job/koji_store.h"
#include "maint/copy_target_sound.h"
#include "maint/job_copy.h"
#include "maint/job_copy_commit.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/area_lock.h"
#include "store/file_names.h"

namespace maint {

std::optional<int32_t> CopyJobNo(const std::string& text) {
    if (text::trimBlanks(text).empty()) return std::nullopt;
    const double v = vb::Val(text);
    if (v < 1 || v > job::kMaxJobNo) return std::nullopt;
    return static_cast<int32_t>(v);  // cut: a typed number (job, record, class), a whole number
}

CopyTargetDecision DecideCopyTarget(int32_t sourceRecord, int32_t targetRecord, bool sameArea) {
    if (sourceRecord == 0) return CopyTargetDecision::SourceMissing;
    if (targetRecord == 0) return CopyTargetDecision::NewJob;
    if (sameArea && targetRecord == sourceRecord) return CopyTargetDecision::SameJob;
    return CopyTargetDecision::AskOverwrite;
}

bool RecheckCopyTarget(const std::string& folder, int32_t targetNo, int32_t sourceRecord, bool sameArea,
                       int32_t& targetRecord) {
    const int32_t found = FindJobInArea(folder, targetNo);
    if (found == targetRecord) return true;
    switch (DecideCopyTarget(sourceRecord, found, sameArea)) {
        case CopyTargetDecision::NewJob:
            targetRecord = 0;
            return true;
        case CopyTargetDecision::AskOverwrite:
            vb::Beep();
            if (!ConfirmOverwriteTargetJob()) return false;
            targetRecord = found;
            return true;
        case CopyTargetDecision::SameJob:
        case CopyTargetDecision::SourceMissing:
            break;
    }
    vb::Beep();
    return false;
}

namespace {

// The target's price master and its code index: the job copies price with
// them (the list of the prices the copy lacks there, in the same area the
// conversion of master prices and the recalculation) through the stores,
// which open every file they read for writing as well. They are not
// written, so only whether they can be is checked.
const std::vector<std::string_view> kPricedWith{store::files::kTankaData, store::files::kTankaCodeIndex};

// The job list checked where the copy looks and writes, and the files it
// prices with whether they can be written.
bool jobListSound(const std::string& folder, const std::vector<int32_t>& numbers, const std::vector<int32_t>& records) {
    return CopyTargetSound(folder, area_check::JobListFiles(), kPricedWith, {numbers, records});
}

}  // namespace

bool JobListReadyForCopy(const std::string& folder, const std::vector<int32_t>& numbers,
                         const std::vector<int32_t>& records) {
    // Nothing else stands where the copy builds its folder, and a copy a
    // kill left is finished or put back first; one that can be neither
    // stays, and no copy runs over it.
    if (!area_check::OwnWorkSound(folder, "コピーできませんでした。", "データコピー") ||
        FinishInterruptedJobCopy(folder) == InterruptedJobCopy::Stuck)
        return false;
    return jobListSound(folder, numbers, records);
}

bool JobListSoundToRead(const std::string& folder, const std::vector<int32_t>& numbers,
                        const std::vector<int32_t>& records) {
    if (JobCopyLeftIn(folder)) {
        // A copy a kill left there is finished or put back first, under the
        // area's lock, as the copy itself does before its check: one cut
        // between its job record and its slot reads as damage until then.
        const shell::AreaWriteLock lock(folder);
        return lock.taken() && JobListReadyForCopy(folder, numbers, records);
    }
    return jobListSound(folder, numbers, records);
}

std::optional<CopyJobRecords> FindCopyJobs(const std::string& sourceFolder, int32_t sourceNo,
                                           const std::string& targetFolder, int32_t targetNo) {
    std::vector<int32_t> lookedUp{targetNo};
    if (SameArea(sourceFolder, targetFolder)) lookedUp.push_back(sourceNo);
    if (!JobListSoundToRead(targetFolder, lookedUp)) return std::nullopt;
    CopyJobRecords found;
    found.source = FindJobInArea(sourceFolder, sourceNo);
    if (found.source != 0) found.target = FindJobInArea(targetFolder, targetNo);
    return found;
}

}  // namespace maint
