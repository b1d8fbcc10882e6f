#pragma once
// Rebuilding the eight index files of the basic master in the current data
// area: the six of the basic unit prices (nM-IXO.mas, nM-IXR.mas,
// nM-IXO2.mas .. nM-IXO5.mas) from nM-DATA.mas and the two of the basic
// sheet lines (nMEIXo.MAS, nMEIXm.MAS) from nMEI.mas. Slot r of each index
// is written from record (or line) r, free records included, exactly as an
// ordinary write of that record would. The data files are only read.
#include <functional>
#include <string>

#include "store/index_rebuild.h"

namespace master {

// "インデックスの修復を実行します" (empty title, Yes and No, Yes the default):
// true on Yes.
bool ConfirmTankaIndexRepair();

struct TankaIndexRepairHooks {
    // Receives the window caption "インデックス修復処理中 " followed by the
    // records (or lines) still to do, every 1000 records and every 1000 lines.
    std::function<void(const std::string&)> caption;
    // Called after each record of the unit-price pass so that the window
    // can repaint; the sheet-line pass does not call it.
    std::function<void()> processEvents;
};

// The old indexes are replaced only when both passes have run to the end; a
// failure (a read or write error, a full disk) keeps them as they were and is
// returned. A code that does not fit its five-digit slot (a damaged record)
// is indexed as a free record, so that no look-up finds it under another
// code. The price and sheet-line buffers are left as they were.
store::IndexRebuildResult RebuildTankaIndexes(const TankaIndexRepairHooks& hooks = {});

}  // namespace master
