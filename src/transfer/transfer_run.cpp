#include "transfer/transfer_run.h"

#include <optional>
#include <vector>

#include "area_check/damaged_files.h"
#include "area_check/unfinished_work.h"
#include "platform/lha/extract_step.h"
#include "platform/text/name_list.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/door.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/record_io.h"
#include "store/tanka_record_a.h"
#include "transfer/archive_steps.h"
#include "transfer/merge.h"
#include "transfer/pending_transfer.h"
#include "transfer/user_records.h"

namespace transfer {

namespace {

bool askLimit() {
    return vb::MsgBox("大分類29-32に限定しますか？", vb::vbYesNo + vb::vbInformation,
                      std::string("（限定しない場合はすべての大分類）")) == vb::vbYes;
}

// The backup and the class range. False when a failed backup made the user stop.
bool askBackupAndClassRange(TransferState& state, Progress& progress) {
    if (vb::MsgBox("転送先のマスターデータのバックアップをとりますか？", vb::vbYesNo + vb::vbInformation,
                   std::string("転送先領域に vxdata.lzh で保存されます")) == vb::vbYes) {
        progress.text("データ領域マスターデータを圧縮処理中です。");
        vb::WaitCursor wait;
        const std::string notOwn = backupNameNotOwn(state.targetPath);
        std::string refusal;
        if (!backupMasters(state.targetPath, &refusal) &&
            vb::MsgBox(
                (notOwn.empty() ? refusal : area_check::NotOwnWorkText(state.targetPath, {notOwn})) + state.targetPath +
                    "vxdata.lzh にバックアップできませんでした。バックアップなしで続けますか？",
                vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, std::string(kProgramTitle)) != vb::vbYes) {
            progress.hide();
            return false;
        }
    }
    state.limitLarge = askLimit();
    return true;
}

void showRefused(const std::string& where, const area_check::AreaFilesVerdict& verdict);

// The target's masters that a merge reads the user's records from, checked
// as a release's are; false, said so, when one is damaged or cannot be
// written (a folder in its place, a read-only file). Their indexes are
// neither read nor kept (the release's replace them), so an index out of
// step refuses nothing: the transfer makes it right.
bool targetMastersSound(const TransferState& state) {
    const std::vector<std::string_view> names{store::files::kTankaData, store::files::kMeiLinesA,
                                              store::files::kBunrui1, store::files::kBunrui2, store::files::kBunrui3};
    const area_check::AreaFilesVerdict verdict = area_check::CheckAreaFiles(state.targetPath, names);
    if (!verdict.refused()) return true;
    showRefused(state.targetPath, verdict);
    return false;
}

// The check itself; the caller drops the release of a cancelled transfer.
CheckResult askAboutUserData(TransferState& state, Progress& progress) {
    // The target is held for the rest of the run (taken already when the
    // release was unpacked first).
    if (!shell::HoldDataAreaToWrite(state.targetPath)) return CheckResult::Cancelled;
    state.userDataFromArea = false;
    const std::string prices = vb::joinPath(state.targetPath, store::files::kTankaData);
    // A target without the file holds no prices, as one with an empty file:
    // the look makes no file.
    if (!vb::fileExists(prices) || vb::fileLength(prices) == 0) {
        const int answer = vb::MsgBox(
            "他のﾃﾞｰﾀ領域に追加作成したﾕｰｻﾞｰ登録基本単価ﾃﾞｰﾀ(ｺｰﾄﾞ 9999 以下)を合成しますか？作成していない場合は　"
            "いいえ(N)　をｸﾘｯｸしてください。",
            vb::vbYesNo + vb::vbInformation + vb::vbDefaultButton2, std::string("ﾕｰｻﾞｰ登録基本単価ｺｰﾄﾞの合成"));
        if (answer != vb::vbYes) {
            state.userDataState = 0;
            return CheckResult::Unpack;
        }
        state.userDataPath.clear();
        return CheckResult::OtherArea;
    }
    progress.text("転送先のユーザー登録データをチェックします。");
    {
        vb::WaitCursor wait;
        if (holdsUserPrice(prices, progress)) state.userDataState = 1;
    }
    progress.hide();
    if (state.userDataState != 1) return CheckResult::Unpack;
    for (;;) {
        const int answer = vb::MsgBox("ユーザーデータを合成しますか", vb::vbYesNoCancel + vb::vbInformation,
                                      std::string("転送先にユーザーデータがあります"));
        if (answer == vb::vbYes) break;
        if (answer != vb::vbNo) {
            state.userDataState = -1;
            return CheckResult::Cancelled;
        }
        if (vb::MsgBox("本当にいいですか？", vb::vbOKCancel + vb::vbExclamation + vb::vbDefaultButton2,
                       std::string("ユーザーデータは消去されます。")) == vb::vbOK) {
            state.userDataState = 0;
            return CheckResult::Unpack;
        }
    }
    // The user's records come out of these masters and are merged back into
    // the new ones: a damaged one would lose them or bring them back cut.
    if (!targetMastersSound(state)) return CheckResult::Damaged;
    if (!askBackupAndClassRange(state, progress)) {
        state.userDataState = -1;
        return CheckResult::Cancelled;
    }
    vb::WaitCursor wait;
    extractUserData(state.targetPath, progress);
    return CheckResult::Unpack;
}

constexpr const char* kNotTransferred = "データ転送できませんでした。";
constexpr const char* kEndTitle = "プログラムを終了します。";

// Nothing but the program's own work at the names of its work in the
// target, looked at in any case as the transfer finds its work copies; else
// said, and the transfer writes nothing.
bool targetOwnWorkSound(const TransferState& state) {
    return area_check::OwnWorkSound(state.targetPath, kNotTransferred, kEndTitle, true);
}

// A release that cannot be unpacked: for want of room in the target's
// folder, for what the door refused by name where it was read or unpacked
// (`refusal`, its text), or damaged.
void showUnpackFailed(const TransferState& state, bool noRoom, const std::string& refusal) {
    vb::MsgBox((noRoom ? state.targetPath + " のディスクに空きがないため、" : refusal) + state.sourceFolder +
                   "vxdata.lzh を解凍できませんでした。" + kNotTransferred,
               vb::vbOKOnly + vb::vbExclamation, std::string(kEndTitle));
}

// The files that refuse a release named after the archive: "… vxdata.lzh
// に A、B がありません。" or "… の A が壊れています。".
void showMissing(const TransferState& state, const std::vector<std::string>& masters) {
    vb::MsgBox(state.sourceFolder + "vxdata.lzh に " + text::NameList(masters) + " がありません。" + kNotTransferred,
               vb::vbOKOnly + vb::vbExclamation, std::string(kEndTitle));
}
void showRefused(const std::string& where, const area_check::AreaFilesVerdict& verdict) {
    vb::MsgBox(area_check::RefusedFilesText(where, verdict) + kNotTransferred, vb::vbOKOnly + vb::vbExclamation,
               std::string(kEndTitle));
}

// The release unpacked beside the target's files into the state; false, said
// so, when it is refused (the target as it was, no work folder left).
bool unpackIntoState(TransferState& state) {
    // Nothing but the transfer's own work where it unpacks.
    if (!targetOwnWorkSound(state)) return false;
    UnpackedRelease release;
    {
        vb::WaitCursor wait;
        release = unpackRelease(state.sourceFolder, state.targetPath);
    }
    if (release.step) {
        state.release = std::move(release.step);
        state.leftOut = std::move(release.leftOut);
        return true;
    }
    if (!release.missing.empty()) {
        showMissing(state, release.missing);
    } else if (!release.broken.empty()) {
        area_check::AreaFilesVerdict damaged;
        damaged.damaged = release.broken;
        showRefused(state.sourceFolder + "vxdata.lzh", damaged);
    } else {
        showUnpackFailed(state, release.noRoom, release.refusal);
    }
    return false;
}

}  // namespace

bool sourceArchiveMissing(const TransferState& state) {
    // Only nothing at the name is missing: anything else there is refused by
    // name as what it is when the release is read.
    struct stat st {};
    if (vb::door::lookAsRead(vb::joinPath(state.sourceFolder, kMasterArchive), st)) return false;
    vb::MsgBox("転送元にデータがありません。データ転送できませんでした。", vb::vbOKOnly + vb::vbExclamation,
               std::string("プログラムを終了します。"));
    return true;
}

bool programWorkRefused(const std::string& folder) {
    const std::vector<std::string> work = area_check::ProgramWorkIn(folder);
    if (work.empty()) return false;
    std::vector<std::string> named;
    for (const std::string& name : work) {
        const area_check::WorkName* kind = area_check::UnfinishedWorkNamed(name);
        const char* what = kind->work == area_check::Work::JobCopy      ? "工事のデータコピー"
                           : kind->work == area_check::Work::MasterCopy ? "マスターコピー"
                                                                        : "解凍リストア";
        named.push_back(std::string(what) + " " + vb::joinPath(folder, name));
    }
    vb::MsgBox(folder + " には、積算プログラムの途中で止まった作業（" + text::NameList(named) +
                   "）が残っています。先に積算プログラムをこのデータ領域で起動してください。"
                   "起動のときに、止まった作業を最後まで行うか取り消します。" +
                   kNotTransferred,
               vb::vbOKOnly + vb::vbExclamation, std::string(kProgramTitle));
    return true;
}

namespace {

// Takes the target's lock, then looks again for the estimating program's
// unfinished work: one that a program killed between the first look and
// the lock left behind is refused as well, and the lock given back.
bool holdTargetFreeOfProgramWork(const std::string& target) {
    if (!shell::HoldDataAreaToWrite(target)) return false;
    if (!programWorkRefused(target)) return true;
    shell::ReleaseDataArea();
    return false;
}

}  // namespace

ReleaseResult unpackReleaseFirst(TransferState& state) {
    // The release goes into the target's work folder: the target is held for
    // the rest of the run from here on (no estimating program opens it while
    // it is written, and one that has it open refuses the transfer).
    if (!holdTargetFreeOfProgramWork(state.targetPath)) return ReleaseResult::AreaInUse;
    if (!targetOwnWorkSound(state)) return ReleaseResult::Damaged;
    // One unpacked earlier (a start cancelled or stopped by a file error)
    // goes first: its work folder is the one the new unpacking makes.
    state.release.reset();
    state.leftOut.clear();
    // Work copies that a transfer killed before its marker left behind hold
    // nothing a merge waits for.
    removeLeftWorkFiles(state.targetPath);
    return unpackIntoState(state) ? ReleaseResult::Unpacked : ReleaseResult::Damaged;
}

CheckResult checkTargetUserData(TransferState& state, Progress& progress) {
    const CheckResult result = askAboutUserData(state, progress);
    if (result == CheckResult::Cancelled || result == CheckResult::Damaged) state.release.reset();
    return result;
}

bool chooseUserArea(TransferState& state, const std::string& folder, Progress& progress) {
    state.limitLarge = askLimit();
    state.userDataPath = folder;
    if (state.userDataPath.empty() || state.userDataPath.back() != '/') state.userDataPath += '/';
    vb::DoEvents();
    progress.text("合成元のユーザー登録データをチェックします。");
    state.userDataFromArea = true;
    state.userDataState = 0;
    {
        vb::WaitCursor wait;
        const shell::SourceArea reading(state.userDataPath);
        if (holdsUserPrice(vb::joinPath(state.userDataPath, store::files::kTankaData), progress))
            state.userDataState = 1;
    }
    progress.hide();
    if (state.userDataState == 1) return true;
    vb::MsgBox("ﾕｰｻﾞｰﾃﾞｰﾀがありません。", vb::vbOKOnly + vb::vbExclamation, std::string("ﾕｰｻﾞｰﾃﾞｰﾀﾁｪｯｸ"));
    state.userDataPath.clear();
    state.userDataFromArea = false;
    return false;
}

namespace {

// The line of the final message that says the estimating program was not
// pointed at the target: its current-area file not found (where it was
// looked for named) or not written.
std::string areaNotWritten(const TransferState& state) {
    const std::string why =
        state.areaFile.empty()
            ? "積算プログラムの d" + state.settings.editionId + ".ini が見つからないため（" +
                  text::NameList(state.areaFileLookedFor) + "）、"
            : "積算プログラムの " + state.areaFile + " を書けなかったため、";
    return state.targetPath + " へのデータ転送は終わりました。" + why +
           "積算プログラムが次に開くデータ領域は変えていません。";
}

// The release into the target (when the marker, or no merge, says it may not
// be there yet), the merge the marker asks for, the marker and the work
// copies removed, the current area written and the final message.
RunResult finishTransfer(TransferState& state, std::optional<PendingTransfer> pending, Progress& progress) {
    vb::DoEvents();
    progress.text("基本マスターデータ転送中．．．");
    // What the merge writes reaches the disk before its marker goes (opened
    // here, it reports any write of the target that failed since).
    std::optional<vb::FlushBatch> flushes;
    if (pending && !shell::TrapFileErrors([&] { flushes.emplace(state.targetPath); })) return RunResult::GaveUp;
    if (!pending || pending->stage == PendingTransfer::Stage::Unpack) {
        if (!state.release && !unpackIntoState(state)) {
            progress.hide();
            return RunResult::UnpackFailed;
        }
        // The files the release replaces must be files that can be written:
        // anything else at their names (a folder, a link, a FIFO, a
        // read-only file) is named, the release is not blamed for it.
        {
            const std::vector<std::string>& installed = state.release->names();
            const area_check::AreaFilesVerdict blockers = area_check::CheckAreaFilesWritable(
                state.targetPath, std::vector<std::string_view>(installed.begin(), installed.end()));
            if (blockers.refused()) {
                state.release.reset();
                progress.hide();
                showRefused(state.targetPath, blockers);
                return RunResult::UnpackFailed;
            }
        }
        bool unpacked = false, noRoom = false;
        std::string refusal;
        {
            vb::WaitCursor wait;
            unpacked = state.release->putInPlace();
            noRoom = state.release->outOfRoom();
            refusal = state.release->refusal();
            state.release.reset();
        }
        progress.hide();
        if (!unpacked) {
            showUnpackFailed(state, noRoom, refusal);
            return RunResult::UnpackFailed;
        }
        if (pending) {
            pending->stage = PendingTransfer::Stage::Merge;
            if (!shell::TrapFileErrors([&] { writePendingTransfer(state.targetPath, *pending); }))
                return RunResult::GaveUp;
        }
    }
    progress.hide();
    if (pending) {
        MergeSource source{state.targetPath, pending->userFolder, pending->fromArea, pending->limitLarge};
        vb::WaitCursor wait;
        if (!mergeUserData(source, progress)) return RunResult::GaveUp;
        // Everything merged on the disk, then the marker goes: work copies
        // left by a stop here are deleted by the next start.
        if (!shell::TrapFileErrors([&] {
                flushes->flush();
                clearPendingTransfer(state.targetPath);
                if (!pending->fromArea) removeWorkCopies(state.targetPath);
            }))
            return RunResult::GaveUp;
    }
    // The transfer is whole from here on: the current-area file is the
    // estimating program's pointer to it, and one that cannot be written is
    // said, never a stop that leaves the user guessing what was done.
    std::string done = "プログラムを終了しました。";
    if (!state.network) {
        bool written = false;
        if (!state.areaFile.empty())
            shell::TrapFileErrors([&] {
                writeCurrentArea(state.areaFile, state.targetPath);
                written = true;
            });
        if (!written) done += "\n" + areaNotWritten(state);
    }
    if (!state.leftOut.empty())
        done += "\n" + state.sourceFolder + "vxdata.lzh の " + text::NameList(state.leftOut) +
                " はデータ領域のマスターではないため、転送しませんでした。";
    vb::MsgBox(done, vb::vbOKOnly, std::string(kProgramTitle));
    return RunResult::Finished;
}

}  // namespace

RunResult extractAndMerge(TransferState& state, Progress& progress) {
    std::optional<PendingTransfer> pending;
    if (state.userDataState == 1) {
        // The user's records are saved: from here on the target keeps the
        // marker until they are merged into the new masters.
        pending = PendingTransfer{PendingTransfer::Stage::Unpack, state.userDataPath, state.userDataFromArea,
                                  state.limitLarge};
        if (!shell::TrapFileErrors([&] {
                if (!state.userDataFromArea) flushWorkCopies(state.targetPath);
                writePendingTransfer(state.targetPath, *pending);
            }))
            return RunResult::GaveUp;
    }
    return finishTransfer(state, pending, progress);
}

bool sayTransferStopped(const TransferState& state) {
    std::optional<PendingTransfer> pending;
    try {
        pending = readPendingTransfer(state.targetPath);
    } catch (const vb::PlatformError&) {
        // A marker that cannot be read now is read by the next start button.
    }
    if (!pending) return false;
    vb::MsgBox(state.targetPath +
                   " へのデータ転送は途中で止まっています。ユーザーデータの合成が終わっていません。"
                   "もう一度「転送開始」を押すと、最後まで行います。",
               vb::vbOKOnly + vb::vbExclamation, std::string(kProgramTitle));
    return true;
}

std::optional<RunResult> finishStoppedTransfer(TransferState& state, Progress& progress) {
    // A marker is read only where the transfer wrote it.
    if (!targetOwnWorkSound(state)) return RunResult::UnpackFailed;
    std::optional<PendingTransfer> pending;
    if (!shell::TrapFileErrors([&] { pending = readPendingTransfer(state.targetPath); })) return RunResult::GaveUp;
    if (!pending) return std::nullopt;
    // The rest of the transfer writes into the area: it holds the area's lock,
    // as a new transfer does.
    if (!holdTargetFreeOfProgramWork(state.targetPath)) return RunResult::GaveUp;
    vb::MsgBox("前回のデータ転送が途中で止まっています。マスターデータの転送とユーザーデータの合成を最後まで行います。",
               vb::vbOKOnly + vb::vbInformation, std::string(kProgramTitle));
    if (pending->stage == PendingTransfer::Stage::Unpack) {
        if (sourceArchiveMissing(state)) return RunResult::UnpackFailed;
        if (const ReleaseResult release = unpackReleaseFirst(state); release != ReleaseResult::Unpacked)
            return release == ReleaseResult::Damaged ? RunResult::UnpackFailed : RunResult::GaveUp;
    }
    state.userDataState = 1;
    state.userDataPath = pending->userFolder;
    state.userDataFromArea = pending->fromArea;
    state.limitLarge = pending->limitLarge;
    return finishTransfer(state, pending, progress);
}

}  // namespace transfer
