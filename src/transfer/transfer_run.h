#pragma once
// One transfer: the state the window and its steps share, the user-data
// check before the new masters are unpacked, and the unpacking with the
// merge after it. Questions and messages go through vb::MsgBox.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "transfer/progress.h"
#include "transfer/transfer_settings.h"

namespace lha {
class ExtractionStep;
}

namespace transfer {

// The program's title, carried by every message box without one of its own.
inline constexpr const char* kProgramTitle = "基本データ転送";

struct TransferState {
    SetIni settings;
    std::string workFolder;    // the working folder at start-up, no closing "/"
    std::string sourceFolder;  // the release's folder with a closing "/": vxdata.lzh lies there
    // The estimating program's current-area file (findCurrentAreaFile), ""
    // when its folder was not found; the places looked at for it.
    std::string areaFile;
    std::vector<std::string> areaFileLookedFor;
    std::string targetPath;    // ends in "/"
    std::string userDataPath;  // the area whose user records are merged, ends in "/"; "" for none
    bool userDataFromArea = false;
    int userDataState = 0;    // 1 merge, 0 none, -1 cancelled
    bool network = false;     // the current-area file names a network path: never rewritten
    bool limitLarge = false;  // 大分類29-32限定
    // The release unpacked beside the target's files (unpackReleaseFirst),
    // until the unpacking step puts it in place; dropping it removes the
    // target's work folder.
    std::shared_ptr<lha::ExtractionStep> release;
    // What the release unpacked carries that the area does not use, left
    // out: named in the final message.
    std::vector<std::string> leftOut;
};

// Shows "転送元にデータがありません。…" when SOURCE/vxdata.lzh is missing.
bool sourceArchiveMissing(const TransferState& state);

// Whether the area at `folder` holds work the estimating program left
// unfinished there (area_check::ProgramWorkIn: a stopped job copy, copy of
// masters or restore), which only its start finishes or puts back: said so,
// naming each, with the advice to start the estimating program on the area
// first; true then. Nothing of the area is made or changed. A transfer into
// such an area, or a merge from it, would take or replace masters that are
// half copied, or whose own records lie set aside in the work's folder.
bool programWorkRefused(const std::string& folder);

enum class ReleaseResult {
    Unpacked,   // beside the target's files, held in the state
    Damaged,    // damaged or incomplete, or the target refused (reported); the target as it was: the program ends
    AreaInUse,  // another program holds the target (said so): the start button comes back
};

// SOURCE/vxdata.lzh unpacked beside the target's files in one pass
// (unpackRelease: each member decoded once and checked as it streams into
// the target's work folder) before anything of the target changes. A
// release that does not read whole (a cut, a damaged header or member)
// shows "… vxdata.lzh を解凍できませんでした。データ転送できませんでした。";
// one that finds no room in the target's folder says so, naming the folder
// ("TARGET のディスクに空きがないため、… vxdata.lzh を解凍できませんでし
// た。…"); one without a master it must carry names them, "… vxdata.lzh に
// nM-DATA.mas、… がありません。データ転送できませんでした。", one with a
// damaged master names it, "… vxdata.lzh の nM-IXO.mas が壊れています。…".
// Each leaves the target as it was, without a work folder. The target is
// held from here on, as for the rest of the run. A target where something
// that is not the program's own stands at the name of its work
// (area_check::OwnWorkSound, in any case) is refused naming it first,
// "TARGET の ~tellam.pending はこのプログラムの作業用のものではないため、
// 使えません。データ転送できませんでした。", nothing written.
ReleaseResult unpackReleaseFirst(TransferState& state);

// What the window does after the check.
enum class CheckResult {
    Unpack,     // go on to the unpacking (with or without a merge)
    Cancelled,  // the user cancelled: the start button comes back
    OtherArea,  // the target holds no prices and the user wants another area's
    Damaged,    // the target's masters that hold the user's records are damaged, reported: the program ends
};

// The user-data check of the target: asks whether to merge, offers the
// backup (a failed one is reported and the user decides whether to go on
// without it), asks for the class range and saves the work copies. Before
// the user's records are saved, the target's masters they come from (the
// prices, the sheet lines and the classes) are checked as a release's are:
// a damaged one is named and nothing is written (its user records would be
// lost or merged cut). A cancelled or refused transfer drops the release
// unpacked for it.
CheckResult checkTargetUserData(TransferState& state, Progress& progress);

// The user prices of another area, for the merge-only run: asks the range
// question, scans the area; true when it holds a user price (the state is
// then set to merge from it), else the "no user data" message.
bool chooseUserArea(TransferState& state, const std::string& folder, Progress& progress);

enum class RunResult {
    Finished,      // unpacked, merged as asked, current area written, final message shown
    UnpackFailed,  // reported; nothing merged, nothing written
    GaveUp,        // the user left after a file error (each step handles its own)
};

// Puts the release's masters in place in the target (unpacked by
// unpackReleaseFirst, or here in the same one pass when they were not),
// merges the user records when the state says so, and makes the target the
// estimating program's current area (unless that names a network path). A
// transfer that has put everything in place ends whole: a current-area file
// that cannot be written (its file error given up or passed over) or was
// not found is said in the final message, which names the target, and
// never leaves the transfer standing half done.
// With a merge, the target holds the marker of a transfer under way
// (pending_transfer.h) from before the masters are put in place until the
// merge has finished; the work copies go then. The final message
// "プログラムを終了しました。" names the files of the release left out.
// Everything written reaches the disk before the marker goes.
RunResult extractAndMerge(TransferState& state, Progress& progress);

// A transfer the target's marker says was stopped part-way is finished
// before anything else (after a message): the release unpacked again
// (unpackReleaseFirst) and put in place when it may not be in place yet,
// the merge run to its end. The merge writes into nothing but the masters
// of the release, checked whole before they were put in place, and what a
// kill of the merge itself left, which its rerun finishes. nullopt when
// there was none. A target refused as unpackReleaseFirst refuses it, before
// its marker is read, ends UnpackFailed.
std::optional<RunResult> finishStoppedTransfer(TransferState& state, Progress& progress);

// After a transfer the user left at a file error: when the target's marker
// says the transfer is under way (the user's records not all merged back,
// the release perhaps not yet in place), says so, and that the start button
// finishes it; true then. False, saying nothing, when the target holds no
// transfer under way (nothing of it was changed).
bool sayTransferStopped(const TransferState& state);

}  // namespace transfer
