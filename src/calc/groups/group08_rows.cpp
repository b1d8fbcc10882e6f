/*
 * Turns an answered calculation into the rows of its made unit price. RowLines picks the table
 * lines of the rows from the answers, RowQuantities finds how much the rows need from the result,
 * the answers and the working slots, and MadeSums prices the rows and adds them up. They share one
 * numbering of rows from 1 to RowCount(item), so a change to an item's rows has to be followed
 * through in these functions and in MiscRow, BitRow and BaseMarksOf. IsStoredRow, LineFlags and
 * ResultText decide what is kept and shown.
 */
#include "calc/groups/group08_rows.h"

#include <cmath>
#include <functional>
#include <cstdlib>

#include "calc/groups/group08_slots.h"
#include "calc/calculation.h"
#include "calc/per_unit.h"
#include "platform/vb/math.h"
#include "store/uchi_store.h"

namespace calc::group8 {

namespace {

bool between(double x, double lo, double hi) { return x >= lo && x <= hi; }

// A slot as a number, and as the text the form shows (a Single by its own
// shortest text).
double num(const WorkValue& v) { return v.number(); }
std::string text(const WorkValue& v) {
    return v.isSingle() ? vb::NumText(static_cast<float>(v.number())) : vb::NumText(v.number());
}

// Rows 9 to 11 of item 3 by the pile diameter in millimetres; the class
// limits are compared on the number as typed.
std::array<int32_t, 3> downholeBitLines(double d) {
    if (between(d, 170, 220)) return {3, 8, 0};
    if (between(d, 220.01, 270)) return {4, 8, 0};
    if (between(d, 270.01, 320)) return {5, 8, 0};
    if (between(d, 320.01, 360)) return {5, 8, 0};
    if (between(d, 360.01, 430)) return {6, 8, 0};
    // The one class with a third line; RowQuantities gives row 11 a quantity for the same
    // diameters.
    if (between(d, 430.01, 510)) return {6, 8, 7};
    if (between(d, 510.01, 580)) return {6, 8, 0};
    return {0, 0, 0};
}

// Row 9 of item 6: the 諸雑費 percentage by diameter, length, the two
// answers k and m and the thickness t of the third and fourth layers.
double augerMiscRate(int d, double length, int k, int m, double t) {
    // The two numbers of a pair are for m = 1 and 2. Diameter 400, length 15, k 1, m 2 and t 1.5
    // read kShort.thin1 and give 14; diameter 550 takes kLong at any length, so k 2, m 1 and t 2
    // give 22.
    struct Rates {
        std::array<int, 2> thin1, thick1, thin2, thick2;  // k = 1 and 2, t < 2 and t >= 2, by m = 1, 2
    };
    static constexpr Rates kShort{{20, 14}, {28, 17}, {10, 5}, {18, 9}};
    static constexpr Rates kLong{{27, 21}, {31, 21}, {18, 12}, {22, 12}};
    const Rates* r = nullptr;
    if (between(d, 350, 500)) {
        if (between(length, 0.1, 20))
            r = &kShort;
        else if (length > 20 && length <= 30)
            r = &kLong;
    } else if (d > 500 && d <= 600) {
        r = &kLong;
    }
    if (!r || (k != 1 && k != 2) || (m != 1 && m != 2)) return 0;
    const bool thin = t < 2;
    const auto& pair = k == 1 ? (thin ? r->thin1 : r->thick1) : (thin ? r->thin2 : r->thick2);
    return pair[static_cast<std::size_t>(m - 1)];
}

}  // namespace

int RowCount(int item) {
    // Indexed by the item itself, with a 0 in front. RowLines and RowQuantities size their vectors
    // by this count, so a row written past it throws from at().
    static constexpr std::array<int, 11> kRows = {0, 9, 8, 13, 11, 13, 9, 10, 10, 10, 12};
    return item >= 1 && item <= 10 ? kRows[static_cast<std::size_t>(item)] : 0;
}

int16_t RoundUnit(int item) {
    if (item < 1 || item > 10) return 10;
    return item == 1 || item == 2 || item == 6 || item == 7 ? int16_t{10} : int16_t{1};
}

double RoundRowQty(int item, double q) {
    // From 1 up the quantity keeps one decimal, below 1 and for items 3 and 4 two: 1.256 becomes
    // 1.3, but 1.26 for item 3. Adding 0.5001 instead of 0.5 lets a half that binary fractions
    // hold slightly too low still go up.
    if (q >= 1 && item != 3 && item != 4) return std::floor(q * 10 + 0.5001) / 10;
    return std::floor(q * 100 + 0.5001) / 100;
}

std::vector<int32_t> RowLines(int item, std::span<const double> values) {
    const auto b = [&values](int k) { return static_cast<std::size_t>(k) < values.size() ? values[static_cast<std::size_t>(k)] : 0.0; };
    // A 0 stands for a row without a line, so rows that a case does not set stay empty.
    std::vector<int32_t> l(static_cast<std::size_t>(RowCount(item)), 0);
    const auto set = [&l](int row, int32_t line) { l.at(static_cast<std::size_t>(row - 1)) = line; };
    const auto rows = [&set](int first, std::initializer_list<int32_t> lines) {
        for (int32_t line : lines) set(first++, line);
    };
    switch (item) {
    case 1:
        rows(1, {5, 6, 7, 8, 9, 1, b(4) == 2 ? 3 : 2, 4, kMiscLine});
        break;
    case 2:
        rows(1, {8, 9, 10, 7, b(1) > 0 ? static_cast<int32_t>(std::lround(b(1))) : 0, 5, 6, kMiscLine});
        break;
    case 3: {
        rows(1, {16, 17, 18, 19});
        set(5, b(8) == 2 && b(1) != 3 ? 20 : 0);
        if (b(7) == 1) rows(6, {12, 0});
        if (b(7) == 2) rows(6, {12, 13});
        const double s = b(3) + b(4) + b(5) + b(6), d = b(2);
        if (b(0) == 1 || b(0) == 3) {
            if (s <= 30) set(8, d <= 430 ? 9 : 10);
        } else if (b(0) == 2) {
            if (d <= 320) {
                if (s <= 25) set(8, 1);
                else if (between(s, 25.01, 30)) set(8, 2);
            }
            if (between(d, 320.01, 580) && s <= 30) set(8, 2);
        }
        const auto bits = downholeBitLines(d);
        rows(9, {bits[0], bits[1], bits[2]});
        set(12, b(0) == 1 ? 11 : b(0) == 2 ? 21 : 0);
        set(13, kMiscLine);
        break;
    }
    case 4:
        rows(1, {9, 10, 11, 12, b(0) == 1 ? 1 : b(0) == 2 ? 2 : 0, b(1) == 1 ? 3 : b(1) == 2 ? 4 : 0, 5, 6, 7, 8,
                 kMiscLine});
        break;
    case 5: {
        const double d = b(1);
        int32_t press = 0;
        if (between(d, 800, 1000)) press = 12;
        else if (between(d, 1001, 1200)) press = 13;
        else if (between(d, 1201, 1480)) press = 14;
        else if (between(d, 1481, 1750)) press = 15;
        else if (between(d, 1751, 1980)) press = 16;
        else if (between(d, 1981, 2250)) press = 17;
        rows(1, {6, 7, 8, 9, press, 1, 2, b(0) == 1 ? 2 : 0, 4, 5, 10, 11, kMiscLine});
        break;
    }
    case 6: {
        const double d = b(0), length = b(1);
        int32_t auger = 0;
        if (b(8) == 2) auger = 3;
        else if (d <= 500) auger = length <= 20 ? 1 : between(length, 20.01, 30) ? 2 : 0;
        else if (between(d, 500.01, 600)) auger = 2;
        rows(1, {6, 7, 8, 9, auger, 4, 5, 10, kMiscLine});
        break;
    }
    case 7: {
        const double v = b(4), kind = b(2);
        std::array<int32_t, 2> crane{0, 0};
        if (between(v, 1, 4)) {
            if (kind == 1 || kind == 2) crane = {1, 3};
            else if (kind == 3 || kind == 4) crane = {2, 3};
        } else if (between(v, 5, 6)) {
            crane = {2, 3};
        } else if (v == 7) {
            crane = {2, 4};
        }
        rows(1, {7, 8, b(0) == 1 ? 0 : 9, 10, 11, 6, crane[0], crane[1], 5, kMiscLine});
        break;
    }
    case 8:
        rows(1, {1, 2, 3, 4});
        // Kinds 1 to 4 fill their own rows among 5 to 9, the same ones that deepFoundationRows
        // gives a quantity: 5 and 6, 6 and 7, 6 and 8, or 9 alone.
        if (b(0) == 1) {
            if (b(5) == 1) rows(5, {5, 7});
            if (b(5) == 2) rows(5, {6, 7});
        } else if (b(0) == 2) {
            set(6, 7);
            set(7, b(5) == 1 ? 8 : b(5) == 2 ? 9 : 0);
        } else if (b(0) == 3) {
            set(6, 7);
            set(8, 10);
        } else if (b(0) == 4) {
            set(9, 11);
        }
        set(10, kMiscLine);
        break;
    case 9:
        // kBitLine and kMiscLine must stay in rows 9 and 10, where BitRow and MiscRow look for the
        // percentages.
        rows(1, {1, 2, 3, b(12) > 0 ? 4 : 0, 5, b(10) == 2 ? 6 : 0, b(7) == 1 ? 7 : b(7) == 2 ? 8 : 0, 9, kBitLine,
                 kMiscLine});
        break;
    case 10:
        rows(1, {1, 2, 3, 4, 5, b(9) > 1 ? 7 : 6, 8, 9, kMiscLine, 10, 11, 12});
        break;
    default: break;
    }
    return l;
}

namespace {

// The quantity of row `row` (1-based) set to v.
using RowSetter = std::function<void(int row, double v)>;

// Item 8 (deep foundations): the rows by the kind of condition 0 and the
// diameter of condition 1, the 諸雑費 percentage by kind and condition 5.
void deepFoundationRows(double r, const std::function<int(int)>& c, const RowSetter& set) {
    for (int row : {1, 3, 4}) set(row, r);
    const int kind = c(0);
    // The answer holds the diameter times 100: 300 is 3.0, which for kind 4 gives row 2 four times
    // r, while 250 gives twice r.
    const double d = c(1) / 100.0;
    if (kind == 1 || kind == 2) set(2, 2 * r);
    else if (kind == 3) set(2, 4 * r);
    else if (kind == 4 && between(d, 1.5, 2.5)) set(2, 2 * r);
    else if (kind == 4 && between(d, 2.501, 4.5)) set(2, 4 * r);
    if (kind == 1) set(5, r), set(6, r);
    if (kind == 2) set(6, r), set(7, r);
    if (kind == 3) set(6, r), set(8, r);
    if (kind == 4) set(9, 1.5 * r);
    static constexpr std::array<std::array<int, 2>, 4> kRates = {{{13, 27}, {16, 34}, {10, 27}, {11, 16}}};
    if (kind >= 1 && kind <= 4 && (c(5) == 1 || c(5) == 2))
        set(10, kRates[static_cast<std::size_t>(kind - 1)][static_cast<std::size_t>(c(5) - 1)]);
}

// Item 10 (steel-pipe soil-cement piles): the rows in days and hours of
// the run; false when the day's constant is 0 (nothing can be counted).
bool soilCementRows(double r, WorkSlots& w, const std::function<int(int)>& c, const RowSetter& set) {
    const double hours = num(soilcement::Constant(w));
    if (hours == 0) return false;
    // r is in minutes: 960 with a constant of 8 hours gives 2 days here and 16 hours in rows 5 and
    // 6. The test above keeps a constant of 0 out of the division.
    const double days = r / (60 * hours);
    set(1, days);
    set(2, c(9) > 1 ? (c(1) > 2 ? 2 * days : days) : 0);
    set(3, 2 * days);
    set(4, days);
    set(5, r / 60);
    set(6, r / 60);
    set(7, (r - num(soilcement::WeldingTime(w))) / 60);
    set(8, (r - num(soilcement::WeldingTime(w))) / 60);
    set(9, soilcement::TimeFactor(w));
    set(10, soilcement::CementTotal(w));
    set(11, num(soilcement::Quantity2(w)));
    set(12, 1);
    return true;
}

}  // namespace

std::optional<std::vector<double>> RowQuantities(const Calculation& calc, bool rounded) {
    const int item = calc.input.item;
    const std::vector<int16_t>& answers = calc.result.answers;
    WorkSlots w = calc.result.work;
    const auto c = [&answers](int i) -> int {
        return static_cast<std::size_t>(i) < answers.size() ? answers[static_cast<std::size_t>(i)] : 0;
    };
    const double r = calc.result.value;
    // Rows that a case leaves out keep the quantity 0, which MadeSums passes over.
    std::vector<double> q(static_cast<std::size_t>(RowCount(item)), 0.0);
    const auto set = [&q](int row, double v) { q.at(static_cast<std::size_t>(row - 1)) = v; };
    switch (item) {
    case 1:
        // Row 9 holds no quantity but a percentage, 7, as do the last rows of the cases up to item
        // 9; MadeSums divides it by 100.
        for (int row : {1, 2, 3, 4, 6, 7, 8}) set(row, r);
        set(5, c(5) == 2 ? (c(3) == 1 ? r : 2 * r) : 0);
        set(9, 7);
        break;
    case 2:
        set(1, r);
        set(2, 2 * r);
        set(3, c(6) == 2 ? (c(0) == 1 && c(4) >= 800 ? 2 * r : r) : 0);
        set(4, 10);
        set(5, r);
        set(6, c(5) == 2 ? r : 0);
        set(7, r);
        set(8, 28);
        break;
    case 3: {
        for (int row : {1, 2, 3, 8, 9}) set(row, r);
        const int kind = c(0);
        set(4, kind == 1 || kind == 3 ? r : kind == 2 ? 2 * r : 0);
        set(12, kind == 1 || kind == 2 ? r : 0);
        set(5, c(8) == 2 ? r : 0);
        const int d = c(2);
        // Diameter 450 gives row 10 three times r and row 11 one r. Below 170 or above 580 both
        // rows stay 0, just as downholeBitLines gives no lines there.
        if (between(d, 170, 320)) set(10, 2 * r);
        else if (d > 320 && d <= 430) set(10, 3 * r);
        else if (d > 430 && d <= 510) set(10, 3 * r), set(11, r);
        else if (d > 510 && d <= 580) set(10, 4 * r);
        set(13, 28);
        break;
    }
    case 4:
        // The first four rows are reciprocals, 0.25 for a result of 4; a result of 0 leaves the
        // rows at 0 instead of making them infinite.
        if (r == 0) break;
        for (int row : {1, 2, 3, 4}) set(row, 1 / r);
        for (int row : {5, 6, 7}) set(row, r);
        set(11, casing::RowElevenQuantity(w));
        break;
    case 5: {
        const double m = num(reverse::LabourFactor(w));
        set(1, m);
        set(2, m);
        set(3, 2 * m);
        set(4, c(0) == 2 ? m : 2 * m);
        set(5, num(reverse::PressDays(w)));
        set(6, num(reverse::ExcavatorDays(w)));
        set(7, num(reverse::Crane1Days(w)));
        set(8, c(0) == 1 ? num(reverse::Crane2Days(w)) : 0);
        set(9, num(reverse::BackhoeDays(w)));
        set(10, reverse::Concrete(w));
        set(13, 31);
        break;
    }
    // Row 6 is rounded to two decimals here even when `rounded` is false: a result of 0.25 gives
    // 0.13. Answer 1 holds ten times the length, so it is divided by 10 before augerMiscRate
    // compares it with its limits of 20 and 30.
    case 6:
        set(1, r);
        set(2, 2 * r);
        for (int row : {3, 4, 5}) set(row, r);
        set(6, std::floor((r / 2) * 100 + 0.5001) / 100);
        set(7, auger::Concrete(w));
        set(9, augerMiscRate(c(0), c(1) / 10.0, c(7), c(9),
                             num(auger::LayerThickness(w, 3)) + num(auger::LayerThickness(w, 4))));
        break;
    case 7:
        for (int row : {1, 2, 4, 5, 7, 8, 9}) set(row, r);
        set(3, c(0) == 1 ? 0 : r);
        set(6, 10);
        set(10, c(0) == 1 ? 9 : 12);
        break;
    case 8: deepFoundationRows(r, c, set); break;
    case 9:
        set(1, r);
        set(2, 2 * r);
        set(3, 2 * r);
        set(4, c(12) > 0 ? num(boring::CountTime(w)) * 0.75 : 0);
        set(5, boring::Mortar(w));
        set(6, c(10) == 1 ? 0 : boring::Concrete(w));
        set(7, num(boring::LayerTime(w)) + num(boring::LengthTime(w)));
        set(8, num(boring::LengthTime(w)));
        set(9, boring::BitWearRate(w));
        set(10, 28);
        break;
    case 10:
        if (!soilCementRows(r, w, c, set)) return std::nullopt;
        break;
    default: break;
    }
    for (double& x : q) {
        // One infinite or undefined quantity discards the whole list, not just its own row.
        if (!std::isfinite(x)) return std::nullopt;
        if (rounded) x = RoundRowQty(item, x);
    }
    return q;
}

int MiscRow(int item) {
    // Item 10 has three more rows below its percentage: 12 - 3 is row 9.
    if (item == 10) return RowCount(item) - 3;
    return item >= 1 && item <= 9 ? RowCount(item) : 0;
}

int BitRow(int item) { return item == 9 ? RowCount(item) - 1 : 0; }

BaseMarks BaseMarksOf(int item, int row, int16_t cond0) {
    // The last row of each item's 諸雑費 base, rows 1 to it.
    static constexpr std::array<int, 11> kLast = {0, 8, 3, 12, 6, 9, 6, 9, 4, 4, 8};
    if (item < 1 || item > 10 || row < 1) return {};
    // For item 9 the two bases are the same rows; 5 and 6 stay out, and so do the percentage rows
    // 9 and 10.
    if (item == 9) {
        const bool base = row <= 4 || row == 7 || row == 8;
        return {base, base};
    }
    // Condition 0 being 2 keeps row 12 of item 3 out of the base.
    const int last = item == 3 && cond0 == 2 ? 11 : kLast[static_cast<std::size_t>(item)];
    return {false, row <= last};
}

double PerUnit(double total, int unit) {
    return SignedPerUnit(total, unit == 0 ? 1 : unit);
}

UnitPrices MadeSums(int item, int16_t cond0, std::span<const double> qty,
                    std::span<const std::optional<UnitPrices>> prices) {
    UnitPrices sum, misc, bit;
    const auto add = [](UnitPrices& to, const UnitPrices& a) {
        to.price += a.price;
        to.secondary += a.secondary;
        to.budget += a.budget;
    };
    const auto rate = [](double p, const UnitPrices& base) {
        return UnitPrices{store::AmountOf(p, base.price), store::AmountOf(p, base.secondary), store::AmountOf(p, base.budget)};
    };
    // The percentage rows use the bases gathered so far, so the rows must run in ascending order
    // with the base rows first. For item 1 with base amounts of 10000 and quantity 7, row 9 adds
    // the amount of 0.07 times 10000. Rows 10 to 12 of item 10 follow its percentage and count in
    // the sum alone.
    for (std::size_t i = 0; i < qty.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const double q = qty[i];
        if (row == MiscRow(item)) {
            add(sum, rate(q / 100, misc));
        } else if (row == BitRow(item)) {
            add(sum, rate(q / 100, bit));
        } else if (q > 0 && i < prices.size() && prices[i]) {
            const UnitPrices a = rate(q, *prices[i]);
            add(sum, a);
            const BaseMarks marks = BaseMarksOf(item, row, cond0);
            if (marks.misc) add(misc, a);
            if (marks.bit) add(bit, a);
        }
    }
    // The totals of items 1, 2, 6 and 7 are divided by 10 and those of item 3 by 1; the other
    // items keep theirs undivided.
    if (item == 1 || item == 2 || item == 3 || item == 6 || item == 7) {
        const int unit = RoundUnit(item);
        sum = {PerUnit(sum.price, unit), PerUnit(sum.secondary, unit), PerUnit(sum.budget, unit)};
    }
    return sum;
}

bool IsStoredRow(int item, int row, bool priced, double qty) {
    const int c = RowCount(item);
    // Items 5 and 6 store a priced row even at quantity 0, such as rows 11 and 12 of item 5, which
    // RowQuantities leaves at 0.
    if ((item == 5 || item == 6) && (row == c || priced)) return true;
    // The percentage row is stored without a price of its own, since its amount comes from the
    // other rows.
    if (item >= 1 && item <= 9 && item != 5 && item != 6 && row == c) return true;
    if (item != 5 && qty > 0 && priced) return true;
    if (item == 10 && row == c - 3) return true;
    return item == 9 && row == c - 1;
}

std::array<std::string, 2> LineFlags(int item, int row, int16_t cond0) {
    const BaseMarks marks = BaseMarksOf(item, row, cond0);
    // The bit base comes first and the misc base second; a row outside a base gets the empty text,
    // not 0.
    return {marks.bit ? "1" : "", marks.misc ? "1" : ""};
}

std::string ResultText(const Calculation& calc) {
    WorkSlots w = calc.result.work;
    const std::string r = vb::NumText(calc.result.value);
    switch (calc.input.item) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 7: return "施工日数=" + r;
    case 3:
    case 10: return "施工時間=" + r;
    // Item 5 shows its excavator days slot, not the result.
    case 5: return "掘削機運転日数=" + text(reverse::ExcavatorDays(w));
    case 8: return "施工歩掛=" + r + ":施工日数=" + vb::NumText(deep::DaysPerMetre(w));
    case 9:
        return "施工日数=" + text(boring::LayerTime(w)) + "+" + text(boring::LengthTime(w)) + "+" +
               text(w.V(6)) + "+" + text(boring::CountTime(w)) + "=" + r;
    default: return {};
    }
}

std::string ReverseGuide() {
    static constexpr const char* kLines[] = {
        "掘削長（Ｌ1）ｍ・杭径（Ｄ）mm　の区分について",
        "（以下の区分によって１本当たり施工日数が変わります）",
        "　　０＜Ｌ1≦１０(m)　　８００≦Ｄ≦１０００(mm)",
        "　１０＜Ｌ1≦２０   　１１００≦Ｄ≦１４００",
        "　２０＜Ｌ1≦３０   　１４００≦Ｄ≦１７００",
        "　３０＜Ｌ1≦４０   　１７００≦Ｄ≦２０００",
        "　４０＜Ｌ1≦５０   　",
        "　５０＜Ｌ1≦６０   　",
        "　６０＜Ｌ1≦７０   　",
    };
    std::string out;
    for (const char* line : kLines) {
        // The break goes between lines, so the text ends without one.
        if (!out.empty()) out += "\r\n";
        out += line;
    }
    return out;
}

}  // namespace calc::group8
