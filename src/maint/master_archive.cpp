#include "maint/master_archive.h"

#include "area_check/area_files.h"
#include "area_check/damaged_files.h"
#include "area_check/own_names.h"
#include "area_check/unfinished_work.h"
#include "maint/backup.h"
#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"
#include "platform/text/name_list.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/skip.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace maint {
namespace {

std::string quoted(const std::string& path) { return path.find(' ') == std::string::npos ? path : "\"" + path + "\""; }

// The names the members of the archive would take in the area (a flat
// extraction: by their names without folders), folders left out; nothing
// when the archive does not read (its extraction says so).
std::vector<std::string> memberNames(const std::string& archiveFolder) {
    std::optional<std::vector<lha::Member>> members;
    try {
        members = lha::listArchive(fs::path(archiveFolder) / kMasterArchiveName);
    } catch (const vb::PlatformError&) {
        return {};  // what stands at the archive's name is named by its extraction
    }
    std::vector<std::string> names;
    if (!members) return names;
    for (const lha::Member& m : *members) {
        const std::string name = fs::path(m.name).filename().string();
        if (m.method != "-lhd-" && !name.empty()) names.push_back(name);
    }
    return names;
}

// The names of the program's own among them (area_check/own_names.h), each
// once: the restore leaves those members out.
std::vector<std::string> programOwnNames(const std::vector<std::string>& names) {
    std::vector<std::string> own;
    for (const std::string& name : names)
        if (area_check::IsProgramOwnName(name) &&
            std::none_of(own.begin(), own.end(), [&](const std::string& o) { return vb::sameFileName(o, name); }))
            own.push_back(name);
    return own;
}

// The area's files that the other members would replace and that cannot be
// written.
area_check::AreaFilesVerdict filesTheRestoreCannotWrite(const std::vector<std::string>& names,
                                                        const std::string& dataFolder) {
    std::vector<std::string_view> written;
    for (const std::string& name : names)
        if (!area_check::IsProgramOwnName(name)) written.push_back(name);
    return area_check::CheckAreaFilesWritable(dataFolder, written);
}

}  // namespace

std::string restoreSwitches(bool dateCheck, bool ask) {
    if (!dateCheck) return "-cm ";
    return ask ? "-c " : "";
}

std::string compressMastersCommand(const std::string& archiveFolder, const std::string& dataFolder) {
    return archiveCommand(archiveFolder + kMasterArchiveName, dataFolder + "*.mas");
}

std::string restoreMastersCommand(const std::string& archiveFolder, const std::string& dataFolder, bool dateCheck,
                                  bool ask) {
    return "e " + restoreSwitches(dateCheck, ask) + quoted(archiveFolder + kMasterArchiveName) + " " +
           quoted(dataFolder);
}

MasterArchiveOutcome compressMasters(const std::string& archiveFolder, const std::string& dataFolder) {
    const fs::path archive = fs::path(archiveFolder) / kMasterArchiveName;
    // No program writes the masters while they are packed.
    const shell::AreaReadLock area(dataFolder);
    if (!area.taken()) return MasterArchiveOutcome::Declined;
    const std::string failed = archiveFolder + kMasterArchiveName + " を作成できませんでした。";
    // Nothing but the program's own work in the area, nor at the names the
    // archive is packed under.
    if (!area_check::OwnWorkSound(dataFolder, failed, "エラー！！", true)) return MasterArchiveOutcome::Failed;
    if (const std::vector<std::string> notOwn = PackingNamesNotOwn(archive.string()); !notOwn.empty()) {
        vb::MsgBox(area_check::NotOwnWorkText(archiveFolder, notOwn) + failed, vb::vbOKOnly + vb::vbExclamation,
                   "エラー！！");
        return MasterArchiveOutcome::Failed;
    }
    std::error_code ec;
    if (fs::exists(archive, ec) && vb::MsgBox("削除していいですか？", vb::vbYesNo + vb::vbDefaultButton2,
                                              "以前の圧縮データがあります。") != vb::vbYes)
        return MasterArchiveOutcome::Declined;
    vb::WaitCursor wait;
    std::string refusal;
    if (!packReplacing(archive.string(), dataFolder + "*.mas", leftOutOfArea(dataFolder), &refusal)) {
        vb::MsgBox(refusal + failed, vb::vbOKOnly + vb::vbCritical, "エラー！！");
        return MasterArchiveOutcome::Failed;
    }
    return MasterArchiveOutcome::Done;
}

