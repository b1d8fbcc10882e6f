#pragma once
// Group 9's work slots by meaning, for its engine and its sheet printer
// alike: item 1 (concrete placed by cable crane) and items 2 and 3
// (collecting wells) give the same slots different meanings. The result is
// the output per hour Q (item 1) or the working days d (items 2 and 3).
#include "calc/slots_and_tables.h"

namespace calc::group9 {

// Item 1: cycle time Cm and output per hour Q of the cable crane.
namespace crane {
inline WorkValue& Distance(WorkSlots& w) { return w.V(18); }         // L, m
inline WorkValue& Height1(WorkSlots& w) { return w.V(45); }          // h1, m
inline WorkValue& Height2(WorkSlots& w) { return w.V(46); }          // h2, m
inline WorkValue& HorizontalSpeed(WorkSlots& w) { return w.V(51); }  // v1, m per minute
inline WorkValue& VerticalSpeed(WorkSlots& w) { return w.V(52); }    // v2, m per minute
inline float& FixedTime(WorkSlots& w) { return w.S(8); }             // t, minutes
inline float& CycleTime(WorkSlots& w) { return w.S(1); }             // Cm, minutes
inline WorkValue& PerCycle(WorkSlots& w) { return w.V(53); }         // q, m3
// The factor 100 / Q the sheet prints, cut (not rounded) to hundredths;
// empty without an output.
inline WorkValue& ProductionFactor(WorkSlots& w) { return w.V(30); }
}  // namespace crane

// Items 2 and 3: working days d = D1 / r1 + D2 / r2 of one well.
namespace well {
inline WorkValue& WellClass(WorkSlots& w) { return w.V(51); }  // k
inline WorkValue& Depth1(WorkSlots& w) { return w.V(22); }     // D1, m
inline WorkValue& Kind1(WorkSlots& w) { return w.V(19); }      // j1
inline WorkValue& Depth2(WorkSlots& w) { return w.V(23); }     // D2, m
inline WorkValue& Kind2(WorkSlots& w) { return w.V(21); }      // j2
inline WorkValue& Progress1(WorkSlots& w) { return w.V(49); }  // r1, m per day (0 when not looked up)
inline WorkValue& Progress2(WorkSlots& w) { return w.V(50); }  // r2
inline WorkValue& Days1(WorkSlots& w) { return w.V(53); }      // d1
inline WorkValue& Days2(WorkSlots& w) { return w.V(54); }      // d2
}  // namespace well

}  // namespace calc::group9
