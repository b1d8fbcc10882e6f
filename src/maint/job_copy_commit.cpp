#include "maint/job_copy_commit.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "area_check/unfinished_work.h"
#include "job/koji_store.h"
#include "maint/staged_files.h"
#include "maint/staging_folder.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/file_error.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/slot_index.h"
#include "store/write_step.h"

namespace maint {

namespace {

constexpr const char* kRecordName = "JOB.REC";  // the record to register
constexpr const char* kTitle = "データコピー";

StagingFolder stageOf(const std::string& area) { return {area, area_check::kJobCopyFolder}; }

// The plan's lines: the record number, then the extension of each file
// built.
struct Plan {
    int32_t record = 0;
    int32_t jobNo = 0;
    std::string bytes;               // the record as written
    std::vector<std::string> built;  // extensions built in the folder
};

bool isJobFileExt(std::string_view ext) {
    for (std::string_view e : InAreaDeletions())
        if (e == ext) return true;
    return false;
}

// The plan as written, read whole (StagingFolder::readPlan) and each line in
// its form: a record number, then extensions of the job's files.
Plan readPlan(const StagingFolder& stage) {
    const std::vector<std::string> lines = stage.readPlan();
    if (lines.empty()) vb::raise(vb::err::BadFileNameOrNumber);
    Plan plan;
    const std::string& number = lines.front();
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
        vb::raise(vb::err::BadFileNameOrNumber);
    plan.record = std::stoi(number);
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!isJobFileExt(lines[i])) vb::raise(vb::err::BadFileNameOrNumber);
        plan.built.push_back(lines[i]);
    }
    plan.bytes = vb::BinaryFile::readAll(stage.file(kRecordName));
    if (plan.bytes.size() != job::KojiRecord::kLength) vb::raise(vb::err::InputPastEnd);
    plan.jobNo = job::KojiRecord::decode(plan.bytes).JobNo;
    if (plan.record < 1 || plan.record > job::kMaxJobRecords) vb::raise(vb::err::BadRecordNumber);
    return plan;
}

bool built(const Plan& plan, std::string_view ext) {
    for (const std::string& b : plan.built)
        if (b == ext) return true;
    return false;
}

// The files of the plan: every file of the job's number, built in the
// folder or, when not built, the target's old one that goes.
std::vector<StagedFile> stagedFiles(const StagingFolder& stage, const Plan& plan) {
    const std::string base = job::FileBaseOf(plan.jobNo);
    std::vector<StagedFile> files;
    for (std::string_view ext : InAreaDeletions()) {
        const std::string name = base + std::string(ext);
        files.push_back({vb::resolveExisting(stage.area() + name), stage.file(name), built(plan, ext)});
    }
    return files;
}

// The plan carried out from wherever a kill stopped it: each file still in
// the folder moved in (the target's old one set aside first), each old file
// of the number no built file replaces set aside, then the record and slot.
void carryOut(const StagingFolder& stage, const Plan& plan) {
    vb::closeOpenFiles();
    store::WriteStep step;
    for (const StagedFile& f : stagedFiles(stage, plan)) PutStagedInPlace(step, f);
    step.put(job::jobFilePath(stage.area()), job::KojiRecord::kLength, plan.record, plan.bytes);
    step.writeSlot(store::SlotIndex(job::jobIndexPath(stage.area()), job::kJobSlots), plan.record,
                   job::JobNumberText(plan.jobNo));
    step.done();
}

// Every file of the plan back where it was: built files that were moved in
// go back to the folder, the target's old ones back in place.
void putBack(const StagingFolder& stage, const Plan& plan) {
    vb::closeOpenFiles();
    for (const StagedFile& f : stagedFiles(stage, plan)) PutStagedBack(f);
    store::SlotIndex::forgetAll();
}

