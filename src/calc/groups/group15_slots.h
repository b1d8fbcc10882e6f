#pragma once
// Group 15's work slots by meaning, for its engine, its form and its sheet
// printer alike. Items 1 to 3 and 5, 6 drive piles or sheet piles to an
// embedment depth; item 4 drives concrete piles by crane, by times.
#include "calc/slots_and_tables.h"

namespace calc::group15 {

// The embedment coefficient and the embedment ratio (item 4: the number of
// welded joints).
inline float& EmbedCoefficient(WorkSlots& w) { return w.S(7); }
inline float& EmbedRatio(WorkSlots& w) { return w.S(8); }
inline float& Joints(WorkSlots& w) { return w.S(8); }
// Item 4: the welding time per joint and condition 6 as answered.
inline float& WeldPerJoint(WorkSlots& w) { return w.S(9); }
inline float& Cond6(WorkSlots& w) { return w.S(10); }
// The working hours of a day.
inline float& DayHours(WorkSlots& w) { return w.S(13); }
// Items 2, 3: the winch operating time; items 5, 6: the winch fuel ratio;
// item 4: the time per pile.
inline float& WinchTime(WorkSlots& w) { return w.S(25); }
inline float& PileTime(WorkSlots& w) { return w.S(25); }
// The daily output (item 4: piles per day; items 5, 6: sheets per day).
inline float& DailyOutput(WorkSlots& w) { return w.S(26); }

// Item 1: the base quantity 50; item 2: A1(c0, c1, 1); item 6: the
// quantity per day.
inline WorkValue& Quantity(WorkSlots& w) { return w.V(4); }
// Item 1: the foreman rate; items 2, 3, 5, 6: the erection rate; item 4:
// the striking time.
inline WorkValue& ForemanRate(WorkSlots& w) { return w.V(5); }
inline WorkValue& ErectionRate(WorkSlots& w) { return w.V(5); }
inline WorkValue& StrikeTime(WorkSlots& w) { return w.V(5); }
// Item 1: the worker rate; item 4: the welding time.
inline WorkValue& WorkerRate(WorkSlots& w) { return w.V(6); }
inline WorkValue& WeldTime(WorkSlots& w) { return w.V(6); }
// Item 1: the base rates of foreman and worker; item 2: A1(c0, c1, 4) and
// A1(c0, c1, 5); item 4: the preparation time.
inline WorkValue& BaseForeman(WorkSlots& w) { return w.V(7); }
inline WorkValue& BaseWorker(WorkSlots& w) { return w.V(8); }
inline WorkValue& PrepareTime(WorkSlots& w) { return w.V(7); }
// Item 6: the per-metre value of the sheet pile.
inline WorkValue& PerMetre(WorkSlots& w) { return w.V(9); }
// The pile (item 4: driving) length and the embedment depth, in metres.
inline WorkValue& PileLength(WorkSlots& w) { return w.V(18); }
inline WorkValue& EmbedDepth(WorkSlots& w) { return w.V(19); }
// Item 1: the soil coefficient; items 2, 3, 5, 6: the driving rate; item 4:
// the divisor 0.9.
inline WorkValue& SoilCoefficient(WorkSlots& w) { return w.V(44); }
inline WorkValue& DrivingRate(WorkSlots& w) { return w.V(44); }
inline WorkValue& Efficiency(WorkSlots& w) { return w.V(44); }
// Items 2, 3, 5, 6: the set-up rate; item 4: the working hours of a day.
inline WorkValue& SetupRate(WorkSlots& w) { return w.V(46); }
inline WorkValue& WorkHours(WorkSlots& w) { return w.V(46); }

}  // namespace calc::group15