MasterArchiveOutcome restoreMasters(const std::string& archiveFolder, const std::string& dataFolder, bool dateCheck,
                                    bool ask) {
    std::error_code ec;
    if (!fs::exists(fs::path(archiveFolder) / kMasterArchiveName, ec)) {
        vb::MsgBox("圧縮データがありません", vb::vbOKOnly + vb::vbCritical, std::string());
        return MasterArchiveOutcome::Missing;
    }
    const shell::AreaWriteLock area(dataFolder);
    if (!area.taken()) return MasterArchiveOutcome::Declined;
    // Nothing but the program's own work where the restore unpacks and what
    // it finishes first.
    if (!area_check::OwnWorkSound(dataFolder, archiveFolder + kMasterArchiveName + " を解凍できませんでした。",
                                  "エラー！！"))
        return MasterArchiveOutcome::Failed;
    vb::WaitCursor wait;
    // The files the archive replaces must be files that can be written: a
    // folder or a read-only file in the place of one is named, the archive
    // is not blamed for it. A member of a name the program keeps for itself
    // (the area's lock file, a writer's work) is never written: left out,
    // and named once the rest is restored.
    const std::vector<std::string> names = memberNames(archiveFolder);
    const std::vector<std::string> leftOut = programOwnNames(names);
    const area_check::AreaFilesVerdict blockers = filesTheRestoreCannotWrite(names, dataFolder);
    if (blockers.refused()) {
        vb::MsgBox(area_check::RefusedFilesText(dataFolder, blockers) + archiveFolder + kMasterArchiveName +
                       " を解凍できませんでした。",
                   vb::vbOKOnly + vb::vbCritical, "エラー！！");
        return MasterArchiveOutcome::Failed;
    }
    // The archive is checked whole and unpacked beside the masters before any
    // of them is replaced (lha.h): a damaged one changes nothing, nor does
    // one that finds no room in the area's folder, which is said apart.
    // What stands where it reads or writes that the door refuses (a FIFO at
    // the archive's name, a link in its work folder) is named, the archive
    // not blamed for it.
    std::string refusal;
    std::string command = restoreMastersCommand(archiveFolder, dataFolder, dateCheck, ask);
    for (const std::string& name : leftOut) command += " !" + quoted(name);
    if (const long result = lha::Unlha(command, &refusal); result > 0) {
        vb::MsgBox((result == lha::kUnlhaNoRoom ? dataFolder + " のディスクに空きがないため、" : refusal) +
                       archiveFolder + kMasterArchiveName + " を解凍できませんでした。",
                   vb::vbOKOnly + vb::vbCritical, "エラー！！");
        return MasterArchiveOutcome::Failed;
    }
    if (!leftOut.empty())
        vb::MsgBox(archiveFolder + kMasterArchiveName + " の " + text::NameList(leftOut) +
                       " は、このプログラムがデータ領域で使う名前のため、解凍しませんでした。",
                   vb::vbOKOnly + vb::vbInformation, kInterruptedRestoreTitle);
    return MasterArchiveOutcome::Done;
}

void finishInterruptedRestore(const std::string& dataFolder) {
    lha::Interrupted found = lha::Interrupted::None;
    std::string owner;
    if (!shell::TrapFileErrors([&] {
            owner = lha::extractionOwner(dataFolder);
            found = lha::finishInterruptedExtraction(dataFolder);
        }))
        return;
    // The transfer program unpacks its release beside the area the same way:
    // what it left is its own, and said as such.
    const bool transfer = owner == area_check::kTransferOwner;
    const std::string what = transfer ? "データ転送" : "解凍リストア";
    const std::string title = transfer ? kInterruptedTransferTitle : kInterruptedRestoreTitle;
    if (found == lha::Interrupted::Finished)
        vb::MsgBox(dataFolder + " への" + what +
                       (transfer ? "が中断されていたので、マスターデータの置き換えを最後まで行いました。"
                                 : "が中断されていたので、最後まで行いました。"),
                   vb::vbOKOnly + vb::vbInformation, title);
    else if (found == lha::Interrupted::Undone && !transfer)
        vb::MsgBox(dataFolder + " への解凍リストアが中断されていたので、取り消しました。データは解凍前のままです。",
                   vb::vbOKOnly + vb::vbInformation, title);
    else if (found == lha::Interrupted::Unreadable)
        vb::MsgBox(dataFolder + " への" + what +
                       "が中断されていましたが、その記録が読めないため、"
                       "最後まで行うことも取り消すこともできません。" +
                       dataFolder + lha::kExtractWorkFolder + " にあるファイルを確かめてください。",
                   vb::vbOKOnly + vb::vbExclamation, title);
    // The work copies of the user's records a transfer killed before its
    // marker left behind: no merge waits for them.
    for (const std::string& path : area_check::LeftWorkFiles(dataFolder)) vb::trySkip([&] { vb::kill(path); });
}

}  // namespace maint
