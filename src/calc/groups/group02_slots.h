#pragma once
// Group 2's work slots by meaning, for its engine and its sheet printer
// alike. One slot serves several items with different meanings, as noted.
#include "calc/slots_and_tables.h"

namespace calc::group2 {

// The length class 1..3 found for item 3 (0: none); the base output before
// its reduction (items 4, 6; item 6 only when reduced); condition 3 (item
// 11); condition 0 (item 12).
inline float& LengthClass(WorkSlots& w) { return w.S(1); }
inline float& BaseOutput(WorkSlots& w) { return w.S(1); }
// Half of the multiplier plus one, rounded up (items 13, 15, 17, 20).
inline float& HalfCount(WorkSlots& w) { return w.S(7); }
// The reduction factor (item 4: 0 = none; item 6: 1 = none); the work
// efficiency after its adjustments (item 9).
inline float& Reduction(WorkSlots& w) { return w.S(13); }
inline float& Efficiency(WorkSlots& w) { return w.S(13); }
// Condition 0 as classed (item 3), condition 1 (items 4, 11), the depth
// (item 12: condition 2 / 10), the area per piece (item 20: condition 0 /
// 1000).
inline float& ClassOrCode(WorkSlots& w) { return w.S(14); }
inline float& Depth(WorkSlots& w) { return w.S(14); }
inline float& PieceArea(WorkSlots& w) { return w.S(14); }
// Item 9: the constant terms of the sandy and cohesive work times.
inline float& SandyConstant(WorkSlots& w) { return w.S(15); }
inline float& CohesiveConstant(WorkSlots& w) { return w.S(16); }

// Item 9: driving time Tb, work time γ, γ1 (sandy), γ2 (cohesive),
// preparation time Ts.
inline WorkValue& DrivingTime(WorkSlots& w) { return w.V(2); }
inline WorkValue& WorkTime(WorkSlots& w) { return w.V(4); }
inline WorkValue& SandyWorkTime(WorkSlots& w) { return w.V(11); }
inline WorkValue& CohesiveWorkTime(WorkSlots& w) { return w.V(12); }
inline WorkValue& PrepTime(WorkSlots& w) { return w.V(31); }
// The item's main answer: the table column (items 3 to 8), the length
// (items 9, 11, 12), the quantity's companion value (items 13 to 20).
inline WorkValue& Key(WorkSlots& w) { return w.V(18); }
// Item 9: the sandy part, the total and the cohesive part of the length;
// item 20: the days of a turnover (30, 15 or 0).
inline WorkValue& SandyPart(WorkSlots& w) { return w.V(19); }
inline WorkValue& TotalLength(WorkSlots& w) { return w.V(20); }
inline WorkValue& TurnoverDays(WorkSlots& w) { return w.V(20); }
inline WorkValue& CohesivePart(WorkSlots& w) { return w.V(21); }
// Item 9: the divisor of the construction time (condition 13 / 10).
inline WorkValue& TimeDivisor(WorkSlots& w) { return w.V(29); }
// Item 9's table values: the slope and constant of Ts, the factor of Tb,
// the slopes of γ1 and γ2.
inline WorkValue& PrepSlope(WorkSlots& w) { return w.V(38); }
inline WorkValue& PrepConstant(WorkSlots& w) { return w.V(39); }
inline WorkValue& DrivingFactor(WorkSlots& w) { return w.V(52); }
inline WorkValue& SandySlope(WorkSlots& w) { return w.V(53); }
inline WorkValue& CohesiveSlope(WorkSlots& w) { return w.V(54); }
// The table column (items 3, 4), the length class (items 11, 12), the
// multiplier (items 13 to 20).
inline WorkValue& Column(WorkSlots& w) { return w.V(44); }
inline WorkValue& LengthClassOf(WorkSlots& w) { return w.V(44); }
inline WorkValue& Multiplier(WorkSlots& w) { return w.V(44); }
// Item 12: the first table index.
inline WorkValue& TableRow(WorkSlots& w) { return w.V(45); }
// Item 9: the sandy and cohesive strengths (conditions 5 and 7 / 100);
// item 12: the depth class.
inline WorkValue& SandyStrength(WorkSlots& w) { return w.V(46); }
inline WorkValue& DepthClass(WorkSlots& w) { return w.V(46); }
inline WorkValue& CohesiveStrength(WorkSlots& w) { return w.V(47); }
// Condition 5 (item 6), condition 4 (item 8), the second factor (item 19),
// the turnover length (item 20: condition 1 / 1000).
inline WorkValue& Second(WorkSlots& w) { return w.V(51); }

// ---- the figures the sheet prints, worked out from the result -------------
// Each is empty where it cannot be formed (a divisor of 0), and its sheet
// line is then left out.
// Items 3, 4, 6, 7, 8, 11, 12: the coefficient 10 / output, to hundredths
// (item 7: thousandths) with a bias of 0.001 of the last unit.
inline WorkValue& TenOverOutput(WorkSlots& w) { return w.V(30); }
// Item 9: the sum of the soil parts; the four factors 10 x Tc / 60 over the
// daily hours once and twice, alone and x 0.6.
inline WorkValue& PartSum(WorkSlots& w) { return w.V(32); }
inline WorkValue& HourFactor(WorkSlots& w, int k) { return w.V(32 + k); }  // k 1..4: V33..V36
// Items 13 to 20: the result times the key, times the half count, times the
// multiplier, times both (item 19), times the second factor (item 19).
inline WorkValue& KeyFactor(WorkSlots& w) { return w.V(37); }
inline WorkValue& HalfFactor(WorkSlots& w) { return w.V(40); }
inline WorkValue& UsesFactor(WorkSlots& w) { return w.V(41); }
inline WorkValue& UsesKeyFactor(WorkSlots& w) { return w.V(42); }
inline WorkValue& SecondFactor(WorkSlots& w) { return w.V(43); }

}  // namespace calc::group2
