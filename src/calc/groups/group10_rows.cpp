/*
 * Turns the answers and the engine's table values into eight rows for 10 m3, prices them and
 * divides the totals by 10. It also composes the name and specification, and checks the answers
 * before they are stored. Rows are matched by position, element r - 1 being row r, across lines,
 * quantities, prices and codes. The engine must have run first, since RowQuantities takes its
 * figures from the work slots.
 */
#include "calc/groups/group10_rows.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group10_slots.h"
#include "calc/groups/placing_rows.h"
#include "calc/per_unit.h"

namespace calc::group10 {

namespace {

template <typename T>
T at(std::span<const T> v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

// The base is not a run of rows: 4, 5 and 6 lie between its members and stay out. Pricing, the
// store table and LineFlags share this test, so the stored flags show what the percentage was
// taken of.
bool inSundriesBase(int row) { return row == 1 || row == 2 || row == 3 || row == 7; }

// A box value as a whole number, halves to the even neighbour.
long whole(double v) { return std::lrint(v); }

}  // namespace

int RowCount(int item) { return item == 1 ? kRows : 0; }

// The parts follow one another without gaps, each starting where the last ended (0 + 17 = 17, 17 +
// 6 = 23), and end at 38, which is kBlockLines. A change to one count shifts the later starts and
// the block size.
std::optional<ListPart> Cond5Part(int c4) {
    static const ListPart parts[6] = {{0, 17}, {17, 6}, {23, 8}, {31, 4}, {35, 1}, {36, 2}};
    if (c4 < 1 || c4 > 6) return std::nullopt;
    return parts[c4 - 1];
}

std::vector<int32_t> RowLines(std::span<const double> c) {
    std::vector<int32_t> lines(kRows, 0);
    lines[0] = 1;
    lines[1] = 2;
    lines[2] = 3;
    const double c3 = at(c, 3), c4 = at(c, 4), c5 = at(c, 5);
    const std::optional<ListPart> part = c4 == std::floor(c4) ? Cond5Part(static_cast<int>(c4)) : std::nullopt;
    if (c3 > 0 && c5 > 0 && part)
        lines[3] = static_cast<int32_t>(whole((c3 - 1) * kBlockLines + 8 + part->first + c5 - 1));
    lines[4] = at(c, 2) == 2 ? 4 : 0;
    lines[5] = at(c, 0) > 0 ? static_cast<int32_t>(whole(at(c, 0) + 4)) : 0;
    // Row 7 uses the same resource line as row 3, but only when condition 1 is 2, the same test
    // that gives it a quantity.
    lines[6] = at(c, 1) == 2 ? 3 : 0;
    lines[7] = kSundriesLine;
    return lines;
}

// Row 5 copies row 4, so row 4 must be worked out first. An allowance of 0.02 gives 1.02 × 10 =
// 10.2 for row 4, computed in float and only then widened, because double arithmetic could differ
// in the last digits.
std::vector<double> RowQuantities(const WorkSlots& w, std::span<const int16_t> cond) {
    std::vector<double> q(kRows, 0.0);
    q[0] = Row1PerTen(w).number();
    q[1] = Row2PerTen(w).number();
    q[2] = Row3PerTen(w).number();
    q[6] = at(cond, 1) == 2 ? Row7PerTen(w).number() : 0;
    q[3] = static_cast<double>((static_cast<float>(Allowance(w).number()) + 1.0f) * 10.0f);
    q[4] = at(cond, 2) == 2 ? q[3] : 0;
    q[5] = 10;
    q[7] = SundriesRate(w).number();
    return q;
}

double RoundRowQty(double q) { return RoundToThousandths(q); }

// The percentage in row 8 is rounded along with the quantities.
void RoundRows(std::vector<double>& qty) {
    for (double& q : qty) q = RoundRowQty(q);
}

Totals PriceRows(std::span<const double> qty, std::span<const std::optional<RowPrices>> prices) {
    return PriceRateRows(kRows, qty, prices, [](int row) { return row == kSundriesRow; }, inSundriesBase);
}

// The divisor is the 10 m3 the quantities were made for: a total of 12345 gives 1234. No rounding
// step is added beforehand.
Totals PerUnit(const Totals& totals) {
    Totals t{};
    for (std::size_t k = 0; k < 3; ++k) t[k] = SignedPerUnit(totals[k], 10);
    return t;
}

// Options are numbered from 1 and an entry outside its list adds empty text. Condition 5 counts
// within its part, so with cond5First 17 and k5 = 2 entry 18 of the whole list is read.
NameSpec NameOf(std::span<const double> boxes, const std::vector<std::vector<std::string>>& options, int cond5First) {
    const auto option = [&](int c, long k) -> std::string {
        if (c < 0 || static_cast<std::size_t>(c) >= options.size() || k < 0) return {};
        const auto& list = options[static_cast<std::size_t>(c)];
        return static_cast<std::size_t>(k) < list.size() ? list[static_cast<std::size_t>(k)] : std::string{};
    };
    NameSpec n{"ｺﾝｸﾘｰﾄ【人力打設】", ""};
    const long k0 = whole(at(boxes, 0)), k1 = whole(at(boxes, 1)), k2 = whole(at(boxes, 2));
    const long k3 = whole(at(boxes, 3)), k5 = whole(at(boxes, 5));
    if (k0 > 0) n.name += option(0, k0 - 1);
    if (k1 == 2) n.name += " 小運搬";
    if (k3 > 0) n.spec = option(3, k3 - 1);
    if (k5 > 0) n.spec += " " + option(5, cond5First + k5 - 1);
    if (k2 == 2) n.spec += "小型";
    return n;
}

// A code past the bound becomes 0, not the bound itself: class 1 with code 7 gives 0, while code 6
// stays. Bound 0 clears every positive code; -1 means no bound.
int16_t ClampCondition1(int16_t c0, int16_t c1) {
    int bound = -1;
    switch (c0) {
        case 1: bound = 6; break;
        case 2: case 4: bound = 3; break;
        case 3: bound = 7; break;
        case 7: case 11: bound = 2; break;
        case 5: case 6: case 8: case 9: case 10: bound = 0; break;
        default: break;
    }
    return bound >= 0 && c1 > bound ? int16_t{0} : c1;
}

// Stops at the first failing condition, with `count` itself included. Condition 1 is bounded
// first, so a code its class does not allow counts as unanswered if the box is shown. Hidden boxes
// may be 0. An unanswered condition 4 is reported before its missing member price.
OkChecked CheckForOk(std::span<const int16_t> cond, int count, const std::vector<bool>& visible, bool row4Priced) {
    for (int i = 0; i <= count; ++i) {
        int16_t code = at(cond, i);
        if (i == 1) code = ClampCondition1(at(cond, 0), code);
        const bool shown = static_cast<std::size_t>(i) < visible.size() && visible[static_cast<std::size_t>(i)];
        if (shown && code == 0) return {OkCheck::Unanswered, i};
        if (i == 4 && !row4Priced) return {OkCheck::NoMember, i};
    }
    return {};
}

// A priced row is stored here even at quantity 0. The sheet quantity of 10 must stay equal to the
// amount RowQuantities works for and to the divisor in PerUnit.
const PlacingStoreTable& StoreTable() {
    static const PlacingStoreTable t{
        .pricedRowNeedsQuantity = false,
        .rateRow = [](int16_t item, int row) { return item == 1 && row == kSundriesRow; },
        .rateLine = kSundriesLine,
        .baseRow = [](int16_t item, int row) { return item == 1 && inSundriesBase(row); },
        .sheetQty = [](int16_t) -> int16_t { return 10; },
        .zappiMode = [](int16_t) { return std::string(); },
        .keepsResult = [](int16_t) { return false; },
        .rateLineOf = {},
        .unitBase = {},
    };
    return t;
}

std::array<std::string, 2> LineFlags(int row) { return {"", inSundriesBase(row) ? "1" : ""}; }

// The item is passed as 1 because the table's row tests reject other items, which would lose the
// rate row and the base flags.
std::vector<MadeSheet::Line> MadeLines(std::span<const int32_t> codes, std::span<const double> qty) {
    return PlacingLines(StoreTable(), 1, kRows, codes, qty);
}

std::optional<MadeSheet> MadeSheetOfCalc(const Calculation& calc, const std::string& name, const std::string& spec,
                                         const std::string& unit, std::span<const int32_t> codes,
                                         std::span<const double> qty) {
    return PlacingMadeSheet(calc, StoreTable(), kRows, name, spec, unit, codes, qty);
}

StorePolicy Store() { return PlacingStorePolicy(StoreTable()); }

}  // namespace calc::group10
