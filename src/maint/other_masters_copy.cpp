/*
 * Copies the ticked groups of master files from one data area into another, replacing what the
 * target holds once the user agrees. copyOtherMasters takes both areas, opens the flush batch and
 * hands over to OtherRun, which walks the groups in table order, each under its own file-error
 * trap. The tax group goes through a record read and write, the others through whole-file copies.
 * Each copied file is passed to a hook with its group number, and otherCopyReportText turns lists
 * ordered by the same numbers into the end message. Groups copied before a stop stay in the
 * target.
 */
#include "maint/other_masters_copy.h"

#include <optional>

#include "maint/commit_point.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "shell/paths.h"

namespace maint {

// A group's position here is its number everywhere: in the ticks, the report, kTaxGroup and
// kCalcGroup. Reordering the rows therefore means changing those constants too. The first file of
// a row stands for the whole group when run() looks for it in either area.
const std::array<OtherMasterGroup, kOtherMasterGroups>& otherMasterGroups() {
    static const std::array<OtherMasterGroup, kOtherMasterGroups> groups{{
        {"単価(歩掛)計算", {"sentaku.mas"}, "単価計算マスターデータがありません", "コピー先に単価計算マスターがあります。",
         "コピー先の単価計算マスターを削除していいですか？"},
        {"地区ｺｰﾄﾞ", {"N_TKUBUN.MAS"}, "地区コードマスターデータがありません", "コピー先に地区コードマスターがあります。",
         "コピー先の地区コードマスターを削除していいですか？"},
        {"消費税", {"zei.mas"}, "コピー元に消費税データがありません", "コピー先に消費税データがあります。",
         "コピー先の消費税データを削除していいですか？"},
        {"発注者", {"HACHU.MAS"}, "発注者マスターがありません", "コピー先に発注者マスターがあります。",
         "コピー先の発注者マスターを削除していいですか？"},
        {"路線名", {"rosen.MAS"}, "路線名マスターがありません", "コピー先に路線名マスターがあります。",
         "コピー先の路線名マスターを削除していいですか？"},
        {"間接工事費積上項目", {"KOUMOKUk.MAS"}, "間接工事費積上項目マスターデータがありません",
         "コピー先に積上項目マスターがあります。", "コピー先の間接工事費積上項目マスターを削除していいですか？"},
        {"工　　種", {"31KOSHU.MAS", "31ritu1.MAS"}, "工種マスターデータがありません", "コピー先に工種マスターがあります。",
         "コピー先の工種マスターを削除していいですか？"},
        {"明細諸雑費項目", {"KOUMOKUZ.MAS"}, "明細諸雑費項目マスターデータがありません",
         "コピー先に明細諸雑費項目マスターがあります。", "コピー先の明細諸雑費項目マスターを削除していいですか？"},
    }};
    return groups;
}

// Names run by group, then number, then prefix: DK1_1.MAS, nKI1_1.MAS, KL1_1.MAS, KM1_1.MAS,
// DK1_2.MAS and so on. 20 x 50 x 4 gives the 4000 reserved, a total the gauge steps in
// copyCalcMasterFiles also count on.
std::vector<std::string> calcMasterFileNames() {
    std::vector<std::string> names;
    names.reserve(4000);
    for (int g = 1; g <= 20; ++g)
        for (int i = 1; i <= 50; ++i)
            for (const char* prefix : {"DK", "nKI", "KL", "KM"})
                names.push_back(prefix + std::to_string(g) + "_" + std::to_string(i) + ".MAS");
    return names;
}

namespace {

constexpr int kTaxRecordLength = 2;

class OtherRun {
public:
    OtherRun(const std::string& source, const std::string& target, const OtherCopyHooks& hooks)
        : source_(shell::withClosingSeparator(source)), target_(shell::withClosingSeparator(target)), hooks_(hooks) {}

    OtherCopyEnd run(const std::array<bool, kOtherMasterGroups>& ticked);

private:
    std::string source(const std::string& name) const { return source_ + name; }
    std::string target(const std::string& name) const { return target_ + name; }
    void gauge(int percent) {
        if (hooks_.gauge) hooks_.gauge(percent);
    }
    void caption(const std::string& text) {
        if (hooks_.caption) hooks_.caption(text);
    }
    // One file from the source area to the target, replacing the target's;
    // a source that lacks it is passed over. A failed copy ends the program.
    void copyWholeFile(const std::string& name);
    void copyCalcMasterFiles();
    // False when the run stops.
    bool copyTax();

