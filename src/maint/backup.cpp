#include "maint/backup.h"

#include "area_check/unfinished_work.h"

#include "platform/lha/lha.h"
#include "platform/sys/disk.h"
#include "platform/sys/folders.h"
#include "platform/vb/dates.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/error_reason.h"
#include "platform/vb/interaction.h"
#include "platform/vb/own_entries.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "shell/file_names.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace maint {
namespace {

FreeSpaceFn& freeSpaceSource() {
    static FreeSpaceFn fn;
    return fn;
}

int64_t freeSpaceOf(const std::string& folder) {
    if (freeSpaceSource()) return freeSpaceSource()(folder);
    return sys::freeDiskSpace(folder);
}

std::string withoutClosingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string quoted(const std::string& path) { return path.find(' ') == std::string::npos ? path : "\"" + path + "\""; }

constexpr const char* kAskTitlePlain = "既にバックアップデータ  があります。";
constexpr const char* kOverwrite = "上書きしていいですか？";
constexpr const char* kDoneTitle = "データバックアップ終了";

// How a step of the backup ended under its error handler.
enum class Step { Ran, Skipped, Stopped };

// The backup's error handler around one step: a missing file (53) skips the
// step without a box of its own (`missing`, when given, is set then); any
// other error goes through FileErrorBox, whose answer
// decides: Retry runs the step again, Ignore skips it, Leave stops the
// backup, and the last answer shows "number:text" and stops the backup while
// the program goes on.
Step underHandler(const std::function<void()>& step, bool* missing = nullptr) {
    for (;;) {
        try {
            step();
            return Step::Ran;
        } catch (const vb::PlatformError& e) {
            if (e.number() == vb::err::FileNotFound) {
                if (missing != nullptr) *missing = true;
                return Step::Skipped;
            }
            const int answer = shell::FileErrorBox(e);
            if (answer == shell::kFileErrorRetry) continue;
            if (answer == shell::kFileErrorSkip) return Step::Skipped;
            if (answer == shell::kFileErrorFatal)
                vb::MsgBox(shell::ErrorMessage(e), vb::vbOKOnly, "エラー");
            return Step::Stopped;
        }
    }
}

// Deletes with every error ignored (a pattern that matches nothing is no error).
void killQuietly(const std::string& path) {
    try {
        vb::kill(path);
    } catch (const vb::PlatformError&) {
    }
}

// `why` (empty, or a sentence naming what was missing) before the words
// that the backup was not made.
void reportCopyFailed(const std::string& target, const BackupNames& names, const std::string& why) {
    vb::MsgBox(why + target + names.subPath + " に バックアップできませんでした。", vb::vbOKOnly + vb::vbInformation,
               "エラー！！");
}

// The end of a plain copy: a copy that did not run (a missing file skipped,
// or ignored) is not reported as a backup; a file found missing on the way
// (one taken away, or a folder swapped, meanwhile) is said by `missing`.
BackupOutcome copyOutcome(Step copy, const std::string& target, const BackupNames& names,
                          const std::string& missing = {}) {
    switch (copy) {
        case Step::Stopped:
            return BackupOutcome::Stopped;
        case Step::Skipped:
            reportCopyFailed(target, names, missing);
            return BackupOutcome::Failed;
        case Step::Ran:
            break;
    }
    vb::MsgBox(target + names.subPath + " に バックアップ", vb::vbOKOnly + vb::vbInformation, kDoneTitle);
    return BackupOutcome::Done;
}

// The folders of copies that backups keep (area_check::PlannedCopiesIn)
// copied into the plain copy as the folders they are, each replacing the
// one an earlier copy left there.
void copyPlannedCopies(const std::string& dataFolder, const std::string& backupFolder) {
    for (const std::string& name : area_check::PlannedCopiesIn(dataFolder)) {
        const std::string to = vb::joinPath(backupFolder, name);
        // Whatever stands there is removed as itself, never through a link;
        // what cannot go fails the folder's making below.
        try {
            vb::door::removeTree(to);
        } catch (const vb::PlatformError&) {
        }
        vb::mkDir(to);
        sys::copyFiles(vb::joinPath(dataFolder, name), "*", to);
    }
}

bool makeBackupFolder(const BackupNames& names) {
    try {
        vb::mkDirs(names.backupFolder);
    } catch (const vb::PlatformError&) {
    }
    return vb::dirExists(names.backupFolder);
}

// The backup's refusal of what stands at the names it packs under.
bool packingNamesOwn(const std::string& archivePath, const std::string& ending) {
    const std::vector<std::string> notOwn = PackingNamesNotOwn(archivePath);
    if (notOwn.empty()) return true;
    vb::MsgBox(area_check::NotOwnWorkText(fs::path(archivePath).parent_path().string() + "/", notOwn) + ending,
               vb::vbOKOnly + vb::vbExclamation, "エラー！！");
    return false;
}

BackupOutcome compressed(const std::string& source, const std::string& sourceFolder, const std::string& target,
                         const std::string& archiveName, const std::vector<std::string>& leftOut = {}) {
    const BackupNames names = backupNames(sourceFolder, target);
    makeBackupFolder(names);
    const std::string archive = names.backupFolder + "/" + archiveName;
    const std::string failed = target + names.subPath + " に " + archiveName + " でバックアップできませんでした。";
    if (!packingNamesOwn(archive, failed)) return BackupOutcome::Failed;
    vb::WaitCursor wait;
    if (vb::fileExists(archive)) {
        if (vb::MsgBox(kOverwrite, vb::vbYesNo + vb::vbDefaultButton2,
                       "既にバックアップデータ " + target + names.subPath + "/" + archiveName + " があります。") !=
            vb::vbYes)
            return BackupOutcome::Declined;
        // The old archive stays until the new one replaces it whole.
    }
    std::string refusal;
    if (!packReplacing(archive, source, leftOut, &refusal)) {
        vb::MsgBox(refusal + failed, vb::vbOKOnly + vb::vbInformation, "エラー！！");
        return BackupOutcome::Failed;
    }
    vb::MsgBox(target + names.subPath + " に " + archiveName + " でバックアップ", vb::vbOKOnly + vb::vbInformation,
               kDoneTitle);
    return BackupOutcome::Done;
}

// The free-space test; an unknown free space (-1, or a step skipped under
// the handler) lets the copy go ahead.
bool enoughSpace(int64_t size, int64_t free) {
    if (free >= 0 && size > free) {
        vb::MsgBox("バックアップ先を指定しなおしてください。", vb::vbOKOnly + vb::vbExclamation,
                   "バックアップ先の容量が足りません。");
        return false;
    }
    return true;
}

// Nothing but the program's own work at the names of its work in the area
// (in any case: the backups leave that work out by its name in any case).
bool areaOwnWorkSound(const std::string& dataFolder, const std::string& target) {
    return area_check::OwnWorkSound(dataFolder, target + backupNames(dataFolder, target).subPath +
                                                    " に バックアップできませんでした。",
                                    "エラー！！", true);
}

}  // namespace

