#pragma once
// Group 3's work slots by meaning, for its engine, its row quantities and
// its sheet printer alike. One slot serves several items with different
// meanings, as noted.
#include "calc/slots_and_tables.h"

namespace calc::group3 {

// Item 1, block transport: QT = 60 n / (n T1 + T2).
inline WorkValue& BlockWeight(WorkSlots& w) { return w.V(44); }      // t
inline WorkValue& VehicleCapacity(WorkSlots& w) { return w.V(51); }  // t
inline WorkValue& TimePerBlock(WorkSlots& w) { return w.V(4); }      // T1
inline WorkValue& TimePerTrip(WorkSlots& w) { return w.V(5); }       // T2
inline WorkValue& HaulDistance(WorkSlots& w) { return w.V(52); }     // km
inline float& BlocksPerLoad(WorkSlots& w) { return w.S(14); }        // n
inline float& CycleTime(WorkSlots& w) { return w.S(2); }             // n T1 + T2
inline float& HaulOutput(WorkSlots& w) { return w.S(11); }           // QT

// Item 2, packed sand drains.
inline WorkValue& DrivingLength(WorkSlots& w) { return w.V(18); }  // m
inline WorkValue& PileDiameter(WorkSlots& w) { return w.V(44); }   // m
inline float& WorkHours(WorkSlots& w) { return w.S(2); }
inline float& ConstructionTime(WorkSlots& w) { return w.S(11); }  // 0.8 x length

// Item 3, block fabrication: form area and volume per block, weight class.
inline float& AreaPerBlock(WorkSlots& w) { return w.S(14); }    // m2/個
inline float& VolumePerBlock(WorkSlots& w) { return w.S(15); }  // m3/個
inline float& WeightClass(WorkSlots& w) { return w.S(11); }

// Item 7, transport of site-generated and supplied goods.
inline WorkValue& TransportDistance(WorkSlots& w) { return w.V(18); }  // L, km
inline float& GoodsWeight(WorkSlots& w) { return w.S(11); }            // t
inline float& CraneRental(WorkSlots& w) { return w.S(15); }
inline WorkValue& TruckOperation(WorkSlots& w) { return w.V(53); }

// Item 8, construction-machine transport cost.
inline WorkValue& TruckTrips(WorkSlots& w) { return w.V(51); }       // 2, 1 or 0
inline WorkValue& SecondSeries(WorkSlots& w) { return w.V(18); }     // option of condition 0 above 8
inline WorkValue& TransportDays(WorkSlots& w) { return w.V(44); }    // rounded
inline float& MachineDistance(WorkSlots& w) { return w.S(11); }      // km
inline float& TransportDaysExact(WorkSlots& w) { return w.S(7); }    // km / 240

// Item 9, multi-tier gabion mats.
inline WorkValue& TabledValue(WorkSlots& w, int n) { return w.V(4 + n - 1); }  // n = 1, 2, 3: V4, V5, V6
inline WorkValue& TabledFourth(WorkSlots& w) { return w.V(29); }
inline WorkValue& UpperTiers(WorkSlots& w) { return w.V(19); }
inline WorkValue& FootTiers(WorkSlots& w) { return w.V(21); }
inline WorkValue& TopPart(WorkSlots& w) { return w.V(7); }
inline WorkValue& GeneralPart(WorkSlots& w) { return w.V(8); }
inline WorkValue& FootPart(WorkSlots& w) { return w.V(9); }
inline float& FillingLoss(WorkSlots& w) { return w.S(2); }
inline float& SheetLoss(WorkSlots& w) { return w.S(3); }
inline WorkValue& FillingVolume(WorkSlots& w) { return w.V(46); }  // m3
inline WorkValue& SheetArea(WorkSlots& w) { return w.V(47); }      // m2
inline WorkValue& FillingMaterial(WorkSlots& w) { return w.V(11); }
inline WorkValue& AntiSuctionMaterial(WorkSlots& w) { return w.V(12); }

// Item 10: the six tabled quantities V4..V9 (n = 1..6); item 11: the daily
// output V4.
inline WorkValue& CulvertValue(WorkSlots& w, int n) { return w.V(4 + n - 1); }
inline WorkValue& DailyOutput(WorkSlots& w) { return w.V(4); }

// ---- the figures the sheet prints, worked out by the engine --------------
// Each is empty where it cannot be formed, and its sheet line is left out.
// Item 1: the factor 10 / QT to hundredths.
inline WorkValue& HaulFactor(WorkSlots& w) { return w.V(30); }
// Item 3: per 10 blocks, from the tables at the weight class: the foreman
// (1), the special (2) and the ordinary worker (3, with the list table's
// addition), the rough-terrain crane (4) and, above 11 t, the crawler crane
// (5), to hundredths.
inline WorkValue& FabricationFigure(WorkSlots& w, int n) { return w.V(30 + n); }  // n 1..5: V31..V35
// Item 11: the quantity 10 / the daily output.
inline WorkValue& QuantityFactor(WorkSlots& w) { return w.V(36); }

}  // namespace calc::group3
