#include "maint/job_copy_commit.h"

#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "area_check/unfinished_work.h"
#include "job/koji_store.h"
#include "maint/commit_point.h"
#include "maint/staged_files.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/slot_index.h"
#include "store/write_step.h"

namespace maint {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlanName = area_check::kCopyPlan;  // record number, then the files built
constexpr const char* kRecordName = "JOB.REC";            // the record to register
constexpr const char* kTitle = "データコピー";

std::string stageOf(const std::string& area) {
    return shell::withClosingSeparator(area) + area_check::kJobCopyFolder + "/";
}

struct Plan {
    int32_t record = 0;
    int32_t jobNo = 0;
    std::string bytes;               // the record as written
    std::vector<std::string> built;  // extensions built in the folder
};

Plan readPlan(const std::string& stage) {
    Plan plan;
    std::istringstream in(vb::BinaryFile::readAll(stage + kPlanName));
    in >> plan.record;
    for (std::string ext; in >> ext;) plan.built.push_back(ext);
    plan.bytes = vb::BinaryFile::readAll(stage + kRecordName);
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
std::vector<StagedFile> stagedFiles(const std::string& area, const Plan& plan) {
    const std::string stage = stageOf(area);
    const std::string base = job::FileBaseOf(plan.jobNo);
    std::vector<StagedFile> files;
    for (std::string_view ext : InAreaDeletions()) {
        const std::string name = base + std::string(ext);
        files.push_back(
            {vb::resolveExisting(shell::withClosingSeparator(area) + name), stage + name, built(plan, ext)});
    }
    return files;
}

// The plan carried out from wherever a kill stopped it: each file still in
// the folder moved in (the target's old one set aside first), each old file
// of the number no built file replaces set aside, then the record and slot.
void carryOut(const std::string& area, const Plan& plan) {
    vb::closeOpenFiles();
    store::WriteStep step;
    for (const StagedFile& f : stagedFiles(area, plan)) PutStagedInPlace(step, f);
    const std::string folder = shell::withClosingSeparator(area);
    step.put(job::jobFilePath(folder), job::KojiRecord::kLength, plan.record, plan.bytes);
    step.writeSlot(store::SlotIndex(job::jobIndexPath(folder), job::kJobSlots), plan.record,
                   job::JobNumberText(plan.jobNo));
    step.done();
}

// Every file of the plan back where it was: built files that were moved in
// go back to the folder, the target's old ones back in place.
void putBack(const std::string& area, const Plan& plan) {
    vb::closeOpenFiles();
    for (const StagedFile& f : stagedFiles(area, plan)) PutStagedBack(f);
    store::SlotIndex::forgetAll();
}

void removeStage(const std::string& area) {
    vb::closeOpenFiles();
    std::error_code ec;
    fs::remove_all(stageOf(area), ec);
}

}  // namespace

store::JobFiles BeginJobCopy(const std::string& area, int32_t jobNo, bool keepExtensions) {
    removeStage(area);
    const std::string stage = stageOf(area);
    vb::mkDir(stage.substr(0, stage.size() - 1));
    const std::string base = job::FileBaseOf(jobNo);
    if (keepExtensions) {
        const std::string name = base + std::string(store::files::kJobUchiExt);
        const std::string old = vb::resolveExisting(shell::withClosingSeparator(area) + name);
        if (vb::fileExists(old)) vb::fileCopy(old, stage + name);
    }
    return {shell::withClosingSeparator(area), std::string(area_check::kJobCopyFolder) + "/" + base};
}

int32_t CommitJobCopy(const std::string& area, int32_t targetRecord, const job::KojiRecord& record) {
    const std::string stage = stageOf(area);
    Plan plan;
    plan.jobNo = record.JobNo;
    plan.bytes = record.encode();
    plan.record = targetRecord;
    if (plan.record <= 0)
        plan.record = vb::RecordFile(job::jobFilePath(shell::withClosingSeparator(area)), job::KojiRecord::kLength)
                          .recordCount() +
                      1;
    if (plan.record > job::kMaxJobRecords) vb::raise(vb::err::Overflow);
    std::string text = std::to_string(plan.record) + "\n";
    const std::string base = job::FileBaseOf(record.JobNo);
    for (std::string_view ext : InAreaDeletions())
        if (vb::fileExists(stage + base + std::string(ext))) {
            plan.built.emplace_back(ext);
            text += std::string(ext) + "\n";
        }
    try {
        vb::BinaryFile::writeAll(stage + kRecordName, plan.bytes);
        vb::BinaryFile::writeAll(stage + kPlanName + std::string(".tmp"), text);
        // Every file built, the record and the plan on the disk before the
        // plan takes its name: a plan is never found before what it moves in.
        reachedFlushPoint();
        vb::FlushBatch(stage).flush();
        // The plan appears whole or not at all: from here on the copy is
        // finished by the next opening if it is stopped.
        vb::renameFile(stage + kPlanName + std::string(".tmp"), stage + kPlanName);
        vb::flushToDisk(stage);
        reachedCommitPoint();
        carryOut(area, plan);
        // The job in place on the disk before its plan goes.
        vb::FlushBatch(shell::withClosingSeparator(area)).flush();
    } catch (...) {
        // The step put back what it moved and wrote; what was built goes.
        removeStage(area);
        throw;
    }
    removeStage(area);
    return plan.record;
}

void DiscardJobCopy(const std::string& area) { removeStage(area); }

bool JobCopyLeftIn(const std::string& area) {
    const std::string stage = stageOf(area);
    return vb::dirExists(stage.substr(0, stage.size() - 1));
}

InterruptedJobCopy FinishInterruptedJobCopy(const std::string& area) {
    const std::string stage = stageOf(area);
    if (!JobCopyLeftIn(area)) return InterruptedJobCopy::None;
    if (!vb::fileExists(stage + kPlanName)) {
        removeStage(area);
        vb::MsgBox("前回のデータコピーは途中で止まっていたため、取り消しました。コピー先は元のままです。",
                   vb::vbExclamation, std::string(kTitle));
        return InterruptedJobCopy::PutBack;
    }
    Plan plan;
    try {
        plan = readPlan(stage);
        carryOut(area, plan);
        vb::FlushBatch(shell::withClosingSeparator(area)).flush();
    } catch (const vb::PlatformError& e) {
        try {
            if (plan.jobNo != 0) putBack(area, plan);
        } catch (const vb::PlatformError&) {
            // What cannot be moved back stays in the folder for the next try.
            vb::MsgBox("前回途中で止まったデータコピーを仕上げることも、元に戻すこともできませんでした。\n" +
                           std::to_string(e.number()) + ":" + e.text(),
                       vb::vbExclamation, std::string(kTitle));
            return InterruptedJobCopy::None;
        }
        removeStage(area);
        vb::MsgBox(
            "前回途中で止まったデータコピーを仕上げられなかったため、取り消しました。コピー先は元のままです。\n" +
                std::to_string(e.number()) + ":" + e.text(),
            vb::vbExclamation, std::string(kTitle));
        return InterruptedJobCopy::PutBack;
    }
    removeStage(area);
    vb::MsgBox("前回途中で止まったデータコピー（工事No " + std::to_string(plan.jobNo) + "）を最後まで行いました。",
               vb::vbInformation, std::string(kTitle));
    return InterruptedJobCopy::Finished;
}

}  // namespace maint
