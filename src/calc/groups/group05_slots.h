#pragma once
// Group 5's work slots by meaning, for its engine, its rows and its sheet
// printer alike. The paving items (1 to 6), road replacement (9), the repairs
// per bridge (10 to 13) and the cleaning items (14 to 21) give some slots
// different meanings, as noted.
#include "calc/slots_and_tables.h"

namespace calc::group5 {

// ---- paving (items 1 to 4 and 6) ------------------------------------------
// The layer thickness t (mm), condition 1's code; item 2: its quantity code.
inline WorkValue& Thickness(WorkSlots& w) { return w.V(4); }
// M, the mixture's density (t/m3): from the tables, item 3 as entered.
inline WorkValue& Density(WorkSlots& w) { return w.V(45); }
// K, the extra-quantity rate: the quantity is multiplied by 1 + K.
inline WorkValue& ExtraRate(WorkSlots& w) { return w.V(46); }
// The density entered by the user (items 1, 4 and 6).
inline WorkValue& EnteredDensity(WorkSlots& w) { return w.V(47); }
// Item 1: the 諸雑費 percentage; items 3, 4, 6: the 砂散布費 percentage.
inline float& FirstPercent(WorkSlots& w) { return w.S(15); }
// Items 2, 3, 4, 6: the 諸雑費 percentage.
inline float& MiscPercent(WorkSlots& w) { return w.S(16); }
// Items 3, 4, 6: the quantity of the row a condition adds.
inline WorkValue& AddedRowQty(WorkSlots& w) { return w.V(53); }
// Item 3: condition 4's length (m), the quantity of its row 6.
inline WorkValue& EdgeLength(WorkSlots& w) { return w.V(5); }
// The usage per 100 m2 the sheet prints (items 1 to 4 and 6), and the
// thickness its formula takes, t / 10 (items 2, 4, 6). Empty where the
// item's answers give no usage.
inline WorkValue& LayerThickness(WorkSlots& w) { return w.V(30); }
inline WorkValue& Usage(WorkSlots& w) { return w.V(31); }

// ---- road replacement (item 9) --------------------------------------------
inline WorkValue& SurfaceThickness(WorkSlots& w) { return w.V(19); }
inline WorkValue& BaseThickness(WorkSlots& w) { return w.V(20); }
// The time components TB, TB1, TB2, TD and TF.
inline WorkValue& TB(WorkSlots& w) { return w.V(4); }
inline WorkValue& TB1(WorkSlots& w) { return w.V(5); }
inline WorkValue& TB2(WorkSlots& w) { return w.V(6); }
inline WorkValue& TD(WorkSlots& w) { return w.V(7); }
inline WorkValue& TF(WorkSlots& w) { return w.V(8); }
// The counts of the TD and TF terms (condition 6's option - 1, condition 9).
inline float& TDCount(WorkSlots& w) { return w.S(15); }
inline float& TFCount(WorkSlots& w) { return w.S(16); }
// The density (condition 12) and two thicknesses of the material rows.
inline WorkValue& ReplacementDensity(WorkSlots& w) { return w.V(45); }
inline WorkValue& Thickness8(WorkSlots& w) { return w.V(53); }
inline WorkValue& Thickness11(WorkSlots& w) { return w.V(54); }

// ---- repairs per bridge (items 10 to 13) and cleaning (14 to 21) ----------
// The work quantity: per bridge (10 to 13), the cleaning length in km (14
// to 16), the length in m or the number of basins (17 to 21).
inline WorkValue& Quantity(WorkSlots& w) { return w.V(19); }
// Items 10 to 13: days per unit of quantity, fixed days per bridge.
inline WorkValue& DaysPerUnit(WorkSlots& w) { return w.V(46); }
inline WorkValue& FixedDays(WorkSlots& w) { return w.V(47); }
// Items 10 to 21: the 諸雑費 percentage of the last row.
inline WorkValue& LastRowPercent(WorkSlots& w) { return w.V(45); }
// Items 14 to 21: the moving distance (km), the cleaning and travel rates,
// and the hours that make one day (the crew divisor).
inline WorkValue& Distance(WorkSlots& w) { return w.V(21); }
inline WorkValue& CleaningRate(WorkSlots& w) { return w.V(53); }
inline WorkValue& TravelRate(WorkSlots& w) { return w.V(54); }
inline WorkValue& DayHours(WorkSlots& w) { return w.V(4); }
// Items 15 to 21: the crew factors of the crew lines.
inline float& Crew1(WorkSlots& w) { return w.S(2); }
inline float& Crew2(WorkSlots& w) { return w.S(3); }
inline float& Crew3(WorkSlots& w) { return w.S(4); }
// Items 15, 16: the quantity of the extra row; item 16: the factor of the
// cleaning rate chosen by condition 4.
inline WorkValue& ExtraRowQty(WorkSlots& w) { return w.V(55); }
inline WorkValue& RateFactor(WorkSlots& w) { return w.V(46); }
// Items 17 to 21: a factor of the cleaning time (items 20, 21: the volume).
inline float& TimeFactor(WorkSlots& w) { return w.S(8); }
inline WorkValue& TimeFactor2(WorkSlots& w) { return w.V(1); }
// Item 21: the cleaning time per basin and its two table parts, the time per
// count and the count, and the factors of conditions 2 and 3.
inline WorkValue& BasinTime(WorkSlots& w) { return w.V(2); }
inline WorkValue& BasinTimeA(WorkSlots& w) { return w.V(22); }
inline WorkValue& BasinTimeB(WorkSlots& w) { return w.V(23); }
inline WorkValue& CountTime(WorkSlots& w) { return w.V(3); }
inline WorkValue& Count(WorkSlots& w) { return w.V(24); }
inline float& BasinFactor(WorkSlots& w) { return w.S(15); }
inline float& ExtraFactor(WorkSlots& w) { return w.S(16); }

}  // namespace calc::group5
