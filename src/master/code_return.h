#pragma once
// The refusal of a sheet's own code. Where a stored code goes back is the
// request the opener handed the dialog (master/forms/requested_window.h).
#include <cstdint>
#include <string>

namespace master {

// A sheet never takes its own code: true when the typed code (its leading
// number made whole, half to even) is the receiver's own sheet code, which
// is 0 for a window that is no sheet.
bool IsOwnSheetCode(int32_t ownSheetCode, const std::string& typedCode);
// The same for the number a code box holds (ImText::number).
bool IsOwnSheetCode(int32_t ownSheetCode, double typedCode);

}  // namespace master
