#pragma once
// The price dialogs (MEITAN, MEITANB) hand a stored code back to a window
// that takes codes (shell/code_receiver.h).
#include <cstdint>
#include <functional>

#include "shell/code_receiver.h"

namespace master {

// What the job price dialog MEITANB reaches in the windows above it, which
// its folder does not know: the job sheet window that a CallerMode of 103
// or 203 names (MeiBInstances(CurMeiBIndex)), and the opening of a price's
// sheet in the sheet window of a slot. The sheet editor fills them in when
// it registers its forms; while empty, nothing is handed back to a sheet and
// 代価表 stays disabled. The breakdown (WorkArea 1) takes a code back as a
// receiver under its form name, the indirect-cost window (WorkArea 2) into
// its active row's piled-up item.
struct JobPriceLinks {
    std::function<shell::PriceCodeReceiver*()> currentSheet;
    // The slot of the sheet window the current one would open (its slot + 1).
    std::function<int()> nextSheetSlot;
    // Opens the sheet of the price at .RDM record `record` with `code` in
    // `slot`, closing the sheet windows above the current one first.
    std::function<void(int slot, int32_t record, int32_t code)> openSheet;
    // The breakdown reads its files again and comes to the front (TANKA_DB's close).
    std::function<void()> refreshBreakdown;
};
JobPriceLinks& jobPriceLinks();

}  // namespace master
