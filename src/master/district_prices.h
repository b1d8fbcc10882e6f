#pragma once
// The 28 district prices of one basic unit price (tankaall) as plain code:
// what the window shows, the difference column, and the store on closing.
// Cells are read as numbers, not as their shown text: "1,500" is 1500 and an
// empty cell is 0.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "store/tanka_record_a.h"

namespace master {

// The caption: the code, ":", then both names without trailing blanks
// (1234, 側溝, 300型 give "1234:側溝300型").
std::string DistrictPriceCaption(const store::TankaRecordA& t);

// Only a plain price kept per district can be edited here; a composed or
// all-district price is shown read-only.
bool DistrictPricesEditable(const store::TankaRecordA& t);

// Column 差: price minus secondary price in four-decimal fixed point, nothing
// (an empty cell) when both are equal.
std::optional<double> DistrictPriceDifference(double price, double secondary);

// The texts of the 単  価 and 二次製品 cells of districts 1..28.
using DistrictCells = std::array<std::string, 28>;

// Writes the cells into record `recordNo` (read again first, so that every
// other field stays as stored) with the stamp, when the price is editable;
// the record as it is on disk afterwards.
store::TankaRecordA SaveDistrictPrices(int32_t recordNo, const DistrictCells& prices, const DistrictCells& secondary,
                                       float stamp);

}  // namespace master
