#pragma once
// What a sheet window is opened on: its opener hands it to the window of the
// slot before that window loads, and the window keeps it while it is open
// (shell::HeldRequest), so two sheet windows opened one after the other each
// show their own slot and header, whatever the other was handed.
#include <cstdint>

#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace editor {

template <class Header>
struct SheetOpening {
    int16_t slot = 0;    // the window's slot, 1..9
    int32_t record = 0;  // the price record of the sheet's header
    Header header;       // that header, as read when the window was opened
    // 歩掛計算新規明細: the window opens the calculation menu for its own
    // sheet once it has loaded, so that the new sheet takes the result.
    bool startCalculation = false;
};

using JobSheetOpening = SheetOpening<store::TankaRecordB>;
using BasicSheetOpening = SheetOpening<store::TankaRecordA>;

}  // namespace editor
