/*
 * Turns the condition answers and the engine's work slots into breakdown rows, their amounts and
 * the price of one unit of work. PickRowLines fixes what stands in a row, ComputeRowQuantities how
 * much of it, and PriceRows joins both with the unit prices before UnitTotal reduces a total. A
 * rate row's quantity is a percentage, and IsRateRow tells such a row by its line or its place, so
 * the lines must be picked before pricing. Rows count from 1, and a row without a rule keeps what
 * the caller's array held.
 */
#include "calc/groups/group03_rows.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group03_slots.h"
#include "calc/round_step.h"
#include "calc/calculation.h"
#include "calc/per_unit.h"
#include "store/uchi_store.h"

namespace calc::group3 {

namespace {

// An index outside the span reads as 0, so a missing box behaves like an unanswered one.
double box(std::span<const double> b, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < b.size() ? b[static_cast<std::size_t>(k)] : 0.0;
}
int16_t code(std::span<const int16_t> c, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < c.size() ? c[static_cast<std::size_t>(k)] : 0;
}
// Nearest whole number, halves to the even neighbour.
int32_t nearest(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// Thrown for an index outside a table and caught in QuantityRun::set, so it does not leave
// ComputeRowQuantities.
struct Failed {};

// The sizes n1, n2 and n3 are themselves valid indexes, hence > and not >= in the test; index 0
// passes too.
float at(const Table3& t, int p, int r, int c) {
    if (p < 0 || r < 0 || c < 0 || p > t.n1 || r > t.n2 || c > t.n3) throw Failed{};
    return t.at(p, r, c);
}

}  // namespace

int RowCount(int item) {
    static constexpr int kRows[] = {0, 1, 11, 8, 13, 11, 10, 2, 7, 9, 6, 1};
    return item >= 1 && item <= 11 ? kRows[item] : 0;
}

bool PickRowLines(int item, std::span<const double> b, RowLines& l, WorkSlots& w) {
    const double b0 = box(b, 0);
    // Leaves before the first write, so slots V4 and V5 stay untouched as well. The other items go
    // on and treat an empty box 0 as the value 0.
    if (item >= 4 && item <= 9 && b0 == 0) return false;
    switch (item) {
        case 1: l[1] = nearest(box(b, 1)); break;
        case 2: {
            for (int r = 1; r <= 5; ++r) l[static_cast<std::size_t>(r)] = r;
            l[10] = 14;
            l[11] = -2;
            const int first = b0 <= 20 ? 6 : (b0 >= 20.01 && b0 <= 35) ? 7 : 0;
            for (int k = 0; k < 4; ++k) l[static_cast<std::size_t>(6 + k)] = first == 0 ? 0 : first + 2 * k;
            break;
        }
        case 3:
            for (int r = 1; r <= 5; ++r) l[static_cast<std::size_t>(r)] = r;
            // Up to 11 the crane quantity stands in row 5 alone (see blockRows), so row 6 gets no
            // line.
            l[6] = b0 <= 11 ? 0 : 6;
            l[7] = 7;
            l[8] = -2;
            break;
        case 4: {
            for (int r = 1; r <= 6; ++r) l[static_cast<std::size_t>(r)] = r;
            const double b1 = box(b, 1);
            l[7] = b0 > 2 ? 7 : (b0 == 2 && b1 > 0) ? nearest(b1 + 7) : 0;
            // Boxes 3 to 7 switch on the rate rows -5 to -9. Items 5 and 6 continue the series
            // with -10 to -14, the range IsRateRow tests.
            for (int k = 0; k < 5; ++k) l[static_cast<std::size_t>(8 + k)] = box(b, 3 + k) == 1 ? -(5 + k) : 0;
            l[13] = -2;
            break;
        }
        case 5:
            for (int r = 1; r <= 7; ++r) l[static_cast<std::size_t>(r)] = r;
            for (int k = 0; k < 3; ++k) l[static_cast<std::size_t>(8 + k)] = box(b, 1 + k) == 1 ? -(10 + k) : 0;
            l[11] = -2;
            break;
        case 6:
            for (int r = 1; r <= 7; ++r) l[static_cast<std::size_t>(r)] = r;
            l[8] = box(b, 2) == 1 ? -13 : 0;
            l[9] = box(b, 3) == 1 ? -14 : 0;
            l[10] = -2;
            break;
        case 7:
            l[1] = 1;
            l[2] = b0 == 1 ? 2 : b0 == 2 ? 3 : 0;
            break;
        case 8: {
            const double b1 = box(b, 1);
            // Noted before the cap at 8 below, so the slot holds the full choice of box 0.
            w.V(4) = b0;
            w.V(5) = b1;
            const double m = b0 > 8 ? 8 : b0;
            // The lines lie in blocks of nine chosen by box 1: eight for box 0, then one for row
            // 2. Boxes 3 and 2 give 3 + 9 = 12 and 18; 10 in box 0 counts as 8 and gives 17.
            l[1] = nearest(m + 9 * (b1 - 1));
            l[2] = nearest(9 * b1);
            for (int k = 0; k < 4; ++k) l[static_cast<std::size_t>(3 + k)] = -(194 + k);
            l[7] = box(b, 7) == 2 ? 181 : 0;
            break;
        }
        case 9: {
            l[1] = 1;
            l[2] = 2;
            l[3] = 3;
            const double b1 = box(b, 1), b2 = box(b, 2);
            int first = 0;
            // The order matters: 2 in box 1 wins over boxes 0 and 2, and 3 in box 0 ignores box 2.
            if (b1 == 2) first = 19;
            else if (b0 == 1 && b2 == 1) first = 4;
            else if (b0 == 1 && b2 == 2) first = 7;
            else if (b0 == 2 && b2 == 1) first = 10;
            else if (b0 == 2 && b2 == 2) first = 13;
            else if (b0 == 3) first = 16;
            // Without a matching combination rows 4 to 6 keep their earlier lines, while the rows
            // around them are still set.
            if (first != 0)
                for (int k = 0; k < 3; ++k) l[static_cast<std::size_t>(4 + k)] = first + k;
            l[7] = 22;
            l[8] = 23;
            l[9] = 24;
            break;
        }
        case 10:
            for (int r = 1; r <= 5; ++r) l[static_cast<std::size_t>(r)] = r;
            l[6] = -2;
            break;
        case 11: {
            const double b2 = box(b, 2);
            l[1] = b2 > 0 ? nearest(b2) : 0;
            break;
        }
        default: break;
    }
    return true;
}

bool IsRateRow(int item, int row, int32_t line) {
    switch (item) {
        case 4: case 5: case 6: return line == -2 || (line <= -5 && line >= -14);
        case 8: return line <= -194 && line >= -197;
        case 2: case 3: case 10: return row == RowCount(item);
        default: return false;
    }
}

// In each item the base rows stand before the rate rows, which PriceRows needs because it forms
// the base while walking down.
bool IsBaseRow(int item, int row) {
    switch (item) {
        case 2: return row >= 1 && row <= 9;
        case 3: return row >= 1 && row <= 3;
        case 4: case 5: case 6: return (row >= 1 && row <= 5) || row == 7;
        case 8: return row == 1 || row == 2;
        case 10: return row >= 1 && row <= 5;
        default: return false;
    }
}

namespace {

// One computation of the row quantities: the tables, the answers and the
// rows; `set` makes each assignment on its own, so a failing one leaves its
// row as it was and marks the computation failed.
struct QuantityRun {
    const Calculation& s;
    std::span<const int16_t> c;
    RowQuantities& q;
    bool failed = false;

