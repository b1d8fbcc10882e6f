#pragma once
// Group 7's results by meaning, for its engine, its computation and its sheet
// printer alike. The surcharge multiplier and the correction factors stand
// in the two market arrays, the item's correction factor (their rounded
// product) in the result; the one work slot is the surcharge as the
// percentage the sheet prints.
#include <cstddef>

#include "calc/calculation.h"
#include "calc/state.h"

namespace calc::group7 {

// The surcharge multiplier, 1 + the surcharge rate (1 = no surcharge).
inline float& SurchargeMultiplier(State& s) { return s.MarketAddRate.at(1); }
inline float SurchargeMultiplier(const State& s) { return s.MarketAddRate.at(1); }
// Correction factor Kk, k from 1 (1 = no correction).
inline float& Factor(State& s, int k) { return s.MarketFactorK.at(static_cast<std::size_t>(k)); }
inline float Factor(const State& s, int k) { return s.MarketFactorK.at(static_cast<std::size_t>(k)); }
// The item's correction factor; 0 = the conditions do not hold (items 3
// and 20 have no factor and keep 0).
inline double CorrectionFactor(const State& s) { return s.CalcResult; }

// The same of a calculation's result.
inline float SurchargeMultiplier(const Calculation& c) { return c.result.marketAddRate.at(1); }
inline float Factor(const Calculation& c, int k) { return c.result.marketFactorK.at(static_cast<std::size_t>(k)); }
inline double CorrectionFactor(const Calculation& c) { return c.result.value; }
// The surcharge percentage (SheetSurchargePercent of the multiplier), set
// by every run that computes factors.
inline WorkValue& SurchargePercent(WorkSlots& w) { return w.V(1); }

}  // namespace calc::group7
