#pragma once
// What the price dialogs (MEITAN, MEITANB) leave for the windows that still
// read CallerMode, and the refusal of a sheet's own code. Where a stored code
// goes back is the request the opener handed the dialog
// (master/forms/requested_window.h); the dialogs never decode CallerMode.
#include <cstdint>
#include <string>

#include "master/price_forms.h"
#include "shell/pick_request.h"

namespace master {

// The value a price dialog keeps in CallerMode while it is open, for the
// windows opened without a request that still decode it: a list takes no
// pick for 3 and 103 (rather than handing it to the breakdown or a sheet
// behind the dialog), a calculation form or class picker loaded without a
// request fills the dialog. MEITAN 103 when the breakdown asked, MEITANB 103
// when a job sheet asked, else 3. The dialog's own calculation and class
// setting hand requests and do not read it.
int16_t DialogCallerMode(PriceForm form, shell::CodeTaker askedBy);

// A sheet never takes its own code: true when the typed code (its leading
// number made whole, half to even) is the receiver's own sheet code, which
// is 0 for a window that is no sheet.
bool IsOwnSheetCode(int32_t ownSheetCode, const std::string& typedCode);

}  // namespace master
