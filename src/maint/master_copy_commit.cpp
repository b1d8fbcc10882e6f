#include "maint/master_copy_commit.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "area_check/area_files.h"
#include "area_check/unfinished_work.h"
#include "maint/staged_files.h"
#include "maint/staging_folder.h"
#include "platform/text/name_list.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/file_error.h"
#include "store/slot_index.h"
#include "store/write_step.h"

namespace maint {

namespace {

// A line of the plan per file: "+" built or "-" removed, its name, its name
// in the area, the stamp of the target's file and of the built one ("-":
// none).
constexpr const char* kTitle = "データコピー";

StagingFolder stageOf(const std::string& area) { return {area, area_check::kMasterCopyFolder}; }

struct PlanEntry {
    bool built = false;
    std::string name;    // the master's own spelling: its name in the folder
    std::string onDisk;  // its name in the area
    // What the target's file and the built file were when the plan was
    // written (stampText): each keeps its stamp when it is renamed.
    std::string targetStamp, builtStamp;
};
using Plan = std::vector<PlanEntry>;

StagedFile stagedOf(const StagingFolder& stage, const PlanEntry& e) {
    return {stage.area() + e.onDisk, stage.file(e.name), e.built};
}

// The file's device, inode, size and time of change of its bytes, "-" when
// there is none: what a rename keeps and another program's write changes.
std::string stampText(const std::string& path) {
    const vb::FileStamp st = vb::fileStamp(path);
    if (!st.exists) return "-";
    return std::to_string(st.device) + ":" + std::to_string(st.inode) + ":" + std::to_string(st.size) + ":" +
           std::to_string(st.mtimeNs);
}

// A master a copy of masters writes (the unit prices and sheet lines with
// their indexes, the class files), by its own spelling; empty for any other.
std::string_view masterNamed(std::string_view name) {
    for (const area_check::IndexedMaster& m : area_check::kIndexedMasters)
        if (m.name == name) return m.name;
    return {};
}

// The plan as written, read whole (StagingFolder::readPlan); a plan that
// names anything but a master of the area, under a name that is not its
// own, is not followed.
Plan readPlan(const StagingFolder& stage) {
    Plan plan;
    for (const std::string& line : stage.readPlan()) {
        std::istringstream fields(line);
        std::string sign, name, onDisk, targetStamp, builtStamp, more;
        fields >> sign >> name >> onDisk >> targetStamp >> builtStamp;
        if ((sign != "+" && sign != "-") || masterNamed(name).empty() || !vb::sameFileName(name, onDisk) ||
            builtStamp.empty() || (fields >> more))
            vb::raise(vb::err::BadFileNameOrNumber);
        plan.push_back({sign == "+", name, onDisk, targetStamp, builtStamp});
    }
    if (plan.empty()) vb::raise(vb::err::BadFileNameOrNumber);
    return plan;
}

// Whether every file of the plan is as the plan and its carrying out so far
// leave it: the target's own file (or none) until it was set aside, then
// none, or the built file once it was moved in. Another program that wrote
// the area since the kill (a transfer, a restore) changed one of them.
bool asLeft(const StagingFolder& stage, const Plan& plan) {
    return std::all_of(plan.begin(), plan.end(), [&](const PlanEntry& e) {
        const StagedFile f = stagedOf(stage, e);
        const bool movedIn = e.built && !vb::fileExists(f.staged);
        const bool setAside = vb::fileExists(f.aside());
        const std::string expected = movedIn ? e.builtStamp : setAside ? "-" : e.targetStamp;
        return stampText(f.target) == expected;
    });
}

// The plan carried out from wherever a kill stopped it: each target file
// that a built file replaces, or that goes, set aside (once), then each
// built file still in the folder moved in.
void carryOut(const StagingFolder& stage, const Plan& plan) {
    vb::closeOpenFiles();
    store::WriteStep step;
    for (const PlanEntry& e : plan) PutStagedInPlace(step, stagedOf(stage, e));
    step.done();
    store::SlotIndex::forgetAll();
}

// Every file of the plan back where it was: built files that were moved in
// go back to the folder, the target's old ones back in place.
void putBack(const StagingFolder& stage, const Plan& plan) {
    vb::closeOpenFiles();
    for (const PlanEntry& e : plan) PutStagedBack(stagedOf(stage, e));
    store::SlotIndex::forgetAll();
}

// Whether every file of the plan is where it was before the plan was
// carried out.
bool allBack(const StagingFolder& stage, const Plan& plan) {
    return std::all_of(plan.begin(), plan.end(), [&](const PlanEntry& e) { return stagedOf(stage, e).isBack(); });
}

std::string errorLine(const vb::PlatformError& e) { return "\n" + shell::ErrorMessage(e); }

// Where the masters of a copy that can be neither finished nor put back lie,
// so that the user can put the area's own back by hand: set aside in the
// folder under their names with ".old" (what the area held before the copy),
// beside the ones the copy built; and that the folder goes once they are
// sorted out. The start cannot tell when that is (a plan that does not read
// or a target another program wrote says nothing of it, and masters put
// back with the folder left read as a copy stopped before its first rename,
// which the next opening finishes), so the user, who looked at the files,
// removes the folder; until then the opening says this again and no copy of
// masters or transfer runs into the area. Backups keep the folder meanwhile
// (area_check::PlannedCopiesIn).
std::string mastersLeftText(const StagingFolder& stage) {
    std::vector<std::string> before, copied;
    try {
        for (const std::string& name : vb::matchingFiles(stage.path(), "*")) {
            if (name.ends_with(kAsideSuffix))
                before.push_back(name);
            else if (name != area_check::kCopyPlan)
                copied.push_back(name);
        }
    } catch (const vb::PlatformError&) {
    }
    std::string text;
    if (!before.empty())
        text += "\nコピー前のマスターは " + text::NameList(before) + " としてこのフォルダーにあります。名前の " +
                kAsideSuffix + " を除いてデータ領域に戻し、このフォルダーを削除すると、コピー前のマスターに戻ります。";
    if (!copied.empty())
        text += "\nコピーしたマスターは " + text::NameList(copied) + " としてこのフォルダーにあります。";
    const bool mastersThere = !text.empty();
    text +=
        "\n確かめ終えたら、このフォルダーを削除してください。削除するまで、この領域へのマスターコピーとデータ転送は"
        "できません。";
    if (mastersThere) text += "\nこのフォルダーはデータのバックアップに含まれます。";
    return text;
}

}  // namespace

MasterCopyStage::MasterCopyStage(const std::string& area, std::vector<std::string_view> names, bool fromTarget)
    : stage_(stageOf(area)), names_(std::move(names)), built_{stage_.path()} {
    // A planned copy left here is finished first by the caller; one that
    // could not be is never removed, nor is anything that is not the
    // program's folder.
    stage_.makeAnew();
    try {
        flushes_.emplace(stage_.path());
        if (fromTarget)
            for (std::string_view name : names_) {
                const std::string old = vb::resolveExisting(stage_.area() + std::string(name));
                if (vb::fileExists(old)) vb::fileCopy(old, stage_.file(name));
            }
    } catch (...) {
        stage_.remove();
        throw;
    }
}

MasterCopyStage::~MasterCopyStage() {
    if (!leftPlanned_ && !cleared_) stage_.remove();
}

std::string MasterCopyStage::clearFolder() {
    if (leftPlanned_ || cleared_) return {};
    cleared_ = true;
    std::optional<vb::PlatformError> failure;
    if (stage_.remove(&failure)) return {};
    return "コピーは終わりましたが、作業用のフォルダー " + stage_.named() +
           " を片付けられませんでした。次にこのデータ領域を開いたときに片付けます。" +
           (failure ? "\n" + shell::ErrorMessage(*failure) : std::string());
}

void MasterCopyStage::commit(int64_t copied) {
    if (committed_ || copied == 0) return;
    vb::closeOpenFiles();
    Plan plan;
    std::vector<std::string> lines;
    for (std::string_view n : names_) {
        const std::string name(n);
        const bool built = stage_.built(name);
        const std::string target = vb::resolveExisting(stage_.area() + name);
        const std::string onDisk = vb::fileExists(target) ? target.substr(target.rfind('/') + 1) : name;
        plan.push_back(
            {built, name, onDisk, stampText(stage_.area() + onDisk), built ? stampText(stage_.file(name)) : "-"});
        const PlanEntry& e = plan.back();
        lines.push_back(std::string(built ? "+ " : "- ") + name + " " + onDisk + " " + e.targetStamp + " " +
                        e.builtStamp);
    }
    stage_.commitPlan(lines, *flushes_);
    try {
        carryOut(stage_, plan);
    } catch (...) {
        // The step put back what it moved. With everything back the copy is
        // unplanned again and may be committed anew; else the plan stays for
        // the next opening to finish.
        store::SlotIndex::forgetAll();
        bool back = false;
        try {
            back = allBack(stage_, plan);
            if (back) stage_.dropPlan();
        } catch (const vb::PlatformError&) {
            back = false;
        }
        leftPlanned_ = !back;
        throw;
    }
    committed_ = true;
    // The files in place on the disk before the plan goes.
    vb::FlushBatch(stage_.area()).flush();
}

InterruptedMasterCopy FinishInterruptedMasterCopy(const std::string& area) {
    const StagingFolder stage = stageOf(area);
    const std::string& folder = stage.area();
    const std::string stuckText =
        folder + " へのマスターコピーが中断されていましたが、最後まで行うことも取り消すこともできません。" +
        stage.named() + " にあるファイルを確かめてください。";
    // A planned copy that stays: what it says names where the masters lie.
    const auto stuck = [&](const std::string& text) {
        vb::MsgBox(text + mastersLeftText(stage), vb::vbOKOnly + vb::vbExclamation, std::string(kTitle));
        return InterruptedMasterCopy::Stuck;
    };
    switch (stage.state()) {
        case StagingFolder::State::None:
            return InterruptedMasterCopy::None;
        case StagingFolder::State::NotOwn:
            // Named by the check of the area's own work (maint/area_work.h).
            return InterruptedMasterCopy::Stuck;
        case StagingFolder::State::Unplanned: {
            // Stopped before its plan: nothing of the target changed. An
            // empty folder is what a copy removing its folder after its end
            // left.
            bool any = false;
            try {
                any = !vb::matchingFiles(stage.path(), "*").empty();
            } catch (const vb::PlatformError&) {
            }
            if (!stage.remove()) {
                vb::MsgBox(stuckText, vb::vbOKOnly + vb::vbExclamation, std::string(kTitle));
                return InterruptedMasterCopy::Stuck;
            }
            if (!any) return InterruptedMasterCopy::None;
            vb::MsgBox(
                folder + " へのマスターコピーが中断されていたので、取り消しました。コピー先はコピー前のままです。",
                vb::vbOKOnly + vb::vbInformation, std::string(kTitle));
            return InterruptedMasterCopy::PutBack;
        }
        case StagingFolder::State::Done:
            // Carried out to its end; its clean-up stopped (a kill, the lock
            // lost): what is left goes.
            if (!stage.remove()) {
                vb::MsgBox(stuckText, vb::vbOKOnly + vb::vbExclamation, std::string(kTitle));
                return InterruptedMasterCopy::Stuck;
            }
            vb::MsgBox(folder + " へのマスターコピーの後片付けが中断されていたので、最後まで行いました。",
                       vb::vbOKOnly + vb::vbInformation, std::string(kTitle));
            return InterruptedMasterCopy::Finished;
        case StagingFolder::State::Planned:
            break;
    }
    Plan plan;
    try {
        plan = readPlan(stage);
    } catch (const vb::PlatformError& e) {
        return stuck(stuckText + errorLine(e));
    }
    // Carried out over what another program wrote since, the copy would
    // undo that; put back, it could lose a file set aside. Neither is done.
    vb::closeOpenFiles();
    if (!asLeft(stage, plan))
        return stuck(folder +
                     " へのマスターコピーが中断されたあと、コピー先のマスターがほかのプログラムに書き換えられたため、"
                     "最後まで行うことも取り消すこともできません。" +
                     stage.named() + " にあるファイルを確かめてください。");
    try {
        carryOut(stage, plan);
        vb::FlushBatch(folder).flush();
    } catch (const vb::PlatformError& e) {
        try {
            putBack(stage, plan);
        } catch (const vb::PlatformError&) {
            // What cannot be moved back stays in the folder for the next try.
            return stuck(stuckText + errorLine(e));
        }
        // Everything back: no longer a copy to finish.
        stage.dropPlan();
        stage.remove();
        vb::MsgBox(folder +
                       " へのマスターコピーが中断されていましたが、最後まで行えなかったため、取り消しました。"
                       "コピー先はコピー前のままです。" +
                       errorLine(e),
                   vb::vbOKOnly + vb::vbExclamation, std::string(kTitle));
        return InterruptedMasterCopy::PutBack;
    }
    stage.remove();
    vb::MsgBox(folder + " へのマスターコピーが中断されていたので、最後まで行いました。",
               vb::vbOKOnly + vb::vbInformation, std::string(kTitle));
    return InterruptedMasterCopy::Finished;
}

}  // namespace maint
