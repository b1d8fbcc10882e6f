#pragma once
// Group 12's work slots by meaning, for its engine and its sheet printer
// alike. Most items compute Q = 60 (or 3600) x q x f x E / Cm and share the
// slots of q, f, E, Cm and the distance L; the haulage-day items 5, 6, 8
// and 10 give some of them other meanings, as noted.
#include "calc/slots_and_tables.h"

namespace calc::group12 {

// q: the quantity moved per cycle or trip (item 2: the bucket q0).
inline float& Capacity(WorkSlots& w) { return w.S(7); }
// Items 5, 6, 8, 10: the distance class found (0: none).
inline float& DistanceClass(WorkSlots& w) { return w.S(7); }
// f: the conversion factor; item 9: the collection rate.
inline float& Factor(WorkSlots& w) { return w.S(13); }
inline float& CollectionRate(WorkSlots& w) { return w.S(13); }
// Cm: the cycle time (seconds or minutes by item); item 2: its V0.
inline float& CycleTime(WorkSlots& w) { return w.S(1); }
inline float& BaseOutput(WorkSlots& w) { return w.S(1); }
// a: the fixed time of a trip (items 14, 18); item 15: the travel speed.
inline float& FixedTime(WorkSlots& w) { return w.S(14); }
inline float& TravelSpeed(WorkSlots& w) { return w.S(14); }
// L: the haul distance (m or km by item); item 2: the cross-section A.
inline WorkValue& Distance(WorkSlots& w) { return w.V(18); }
inline WorkValue& Section(WorkSlots& w) { return w.V(18); }
// E: the work efficiency; items 5, 6, 8, 10: the surcharge rate.
inline WorkValue& Efficiency(WorkSlots& w) { return w.V(44); }
inline WorkValue& SurchargeRate(WorkSlots& w) { return w.V(44); }
// B: minutes per km of a trip (items 14, 18).
inline WorkValue& TimePerKm(WorkSlots& w) { return w.V(51); }

// Item 2: the two parts of E = E1 x E2.
inline WorkValue& Efficiency1(WorkSlots& w) { return w.V(45); }
inline WorkValue& Efficiency2(WorkSlots& w) { return w.V(46); }

// Items 5, 8, 10: the days of the distance class.
inline WorkValue& ClassDays(WorkSlots& w) { return w.V(4); }

// Item 11: the bucket fill 0.88, the scraper's capacity, the fixed time of
// its cycle, the last digit of the distance / 10 and the distance brought
// to a multiple of 5 m.
inline WorkValue& FillFactor(WorkSlots& w) { return w.V(4); }
inline float& ScraperCapacity(WorkSlots& w) { return w.S(27); }
inline WorkValue& ScraperFixedTime(WorkSlots& w) { return w.V(5); }
inline WorkValue& LastDigit(WorkSlots& w) { return w.V(19); }
inline WorkValue& RoundedDistance(WorkSlots& w) { return w.V(20); }

// Item 15: the four times of a cycle, t1 loading, t2 travel, t3 and t4.
inline WorkValue& LoadingTime(WorkSlots& w) { return w.V(4); }
inline WorkValue& TravelTime(WorkSlots& w) { return w.V(5); }
inline WorkValue& ThirdTime(WorkSlots& w) { return w.V(6); }
inline WorkValue& FourthTime(WorkSlots& w) { return w.V(7); }

// Item 13: a multiplier of Q (always 0: none).
inline WorkValue& Multiplier(WorkSlots& w) { return w.V(1); }

}  // namespace calc::group12
