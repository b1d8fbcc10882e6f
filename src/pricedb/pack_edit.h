#pragma once
// What the user's edits of the package grid do to a calculation: a value
// typed into a cell, the two labour premium buttons and a unit-price code
// entered for an item. Rows and columns are those of DBpack's grid: K items
// in rows 2-4, R items in rows 6-9, Z items in rows 11-14, S in row 15.
#include <array>
#include <cstdint>
#include <string>

#include "platform/vb/single.h"
#include "pricedb/pack_calc.h"
#include "pricedb/pack_rules.h"
#include "store/job_files.h"

namespace pricedb {

// The work-week factors of the shell, per option (1-3) and column.
using WeekFactors = std::array<std::array<vb::Single, 5>, 4>;

// A value the user changed in cell (col, row). True when the calculation
// took it and is to be computed again.
bool ApplyGridValue(PackCalcState& s, int col, int row, const std::string& text);

// 夜間x1.5 (night true) and 補正なし (night false): the premium factor of
// every labour item whose ratio is above 0, after the state's
// WorkWeekOption. Sets NightPremium. An item's factor 0 shows an empty cell.
void ApplyLabourButton(PackCalcState& s, bool night, const WeekFactors& weeks);

// The item a row of the grid holds for a code entry: group and item, or
// group 0 for a row without one (labour and heading rows).
struct GridItem {
    int group = 0;
    int item = 0;
};
GridItem CodeEntryItem(int row);

// The outcome of a code typed into column 11.
struct CodeEntry {
    bool acted = false;     // the row takes codes and the item was changed
    bool refused = false;   // the code of the price being calculated: nothing changed
    bool notFound = false;  // "該当データがありません。"
    bool zeroPrice = false; // "単価が　0　です。"
    int32_t code = 0;
    PackItemPrice found;
};

// A code entered for the item of `row`: looked up among the prices of the job
// of `files` and the basic prices; the item takes the name (as its 規格 and
// shown name), the unit, the price into its area unit price and the code. A text that is not
// above 0 clears the item's code, name and area price. The code of the
// price being calculated is refused and nothing changes.
CodeEntry EnterItemCode(const store::JobFiles& files, PackCalcState& s, int row, const std::string& text,
                        int32_t calcTankaCode);

}  // namespace pricedb
