#pragma once
// Group 13's work slots by meaning, for its engine and its sheet printer
// alike. Most items compute a result = basic value x E, E the product of
// up to three factors; item 1 (paddy levelling) has its own partial times.
#include "calc/slots_and_tables.h"

namespace calc::group13 {

// Item 1: the entered values (conditions 2 to 8), the weighted sum of the
// three shares and the option flag of condition 8.
inline float& PaddyA(WorkSlots& w) { return w.S(14); }
inline WorkValue& PaddyB(WorkSlots& w) { return w.V(44); }
inline WorkValue& PaddyC(WorkSlots& w) { return w.V(18); }
inline float& PaddyShare(WorkSlots& w, int k) { return w.S(7 + k); }  // k = 1, 2, 3
inline float& PaddyWeighted(WorkSlots& w) { return w.S(7); }
inline float& PaddyOption(WorkSlots& w) { return w.S(1); }
// Item 1: the additive constants of t1, t2 and t5 (k = 1, 2, 3) of TD and TB.
inline WorkValue& TdConstant(WorkSlots& w, int k) { return w.V(45 + k); }
inline WorkValue& TbConstant(WorkSlots& w, int k) { return w.V(52 + k); }
// Item 1: the partial times t1 to t7 of TD and of TB, and the totals.
inline WorkValue& TdPart(WorkSlots& w, int i) { return w.V(3 + i); }
inline WorkValue& TbPart(WorkSlots& w, int i) { return w.V(10 + i); }
inline WorkValue& Td(WorkSlots& w) { return w.V(1); }
inline WorkValue& Tb(WorkSlots& w) { return w.V(2); }
inline WorkValue& Cleared(WorkSlots& w) { return w.V(3); }

// The result the form reads: T1, QD or Th by item.
inline WorkValue& Output(WorkSlots& w) { return w.V(4); }
// The basic value: T2, q or th by item.
inline WorkValue& Basic(WorkSlots& w) { return w.V(5); }
// E and its factors (item 13 keeps them elsewhere, below).
inline WorkValue& Efficiency(WorkSlots& w) { return w.V(44); }
inline WorkValue& Efficiency1(WorkSlots& w) { return w.V(46); }
inline WorkValue& Efficiency2(WorkSlots& w) { return w.V(45); }
inline WorkValue& Efficiency3(WorkSlots& w) { return w.V(49); }
// Item 17: the factor of q by condition 2 (not part of E).
inline WorkValue& RollerFactor(WorkSlots& w) { return w.V(49); }
// The two entered values of items 7, 8, 11, 14 to 17 (item 7: N).
inline float& ValueA(WorkSlots& w) { return w.S(14); }
inline WorkValue& ValueB(WorkSlots& w) { return w.V(51); }
// Items 15 and 16: the factor of q or T2 (single precision).
inline float& BasicFactor(WorkSlots& w) { return w.S(7); }

// Item 5: the band of the seismic velocity, q, Cm and L.
inline WorkValue& VelocityBand(WorkSlots& w) { return w.V(51); }
inline float& RipCapacity(WorkSlots& w) { return w.S(7); }
inline float& RipCycle(WorkSlots& w) { return w.S(1); }
inline WorkValue& RipLength(WorkSlots& w) { return w.V(18); }
// Item 6: L0, the terrace length before E.
inline WorkValue& TerraceBase(WorkSlots& w) { return w.V(20); }

// Item 7: the second row's quantity, the area entered and A, t0.
inline float& SecondRowQuantity(WorkSlots& w) { return w.S(7); }
inline WorkValue& AreaEntered(WorkSlots& w) { return w.V(51); }
inline WorkValue& Area(WorkSlots& w) { return w.V(52); }
inline float& LevelBaseTime(WorkSlots& w) { return w.S(25); }

// Item 13: the two entered values, E1 to E3 and E.
inline float& SpreadA(WorkSlots& w) { return w.S(15); }
inline WorkValue& SpreadB(WorkSlots& w) { return w.V(53); }
inline WorkValue& SpreadE1(WorkSlots& w) { return w.V(46); }
inline WorkValue& SpreadE2(WorkSlots& w) { return w.V(47); }
inline WorkValue& SpreadE3(WorkSlots& w) { return w.V(48); }
inline WorkValue& SpreadEfficiency(WorkSlots& w) { return w.V(45); }
// Item 14: Tt and the two quantities proportional to G.
inline WorkValue& TravelTime(WorkSlots& w) { return w.V(18); }
inline WorkValue& OrganicA(WorkSlots& w) { return w.V(6); }
inline WorkValue& OrganicB(WorkSlots& w) { return w.V(7); }

}  // namespace calc::group13
