/*
 * Turns one form's policy table into the lines of a made sheet and into the callbacks of a store
 * policy. PlacingMadeSheet gets the sheet from MadeSheetOf and then fills in the lines that
 * PlacingLines picks row by row. Both routes take their flags from the same helper, so a row is
 * flagged alike on either.
 */
#include "calc/groups/placing_store.h"

#include <cstddef>


namespace calc {

namespace {

template <typename T>
T at(std::span<const T> v, int i) {
    // Arrays shorter than the row count read as 0: with 3 codes and 5 rows, rows 4 and 5 get code
    // 0.
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

std::array<std::string, 2> flags(const PlacingStoreTable& t, int16_t item, int row) {
    return {"", t.baseRow && t.baseRow(item, row) ? "1" : ""};
}

}  // namespace

std::vector<MadeSheet::Line> PlacingLines(const PlacingStoreTable& t, int16_t item, int rowCount,
                                          std::span<const int32_t> codes, std::span<const double> qty) {
    std::vector<MadeSheet::Line> made;
    for (int row = 1; row <= rowCount; ++row) {
        const int32_t code = at(codes, row - 1);
        const double q = at(qty, row - 1);
        // Tested before the code and quantity, so the rate row is kept even when both are 0.
        if (t.rateRow && t.rateRow(item, row)) {
            made.push_back(MadeSheet::Line{t.rateLineOf ? t.rateLineOf(item) : t.rateLine, q, flags(t, item, row)});
            continue;
        }
        // Code 120 with quantity 0 is skipped when the table needs a quantity, otherwise it
        // becomes a line.
        if (code <= 0 || (t.pricedRowNeedsQuantity && !(q > 0))) continue;
        made.push_back(MadeSheet::Line{code, q, flags(t, item, row)});
    }
    return made;
}

StorePolicy PlacingStorePolicy(const PlacingStoreTable& t) {
    StorePolicy p;
    // Each callback that needs the table holds its own copy, so the policy may outlive the
    // caller's table.
    p.sheetQty = [t](const Calculation& c) { return t.sheetQty ? t.sheetQty(c.input.item) : int16_t{1}; };
    p.unitBase = [t](const Calculation& c) { return t.unitBase ? t.unitBase(c) : 1.0; };
    p.multiplier = [](const Calculation&) { return 1.0f; };
    p.zappiMode = [t](const Calculation& c) { return t.zappiMode ? t.zappiMode(c.input.item) : std::string(); };
    p.storesEngineResult = [t](const Calculation& c) { return t.keepsResult && t.keepsResult(c.input.item); };
    p.lineFlags = [t](const Calculation& c, int row) { return flags(t, c.input.item, row); };
    return p;
}

std::optional<MadeSheet> PlacingMadeSheet(const Calculation& calc, const PlacingStoreTable& t, int rowCount,
                                          const std::string& name, const std::string& spec, const std::string& unit,
                                          std::span<const int32_t> codes, std::span<const double> qty) {
    std::optional<MadeSheet> made = MadeSheetOf(calc, name, spec, unit, {});
    if (made) made->lines = PlacingLines(t, calc.input.item, rowCount, codes, qty);
    return made;
}

}  // namespace calc
