#pragma once
// Rebuilding the five index files of the open job (.RX, .RX2, .RX3 from the
// unit prices in .RDM; .REO, .REM from the detail lines in .REI). The data
// files are only read.
#include <functional>
#include <string>

#include "store/index_rebuild.h"

namespace editor {

// "インデックスの修復を実行します" (title "積算データ", Yes and No): true on Yes.
bool ConfirmIndexRepair();

using IndexRepairResult = store::IndexRebuildResult;

// The old indexes are set aside and new ones written; only when every record
// has been indexed are the old ones removed. When the rebuild fails the new
// files are discarded, the old ones are put back, and the failure is
// returned. A record whose code does not fit its slot is left unindexed, as
// a rebuild would have it; the rest goes on. `caption` receives the window
// caption "インデックス修復処理中 " and the records still to do after each one.
IndexRepairResult RepairJobIndexes(const std::function<void(const std::string&)>& caption = {});

}  // namespace editor
