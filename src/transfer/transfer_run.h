#pragma once
// One transfer: the state the window and its steps share, the user-data
// check before the new masters are unpacked, and the unpacking with the
// merge after it. Questions and messages go through vb::MsgBox.
#include <optional>
#include <string>

#include "transfer/progress.h"
#include "transfer/transfer_settings.h"

namespace transfer {

// The program's title, carried by every message box without one of its own.
inline constexpr const char* kProgramTitle = "基本データ転送";

struct TransferState {
  SetIni settings;
  std::string workFolder;    // the working folder at start-up, no closing "/"
  std::string sourceFolder;  // the working folder with a closing "/": vxdata.lzh lies there
  std::string targetPath;    // ends in "/"
  std::string userDataPath;  // the area whose user records are merged, ends in "/"; "" for none
  bool userDataFromArea = false;
  int userDataState = 0;     // 1 merge, 0 none, -1 cancelled
  bool network = false;      // the current-area file names a network path: never rewritten
  bool limitLarge = false;   // 大分類29-32限定
};

// Shows "転送元にデータがありません。…" when SOURCE/vxdata.lzh is missing.
bool sourceArchiveMissing(const TransferState& state);

// Shows "… vxdata.lzh を解凍できませんでした。データ転送できませんでした。"
// when SOURCE/vxdata.lzh does not read whole (a cut, a damaged header or
// member): checked before anything of the target is changed.
bool releaseArchiveDamaged(const TransferState& state);

// What the window does after the check.
enum class CheckResult {
  Unpack,      // go on to the unpacking (with or without a merge)
  Cancelled,   // the user cancelled: the start button comes back
  OtherArea,   // the target holds no prices and the user wants another area's
};

// The user-data check of the target: asks whether to merge, offers the
// backup (a failed one is reported and the user decides whether to go on
// without it), asks for the class range and saves the work copies.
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

// Unpacks the release's masters into the target, merges the user records
// when the state says so, and makes the target the estimating program's
// current area (unless that names a network path). With a merge, the target
// holds the marker of a transfer under way (pending_transfer.h) from before
// the unpacking until the merge has finished; the work copies go then.
RunResult extractAndMerge(TransferState& state, Progress& progress);

// A transfer the target's marker says was stopped part-way is finished
// before anything else (after a message): the release unpacked when it may
// not be in place yet, the merge run to its end. nullopt when there was none.
std::optional<RunResult> finishStoppedTransfer(TransferState& state, Progress& progress);

}  // namespace transfer