    std::string source_, target_;
    // Held by reference, so the hooks must outlive the run.
    const OtherCopyHooks& hooks_;
    int group_ = 0;  // the group being copied
};

void OtherRun::copyWholeFile(const std::string& name) {
    if (!vb::fileExists(source(name))) return;
    caption(" : " + source(name));
    // The name as the source area spells it on disk, not as the list does.
    const std::string from = vb::resolveExisting(source(name));
    const std::string spelled = shell::FileNamePart(from);
    try {
        vb::fileCopy(from, target(spelled));
    } catch (const vb::PlatformError& e) {
        // A file error (a full disk, a link where the file belongs) is said
        // by the file-error box of the run, which stops it.
        if (shell::IsFileError(e)) throw;
        vb::MsgBox(e.text(), vb::vbExclamation, name);
        shell::EndProgram(1);
    }
    // Uses group_, which run() sets before each group; the name is looked up again in the target
    // after the copy.
    if (hooks_.copied) hooks_.copied(group_, shell::FileNamePart(vb::resolveExisting(target(spelled))));
    caption("");
}

void OtherRun::copyCalcMasterFiles() {
    if (!vb::fileExists(source("sentaku.mas"))) return;
    copyWholeFile("sentaku.mas");
    const std::vector<std::string> names = calcMasterFileNames();
    for (std::size_t k = 0; k < names.size(); ++k) {
        // 4000 names in blocks of 200 make 20 steps: k = 0 shows 5, k = 200 shows 10, and k = 3800
        // shows 100 as the last block begins. Names the source lacks count as well.
        if (k % 200 == 0) gauge(static_cast<int>(k / 200 + 1) * 100 / 20);
        copyWholeFile(names[k]);
    }
}

// False stops the whole run; true goes on to the next group, also when nothing was copied because
// the user answered No to the deletion.
bool OtherRun::copyTax() {
    const OtherMasterGroup& g = otherMasterGroups()[kTaxGroup];
    const std::string name = g.files.front();
    // Looked at without opening, which would make a missing file empty in
    // either area: a run that copies nothing leaves both as they were.
    const auto length = [](const std::string& path) -> int64_t {
        const std::string found = vb::resolveExisting(path);
        return vb::fileExists(found) ? vb::fileLength(found) : 0;
    };
    // An empty file counts as missing here, whereas the other groups only ask whether the file
    // exists.
    if (length(source(name)) == 0)
        return vb::MsgBox("処理を続けますか？", vb::vbYesNo, std::string(g.titleMissing)) == vb::vbYes;
    vb::RecordFile from(source(name), kTaxRecordLength);
    if (length(target(name)) > 0) {
        const int answer = vb::MsgBox(g.deleteQuestion, vb::vbYesNoCancel + vb::vbDefaultButton2, std::string(g.titlePresent));
        if (answer == vb::vbCancel) return false;
        if (answer != vb::vbYes) return true;
        // The old file goes first so that the new one holds nothing but the record written below.
        vb::kill(target(name));
    }
    gauge(0);
    caption("消費税マスター  コピー");
    vb::RecordFile(target(name), kTaxRecordLength).put(1, from.get(1));
    if (hooks_.copied) hooks_.copied(kTaxGroup, shell::FileNamePart(vb::resolveExisting(target(name))));
    gauge(100);
    caption("");
    return true;
}

OtherCopyEnd OtherRun::run(const std::array<bool, kOtherMasterGroups>& ticked) {
    vb::WaitCursor hourglass;
    for (int k = 0; k < kOtherMasterGroups; ++k) {
        if (!ticked[static_cast<std::size_t>(k)]) continue;
        const OtherMasterGroup& g = otherMasterGroups()[static_cast<std::size_t>(k)];
        group_ = k;
        // A return inside the lambda leaves only this group, so goOn carries the wish to stop out
        // of it, while ok turns false for a file error.
        bool goOn = true;
        const bool ok = shell::TrapFileErrors([&] {
            if (k == kTaxGroup) {
                goOn = copyTax();
                return;
            }
            const std::string& first = g.files.front();
            if (!vb::fileExists(source(first))) {
                goOn = vb::MsgBox("処理を続けますか？", vb::vbYesNo, std::string(g.titleMissing)) == vb::vbYes;
                return;
            }
            if (vb::fileExists(target(first))) {
                const int answer = vb::MsgBox(g.deleteQuestion, vb::vbYesNoCancel + vb::vbDefaultButton2,
                                              std::string(g.titlePresent));
                // Cancel stops the run; No skips just this group and leaves the target's files
                // alone.
                if (answer == vb::vbCancel) goOn = false;
                if (answer != vb::vbYes) return;
            }
            if (k == kCalcGroup)
                copyCalcMasterFiles();
            else
                for (const std::string& name : g.files) copyWholeFile(name);
        });
        if (!ok || !goOn) return OtherCopyEnd::Stopped;
    }
    return OtherCopyEnd::Finished;
}

}  // namespace

std::string otherCopyReportText(const OtherCopyReport& report, const std::string& targetFolder) {
    std::string lines;
    for (int k = 0; k < kOtherMasterGroups; ++k) {
        const std::vector<std::string>& files = report[static_cast<std::size_t>(k)];
        if (files.empty()) continue;
        lines += "\n" + std::string(otherMasterGroups()[static_cast<std::size_t>(k)].caption) + "  " + files.front();
        if (files.size() > 1) lines += " ほか " + std::to_string(files.size() - 1) + " ファイル";
    }
    if (lines.empty()) return "コピーしたマスターはありません。";
    return targetFolder + " にコピーしました。\n" + lines;
}

OtherCopyEnd copyOtherMasters(const std::array<bool, kOtherMasterGroups>& ticked, const std::string& sourceFolder,
                              const std::string& targetFolder, const OtherCopyHooks& hooks) {
    // Declared ahead of the flush batch, so it lasts until after the final flush.
    const shell::CopyAreas areas(sourceFolder, targetFolder);
    if (!areas.taken()) return OtherCopyEnd::Stopped;
    // Opened before anything is written: its flush reports any write-back
    // of the target that failed.
    std::optional<vb::FlushBatch> flushes;
    if (!shell::TrapFileErrors([&] { flushes.emplace(targetFolder); })) return OtherCopyEnd::Stopped;
    const OtherCopyEnd end = OtherRun(sourceFolder, targetFolder, hooks).run(ticked);
    // What was copied is on the disk before the copy counts as done.
    if (end == OtherCopyEnd::Finished) reachedFlushPoint();
    // Runs after a stopped run too, since groups copied before the stop remain in the target. A
    // failed flush turns even a finished run into Stopped, and the commit point is then not
    // reached.
    if (!shell::TrapFileErrors([&] { flushes->flush(); })) return OtherCopyEnd::Stopped;
    if (end == OtherCopyEnd::Finished) reachedCommitPoint();
    return end;
}

}  // namespace maint
