#pragma once
// Group 8's work slots by meaning, for its engine and its sheet printer
// alike. The items give the same slot different meanings, so each item has
// its own namespace.
#include "calc/slots_and_tables.h"

namespace calc::group8 {

// Item 1, rotary piles: Td = α × β × Ta.
namespace rotary {
inline WorkValue& SoilFactor(WorkSlots& w) { return w.V(46); }      // α
inline WorkValue& PlateFactor(WorkSlots& w) { return w.V(53); }     // β
inline float& DiameterOption(WorkSlots& w) { return w.S(14); }
inline WorkValue& LengthOption(WorkSlots& w) { return w.V(18); }
inline WorkValue& DaysByDiameter(WorkSlots& w) { return w.V(44); }  // Ta
}  // namespace rotary

// Item 2, pile hammer: Td = α × β × Ta (α only for the first kind of work).
namespace hammer {
inline WorkValue& PileLength(WorkSlots& w) { return w.V(18); }     // L, m
inline WorkValue& PlateFactor(WorkSlots& w) { return w.V(46); }    // α
inline WorkValue& DiameterClass(WorkSlots& w) { return w.V(19); }
inline WorkValue& WorkFactor(WorkSlots& w) { return w.V(53); }     // β
inline float& MachineDays(WorkSlots& w) { return w.S(14); }        // Ta
}  // namespace hammer

// Item 3, down-the-hole hammer: Tc = T1 + T2 + T3 + T4 (× its factor).
namespace downhole {
inline WorkValue& PileDiameter(WorkSlots& w) { return w.V(45); }              // mm
inline float& LayerThickness(WorkSlots& w, int n) { return w.S(21 + n - 1); }  // n = 1..4, m
inline WorkValue& DrillingLength(WorkSlots& w) { return w.V(20); }            // m
inline float& LayerRate(WorkSlots& w, int n) { return w.S(15 + n - 1); }       // n = 1..4, per m
inline float& FifthListValue(WorkSlots& w) { return w.S(7); }
inline WorkValue& LayerTime(WorkSlots& w) { return w.V(4); }      // T1
inline WorkValue& LengthClass(WorkSlots& w) { return w.V(53); }
inline WorkValue& LengthTime(WorkSlots& w) { return w.V(5); }     // T2
inline WorkValue& DrillingTime(WorkSlots& w) { return w.V(6); }   // T3
inline WorkValue& ExtraTime(WorkSlots& w) { return w.V(7); }      // T4
inline float& ExtraFactor(WorkSlots& w) { return w.S(14); }
}  // namespace downhole

// Item 4, all-casing foundations: Dc = Dc1 + the days of the length class.
namespace casing {
inline WorkValue& LayerRate(WorkSlots& w, int n) { return w.V(4 + n - 1); }        // n = 1..4, days per m
inline WorkValue& LayerThickness(WorkSlots& w, int n) { return w.V(22 + n - 1); }  // n = 1..4, m
inline WorkValue& TotalLength(WorkSlots& w) { return w.V(18); }
inline float& LengthDays(WorkSlots& w) { return w.S(1); }
inline float& RowElevenQuantity(WorkSlots& w) { return w.S(7); }
inline WorkValue& ExcavationDays(WorkSlots& w) { return w.V(51); }  // Dc1
}  // namespace casing

// Item 5, reverse circulation: machine days, labour and concrete of a pile.
namespace reverse {
inline float& Diameter(WorkSlots& w) { return w.S(14); }               // D, m
inline WorkValue& ConcreteLength(WorkSlots& w) { return w.V(19); }     // m
inline WorkValue& ExcavationLength(WorkSlots& w) { return w.V(18); }   // L1, m
inline WorkValue& LengthClass(WorkSlots& w) { return w.V(45); }
inline WorkValue& DiameterClass(WorkSlots& w) { return w.V(46); }
inline WorkValue& BaseDays(WorkSlots& w) { return w.V(53); }
inline WorkValue& Factor(WorkSlots& w, int n) { return w.V(54 + n - 1); }  // n = 1..4: V54..V57
inline WorkValue& ExcavatorDays(WorkSlots& w) { return w.V(4); }       // dR
inline WorkValue& Crane1Days(WorkSlots& w) { return w.V(5); }          // d·1
inline WorkValue& Crane2Days(WorkSlots& w) { return w.V(6); }          // d·2
inline WorkValue& PressDays(WorkSlots& w) { return w.V(7); }           // dH
inline WorkValue& BackhoeDays(WorkSlots& w) { return w.V(8); }         // dB
inline WorkValue& LabourFactor(WorkSlots& w) { return w.V(9); }        // M
inline WorkValue& PileCount(WorkSlots& w) { return w.V(51); }          // N
inline WorkValue& DaysForPiles(WorkSlots& w) { return w.V(44); }       // d
inline float& Concrete(WorkSlots& w) { return w.S(7); }                // Q, m3
}  // namespace reverse

// Item 6, earth auger: d = table days × α / work factor.
namespace auger {
inline float& Diameter(WorkSlots& w) { return w.S(14); }        // D, m
inline WorkValue& PileLength(WorkSlots& w) { return w.V(18); }  // L, m
// Layers 1 to 4: V20, V22, V23, V24.
inline WorkValue& LayerThickness(WorkSlots& w, int n) { return w.V(n == 1 ? 20 : 20 + n); }
inline WorkValue& TotalThickness(WorkSlots& w) { return w.V(19); }
inline WorkValue& DiameterClass(WorkSlots& w) { return w.V(45); }
inline WorkValue& LengthClass(WorkSlots& w) { return w.V(46); }
inline WorkValue& TableDays(WorkSlots& w) { return w.V(44); }
inline WorkValue& SoilFactor(WorkSlots& w) { return w.V(51); }   // α
inline float& WorkFactor(WorkSlots& w) { return w.S(13); }
inline float& Concrete(WorkSlots& w) { return w.S(7); }           // Q of ten piles, m3
}  // namespace auger

// Item 7, inner excavation: Td = the three table values multiplied.
namespace inner {
inline WorkValue& DiameterOption(WorkSlots& w) { return w.V(19); }
inline WorkValue& DaysPerPile(WorkSlots& w) { return w.V(4); }
inline WorkValue& SecondFactor(WorkSlots& w) { return w.V(51); }
inline WorkValue& ListFactor(WorkSlots& w) { return w.V(44); }
}  // namespace inner

// Item 8, deep foundations: d = ground factor × d1 × thickness.
namespace deep {
inline WorkValue& Diameter(WorkSlots& w) { return w.V(44); }    // D, m
inline WorkValue& Depth(WorkSlots& w) { return w.V(18); }       // H, m
inline WorkValue& Ground1(WorkSlots& w) { return w.V(22); }     // m
inline WorkValue& Ground2(WorkSlots& w) { return w.V(23); }     // m
inline WorkValue& Weight1(WorkSlots& w) { return w.V(49); }     // 0.57
inline WorkValue& Weight2(WorkSlots& w) { return w.V(50); }     // 1.12
inline float& DiameterClass(WorkSlots& w) { return w.S(1); }
inline WorkValue& DepthClass(WorkSlots& w) { return w.V(51); }
inline float& DaysPerMetre(WorkSlots& w) { return w.S(13); }    // d1
inline float& GroundFactor(WorkSlots& w) { return w.S(14); }    // the table number before the factor
}  // namespace deep

// Item 9, large-diameter boring machine: Tc = T1 + T2 + T3, mortar,
// concrete and bit wear.
namespace boring {
inline WorkValue& DrilledDiameter(WorkSlots& w) { return w.V(19); }  // mm
inline WorkValue& PileDiameter(WorkSlots& w) { return w.V(21); }     // mm
inline WorkValue& LayerThickness(WorkSlots& w, int n) { return w.V(22 + n - 1); }  // n = 1..4, m
inline float& Layer5Thickness(WorkSlots& w) { return w.S(12); }      // m
inline WorkValue& DrillingLength(WorkSlots& w) { return w.V(18); }   // L, m
inline WorkValue& GroutLength(WorkSlots& w) { return w.V(26); }      // m
inline WorkValue& Counts(WorkSlots& w) { return w.V(44); }
inline WorkValue& LayerRate(WorkSlots& w, int n) { return w.V(53 + n - 1); }  // n = 1..5, per m
inline WorkValue& LayerTime(WorkSlots& w) { return w.V(4); }         // T1
inline WorkValue& LengthTime(WorkSlots& w) { return w.V(5); }        // T2
inline WorkValue& CountTime(WorkSlots& w) { return w.V(7); }         // T3
inline WorkValue& CountSum(WorkSlots& w) { return w.V(8); }          // V10 + V9
inline WorkValue& ExcessPart(WorkSlots& w) { return w.V(9); }
inline WorkValue& AllowancePart(WorkSlots& w) { return w.V(10); }
inline float& CountFactor(WorkSlots& w) { return w.S(15); }
inline float& MortarLoss(WorkSlots& w) { return w.S(16); }
inline float& ConcreteLoss(WorkSlots& w) { return w.S(17); }
inline WorkValue& MortarDiameter(WorkSlots& w) { return w.V(27); }   // mm
inline float& Mortar(WorkSlots& w) { return w.S(8); }                // m3
inline float& Concrete(WorkSlots& w) { return w.S(9); }              // m3
inline float& BitWear(WorkSlots& w, int n) { return w.S(2 + n - 1); }  // n = 1..5, per layer
inline float& BitWearRate(WorkSlots& w) { return w.S(1); }           // %
}  // namespace boring

// Item 10, steel-pipe soil-cement piles: Tc = Tg + Ts + TW and the grout.
namespace soilcement {
inline WorkValue& Length1(WorkSlots& w) { return w.V(22); }          // L1, m
inline WorkValue& Length2(WorkSlots& w) { return w.V(23); }          // L2, m
inline WorkValue& Length3(WorkSlots& w) { return w.V(24); }          // L3, m
inline WorkValue& SettingLength(WorkSlots& w) { return w.V(19); }    // m
inline WorkValue& ColumnDiameter(WorkSlots& w) { return w.V(42); }   // m
inline WorkValue& SecondDiameter(WorkSlots& w) { return w.V(40); }   // m
inline WorkValue& TotalLength(WorkSlots& w) { return w.V(21); }      // Le, m
inline WorkValue& SpeedColumn(WorkSlots& w, int n) { return w.V(46 + n - 1); }  // n = 1..3
inline WorkValue& Speed(WorkSlots& w, int n) { return w.V(35 + n - 1); }        // n = 1..3
inline WorkValue& DrillTime(WorkSlots& w, int n) { return w.V(32 + n - 1); }    // Tg1..Tg3
inline WorkValue& DrillTotal(WorkSlots& w) { return w.V(29); }       // Tg
inline WorkValue& LengthClass(WorkSlots& w) { return w.V(52); }
inline WorkValue& SettingTime(WorkSlots& w) { return w.V(31); }      // Ts
inline WorkValue& WeldingTime(WorkSlots& w) { return w.V(30); }      // TW
inline WorkValue& Surcharge(WorkSlots& w) { return w.V(53); }        // 0.15 at the end; a joint factor in the loop
inline float& JointCode(WorkSlots& w) { return w.S(15); }
inline WorkValue& JointTime(WorkSlots& w) { return w.V(41); }
inline WorkValue& CementContent(WorkSlots& w) { return w.V(51); }    // 300, 350 or 400
inline float& Cement(WorkSlots& w, int n) { return w.S(8 + n - 1); }  // C1..C3
inline float& CementTotal(WorkSlots& w) { return w.S(7); }           // Q1
inline WorkValue& QuantityFactor(WorkSlots& w) { return w.V(54); }
inline WorkValue& Quantity2(WorkSlots& w) { return w.V(43); }        // Q2
inline float& TimeFactor(WorkSlots& w) { return w.S(13); }           // T
inline WorkValue& Constant(WorkSlots& w) { return w.V(3); }          // 5.8
}  // namespace soilcement

// ---- the figures the sheet prints, worked out by the engine --------------
// Each is empty where the item's answers do not give it (its sheet line is
// then left out).
namespace printed {
// Item 2 with a result and daily hours: the hours (condition 9 / 10) and
// the factor 10 x Tc / 60 / hours to hundredths (bias 0.001).
inline WorkValue& DailyHours(WorkSlots& w) { return w.V(11); }
inline WorkValue& HammerFactor(WorkSlots& w) { return w.V(12); }
// Item 4 with a result: 1 / result.
inline WorkValue& CasingFactor(WorkSlots& w) { return w.V(13); }
// Item 8: the two ground lengths together.
inline WorkValue& GroundSum(WorkSlots& w) { return w.V(14); }
// Item 9: the mortar, drilled and pile diameters in metres (n 1..3).
inline WorkValue& DiameterInMetres(WorkSlots& w, int n) { return w.V(14 + n); }  // V15..V17
}  // namespace printed

}  // namespace calc::group8
