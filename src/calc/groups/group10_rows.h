#pragma once
// Group 10's breakdown rows and prices (manual concrete placing, one item):
// the resource line of each of the eight rows from the six answers, the
// quantities for 10 m3 from the engine's six values, their rounding to three
// decimals, the three totals (row 8 the 諸雑費 percentage of rows 1, 2, 3
// and 7) reduced to one m3, the part of condition 5's list that condition 4
// offers, the name and specification, OK's check and what it stores.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/groups/placing_rows.h"
#include "calc/groups/placing_store.h"
#include "calc/registry.h"
#include "calc/slots_and_tables.h"
#include "calc/store_result.h"

namespace calc::group10 {

inline constexpr int kRows = 8;
inline constexpr int kSundriesRow = 8;
inline constexpr int32_t kSundriesLine = -2;
// Lines of each block of the resource-line file: one per entry of condition
// 5's whole list, one block per option of condition 3, from line 8 on.
inline constexpr int kBlockLines = 38;

int RowCount(int item);

// The part of condition 5's list that condition 4 offers: its first entry
// (0-based) and its number of entries; nothing for a condition 4 outside 1..6.
struct ListPart {
    int first = 0;
    int count = 0;
};
std::optional<ListPart> Cond5Part(int c4);

// The nKI line of rows 1..8 (element r - 1) from the answers c0..c5.
std::vector<int32_t> RowLines(std::span<const double> c);

// The rows' quantities for 10 m3 from the engine's slots and the answers
// (before rounding): row 4 = 10 × (1 + a) in single precision.
std::vector<double> RowQuantities(const WorkSlots& w, std::span<const int16_t> cond);
// Three decimals, half up with the guard 0.5001, on every row.
double RoundRowQty(double q);
void RoundRows(std::vector<double>& qty);

using RowPrices = PlacingRowPrices;
using Totals = PlacingTotals;
// The totals for 10 m3: each row with a quantity above 0 and a price at its
// three prices, row 8 its percentage of rows 1, 2, 3 and 7, cut to the yen.
Totals PriceRows(std::span<const double> qty, std::span<const std::optional<RowPrices>> prices);
// The totals per m3: Int(|S| / 10 + 0.001).
Totals PerUnit(const Totals& totals);

// Name and specification from the answers k0..k5; the entry of condition 5
// is read at `cond5First` + k5 - 1 of its whole list.
struct NameSpec {
    std::string name, spec;
};
NameSpec NameOf(std::span<const double> boxes, const std::vector<std::vector<std::string>>& options, int cond5First);

// Condition 1 bounded by the class in condition 0 (a code past the class's
// bound becomes 0; a class without a bound keeps it). The computation and
// OK both use the bounded code, so what is priced is what is stored.
int16_t ClampCondition1(int16_t c0, int16_t c1);

// OK's check of the answers (boxes 0..count; `visible(i)` whether box i is
// shown) and of row 4's member price, with the condition it stops at (the
// box left unanswered, or condition 4, whose answer row 4's member follows).
enum class OkCheck { Storable, Unanswered, NoMember };
struct OkChecked {
    OkCheck check = OkCheck::Storable;
    int condition = -1;
};
inline constexpr const char* kNoMemberMessage = "部材が設定されていません";
OkChecked CheckForOk(std::span<const int16_t> cond, int count, const std::vector<bool>& visible, bool row4Priced);

// What OK stores: every row with a unit price and row 8 always, flag 2 on
// rows 1, 2, 3 and 7, quantity 10, no 諸雑費 option, no work quantity.
const PlacingStoreTable& StoreTable();
std::array<std::string, 2> LineFlags(int row);
std::vector<MadeSheet::Line> MadeLines(std::span<const int32_t> codes, std::span<const double> qty);

// The made sheet of a calculation with these lines; nothing when its
// conditions cannot be stored.
std::optional<MadeSheet> MadeSheetOfCalc(const Calculation& calc, const std::string& name, const std::string& spec,
                                         const std::string& unit, std::span<const int32_t> codes,
                                         std::span<const double> qty);

// The made sheet's fields: quantity 10, multiplier 1, no 諸雑費 option and
// no work quantity, on a basic sheet as on a job sheet.
StorePolicy Store();

}  // namespace calc::group10
