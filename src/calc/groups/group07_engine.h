#pragma once
// Group 7's engine (market unit prices, 41 items): from the item's answers
// and its tables, the surcharge multiplier, the correction factors K1..Kn
// and their rounded product, the item's correction factor.
#include "calc/calculation.h"

namespace calc {

// From the input's item, answers and tables it gives the surcharge
// multiplier, the correction factors and the result. An item outside 1..41
// changes nothing. A table read outside its table, or a correction factor
// of 0 (a 0 code taken as a table index) on an item that has factors, ends
// with the result 0 and flag 1.
CalcResult CalcGroup7(const CalcInput& input);

namespace group7 {

// The number of correction factors the item keeps (factors 0..n);
// 0 for an item outside 1..41.
int FactorCount(int item);

// The surcharge percentage the sheet prints for a multiplier:
// Int((multiplier - 1) × 100 + 0.5001), the difference taken as a Single.
// The engine keeps it in SurchargePercent.
double SheetSurchargePercent(vb::Single multiplier);

}  // namespace group7

}  // namespace calc