    template <typename F>
    void set(int row, F&& value) {
        try {
            q[static_cast<std::size_t>(row)] = value();
        } catch (const Failed&) {
            // Stays set once a row has failed; later rows are still computed but cannot clear it.
            failed = true;
        }
    }
};

// Item 3: the rows from the block's area and volume by weight class.
void blockRows(QuantityRun& x, WorkSlots& w) {
    RowQuantities& q = x.q;
    const Table3& a1 = x.s.input.tabA1;
    const Table3& a2 = x.s.input.tabA2;
    // Clears earlier figures first, so a block without a weight class ends with empty rows and not
    // with those of the previous calculation. Row 8 is not cleared.
    for (int r = 1; r <= 7; ++r) q[static_cast<std::size_t>(r)] = 0;
    const float cls = WeightClass(w);
    if (!(cls > 0)) return;
    const int k = static_cast<int>(std::nearbyint(cls));
    const double area = AreaPerBlock(w), volume = VolumePerBlock(w);
    // The answer is held in tenths: 115 means 11.5.
    const double t = code(x.c, 0) / 10.0;
    // Factor 0.1 is the sheet's x10/100, ten blocks from cells per hundred units. Area 5 with cell
    // 2 and volume 3 with cell 4 give 1 + 1.2 = 2.2.
    const auto both = [&](int r) { return area * at(a1, 1, r, k) * 0.1 + volume * at(a2, 1, r, k) * 0.1; };
    x.set(1, [&] { return both(1); });
    x.set(2, [&] { return both(2); });
    x.set(3, [&] {
        if (k < 0 || static_cast<std::size_t>(k) >= x.s.input.tabA3.size()) throw Failed{};
        return both(3) + volume * x.s.input.tabA3[static_cast<std::size_t>(k)] * 0.1;
    });
    // The volume of ten blocks plus one percent: 2 per block gives 20.2.
    q[4] = volume * 10 * 1.01;
    // Up to 11 the area and volume shares are one figure in row 5; above that they split into rows
    // 5 and 6. Beyond 50 both rows stay 0.
    if (t <= 11) x.set(5, [&] { return both(4); });
    else if (t >= 11.001 && t <= 50) {
        x.set(5, [&] { return area * at(a1, 1, 4, k) * 0.1; });
        x.set(6, [&] { return volume * at(a2, 1, 4, k) * 0.1; });
    }
    q[7] = area * 10;
    // A percentage, since row 8 is the item's rate row.
    q[8] = 3;
}

// Items 4 to 6 (walls, culverts, concrete placing): the rows read from the
// tables at the plane p the answers choose and the size class k.
QuantityOutcome wallRows(QuantityRun& x, int item, int16_t optOffset) {
    const std::span<const int16_t> c = x.c;
    RowQuantities& q = x.q;
    const Table3& a1 = x.s.input.tabA1;
    const Table3& a2 = x.s.input.tabA2;
    const int16_t c0 = code(c, 0);
    if (c0 == 0) return QuantityOutcome::NothingToPrice;
    const int planeCond = item == 4 ? 8 : item == 5 ? 5 : 4;
    const int16_t pc = code(c, planeCond);
    int p = 0;
    // Item 6 swaps the planes and needs an answer; in items 4 and 5 an unanswered condition counts
    // as plane 1. Without a plane the function returns before writing a row.
    if (item == 6) p = pc == 1 ? 2 : pc == 2 ? 1 : 0;
    else p = (pc == 0 || pc == 2) ? 1 : pc == 1 ? 2 : 0;
    if (p == 0) return QuantityOutcome::NothingToPrice;
    // The answer counts inside the option window, so answer 1 with offset 5 reads column 6.
    const int k = item == 6 ? static_cast<int16_t>(code(c, 1) + optOffset) : c0;
    if (item == 4) {
        for (int r = 1; r <= 7; ++r) x.set(r, [&] { return at(a1, p, r, k); });
        // The cells are percentages for the optional rate rows; a row not chosen keeps its old
        // quantity.
        for (int j = 0; j < 5; ++j)
            if (code(c, 3 + j) == 1) x.set(8 + j, [&] { return at(a2, p, 1 + j, k); });
        x.set(13, [&] { return at(a2, p, p == 1 && code(c, 1) != 1 ? 7 : 6, k); });
        // Takes off percentage points, not a share: 15 becomes 11. A rate of 0 is left alone so
        // that it does not turn negative.
        if (code(c, 9) == 1 && q[13] > 0) q[13] -= 4;
    } else if (item == 5) {
        for (int r = 1; r <= 5; ++r) x.set(r, [&] { return at(a1, p, r, k); });
        q[6] = 10.2;
        q[7] = 0.1;
        for (int j = 0; j < 3; ++j)
            if (code(c, 2 + j) == 1) x.set(8 + j, [&] { return at(a2, p, 1 + j, k); });
        x.set(11, [&] { return at(a2, p, p == 1 && code(c, 1) != 1 ? 5 : 4, k); });
        if (code(c, 6) == 1 && q[11] > 0) q[11] -= 2;
    } else {
        x.set(1, [&] { return at(a1, p, 1, k); });
        q[2] = 0.2;
        // Row 2 is a constant, so rows 3 to 5 read table rows 2 to 4.
        for (int r = 3; r <= 5; ++r) x.set(r, [&] { return at(a1, p, r - 1, k); });
        q[6] = 10.2;
        q[7] = 0.06;
        if (code(c, 2) == 1) x.set(8, [&] { return at(a2, p, 1, k); });
        if (code(c, 3) == 1) x.set(9, [&] { return at(a2, p, 2, k); });
        x.set(10, [&] { return at(a2, p, 3, k); });
        if (code(c, 5) == 1 && q[10] > 0) q[10] -= 2;
    }
    return QuantityOutcome::Done;
}

}  // namespace

QuantityOutcome ComputeRowQuantities(const Calculation& s, int16_t optOffset, RowQuantities& q) {
    const int item = s.input.item;
    const std::span<const int16_t> c = s.result.answers;
    // A local copy, because the slot accessors take a non-const reference and the calculation is
    // const.
    WorkSlots w = s.result.work;
    QuantityRun x{s, c, q};
    switch (item) {
        case 1: {
            const double qt = HaulOutput(w);
            q[1] = qt > 0 ? 10 / qt : 0;
            break;
        }
        case 2: {
            const double length = DrivingLength(w).number(), d = PileDiameter(w).number();
            const double hours = WorkHours(w), time = ConstructionTime(w);
            q[1] = length;
            // The volume of 100 cylinders, matching the item's sheet quantity of 100: diameter 0.4
            // and length 10 give 125.6.
            q[2] = 3.14 / 4 * d * d * length * 100;
            // With 12 minutes a pile and 6 hours this is 12 / 1440 x 100 = 0.83; row 5 takes
            // double and rows 6 and 9 take 12 / 240 x 100 = 5. Without work hours all of them are
            // 0.
            const double perShift = hours > 0 ? time / (60 * hours * 4) * 100 : 0;
            for (int r : {3, 4, 7, 8}) q[static_cast<std::size_t>(r)] = perShift;
            q[5] = hours > 0 ? time / (60 * hours * 4) * 2 * 100 : 0;
            q[6] = q[9] = hours > 0 ? time / 240 * 100 : 0;
            q[10] = 1;
            q[11] = 10;
            break;
        }
        case 3: blockRows(x, w); break;
        case 4: case 5: case 6:
            if (const QuantityOutcome o = wallRows(x, item, optOffset); o == QuantityOutcome::NothingToPrice) return o;
            break;
        case 7:
            q[1] = CraneRental(w);
            q[2] = TruckOperation(w).number();
            break;
        case 8: {
            const double trips = TruckTrips(w).number();
            q[1] = trips;
            q[2] = trips * SecondSeries(w).number();
            // Rows 3 to 6 are rate rows, so 60, 70, 30 and 20 are percentages of rows 1 and 2.
            const int16_t c3 = code(c, 3);
            q[3] = c3 == 1 ? 60 : c3 == 2 ? 70 : 0;
            q[4] = code(c, 4) == 2 ? 30 : 0;
            q[5] = code(c, 5) == 2 ? 20 : 0;
            q[6] = code(c, 6) == 2 ? 30 : 0;
            q[7] = code(c, 8) == 2 ? TransportDays(w).number() : 0;
            break;
        }
        case 9: {
            // The position in this list is the row number less one, so reordering it moves
            // quantities to other resource lines.
            const WorkValue* v[] = {&TabledValue(w, 1), &TabledValue(w, 2), &TabledValue(w, 3),
                                    &TopPart(w),        &GeneralPart(w),    &FootPart(w),
                                    &FillingMaterial(w), &AntiSuctionMaterial(w), &TabledFourth(w)};
            for (int r = 1; r <= 9; ++r) q[static_cast<std::size_t>(r)] = v[r - 1]->number();
            break;
        }
        case 10:
            // The sixth value lands in the rate row and acts as a percentage.
            for (int n = 1; n <= 6; ++n) q[static_cast<std::size_t>(n)] = CulvertValue(w, n).number();
            break;
        case 11: {
            const double v4 = DailyOutput(w).number();
            q[1] = v4 > 0 ? 10 / v4 : 0;
            break;
        }
        default: break;
    }
    // On failure the rows that could be computed are already written, so the caller must go by the
    // outcome and not by the quantities.
    return x.failed ? QuantityOutcome::Failed : QuantityOutcome::Done;
}

// The extra 0.0001 lifts halves that binary fractions hold slightly low: 1.005 x 100 is just under
// 100.5, yet gives 1.01.
double RoundRowQty(int item, double q) {
    if (item == 7 || item == 8) return q;
    return std::floor(q * 100 + 0.5001) / 100;
}

RowTotals PriceRows(int item, int rowCount, const RowLines& lines, const RowQuantities& qty,
                    std::span<const std::optional<RowPrice>> prices) {
    RowTotals t;
    for (int r = 1; r <= rowCount && r <= kMaxRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const double q = qty[i];
        if (IsRateRow(item, r, lines[i])) {
            // Uses the base gathered so far and adds nothing to it, so rates do not compound: 10
            // on a base of 5000 stands for 500.
            for (std::size_t k = 0; k < 3; ++k) t.sums[k] += store::AmountOf(q / 100, t.bases[k]);
            continue;
        }
        // The price list may be shorter than the row count; rows past its end count as unpriced.
        if (!(q > 0) || i >= prices.size() || !prices[i]) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const double amount = store::AmountOf(q, prices[i]->prices[k]);
            t.sums[k] += amount;
            if (IsBaseRow(item, r)) t.bases[k] += amount;
        }
    }
    return t;
}

double UnitTotal(int item, double t, double result) {
    switch (item) {
        case 1: case 7: case 11: t += CalcRoundStep(t); break;
        // The small addend keeps a product that falls a hair below a whole number, such as
        // 2999.99999, from losing one.
        case 8: t = std::floor(result * t + 0.0001); break;
        default: break;
    }
    switch (item) {
        // The divisors must agree with SheetQty, which gives the same 100 and 10 for these items.
        case 2: case 9: return SignedPerUnit(t, 100);
        case 1: case 3: case 4: case 5: case 6: case 10: case 11: return SignedPerUnit(t, 10);
        default: return t;
    }
}

std::string WorkCaption(int item) {
    switch (item) {
        case 1: return "運般作業量=";
        case 2: return "施工時間=";
        case 11: return "日当作業量=";
        default: return {};
    }
}

bool RowStored(int item, int row, int32_t line, bool hasPrice, double qty, bool jobSheet) {
    if (IsRateRow(item, row, line)) return qty != 0 || (jobSheet && item == 8 && line == -194);
    return hasPrice && qty > 0;
}

int16_t SheetQty(int item) {
    switch (item) {
        case 2: case 9: return 100;
        case 7: case 8: return 1;
        default: return 10;
    }
}

std::string ZappiMode(int item) { return item == 1 || item == 7 || item == 9 || item == 11 ? "1" : ""; }

bool StoresEngineResult(int item) { return item == 1 || item == 2; }

// Asks IsBaseRow, so the stored flag and the base used in pricing cannot drift apart.
std::array<std::string, 2> LineFlags(int item, int row) {
    return {"", IsBaseRow(item, row) ? "1" : ""};
}

}  // namespace calc::group3