BackupNames backupNames(const std::string& sourceFolder, const std::string& targetFolder) {
    const std::string source = withoutClosingSlash(sourceFolder);
    const size_t last = source.rfind('/');
    const std::string folderName = last == std::string::npos ? source : source.substr(last + 1);
    std::string parentName;
    if (last != std::string::npos && last > 0) {
        const size_t before = source.rfind('/', last - 1);
        if (before != std::string::npos) parentName = source.substr(before + 1, last - before - 1);
    }
    BackupNames n;
    n.subPath = parentName.empty() ? folderName : parentName + "/" + folderName;
    n.backupFolder = targetFolder + n.subPath;
    if (!parentName.empty()) n.parentFolder = targetFolder + parentName;
    return n;
}

std::string areaArchiveName() { return "1_" + vb::todayText() + ".lzh"; }
std::string dbArchiveName() { return "DB" + vb::todayText() + ".lzh"; }

std::string archiveCommand(const std::string& archivePath, const std::string& source) {
    return "a -x1 -r2 " + quoted(archivePath) + " " + quoted(source);
}

namespace {

constexpr std::string_view kPendingSuffix = ".new";

// The name of a dated archive ("1_20261210.lzh", "DB20261210.lzh") without
// its date; nullopt for any other name.
std::optional<std::string> undated(const std::string& name) {
    constexpr std::string_view kExtension = ".lzh";
    if (name.size() < 8 + kExtension.size() || !name.ends_with(kExtension)) return std::nullopt;
    const size_t date = name.size() - kExtension.size() - 8;
    for (size_t i = date; i < date + 8; ++i)
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
    return name.substr(0, date);
}

// Whether `other` is an archive of the same kind as `name`: the same name,
// or the same dated name of another day.
bool sameKind(const std::string& name, const std::string& other) {
    if (name == other) return true;
    const auto a = undated(name), b = undated(other);
    return a && b && *a == *b;
}

// What a packing killed before its end left beside the archives of the kind
// of `archive` in its folder: a pending archive never renamed, and the file
// the archiver was writing it to. Its next packing clears them, whatever
// day's archive the killed one was making; a packing still at work holds
// its file and keeps it.
void clearKilledPackings(const fs::path& archive) {
    std::error_code ec;
    const std::string name = archive.filename().string();
    // ".new" and what the archiver writes a ".new" to (".new.tmp").
    const std::string pendingSuffix(kPendingSuffix);
    const std::string writingSuffix = lha::writingPathOf(pendingSuffix).string();
    std::set<std::string> archives;  // of the kind, with something pending
    for (fs::directory_iterator it(archive.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        for (const std::string& suffix : {pendingSuffix, writingSuffix})
            if (file.size() > suffix.size() && file.ends_with(suffix)) {
                const std::string of = file.substr(0, file.size() - suffix.size());
                if (sameKind(name, of)) archives.insert(of);
            }
    }
    for (const std::string& of : archives) {
        const fs::path pending = archive.parent_path() / (of + pendingSuffix);
        if (lha::removeAbandonedWriting(pending)) vb::removeOwnEntry(pending.string(), vb::kOwnFile);
    }
}

fs::path pendingOf(const std::string& archivePath) {
    fs::path pending(archivePath);
    pending += kPendingSuffix;
    return pending;
}

}  // namespace

std::vector<std::string> PackingNamesNotOwn(const std::string& archivePath) {
    std::vector<std::string> names;
    const fs::path pending = pendingOf(archivePath);
    for (const fs::path& name : {pending, lha::writingPathOf(pending)})
        if (vb::lookAtOwnEntry(name.string(), vb::kOwnFile) == vb::OwnEntry::NotOwn)
            names.push_back(name.filename().string());
    return names;
}

bool packReplacing(const std::string& archivePath, const std::string& source, const std::vector<std::string>& leftOut,
                   std::string* refusal) {
    const fs::path archive(archivePath);
    const fs::path pending = pendingOf(archivePath);
    if (!PackingNamesNotOwn(archivePath).empty()) return false;
    clearKilledPackings(archive);
    vb::removeOwnEntry(pending.string(), vb::kOwnFile);
    std::string command = archiveCommand(pending.string(), source);
    for (const std::string& name : leftOut) command += " !" + quoted(name);
    if (lha::Unlha(command, refusal) <= 0) {
        try {
            vb::renameFileOver(pending.string(), archive.string());
            try {
                vb::flushToDisk(archive.parent_path().string());
            } catch (const vb::PlatformError&) {
            }
            return true;
        } catch (const vb::PlatformError& e) {
            // Whatever stands at the archive's name that is no file is named.
            if (refusal) vb::keepRefusal(*refusal, e);
        }
    }
    vb::removeOwnEntry(pending.string(), vb::kOwnFile);
    return false;
}

std::vector<std::string> leftOutOfArea(const std::string& dataFolder) {
    // The area's lock file belongs to the program that has the area open, not
    // to its data: restored, it would stand in for a lock nobody holds.
    std::vector<std::string> names = area_check::UnfinishedWorkIn(dataFolder);
    names.emplace_back(shell::files::kAreaLock);
    return names;
}

void setFreeSpaceSource(FreeSpaceFn fn) { freeSpaceSource() = std::move(fn); }

std::string loadBackupTarget(const std::string& programFolder) {
    try {
        vb::SettingsReader in((fs::path(programFolder) / shell::files::kBackupTarget).string());
        return in.readText();
    } catch (const vb::PlatformError&) {
        return {};
    }
}

void saveBackupTarget(const std::string& programFolder, const std::string& target) {
    vb::SettingsWriter out((fs::path(programFolder) / shell::files::kBackupTarget).string());
    out.writeText(target);
    out.close();
}

BackupOutcome backupAreaCompressed(const std::string& dataFolder, const std::string& target) {
    const shell::AreaReadLock area(dataFolder);
    if (!area.taken()) return BackupOutcome::Declined;
    if (!areaOwnWorkSound(dataFolder, target)) return BackupOutcome::Failed;
    return compressed(dataFolder, dataFolder, target, areaArchiveName(), leftOutOfArea(dataFolder));
}

BackupOutcome backupDbCompressed(const std::string& dbFile, const std::string& target) {
    return compressed(dbFile, fs::path(dbFile).parent_path().string(), target, dbArchiveName());
}

BackupOutcome backupAreaCopy(const std::string& dataFolder, const std::string& target) {
    const shell::AreaReadLock area(dataFolder);
    if (!area.taken()) return BackupOutcome::Declined;
    if (!areaOwnWorkSound(dataFolder, target)) return BackupOutcome::Failed;
    const BackupNames names = backupNames(dataFolder, target);
    makeBackupFolder(names);
    vb::WaitCursor wait;
    int64_t size = 0;
    int64_t free = -1;
    if (underHandler([&] { size = sys::folderSize(dataFolder); }) == Step::Stopped) return BackupOutcome::Stopped;
    if (underHandler([&] { free = freeSpaceOf(target); }) == Step::Stopped) return BackupOutcome::Stopped;
    if (!enoughSpace(size, free)) return BackupOutcome::NoSpace;
    const std::string folder = names.backupFolder + "/";
    if (vb::fileExists(folder + "N_KOJI.RDM") || vb::fileExists(folder + "nM-DATA.mas")) {
        if (vb::MsgBox(kOverwrite, vb::vbYesNo + vb::vbDefaultButton2, kAskTitlePlain) != vb::vbYes)
            return BackupOutcome::Declined;
        for (const char* pattern : {"*.ini", "*.UCH", "*.UC2", "*.RX?", "*.RE?", "*.RDM", "*.MAS", "*.COD", "*.KPT"})
            killQuietly(folder + pattern);
    }
    bool missing = false;
    const Step copied = underHandler(
        [&] {
            sys::copyFiles(dataFolder, "*.*", names.backupFolder, leftOutOfArea(dataFolder));
            copyPlannedCopies(dataFolder, names.backupFolder);
        },
        &missing);
    return copyOutcome(copied, target, names,
                       missing ? dataFolder + " のファイルが読めません（" +
                                     vb::errorReason(vb::err::FileNotFound) + "）。"
                               : std::string());
}

BackupOutcome backupDbCopy(const std::string& dbFile, const std::string& target) {
    const BackupNames names = backupNames(fs::path(dbFile).parent_path().string(), target);
    makeBackupFolder(names);
    vb::WaitCursor wait;
    int64_t size = 0;
    int64_t free = -1;
    if (underHandler([&] { size = vb::fileLength(dbFile); }) == Step::Stopped) return BackupOutcome::Stopped;
    if (underHandler([&] { free = freeSpaceOf(target); }) == Step::Stopped) return BackupOutcome::Stopped;
    if (!enoughSpace(size, free)) return BackupOutcome::NoSpace;
    const std::string copy = names.backupFolder + "/" + fs::path(dbFile).filename().string();
    if (vb::fileExists(copy)) {
        if (vb::MsgBox(kOverwrite, vb::vbYesNo + vb::vbDefaultButton2, kAskTitlePlain) != vb::vbYes)
            return BackupOutcome::Declined;
        killQuietly(copy);
    }
    bool missing = false;
    const Step copied = underHandler([&] { vb::fileCopy(dbFile, copy); }, &missing);
    return copyOutcome(copied, target, names,
                       missing ? dbFile + " が読めません（" + vb::errorReason(vb::err::FileNotFound) + "）。"
                               : std::string());
}

}  // namespace maint
