#pragma once
// Group 4's work slots by meaning, for its engine and its sheet printer
// alike. Items 7 and 9 (sheet-pile rental) and item 8 (well points) give
// some slots different meanings, as noted.
#include "calc/slots_and_tables.h"

namespace calc::group4 {

// Items 7, 9: the length L of the work; item 8: the total line length.
inline WorkValue& Length(WorkSlots& w) { return w.V(18); }
// Items 7, 9: the sheet-pile length; item 8: lengths 1 + 2 (group 1).
inline WorkValue& PileLength(WorkSlots& w) { return w.V(19); }
inline WorkValue& Group1Length(WorkSlots& w) { return w.V(19); }
// Items 7, 9: the length of sheeting per set-up.
inline WorkValue& SetupLength(WorkSlots& w) { return w.V(20); }
// Item 7: the mass per metre of a sheet pile (kg/m).
inline WorkValue& MassPerMetre(WorkSlots& w) { return w.V(1); }
// Items 7, 9: the excavation depth; item 8: the spacing of the points.
inline float& Depth(WorkSlots& w) { return w.S(13); }
inline float& Spacing(WorkSlots& w) { return w.S(13); }
// Item 7: the width per pile; item 9: the mass entered (t).
inline float& PileWidth(WorkSlots& w) { return w.S(14); }
inline float& Mass(WorkSlots& w) { return w.S(14); }
// Items 7, 9: the divisor of the depth class (10, 8, 7, 6, or 0 past
// 4.5 m); item 8: the actual days, the sum of the band days.
inline WorkValue& DepthDivisor(WorkSlots& w) { return w.V(2); }
inline WorkValue& ActualDays(WorkSlots& w) { return w.V(2); }
// Items 7, 9: the service days; item 8: all well points.
inline WorkValue& ServiceDays(WorkSlots& w) { return w.V(44); }
inline WorkValue& WellPoints(WorkSlots& w) { return w.V(44); }
// Items 7, 9: the number of uses and the wear factor (uses + 1) / 2.
inline WorkValue& Uses(WorkSlots& w) { return w.V(53); }
inline WorkValue& Wear(WorkSlots& w) { return w.V(51); }

// Item 8 alone.
inline WorkValue& Group2Length(WorkSlots& w) { return w.V(21); }
inline WorkValue& Length1(WorkSlots& w) { return w.V(22); }
inline WorkValue& Length2(WorkSlots& w) { return w.V(23); }
inline WorkValue& Length3(WorkSlots& w) { return w.V(24); }
inline WorkValue& Length4(WorkSlots& w) { return w.V(25); }
inline float& Length5(WorkSlots& w) { return w.S(12); }
inline WorkValue& Group1Points(WorkSlots& w) { return w.V(46); }
inline WorkValue& Group2Points(WorkSlots& w) { return w.V(47); }
inline float& Sets(WorkSlots& w) { return w.S(16); }
inline float& PointsPerSite(WorkSlots& w) { return w.S(18); }
// Daily progress of the four depth bands (m per day).
inline float& Progress1(WorkSlots& w) { return w.S(21); }
inline float& Progress2(WorkSlots& w) { return w.S(22); }
inline float& Progress3(WorkSlots& w) { return w.S(23); }
inline float& Progress4(WorkSlots& w) { return w.S(24); }
// Days of length 1, lengths 2 + 3, length 4 and length 5.
inline WorkValue& Days1(WorkSlots& w) { return w.V(4); }
inline WorkValue& Days23(WorkSlots& w) { return w.V(5); }
inline WorkValue& Days4(WorkSlots& w) { return w.V(6); }
inline WorkValue& Days5(WorkSlots& w) { return w.V(7); }
// Jet-equipment days for all points, for group 1, and the days used.
inline WorkValue& JetDays(WorkSlots& w) { return w.V(11); }
inline WorkValue& JetDaysGroup1(WorkSlots& w) { return w.V(12); }
inline WorkValue& JetDaysUsed(WorkSlots& w) { return w.V(3); }
// The service days (entered, or actual days + jet days).
inline float& SiteDays(WorkSlots& w) { return w.S(15); }
// Well-point days per site (points per site x service days).
inline float& PointDays(WorkSlots& w) { return w.S(17); }
inline float& HeaderLength(WorkSlots& w) { return w.S(20); }
inline float& HeaderDays(WorkSlots& w) { return w.S(19); }

}  // namespace calc::group4
