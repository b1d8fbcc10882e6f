#pragma once
// A window whose grid takes a unit-price code back from the price dialogs
// (MEITAN): the breakdown and the detail-sheet windows. The dialog hands the
// code to the window that opened it, which commits it in its active row as if
// the user had typed it.
#include <cstdint>
#include <string>

namespace master {

class PriceCodeReceiver {
public:
    virtual ~PriceCodeReceiver() = default;
    // The code of the sheet the window shows (a code it must not take into
    // its own lines); 0 for a window that is no sheet.
    virtual int32_t ownSheetCode() const = 0;
    // Writes `code` into column 2 of the active row, commits it as typed and
    // gives the grid the focus.
    virtual void takePriceCode(const std::string& code) = 0;
};

}  // namespace master
