#pragma once
// Where the price dialogs hand a stored code back, chosen once from
// CallerMode (the value the opening window left there) and, for the job
// price dialog, WorkArea. The dialog then asks that receiver to take the
// code (shell/code_receiver.h); it never tests CallerMode itself.
#include <cstdint>
#include <string>

namespace master {

enum class CodeReturn {
    None,          // the code is only stored
    Opener,        // the window that opened the dialog, when it takes codes
    Breakdown,     // the breakdown window uchi
    IndirectCost,  // the active row of the indirect-cost window KANSETU
    CurrentSheet,  // the job sheet window the editor names current
};

// MEITAN (a basic price): 3 (a sheet or another window) and 103 (the
// breakdown) hand the code to the opener; anything else only stores it.
CodeReturn BasicPriceReturn(int16_t callerMode);

// MEITANB (a job price): 3 to the main screen of WorkArea (1 the breakdown,
// 2 the indirect-cost window), 103 and 203 to the current job sheet.
CodeReturn JobPriceReturn(int16_t callerMode, int16_t workArea);

// A sheet never takes its own code: true when the typed code (its leading
// number made whole, half to even) is the receiver's own sheet code, which
// is 0 for a window that is no sheet.
bool IsOwnSheetCode(int32_t ownSheetCode, const std::string& typedCode);

}  // namespace master
