#pragma once
// Group 1's work slots by meaning, for its engine and its sheet printer
// alike. One slot serves several items with different meanings, as noted.
#include "calc/slots_and_tables.h"

namespace calc::group1 {

// Cm: the cycle time (seconds for items 3 and 15, minutes for item 13;
// 0 for items 11 and 12).
inline float& CycleTime(WorkSlots& w) { return w.S(1); }
// q: the bucket or blade capacity (items 3, 13, 15); the distance class
// found (items 5, 6, 7, 14).
inline float& Capacity(WorkSlots& w) { return w.S(7); }
inline float& DistanceClass(WorkSlots& w) { return w.S(7); }
// f: the bucket factor, always 1 (items 3, 13, 15).
inline float& BucketFactor(WorkSlots& w) { return w.S(13); }
// E: the work efficiency (items 3, 13, 15); the correction rate of the
// haulage days (items 5, 6, 7, 14); the worker factor (items 11, 12).
inline WorkValue& Efficiency(WorkSlots& w) { return w.V(44); }
inline WorkValue& CorrectionRate(WorkSlots& w) { return w.V(44); }
inline WorkValue& WorkerFactor(WorkSlots& w) { return w.V(44); }
inline const WorkValue& WorkerFactor(const WorkSlots& w) { return w.V(44); }
// d: the distance (items 5, 6, 7, 13, 14); the plane of table 3 used
// (item 11); 0 (items 3, 15).
inline WorkValue& Distance(WorkSlots& w) { return w.V(18); }
inline WorkValue& Plane(WorkSlots& w) { return w.V(18); }
// The haulage days of the distance class (items 5, 6, 7).
inline WorkValue& HaulDays(WorkSlots& w) { return w.V(4); }
// Item 13: the cycle time per unit of distance and its fixed part.
inline WorkValue& CyclePerDistance(WorkSlots& w) { return w.V(51); }
inline float& FixedCycle(WorkSlots& w) { return w.S(14); }
// The production factor 100 / result the sheet prints (every item with a
// result but the haulage days 5 to 7): to hundredths for the daily outputs
// (items 11, 12) and below 1, to tenths else, with a bias of 0.001.
inline WorkValue& ProductionFactor(WorkSlots& w) { return w.V(30); }

}  // namespace calc::group1
