#pragma once
// Group 14's work slots by meaning, for its engine and its sheet printer
// alike. Item 1 lays concrete pipes by machine, item 4 steel pipes, item 6
// sets or pulls simple trench sheeting by vertical shores.
#include "calc/slots_and_tables.h"

namespace calc::group14 {

// Item 1: the base daily quantity and its correction in percent.
inline float& BaseQuantity(WorkSlots& w) { return w.S(8); }
inline float& Correction(WorkSlots& w) { return w.S(9); }
// Item 1: the correction as the factor it applies, 1 + S9 / 100, a Single
// (for the sheet).
inline WorkValue& CorrectionMultiplier(WorkSlots& w) { return w.V(30); }
// Item 1: the answered codes of conditions 0, 1, 2, 3 and 4.
inline WorkValue& PipeCode(WorkSlots& w) { return w.V(4); }
inline WorkValue& SizeCode(WorkSlots& w) { return w.V(5); }
inline WorkValue& JointCode(WorkSlots& w) { return w.V(49); }
inline WorkValue& PlaceCode(WorkSlots& w) { return w.V(6); }
inline WorkValue& SiteCode(WorkSlots& w) { return w.V(7); }
// Item 1: the quantities of rows 1 and 2 and the resource line of row 4
// (0 when condition 2 is neither 1 nor 2).
inline WorkValue& Row1Quantity(WorkSlots& w) { return w.V(46); }
inline WorkValue& Row2Quantity(WorkSlots& w) { return w.V(47); }
inline WorkValue& Row4Line(WorkSlots& w) { return w.V(48); }

// Item 4: the class 1 to 5 choosing the resource line of row 5 (0: none).
inline WorkValue& SteelClass(WorkSlots& w) { return w.V(5); }

// Item 6: the sheeting depth H (m) and the trench width B (m; the Integer 0
// when pulling), minutes per metre for setting and for pulling, the factor
// by soil and the divisor turning the time into row quantities.
inline WorkValue& Depth(WorkSlots& w) { return w.V(4); }
inline WorkValue& Width(WorkSlots& w) { return w.V(5); }
inline WorkValue& SetMinutes(WorkSlots& w) { return w.V(47); }
inline WorkValue& PullMinutes(WorkSlots& w) { return w.V(2); }
inline WorkValue& SoilFactor(WorkSlots& w) { return w.V(46); }
inline WorkValue& Divisor(WorkSlots& w) { return w.V(1); }

}  // namespace calc::group14
