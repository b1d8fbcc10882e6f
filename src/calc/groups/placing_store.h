#pragma once
// What OK of the concrete-placing forms (groups 9 and 10, and group 16's
// form after them) stores, as one policy table per form: which breakdown
// rows become lines, which lines carry the second base flag, and the made
// sheet's quantity, 諸雑費 option, conversion value, multiplier and work
// quantity. The two-decimals flag is always written blank.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/registry.h"
#include "calc/store_result.h"

namespace calc {

struct PlacingStoreTable {
    // A row with a unit price is written only with a quantity above 0 (group
    // 9); otherwise whatever its quantity.
    bool pricedRowNeedsQuantity = false;
    // The item's rate row (written always, with its rate-line code) and its code.
    std::function<bool(int16_t item, int row)> rateRow;
    int32_t rateLine = -2;
    // The rows whose lines get base flag 2 "1" (the rate row's base).
    std::function<bool(int16_t item, int row)> baseRow;
    std::function<int16_t(int16_t item)> sheetQty;
    std::function<std::string(int16_t item)> zappiMode;
    // Whether a job header keeps the engine's result as its work quantity.
    std::function<bool(int16_t item)> keepsResult;
    // When given, the rate row's code by item (in place of rateLine).
    std::function<int32_t(int16_t item)> rateLineOf;
    // When given, the made sheet's conversion value (otherwise 1).
    std::function<double(const Calculation&)> unitBase;
};

// The lines of the made sheet: rows 1..rowCount with the code of each row's
// unit price (0 = none) and its quantity.
std::vector<MadeSheet::Line> PlacingLines(const PlacingStoreTable& t, int16_t item, int rowCount,
                                          std::span<const int32_t> codes, std::span<const double> qty);
// The group's StorePolicy from its table (conversion value and multiplier 1).
StorePolicy PlacingStorePolicy(const PlacingStoreTable& t);
// The made sheet of a calculation with the table's lines; nothing when its
// conditions cannot be stored.
std::optional<MadeSheet> PlacingMadeSheet(const Calculation& calc, const PlacingStoreTable& t, int rowCount,
                                          const std::string& name,
                                          const std::string& spec, const std::string& unit,
                                          std::span<const int32_t> codes, std::span<const double> qty);

}  // namespace calc
