#pragma once
// A window that takes a unit-price code handed to it by another window (a
// price dialog, a search list, a copy): the breakdown, the detail-sheet
// windows, the basic unit-price form, the indirect-cost window and the
// resource picker of the calculations. The giver finds the window by its
// form name (or as the current sheet window) and calls takePriceCode; the
// receiver commits the code as if it had been typed, with its own checks.
#include <cstdint>
#include <string>

namespace shell {

class PriceCodeReceiver {
public:
    virtual ~PriceCodeReceiver() = default;
    // The code of the sheet the window shows (a code it must not take into
    // its own lines); 0 for a window that is no sheet.
    virtual int32_t ownSheetCode() const = 0;
    // Writes `code` where the window takes a code (column 2 of the active
    // row in the editors), commits it as typed and gives that control the
    // focus.
    virtual void takePriceCode(const std::string& code) = 0;
};

}  // namespace shell
