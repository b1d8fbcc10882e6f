/*
 * Turns group 16's answers and the engine's slots into breakdown rows, their prices, and the name,
 * unit and refusals of the made price. RowLines picks resource lines from the boxes, while
 * RowQuantities reads slots, so the engine must have run for the same item first: items share slot
 * numbers. PriceRows then reduces the row sums to one unit of work. StoreTable hands the same row
 * rules to the shared placing code. Rows count from 1, conditions and list elements from 0.
 */
#include "calc/groups/group16_rows.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group16_slots.h"
#include "calc/groups/placing_rows.h"
#include "calc/per_unit.h"
#include "calc/refusal_text.h"

namespace calc::group16 {

namespace {

template <typename T>
T at(std::span<const T> v, int i) {
    // An index outside the list reads as 0, an empty text or nothing, so a missing box counts as
    // unanswered.
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

// Reads V slots only. S slots are numbered separately: kRow3Daily is V 1 while kCycleTime is S 1.
double slot(const Calculation& c, int n) { return c.result.work.V(n).number(); }

std::string ltrim(const std::string& t) {
    const std::size_t i = t.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : t.substr(i);
}

}  // namespace

// A count of 0 also marks an item that computes nothing: StoreRefusal and the group's registration
// both test for it.
int RowCount(int item) {
    switch (item) {
        case 1: return 10;
        case 2: case 5: return 2;
        case 3: return 6;
        default: return 0;
    }
}

bool IsRateRow(int item, int row) { return (item == 1 && row == 4) || (item == 3 && row == 5); }

// Base rows must stand above their rate row, because PriceRateRows gathers the base sums in a
// single downward pass.
bool IsBaseRow(int item, int row) { return (item == 1 && row >= 1 && row <= 3) || (item == 3 && row == 4); }

std::vector<int32_t> RowLines(int item, std::span<const double> b, std::span<const int32_t> previous) {
    switch (item) {
        case 1: {
            const double b1 = at(b, 1), b4 = at(b, 4);
            return {1, 2, 3, kErectionRateLine, b1 == 1 ? 1 : 0, b1 == 1 ? 2 : 0, 4,
                    (b4 == 1 || b4 == 2) ? 5 : 0, (b4 == 1 || b4 == 3) ? 6 : 0, 7};
        }
        case 2: case 5: return {1, 2};
        case 3: {
            const double b0 = at(b, 0), b2 = at(b, 2);
            int32_t row6 = at(previous, 5);
            // The whole-number test matters only for the range: 5.5 lies between 5 and 12 but
            // names no kind, so it leaves the earlier line alone.
            if (b2 == 1 || b2 == 2) row6 = 9;
            else if (b2 == 3 || b2 == 4) row6 = 10;
            else if (b2 >= 5 && b2 <= 12 && b2 == std::floor(b2)) row6 = 11;
            return {1, 2, 8, b0 > 0 ? static_cast<int32_t>(std::lrint(b0 + 2)) : 0, kCraneRateLine, row6};
        }
        default: return {};
    }
}

std::vector<double> RowQuantities(const Calculation& s) {
    const int item = s.input.item;
    std::vector<double> q;
    const auto cond = [&](int i) { return at(std::span<const int16_t>(s.result.answers), i); };
    switch (item) {
        case 1: {
            const double r = s.result.value, days = slot(s, kDays);
            const bool selected = cond(1) == 1;
            // The result is the route length in hundreds of metres, so 250 m multiplies the table
            // values by 2.5. Row 4's 20 is a percentage, not an amount. The engine leaves
            // kRouteSelectB at 1 when no route is selected, so without the selected test row 6
            // would still get a quantity. The last row is metres times days: 250 m over 3 days
            // gives 750.
            q = {r * (slot(s, kLabourFirst) + slot(s, kLabourSecond)),
                 r * (slot(s, kLabourFirst + 1) + slot(s, kLabourSecond + 1)),
                 r * (slot(s, kLabourFirst + 2) + slot(s, kLabourSecond + 2)),
                 20,
                 selected ? r * slot(s, kRouteSelectA) : 0,
                 selected ? r * slot(s, kRouteSelectB) : 0,
                 days, days, days,
                 slot(s, kRouteLength) * days};
            break;
        }
        case 2: q = {slot(s, kRatedOutput) * 2.064, 2}; break;
        case 3: {
            const int16_t g = cond(2);
            const double row2 = (g == 1 || g == 3) ? 2 : (g == 2 || (g >= 4 && g <= 11)) ? 4 : g == 12 ? 3 : 0;
            const double times = (g >= 1 && g <= 4) ? 1 : (g >= 5 && g <= 12) ? 2 : 0;
            // Kinds 5 to 12 take the row 6 rate twice: kind 5 gives 0.00268 x 2 = 0.00536, which
            // the rounding below turns into 0.005.
            q = {1, row2, slot(s, kRow3Daily), 1, 15, slot(s, kRow6Rate) * times};
            break;
        }
        case 5: q = {slot(s, kRow1Qty), slot(s, kRow2Qty)}; break;
        default: break;
    }
    for (double& x : q) x = RoundToThousandths(x);
    return q;
}

Totals PriceRows(int item, double result, std::span<const double> qty,
                 std::span<const std::optional<RowPrices>> prices) {
    Totals sum = PriceRateRows(RowCount(item), qty, prices, [item](int row) { return IsRateRow(item, row); },
                               [item](int row) { return IsBaseRow(item, row); });
    for (double& t : sum) {
        // The division comes before the cut to whole yen, so the fraction is lost only once. Item
        // 5's quantities are for ten units: a total of 12345 becomes 1234.5 and is then cut. A
        // zero daily amount gives 0 instead of a division by zero.
        if (item == 2 || item == 3) t = result > 0 ? t / result : 0;
        else if (item == 5) t /= 10;
        t = SignedPerUnit(t, 1);
    }
    return sum;
}

std::optional<std::string> SideLabel(int item, int index, const std::string& boxText) {
    const std::string t = ltrim(boxText);
    if (item == 1 && index == 0) return "L=" + t + "m ";
    if (item == 1 && index == 3) return t + "日 ";
    if (item == 2 && index == 0) return "運搬距離=" + t + "m ";
    if (item == 2 && index == 2) return t + "kw ";
    if (item == 3 && index == 1) return "L=" + t + "m ";
    return std::nullopt;
}

NameSpec NameOf(int item, std::span<const double> boxes, std::span<const std::string> labels,
                const std::vector<std::vector<std::string>>& options) {
    const auto box = [&](int i) { return std::lrint(at(boxes, i)); };
    const auto option = [&](int c) -> std::string {
        // Boxes hold option numbers from 1, so box value 2 reads element 1; an unanswered 0
        // becomes -1 and gives an empty text.
        const long k = box(c) - 1;
        if (c < 0 || static_cast<std::size_t>(c) >= options.size() || k < 0) return {};
        const auto& list = options[static_cast<std::size_t>(c)];
        return static_cast<std::size_t>(k) < list.size() ? list[static_cast<std::size_t>(k)] : std::string{};
    };
    const auto label = [&](int i) { return at(labels, i); };
    NameSpec n;
    switch (item) {
        case 1:
            n.name = "ﾓﾉﾚｰﾙ架設･撤去 ";
            if (box(0) > 0) n.name += label(0);
            if (box(1) > 0) n.spec = "路線選定" + option(1);
            if (box(2) > 0) n.spec += " 傾斜区分" + option(2);
            break;
        case 2:
            n.name = "ﾓﾉﾚｰﾙ運搬 ";
            if (box(0) > 0) n.name += label(0);
            if (box(1) > 0) n.spec = option(1);
            break;
        case 3:
            n.name = "ｹｰﾌﾞﾙｸﾚｰﾝ運搬 ";
            if (box(0) > 0) n.name += option(0);
            if (box(1) > 0) n.name += " " + label(1);
            if (box(2) > 0) n.spec = option(2);
            break;
        case 5:
            n.name = "集材 ";
            if (box(0) > 0) n.name += option(0);
            break;
        default: break;
    }
    return n;
}

std::optional<std::string> UnitOf(int item, std::span<const double> boxes) {
    if (item == 2) {
        // Box 1 is tested first because HidesCondition3 hides box 3 when box 1 is 3; a 2 left in
        // box 3 must not change the unit then.
        if (at(boxes, 1) == 3) return std::string("ｍ3 ");
        return std::string(at(boxes, 3) == 2 ? "ｔ　" : "ｍ3 ");
    }
    if (item != 3) return std::nullopt;
    const double g = at(boxes, 2);
    if ((g >= 1 && g <= 5) || g == 9 || g == 11) return std::string("ｍ3 ");
    if (g == 6 || g == 7 || g == 8) return std::string("ｍ2 ");
    if (g == 10 || g == 12) return std::string("ｔ ");
    return std::nullopt;
}

bool HidesCondition3(int item, std::span<const double> boxes) { return item == 2 && at(boxes, 1) == 3; }

bool OkAllows(int item, bool computedValid, std::span<const int16_t> cond, int count, double result) {
    return computedValid && !StoreRefusal(item, cond, count, result);
}

std::optional<Refusal> StoreRefusal(int item, std::span<const int16_t> cond, int count, double result) {
    if (RowCount(item) == 0) return EngineRefusal(kNoRulesRefusal);
    // Here count is the index of the last condition, not their number: a count of 3 checks
    // conditions 0 to 3. A list that is too short reads as 0 and is refused too.
    if (item != 2)
        for (int i = 0; i <= count; ++i)
            if (at(cond, i) == 0) return ConditionRefusal(i, UnansweredConditionReason());
    // Reached only when every condition is answered. A distance of 800.5 m, for example, has
    // distance class 0, so the engine gives a result of 0.
    if (item == 3 && result == 0) return EngineRefusal(kZeroResultReason);
    return std::nullopt;
}

// Built once, on the first call, and shared by every later one. Its sheet quantity of 10 for item
// 5 and its unit base for items 2 and 3 mirror the divisors in PriceRows, so a change to one needs
// the same change in the other.
const PlacingStoreTable& StoreTable() {
    static const PlacingStoreTable t{
        .pricedRowNeedsQuantity = false,
        .rateRow = [](int16_t item, int row) { return IsRateRow(item, row); },
        .rateLine = kErectionRateLine,
        .baseRow = [](int16_t item, int row) { return IsBaseRow(item, row); },
        .sheetQty = [](int16_t item) -> int16_t { return item == 5 ? 10 : 1; },
        .zappiMode = [](int16_t) { return std::string(); },
        .keepsResult = [](int16_t item) { return item == 2 || item == 3; },
        .rateLineOf = [](int16_t item) { return item == 3 ? kCraneRateLine : kErectionRateLine; },
        .unitBase = [](const Calculation& c) {
            const int16_t item = c.input.item;
            return item == 2 || item == 3 ? c.result.value : 1.0;
        },
    };
    return t;
}

std::vector<MadeSheet::Line> MadeLines(int16_t item, std::span<const int32_t> codes, std::span<const double> qty) {
    return PlacingLines(StoreTable(), item, RowCount(item), codes, qty);
}

std::optional<MadeSheet> MadeSheetOfCalc(const Calculation& calc, const std::string& name, const std::string& spec,
                                         const std::string& unit, std::span<const int32_t> codes,
                                         std::span<const double> qty) {
    return PlacingMadeSheet(calc, StoreTable(), RowCount(calc.input.item), name, spec, unit, codes, qty);
}

StorePolicy Store() { return PlacingStorePolicy(StoreTable()); }

}  // namespace calc::group16
