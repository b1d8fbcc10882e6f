#pragma once
// Group 10's work slots by meaning: the six table values of manual concrete
// placing that the engine looks up by condition 0. The engine writes no
// result of its own.
#include "calc/slots_and_tables.h"

namespace calc::group10 {

inline WorkValue& Row1PerTen(WorkSlots& w) { return w.V(52); }   // quantity of row 1 for 10 m3
inline const WorkValue& Row1PerTen(const WorkSlots& w) { return w.V(52); }
inline WorkValue& Row2PerTen(WorkSlots& w) { return w.V(53); }   // row 2
inline const WorkValue& Row2PerTen(const WorkSlots& w) { return w.V(53); }
inline WorkValue& Row3PerTen(WorkSlots& w) { return w.V(54); }   // row 3
inline const WorkValue& Row3PerTen(const WorkSlots& w) { return w.V(54); }
inline WorkValue& Row7PerTen(WorkSlots& w) { return w.V(55); }   // row 7 (small haulage)
inline const WorkValue& Row7PerTen(const WorkSlots& w) { return w.V(55); }
inline WorkValue& SundriesRate(WorkSlots& w) { return w.V(56); } // 諸雑費, per cent
inline const WorkValue& SundriesRate(const WorkSlots& w) { return w.V(56); }
inline WorkValue& Allowance(WorkSlots& w) { return w.V(57); }    // a in 10 × (1 + a), row 4
inline const WorkValue& Allowance(const WorkSlots& w) { return w.V(57); }

}  // namespace calc::group10
