#pragma once
// Group 7's results by meaning, for its engine, its computation and its sheet
// printer alike. The surcharge multiplier and the correction factors stand
// in the two market arrays, the item's correction factor (their rounded
// product) in the result; the one work slot is the surcharge as the
// percentage the sheet prints.
#include <cstddef>

#include "calc/calculation.h"

namespace calc::group7 {

// The surcharge multiplier of a calculation's result, 1 + the surcharge
// rate (1 = no surcharge).
inline vb::Single SurchargeMultiplier(const Calculation& c) { return c.result.marketAddRate.at(1); }
// Correction factor Kk, k from 1 (1 = no correction).
inline vb::Single Factor(const Calculation& c, int k) { return c.result.marketFactorK.at(static_cast<std::size_t>(k)); }
// The item's correction factor; 0 = the conditions do not hold (items 3
// and 20 have no factor and keep 0).
inline double CorrectionFactor(const Calculation& c) { return c.result.value; }
// The surcharge percentage (SheetSurchargePercent of the multiplier), set
// by every run that computes factors.
inline WorkValue& SurchargePercent(WorkSlots& w) { return w.V(1); }

}  // namespace calc::group7