// Whether a plan whose record file is gone is a copy carried out to its
// end, its clean-up stopped by a build that removed the folder's files
// before its plan (a kill, or the area's lock lost on the way): the record
// registered at the plan's number is a job whose files the plan built are
// all in place, none left in the folder. The record file goes only in that
// clean-up, after the copy's one write step; any other state of such a
// folder is not followed (taken for damage).
bool carriedOutBefore(const StagingFolder& stage) {
    try {
        const std::vector<std::string> lines = stage.readPlan();
        if (lines.empty() || vb::fileExists(stage.file(kRecordName))) return false;
        const std::string& number = lines.front();
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int32_t record = std::stoi(number);
        const std::string jobs = job::jobFilePath(stage.area());
        if (record < 1 || record > vb::RecordFile(jobs, job::KojiRecord::kLength).recordCount()) return false;
        const int32_t jobNo = job::GetKojiRecord(stage.area(), record).JobNo;
        if (jobNo <= 0) return false;
        const std::string base = job::FileBaseOf(jobNo);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (!isJobFileExt(lines[i])) return false;
            const std::string name = base + lines[i];
            if (vb::fileExists(stage.file(name)) || !vb::fileExists(vb::resolveExisting(stage.area() + name)))
                return false;
        }
        return true;
    } catch (const vb::PlatformError&) {
        return false;
    }
}

std::string stuckText(const StagingFolder& stage) {
    return "前回途中で止まったデータコピーを仕上げることも、元に戻すこともできませんでした。" + stage.named() +
           " にあるファイルを確かめてください。";
}

// The folder of a copy carried out to its end removed, and the user told.
InterruptedJobCopy finishCleanUp(const StagingFolder& stage) {
    if (!stage.remove()) {
        vb::MsgBox(stuckText(stage), vb::vbExclamation, std::string(kTitle));
        return InterruptedJobCopy::Stuck;
    }
    vb::MsgBox("前回のデータコピーの後片付けが途中で止まっていたため、最後まで行いました。", vb::vbInformation,
               std::string(kTitle));
    return InterruptedJobCopy::Finished;
}

}  // namespace

store::JobFiles BeginJobCopy(const std::string& area, int32_t jobNo, bool keepExtensions) {
    const StagingFolder stage = stageOf(area);
    stage.makeAnew();
    const std::string base = job::FileBaseOf(jobNo);
    if (keepExtensions) {
        const std::string name = base + std::string(store::files::kJobUchiExt);
        const std::string old = vb::resolveExisting(stage.area() + name);
        if (vb::fileExists(old)) vb::fileCopy(old, stage.file(name));
    }
    return {stage.area(), std::string(area_check::kJobCopyFolder) + "/" + base};
}

int32_t CommitJobCopy(const std::string& area, int32_t targetRecord, const job::KojiRecord& record) {
    const StagingFolder stage = stageOf(area);
    Plan plan;
    plan.jobNo = record.JobNo;
    plan.record = targetRecord;
    if (plan.record <= 0)
        plan.record = vb::RecordFile(job::jobFilePath(stage.area()), job::KojiRecord::kLength).recordCount() + 1;
    plan.bytes = store::StorableBytes(record, job::jobFilePath(area), plan.record);
    if (plan.record > job::kMaxJobRecords) vb::raise(vb::err::Overflow);
    std::vector<std::string> lines{std::to_string(plan.record)};
    const std::string base = job::FileBaseOf(record.JobNo);
    for (std::string_view ext : InAreaDeletions())
        if (stage.built(base + std::string(ext))) {
            plan.built.emplace_back(ext);
            lines.emplace_back(ext);
        }
    bool planned = false;
    try {
        vb::FlushBatch flushes(stage.path());
        vb::BinaryFile::writeAll(stage.file(kRecordName), plan.bytes);
        stage.commitPlan(lines, flushes);
        planned = true;
        carryOut(stage, plan);
        // The job in place on the disk before its plan goes.
        vb::FlushBatch(stage.area()).flush();
    } catch (...) {
        // The step put back what it moved and wrote; what was built goes,
        // unless a file could not be put back: the plan then stays for the
        // next opening of the area to finish.
        const std::vector<StagedFile> files = stagedFiles(stage, plan);
        if (!planned) {
            stage.remove();
        } else if (std::all_of(files.begin(), files.end(), [](const StagedFile& f) { return f.isBack(); })) {
            // Everything back: no longer a copy to finish.
            stage.dropPlan();
            stage.remove();
        }
        throw;
    }
    // The job is in place: a clean-up that cannot end (the area's lock lost
    // on the way, a file that cannot go) leaves a folder the next opening
    // of the area finishes, and says so.
    std::optional<vb::PlatformError> failure;
    if (!stage.remove(&failure))
        vb::MsgBox("工事No " + std::to_string(plan.jobNo) + " のコピーは終わりましたが、作業用のフォルダー " +
                       stage.named() + " を片付けられませんでした。次にこのデータ領域を開いたときに片付けます。" +
                       (failure ? "\n" + shell::ErrorMessage(*failure) : std::string()),
                   vb::vbExclamation, std::string(kTitle));
    return plan.record;
}

