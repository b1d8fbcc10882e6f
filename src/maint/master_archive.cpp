#include "maint/master_archive.h"

#include "maint/backup.h"
#include "platform/lha/lha.h"
#include "platform/vb/interaction.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace maint {
namespace {

std::string quoted(const std::string& path) { return path.find(' ') == std::string::npos ? path : "\"" + path + "\""; }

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
    const shell::AreaWriteLock area(dataFolder);
    if (!area.taken()) return MasterArchiveOutcome::Declined;
    std::error_code ec;
    if (fs::exists(archive, ec) && vb::MsgBox("削除していいですか？", vb::vbYesNo + vb::vbDefaultButton2,
                                              "以前の圧縮データがあります。") != vb::vbYes)
        return MasterArchiveOutcome::Declined;
    vb::WaitCursor wait;
    if (!packReplacing(archive.string(), dataFolder + "*.mas")) {
        vb::MsgBox(archiveFolder + kMasterArchiveName + " を作成できませんでした。", vb::vbOKOnly + vb::vbCritical,
                   "エラー！！");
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
    vb::WaitCursor wait;
    // The archive is checked whole and unpacked beside the masters before any
    // of them is replaced (lha.h): a damaged one changes nothing.
    if (lha::Unlha(restoreMastersCommand(archiveFolder, dataFolder, dateCheck, ask)) > 0) {
        vb::MsgBox(archiveFolder + kMasterArchiveName + " を解凍できませんでした。", vb::vbOKOnly + vb::vbCritical,
                   "エラー！！");
        return MasterArchiveOutcome::Failed;
    }
    return MasterArchiveOutcome::Done;
}

void finishInterruptedRestore(const std::string& dataFolder) {
    lha::Interrupted found = lha::Interrupted::None;
    if (!shell::TrapFileErrors([&] { found = lha::finishInterruptedExtraction(dataFolder); })) return;
    if (found == lha::Interrupted::Finished)
        vb::MsgBox(dataFolder + " への解凍リストアが中断されていたので、最後まで行いました。",
                   vb::vbOKOnly + vb::vbInformation, kInterruptedRestoreTitle);
    else if (found == lha::Interrupted::Undone)
        vb::MsgBox(dataFolder + " への解凍リストアが中断されていたので、取り消しました。データは解凍前のままです。",
                   vb::vbOKOnly + vb::vbInformation, kInterruptedRestoreTitle);
    else if (found == lha::Interrupted::Unreadable)
        vb::MsgBox(dataFolder +
                       " への解凍リストアが中断されていましたが、その記録が読めないため、"
                       "最後まで行うことも取り消すこともできません。" +
                       dataFolder + lha::kExtractWorkFolder + " にあるファイルを確かめてください。",
                   vb::vbOKOnly + vb::vbExclamation, kInterruptedRestoreTitle);
}

}  // namespace maint
