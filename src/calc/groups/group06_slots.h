#pragma once
// Group 6's work slots by meaning, for its engine, its rows and its sheet
// printer alike. One slot serves several items with different meanings, as
// noted. T1 to T4 and T are minutes per hole (or per set).
#include "calc/slots_and_tables.h"

namespace calc::group6 {

// The times of one hole: T1 to T4 and their sum T.
inline WorkValue& T1(WorkSlots& w) { return w.V(4); }
inline WorkValue& T2(WorkSlots& w) { return w.V(5); }
inline WorkValue& T3(WorkSlots& w) { return w.V(6); }
inline WorkValue& T4(WorkSlots& w) { return w.V(7); }
inline WorkValue& T(WorkSlots& w) { return w.V(10); }

// Items 1, 2, 6: the output factor of N; items 3, 4: the sets (4); items 7
// to 9: the class of condition 0 (1 or 2), which chooses the class tables,
// the rows and the store rules.
inline float& OutputFactor(WorkSlots& w) { return w.S(14); }
inline float& Sets(WorkSlots& w) { return w.S(14); }
inline float& WorkClass(WorkSlots& w) { return w.S(14); }

// The lengths that make T2 (m): items 1, 2, 6 three, items 7 and 8 four,
// item 8 a fifth (a Single); their sum (items 6 to 8).
inline WorkValue& DrillLength1(WorkSlots& w) { return w.V(22); }
inline WorkValue& DrillLength2(WorkSlots& w) { return w.V(23); }
inline WorkValue& DrillLength3(WorkSlots& w) { return w.V(24); }
inline WorkValue& DrillLength4(WorkSlots& w) { return w.V(25); }
inline float& DrillLength5(WorkSlots& w) { return w.S(12); }
inline WorkValue& DrillTotal(WorkSlots& w) { return w.V(20); }
// Item 9: the one length that makes T2.
inline WorkValue& DrillLength(WorkSlots& w) { return w.V(20); }

// Items 1, 6, 7, 9: the length that makes T4; items 3, 4: the length that
// makes T3; item 2: the total length L (cut to three decimals); items 11,
// 12: the jacking length (m), item 11's conversion value.
inline WorkValue& EndLength(WorkSlots& w) { return w.V(18); }
inline WorkValue& TotalLength(WorkSlots& w) { return w.V(18); }
inline WorkValue& JackingLength(WorkSlots& w) { return w.V(18); }
// Items 1, 3, 4: the copy of that length the T4 (T3) line multiplies;
// items 7, 9: the sum of the two lengths of T3; item 12: the pipe length.
inline WorkValue& EndLengthCopy(WorkSlots& w) { return w.V(19); }
inline WorkValue& InjectLengthSum(WorkSlots& w) { return w.V(19); }
inline WorkValue& PipeLength(WorkSlots& w) { return w.V(19); }

// Items 1, 3, 4: the volume (m3), the holes, the rate of condition 8 (3)
// as a fraction, the volume per hole Qs (× 1000) and the volume per minute.
inline WorkValue& Volume(WorkSlots& w) { return w.V(44); }
inline float& Holes(WorkSlots& w) { return w.S(13); }
inline float& Rate(WorkSlots& w) { return w.S(1); }
inline float& Qs(WorkSlots& w) { return w.S(7); }
inline float& InjectionRate(WorkSlots& w) { return w.S(11); }
// Items 2, 6, 7, 9: Q (item 2: 12 × L, unrounded).
inline float& Q(WorkSlots& w) { return w.S(7); }

// Item 6: the option of condition 0 (1, 2 or 0), the factors of the first
// and second length of Q, the lengths of T3 and the fixed factors.
inline WorkValue& Kind(WorkSlots& w) { return w.V(44); }
inline float& FirstFactor(WorkSlots& w) { return w.S(2); }
inline float& SecondFactor(WorkSlots& w) { return w.S(3); }
inline WorkValue& InjectLength1(WorkSlots& w) { return w.V(26); }
inline WorkValue& InjectLength2(WorkSlots& w) { return w.V(27); }
inline WorkValue& InjectLength3(WorkSlots& w) { return w.V(28); }
inline float& Factor1(WorkSlots& w) { return w.S(8); }   // 2.7
inline float& Factor2(WorkSlots& w) { return w.S(9); }   // 2.7
inline float& Factor3(WorkSlots& w) { return w.S(10); }  // 3.2
inline float& Added(WorkSlots& w) { return w.S(11); }    // 0.7
inline float& Swell(WorkSlots& w) { return w.S(1); }     // 1.19

// Items 7 to 9: the daily working hours (6.7 or 6.3; 0 without a class);
// the class factors of the two lengths of T3 and Q are FirstFactor and
// SecondFactor, the lengths InjectLength1 and InjectLength2.
inline WorkValue& WorkingHours(WorkSlots& w) { return w.V(44); }

// Item 11: the days of the equipment, the daily advance (m a day), the
// jacking days and the percentage.
inline WorkValue& EquipmentSetupDays(WorkSlots& w) { return w.V(4); }
inline WorkValue& LeadSetupDays(WorkSlots& w) { return w.V(5); }
inline WorkValue& LeadRemovalDays(WorkSlots& w) { return w.V(6); }
inline WorkValue& EquipmentRemovalDays(WorkSlots& w) { return w.V(7); }
inline WorkValue& FurtherDays(WorkSlots& w) { return w.V(8); }
inline float& DailyAdvance(WorkSlots& w) { return w.S(1); }
inline WorkValue& JackingDays(WorkSlots& w) { return w.V(9); }
inline WorkValue& Percentage(WorkSlots& w) { return w.V(44); }

// Item 12: the quantities a, b and c.
inline WorkValue& QuantityA(WorkSlots& w) { return w.V(4); }
inline WorkValue& QuantityB(WorkSlots& w) { return w.V(5); }
inline WorkValue& QuantityC(WorkSlots& w) { return w.V(6); }

// ---- the figures the sheet prints, worked out by the engine --------------
// Each is empty where it cannot be formed, and its sheet line is left out.
// Items 7 to 9: the factor T / (60 x working hours); item 6: T / (60 x 6.7)
// / the output factor (FormulaFactor).
inline WorkValue& LineFactor(WorkSlots& w) { return w.V(30); }
// The class factors of T3 with their addition: items 7 and 9 the first and
// second factor + 2 (terms 1, 2); item 6 each of the three factors + the
// added time (terms 1 to 3). Singles.
inline WorkValue& T3Term(WorkSlots& w, int n) { return w.V(30 + n); }  // n 1..3: V31..V33
// Item 11: the percentage as a rate (percentage / 100).
inline WorkValue& PercentRate(WorkSlots& w) { return w.V(34); }
// Items 1 to 4 with an output: the factor 1 / N (ClosingFactor).
inline WorkValue& PerUnitFactor(WorkSlots& w) { return w.V(35); }

}  // namespace calc::group6