void DiscardJobCopy(const std::string& area) {
    // A planned copy is the next opening's to finish, never removed here.
    const StagingFolder stage = stageOf(area);
    if (const StagingFolder::State s = stage.state(); s == StagingFolder::State::Unplanned || s == StagingFolder::State::Done)
        stage.remove();
}

bool JobCopyLeftIn(const std::string& area) { return stageOf(area).state() != StagingFolder::State::None; }

InterruptedJobCopy FinishInterruptedJobCopy(const std::string& area) {
    const StagingFolder stage = stageOf(area);
    switch (stage.state()) {
        case StagingFolder::State::None:
            return InterruptedJobCopy::None;
        case StagingFolder::State::NotOwn:
            // Named by the check of the area's own work (maint/area_work.h).
            return InterruptedJobCopy::Stuck;
        case StagingFolder::State::Unplanned: {
            // An empty folder is what a copy left that stopped as it made
            // the folder, or as it removed it after its end: said as it is.
            bool any = true;
            try {
                any = !vb::matchingFiles(stage.path(), "*").empty();
            } catch (const vb::PlatformError&) {
            }
            if (!stage.remove()) {
                vb::MsgBox(stuckText(stage), vb::vbExclamation, std::string(kTitle));
                return InterruptedJobCopy::Stuck;
            }
            if (!any) {
                vb::MsgBox("前回のデータコピーの作業用のフォルダー " + stage.named() +
                               " が空のまま残っていたため、削除しました。",
                           vb::vbInformation, std::string(kTitle));
                return InterruptedJobCopy::PutBack;
            }
            vb::MsgBox("前回のデータコピーは途中で止まっていたため、取り消しました。コピー先は元のままです。",
                       vb::vbExclamation, std::string(kTitle));
            return InterruptedJobCopy::PutBack;
        }
        case StagingFolder::State::Done:
            // Carried out to its end; its clean-up stopped (a kill, the lock
            // lost): what is left goes.
            return finishCleanUp(stage);
        case StagingFolder::State::Planned:
            break;
    }
    if (carriedOutBefore(stage)) {
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        return finishCleanUp(stage);
    }
    Plan plan;
    try {
        plan = readPlan(stage);
    } catch (const vb::PlatformError& e) {
        // A plan that does not read whole is not followed, nor is anything
        // of the folder removed: files of the target may lie set aside in it.
        vb::MsgBox("前回途中で止まったデータコピーの記録 " + stage.file(area_check::kCopyPlan) +
                       " が読めないため、最後まで行うことも元に戻すこともできません。" + stage.named() +
                       " にあるファイルを確かめてください。\n" + shell::ErrorMessage(e),
                   vb::vbExclamation, std::string(kTitle));
        return InterruptedJobCopy::Stuck;
    }
    try {
        carryOut(stage, plan);
        vb::FlushBatch(stage.area()).flush();
    } catch (const vb::PlatformError& e) {
        try {
            putBack(stage, plan);
        } catch (const vb::PlatformError&) {
            // What cannot be moved back stays in the folder for the next try.
            vb::MsgBox(stuckText(stage) + "\n" + shell::ErrorMessage(e), vb::vbExclamation,
                       std::string(kTitle));
            return InterruptedJobCopy::Stuck;
        }
        // Everything back: no longer a copy to finish.
        stage.dropPlan();
        stage.remove();
        vb::MsgBox(
            "前回途中で止まったデータコピーを仕上げられなかったため、取り消しました。コピー先は元のままです。\n" +
                shell::ErrorMessage(e),
            vb::vbExclamation, std::string(kTitle));
        return InterruptedJobCopy::PutBack;
    }
    stage.remove();
    vb::MsgBox("前回途中で止まったデータコピー（工事No " + std::to_string(plan.jobNo) + "）を最後まで行いました。",
               vb::vbInformation, std::string(kTitle));
    return InterruptedJobCopy::Finished;
}

}  // namespace maint
