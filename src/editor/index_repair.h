#pragma once
// Rebuilding the five index files of a job (.RX, .RX2, .RX3 from the unit
// prices in .RDM; .REO, .REM from the detail lines in .REI). The data
// files are only read.
#include <functional>
#include <string>

#include "store/index_rebuild.h"
#include "store/job_files.h"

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
IndexRepairResult RepairJobIndexes(const store::JobFiles& files,
                                   const std::function<void(const std::string&)>& caption = {});

// Before a job's breakdown opens: the indexes of the open area's prices and
// basic sheets and of the prices and sheets of the job of `files` (none: no
// job) are compared with their
// records (store/index_check.h). A store cut short between its record and
// its slots (a killed program) leaves them out of step: they are rebuilt from
// the records, with a message naming the files (a record cut short at the
// end of its file is left to the damage notes of the readers). The area's
// files are compared again only when they changed since they were last found
// in step. True when something was repaired.
bool RepairTornIndexes(const store::JobFiles& files);

}  // namespace editor
