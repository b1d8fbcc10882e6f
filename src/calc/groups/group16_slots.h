#pragma once
// Group 16's work slots by meaning (monorail erection and transport,
// cable-crane transport, collecting). The engine writes them, the form's
// row plan and the calculation sheet read them; a slot an item does not
// name keeps what the last run left.
namespace calc::group16 {

// Item 1, monorail erection and removal.
inline constexpr int kRouteLength = 18;      // V: L in whole metres
inline constexpr int kPlane = 44;            // V: plane k of the table (0, 1 or 2)
inline constexpr int kRouteSelectA = 45;     // V: route-selection value of row 5 (default 0)
inline constexpr int kRouteSelectB = 46;     // V: route-selection value of row 6 (default 1)
inline constexpr int kLabourFirst = 52;      // V52..V54: first per-100 m value of rows 1..3
inline constexpr int kLabourSecond = 55;     // V55..V57: second per-100 m value of rows 1..3
inline constexpr int kDays = 4;              // V: number of days D

// Item 2, monorail transport.
inline constexpr int kDistance = 18;         // V: transport distance L
inline constexpr int kSpeedDivisor = 44;     // V: 45, the divisor of t2
inline constexpr int kRatedOutput = 52;      // V: rated output P (kW)
inline constexpr int kFixedTime = 4;         // V: t1 per trip (minutes)
inline constexpr int kRunTime = 5;           // V: t2 = 2L / 45
inline constexpr int kCycleTime = 1;         // S: Cm = t1 + t2
inline constexpr int kLoadPerTrip = 7;       // S: q

// Item 3, cable-crane transport.
inline constexpr int kCraneClass = 52;       // V: class m
inline constexpr int kDistanceClass = 53;    // V: distance class d (0 = none)
inline constexpr int kMaterialKind = 54;     // V: material kind g
inline constexpr int kClassValue = 4;        // V: class value of m
inline constexpr int kKindFactor = 5;        // V: factor of g
inline constexpr int kCoefficient = 6;       // V: 0.108
inline constexpr int kRow3Daily = 1;         // V: daily quantity of row 3
inline constexpr int kRow6Rate = 2;          // V: rate of row 6
inline constexpr int kCraneDistance = 19;    // V: L in metres, one decimal

// Item 5, collecting.
inline constexpr int kTableFirst = 44;       // V: first table index a
inline constexpr int kRow1Qty = 46;          // V: quantity of row 1 for ten units
inline constexpr int kRow2Qty = 47;          // V: quantity of row 2 for ten units
inline constexpr int kTableRow1 = 4;         // V: table value of index 2p - 1
inline constexpr int kTableRow2 = 5;         // V: table value of index 2p
inline constexpr int kTableThird = 19;       // V: third table index b
inline constexpr int kPairFirst = 21;        // V: 2p - 1

}  // namespace calc::group16
