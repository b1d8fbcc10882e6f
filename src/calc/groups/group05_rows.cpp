/*
 * Works out the breakdown rows of a calculation from its answers, result, tables and work slots.
 * RowLines chooses what feeds each row, while RowQuantities runs the item's rule through kRules on
 * a zeroed ItemRows and rounds what it leaves. The two sides meet only by row position, so
 * RowCount, the lists in RowLines, the indexes in the rules and the sets in IsPercentRow and
 * IsBaseRow have to change together. PercentLine combines both sides to decide which percentage
 * row is stored.
 */
#include "calc/groups/group05_rows.h"

#include <cmath>
#include <functional>
#include <iterator>

#include "calc/groups/group05_slots.h"
#include "calc/calculation.h"
#include "calc/per_unit.h"
#include "platform/vb/error.h"
#include "store/uchi_store.h"

namespace calc::group5 {

namespace {

// Floors toward minus infinity, so Int(-1.2) is -2. Adding 0.5 first makes it a rounding with
// halves going up, which the helpers below build on.
double Int(double x) { return std::floor(x); }
// For example 0.125 becomes 12.5 + 0.5 = 13, so 0.13.
double H2(double x) { return Int(x * 100 + 0.5) / 100; }
double H1(double x) { return Int(x * 10 + 0.5) / 10; }
// One decimal from 10 up, two below.
double T(double x) { return x >= 10 ? Int(x * 10 + 0.5001) / 10 : Int(x * 100 + 0.5001) / 100; }
// Two decimals, or one once the two-decimal value is above 1.
double H21(double x) { return H2(x) > 1 ? H1(x) : H2(x); }

// A quotient the runtime refuses: a division by zero raises its error.
double divide(double a, double b) {
    // Zero over zero is told apart from other numerators, the way the VB runtime reports them as
    // two different errors.
    if (b == 0) vb::raise(a == 0 ? vb::err::Overflow : vb::err::DivisionByZero);
    return a / b;
}

// An index outside the values reads as 0, the same as an unanswered condition, so callers need no
// length check of their own.
double at(std::span<const double> values, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < values.size() ? values[static_cast<std::size_t>(k)] : 0.0;
}

// a + value, the nearest whole number (halves to the even one).
int32_t plus(int32_t a, double value) { return static_cast<int32_t>(std::nearbyint(a + value)); }

// The quantity rules read answers through this with the same zero default as at(), so a missing
// answer takes the same branch in RowLines and in the rules.
int16_t code(const Calculation& s, int k) {
    const std::vector<int16_t>& a = s.result.answers;
    return k >= 0 && static_cast<std::size_t>(k) < a.size() ? a[static_cast<std::size_t>(k)] : int16_t{0};
}

}  // namespace

bool HasRules(int item) { return item >= 1 && item <= 21 && item != 5 && item != 7; }

// RowQuantities sizes its array from this number, so it must cover the highest row a rule writes:
// item 9 writes R[12] and therefore needs 12 here.
int RowCount(int item) {
    switch (item) {
        case 1: case 2: case 16: return 7;
        case 3: case 4: return 11;
        case 6: return 9;
        // Item 7 has a row count although HasRules refuses it; it yields six rows without line or
        // quantity.
        case 7: case 14: case 17: case 18: case 19: return 6;
        case 8: case 15: return 8;
        case 9: return 12;
        case 10: case 11: case 12: case 13: case 20: case 21: return 4;
        default: return 0;
    }
}

std::vector<int32_t> RowLines(int item, std::span<const double> v) {
    const auto C = [&](int k) { return at(v, k); };
    const double c0 = C(0);
    switch (item) {
        case 1:
            return {5, 6, 7, c0 == 1 || c0 == 2 ? 8 : c0 == 3 ? 9 : 0, c0 == 1 ? 1 : c0 == 2 ? 3 : c0 == 3 ? 2 : 0,
                    c0 == 1 ? 2 : c0 == 2 ? 4 : 0, kMiscRow};
        case 2: {
            const bool third = c0 == 3;
            // With condition 0 at 3 and condition 3 at 2 the rows read 6, 7, 9, 4, 5, 0, kMiscRow;
            // with condition 0 at 1 the second and the last row have no line.
            return {6,
                    c0 == 1 || c0 == 2 ? 0 : 7,
                    C(3) > 0 ? plus(7, C(3)) : 0,
                    third ? 4 : 1,
                    third ? 5 : 2,
                    third ? 0 : 3,
                    c0 == 2 || c0 == 3 ? kMiscRow : 0};
        }
        case 3: {
            std::vector<int32_t> l{6, 7, 8, 9, C(2) == 1 ? 10 : 0, C(4) > 0 ? 11 : 0, 0, 0, 0,
                                   C(3) == 1 ? kSandRow : 0, kMiscRow};
            // Elements 6 to 8 are rows 7 to 9. They keep 0 unless condition 0 is 1 or 2, and
            // ItemRows::item3 fills the same rows in each case.
            if (c0 == 1) l[6] = 1, l[7] = 2, l[8] = 3;
            if (c0 == 2) l[6] = 4, l[7] = 5, l[8] = 0;
            return l;
        }
        case 4: {
            std::vector<int32_t> l{10, 11, 12, C(3) > 0 ? plus(12, C(3)) : 0, C(4) == 1 ? 25 : C(4) == 2 ? 26 : 0,
                                   0, 0, 0, 0, kSandRow, kMiscRow};
            const double c2 = C(2);
            // Holds rows 6 to 9. A pair of answers outside the four below leaves them all at 0.
            // Only the pair 1 and 2 uses rows 7 and 8 instead of row 9, a split ItemRows::item4
            // repeats for the quantities.
            std::array<int32_t, 4> r{};
            if (c0 == 1 && c2 == 1) r = {1, 0, 0, 7};
            else if (c0 == 1 && c2 == 2) r = {2, 5, 6, 0};
            else if (c0 == 2 && c2 == 1) r = {3, 0, 0, 7};
            else if (c0 == 2 && c2 == 2) r = {4, 0, 0, 7};
            for (std::size_t k = 0; k < 4; ++k) l[5 + k] = r[k];
            return l;
        }
        case 6:
            return {3, 4, 5, C(2) > 0 ? plus(5, C(2)) : 0, C(3) == 1 ? 18 : C(3) == 2 ? 19 : 0, 1, 2, kSandRow,
                    kMiscRow};
        case 7: return std::vector<int32_t>(6, 0);
        case 8: return {2, 3, 4, 5, 6, 7, 1, kMiscRow};
        case 9: {
            std::vector<int32_t> l(12, 0);
            l[0] = 1, l[1] = 2, l[2] = 3;
            l[3] = C(7) > 0 ? plus(16, C(7)) : 0;
            // Condition 6 counts the TD term as its option less one, so option 1 means none. Row 4
            // loses its line here, after the line above has set it, and row 8 loses its own
            // further down.
            if (C(6) == 1) l[3] = 0;
            l[4] = C(10) > 0 ? plus(20, C(10)) : 0;
            // Row 6 follows condition 0 as it now stands.
            if (C(3) == 3) l[5] = c0 == 1 ? 6 : c0 == 2 ? 7 : 0;
            else if (C(3) == 2) l[5] = c0 == 1 ? 8 : c0 == 2 ? 9 : 0;
            const std::array<int32_t, 5> first{4, 10, 12, 14, 15}, second{5, 11, 13, 14, 16};
            for (std::size_t k = 0; k < 5; ++k) l[6 + k] = c0 == 1 ? first[k] : c0 == 2 ? second[k] : 0;
            if (C(6) == 1) l[7] = 0;
            l[11] = kMiscRow;
            return l;
        }
        case 10: case 11: case 12: case 13: case 20: case 21: return {1, 2, 3, kMiscRow};
        case 14:
            return {1,
                    2,
                    c0 >= 1 && c0 <= 6 ? plus(2, c0) : 0,
                    C(5) > 1 ? plus(8, C(5)) : 0,
                    c0 == 2 || c0 == 3 || c0 == 5 || c0 == 6 ? 9 : 0,
                    kMiscRow};
        case 15: return {1, 2, 3, 4, C(3) > 1 ? plus(4, C(3)) : 0, 5, C(4) == 1 ? 3 : 0, kMiscRow};
        case 16: return {1, 2, 3, C(3) > 1 ? plus(3, C(3)) : 0, 4, C(5) == 1 ? 2 : 0, kMiscRow};
        case 17: case 18: return {1, 2, 3, 4, C(4) > 1 ? plus(3, C(4)) : 0, kMiscRow};
        case 19: return {1, 2, 3, 4, C(3) > 1 ? plus(3, C(3)) : 0, kMiscRow};
        default: return {};
    }
}

bool IsPercentRow(int item, int row) {
    // Without this check item 7, which has a row count but no rules, would report its sixth row as
    // a percentage row.
    if (!HasRules(item)) return false;
    const int n = RowCount(item);
    // The test goes by position alone: item 2's last row counts as a percentage row even when
    // condition 0 is 1 and RowLines gives it no line.
    return row == n || ((item == 3 || item == 4 || item == 6) && row == n - 1);
}

// None of the sets below contains a percentage row of its item, so a percentage is never taken on
// itself or on the other percentage.
bool IsBaseRow(int item, int row) {
    const auto in = [row](std::initializer_list<int> rows) {
        for (int r : rows)
            if (r == row) return true;
        return false;
    };
    switch (item) {
        case 1: return in({1, 2, 3, 5, 6});
        case 2: return in({1, 2, 4, 5, 6});
        case 3: return in({1, 2, 3, 7, 8, 9});
        case 4: return in({1, 2, 3, 6, 7, 8, 9});
        case 6: return in({1, 2, 3, 6, 7});
        // Row 7 repeats row 1's quantity on line 1; row 6 never has one.
        case 8: return in({1, 2, 3, 7});
        case 9: return row >= 1 && row <= 11;
        case 10: case 11: case 12: case 13: case 15: return in({1, 2, 3});
        case 14: return row >= 1 && row <= 5;
        case 16: case 17: case 18: case 19: case 20: case 21: return in({1, 2});
        default: return false;
    }
}

double RoundRowQty(int item, int row, double q) {
    // The extra 0.0001 absorbs binary error: 1.005 * 100 is held just under 100.5, so adding 0.5
    // would floor to 100 and give 1, while 0.5001 gives 1.01.
    if (item >= 1 && item <= 9) return Int(q * 100 + 0.5001) / 100;
    if (item < 10 || item > 21) return q;
    // Row 7 of item 15 can be a tenth of row 6: 0.045 there makes 0.0045, which three decimals
    // keep as 0.005 and two would drop to 0.
    if ((item == 15 && row >= 6) || (item == 16 && row >= 5)) return Int(q * 1000 + 0.50001) / 1000;
    // The unrounded value picks the precision, so 0.996 is rounded to two decimals and becomes 1,
    // and 1.04 to one decimal and also becomes 1.
    return q >= 1 ? Int(q * 10 + 0.5001) / 10 : Int(q * 100 + 0.5001) / 100;
}

namespace {

// The quantities of one item's rows (R[0] unused) from the engine's result
// cr, the conditions and the work slots; each item's rule is one member.
struct ItemRows {
    int item;
    const Calculation& s;
    // Refers to the scratch copy that RowQuantities holds, which must outlive this object.
    WorkSlots& w;
    double cr;
    // Indexed by row number and zeroed beforehand, so a row that its rule skips comes out as 0.
    std::vector<double> R;

    int16_t c(int k) const { return code(s, k); }
    void item1();
    void item2();
    void item3();
    void item4();
    void item6();
    void item8();
    void item9();
    void perResult();
    void crews();
    void crewRows(double per, const std::function<double(double)>& crew);
};

void ItemRows::item1() {
    if (!(cr > 0)) return;  // no daily output: no quantity at all
    const double m = static_cast<float>(c(3));
    const double t = Thickness(w).number(), rate = ExtraRate(w).number();
    const int16_t c0 = c(0);
    if (c0 == 1 || c0 == 2) {
        R[1] = H2(100 / cr * m);
        R[2] = c0 == 1 ? H21(300 / cr * m) : H2(200 / cr * m);
        R[3] = H21((c0 == 1 ? 500 : 400) / cr * m);
        // With thickness 50, density 2.35 and extra rate 0.07 this is 5 * 2.35 * 1.07 = 12.5725,
        // rounded to 12.6.
        R[4] = Int(t * 100 / 1000 * Density(w).number() * (rate + 1) * 10 + 0.5001) / 10;
    } else if (c0 == 3) {
        R[1] = H21(100 / cr * m);
        R[2] = H21(200 / cr * m);
        R[3] = H21(400 / cr * m);
        // Neither density nor rounding enters here; RoundRowQty brings the figure to two decimals
        // later.
        R[4] = t * 100 / 1000 * (rate + 1);
    }
    R[5] = R[1];
    R[6] = R[1];
    R[7] = FirstPercent(w);
}

void ItemRows::item2() {
    R[3] = c(1) == 1 && c(4) == 2 ? 0.0 : Thickness(w).number() * (ExtraRate(w).number() + 1) / 10;
    R[3] = T(R[3]);
    const double m = static_cast<float>(c(2));
    const int16_t c0 = c(0);
    if (c0 >= 1 && c0 <= 3) {
        // Unlike items 1, 3, 4 and 6, which return with zero rows, a zero result raises an error
        // here, though only when condition 0 is 1 to 3.
        const double q = H2(divide(m * 100, cr));
        R[1] = c0 == 1 ? m * 0.14 : c0 == 2 ? m * 0.24 : m;
        R[2] = c0 == 3 ? m * 0.41 : 0.0;
        R[4] = q;
        R[5] = q;
        R[6] = c0 == 3 ? 0.0 : q;
        // Zero for condition 0 at 1, in step with RowLines, which gives the row no line in that
        // case.
        R[7] = c0 == 1 ? 0.0 : static_cast<double>(MiscPercent(w));
    }
}

void ItemRows::item3() {
    if (!(cr > 0)) return;
    R[1] = H2(100 / cr);
    if (c(0) == 1) {
        R[2] = H2(300 / cr);
        R[3] = H2(600 / cr);
        R[7] = R[8] = R[9] = H2(100 / cr);
    } else if (c(0) == 2) {
        R[2] = H2(200 / cr);
        R[3] = H2(400 / cr);
        R[7] = R[8] = H2(100 / cr);
    }
    R[4] = T((ExtraRate(w).number() + 1) * 100 * Density(w).number() * Thickness(w).number() / 1000);
    R[5] = AddedRowQty(w).number();
    R[6] = EdgeLength(w).number();
    R[10] = FirstPercent(w);
    R[11] = MiscPercent(w);
}

void ItemRows::item4() {
    if (!(cr > 0)) return;
    R[1] = H2(100 / cr);
    R[2] = H2(300 / cr);
    R[4] = T((ExtraRate(w).number() + 1) * Density(w).number() * Thickness(w).number() / 10);
    const int16_t c0 = c(0), c2 = c(2);
    // Condition 0 at 2 takes this branch whatever condition 2 holds; rows 6 and 9 are the ones
    // RowLines fills for these answers.
    if ((c0 == 1 && c2 == 1) || c0 == 2) {
        R[3] = H2(500 / cr);
        R[6] = R[9] = H2(100 / cr);
    } else if (c0 == 1 && c2 == 2) {
        R[3] = H2(600 / cr);
        R[6] = R[7] = R[8] = H2(100 / cr);
    }
    R[5] = AddedRowQty(w).number();
    R[10] = FirstPercent(w);
    R[11] = MiscPercent(w);
}

void ItemRows::item6() {
    if (!(cr > 0)) return;
    R[1] = H2(100 / cr);
    R[3] = H2(400 / cr);
    const double t = Thickness(w).number();
    R[4] = T((ExtraRate(w).number() + 1) * Density(w).number() * t / 10);
    R[2] = t <= 50 ? H2(200 / cr) : H2(300 / cr);
    R[6] = H2(100 / cr);
    // The doubled figure is rounded by itself: a result of 300 gives 0.67 here, not twice row 6's
    // 0.33.
    R[7] = c(0) == 1 ? H2(200 / cr) : R[6];
    R[5] = AddedRowQty(w).number();
    R[8] = FirstPercent(w);
    R[9] = MiscPercent(w);
}

void ItemRows::item8() {
    // Rows 2 and 3 multiply the value already rounded to three decimals. A cell of 220 gives
    // 0.455, so row 3 is 4.095 and ends as 4.1, where the unrounded quotient would end as 4.09.
    R[1] = Int(divide(100, s.input.tabA1.at(1, 1, 1)) * 1000 + 0.5) / 1000;
    R[4] = (s.input.tabA2.at(1, 1, 1) + 1) * s.input.tabA2.at(2, 1, 1) * static_cast<float>(c(0));
    R[2] = R[1] * 5;
    R[3] = R[1] * 9;
    R[7] = R[1];
    R[8] = 3;
}

void ItemRows::item9() {
    // Rows 1 to 3 split the result into eighths that add up to the whole: a result of 8 gives 1, 3
    // and 4.
    R[1] = cr * 1 / 8;
    R[2] = cr * 3 / 8;
    R[3] = cr * 4 / 8;
    R[4] = 1.27 * Thickness8(w).number();
    R[5] = 1.07 * (ReplacementDensity(w).number() * Thickness11(w).number());
    const int16_t k = c(0);
    if (k == 1 || k == 2) {
        // Condition 0 is also the last index into the table, so it must be checked to be 1 or 2
        // before a cell is read.
        const auto A = [&](int j) { return static_cast<double>(s.input.tabA1.at(1, j, k)); };
        const double td = static_cast<double>(TDCount(w)) * TD(w).number();
        const double both = td + static_cast<double>(TFCount(w)) * TF(w).number();
        R[6] = divide(TB(w).number(), A(2));
        R[7] = divide(TB1(w).number() > 0 ? TB1(w).number() : TB2(w).number(), A(3));
        // A td of 0 does not excuse an empty cell: zero over zero still raises the runtime's
        // error.
        R[8] = divide(td, A(4));
        R[9] = divide(both, A(5));
        R[10] = divide(both, A(6));
        R[11] = static_cast<double>(TFCount(w)) * TF(w).number();
        const int16_t c5 = c(5);
        if (c5 == 1) R[12] = k == 1 ? 6 : 8;
        if (c5 == 2) R[12] = k == 1 ? 2 : 3;
    }
}

// Items 10 to 13: the result on rows 1 to 3 (twice on row 2), the
// percentage row last.
void ItemRows::perResult() {
    R[1] = cr;
    R[2] = cr * 2;
    R[3] = cr;
    R[4] = LastRowPercent(w).number();
}

// Items 14 to 21 count crews: with the day's hours and the quantity above
// 0, each crew row is the result over the hours times its factor over the
// quantity and the other rows the result over the quantity (items 17 to 21
// per 100); the percentage row last in every case.
void ItemRows::crews() {
    const double hours = DayHours(w).number(), q = Quantity(w).number();
    // A result of 6 with 8 hours, quantity 2 and factor 0.8 gives 6 / 8 * 0.8 / 2 = 0.3. When
    // hours or quantity is 0 the rows stay 0 and no error is raised.
    if (hours > 0 && q > 0) crewRows(cr / q, [&](double factor) { return cr / hours * factor / q; });
    R[R.size() - 1] = LastRowPercent(w).number();
}

void ItemRows::crewRows(double per, const std::function<double(double)>& crew) {
    if (item == 14) {
        R[1] = crew(0.8);
        R[2] = crew(1.2);
        R[3] = per;
        if (c(5) > 1) R[4] = per;
        const int16_t c0 = c(0);
        if (c0 == 2 || c0 == 3 || c0 == 5 || c0 == 6) R[5] = per;
    } else if (item == 15) {
        R[1] = crew(Crew1(w));
        R[2] = crew(Crew2(w));
        R[3] = crew(Crew3(w));
        R[4] = per;
        if (c(3) > 1) R[5] = per;
        R[6] = ExtraRowQty(w).number();
        if (c(4) == 1) R[7] = 0.1 * ExtraRowQty(w).number();
    } else if (item == 16) {
        R[1] = crew(Crew1(w));
        R[2] = crew(Crew2(w));
        R[3] = per;
        if (c(3) > 1) R[4] = per;
        R[5] = ExtraRowQty(w).number();
        if (c(5) == 1) R[6] = 0.1 * ExtraRowQty(w).number();
    } else {
        R[1] = 100 * crew(Crew1(w));
        R[2] = 100 * crew(Crew2(w));
        R[3] = 100 * per;
        // Items 20 and 21 have only four rows, so writing R[4] for them would hit the percentage
        // row and R[5] would fall outside the array.
        if (item <= 19) {
            R[4] = 100 * per;
            if (c(item == 19 ? 3 : 4) > 1) R[5] = 100 * per;
        }
    }
}

// Each item's rule (element 0 is item 0); items 5 and 7 have none.
using Rule = void (ItemRows::*)();
// Looked up by item number, so an entry must keep its position; the null entries are skipped by
// RowQuantities.
constexpr Rule kRules[] = {
    nullptr,
    &ItemRows::item1, &ItemRows::item2, &ItemRows::item3, &ItemRows::item4, nullptr, &ItemRows::item6, nullptr,
    &ItemRows::item8, &ItemRows::item9,
    &ItemRows::perResult, &ItemRows::perResult, &ItemRows::perResult, &ItemRows::perResult,  // 10-13
    &ItemRows::crews, &ItemRows::crews, &ItemRows::crews, &ItemRows::crews,                  // 14-17
    &ItemRows::crews, &ItemRows::crews, &ItemRows::crews, &ItemRows::crews,                  // 18-21
};

}  // namespace

std::vector<double> RowQuantities(const Calculation& s) {
    const int item = s.input.item;
    // The slot accessors name slots for reading and writing alike; the rules
    // only read them.
    WorkSlots work = s.result.work;
    // One element more than the row count lets R be indexed by row number. The initializers follow
    // the order of the struct's members.
    ItemRows x{item, s, work, s.result.value, std::vector<double>(static_cast<std::size_t>(RowCount(item)) + 1, 0.0)};
    // With no rule to run the zeros stand: item 5 gives an empty list and item 7 six zeros.
    if (item >= 0 && item < static_cast<int>(std::size(kRules)) && kRules[item]) (x.*kRules[item])();
    std::vector<double> out;
    for (std::size_t r = 1; r < x.R.size(); ++r) out.push_back(RoundRowQty(item, static_cast<int>(r), x.R[r]));
    return out;
}

double PercentAmount(double percent, double base) { return store::AmountOf(percent / 100, base); }

double UnitPrice(int item, double sum) {
    // For items 1 to 21 this is the same split as in SheetQty; changing only one would make the
    // price and the stored units disagree.
    const bool perHundred = (item >= 1 && item <= 9) || (item >= 17 && item <= 21);
    return SignedPerUnit(sum, perHundred ? 100 : 1);
}

std::optional<int> MissingCondition(int item, std::span<const int16_t> cond, int count) {
    const auto c = [&](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < cond.size() ? cond[static_cast<std::size_t>(k)] : int16_t{0};
    };
    int last = 0;
    int skip = -1;
    switch (item) {
        case 1: last = count, skip = count - 1; break;
        // Needs conditions 1 to count - 1 when condition 0 is above 1 or condition 4 is 1, and
        // nothing otherwise.
        case 2: last = c(0) > 1 || c(4) == 1 ? count - 1 : 0; break;
        // Condition 4 may stay open, since RowLines simply gives row 6 no line when it is 0.
        case 3: last = count, skip = 4; break;
        case 4: case 6: case 10: last = count; break;
        // TD's count is condition 6's option less one: unanswered, it is -1.
        case 9: return c(6) == 0 ? std::optional<int>(6) : std::nullopt;
        default: break;
    }
    // Starts at 1, so an unanswered condition 0 is not reported, and includes count itself, which
    // is therefore the highest condition number.
    for (int i = 1; i <= last; ++i)
        if (i != skip && c(i) == 0) return i;
    return std::nullopt;
}

int16_t SheetQty(int item) { return item >= 10 && item <= 16 ? 1 : 100; }

float DailyOutput(const Calculation& c) {
    const Table3& a1 = c.input.tabA1;
    switch (c.input.item) {
        case 2: case 3: case 4: case 6: case 10: return static_cast<float>(c.result.value);
        case 8:
            // The cell is read only if the table has at least one entry in each dimension;
            // otherwise the output is 0.
            if (a1.n1 >= 1 && a1.n2 >= 1 && a1.n3 >= 1) return a1.at(1, 1, 1);
            return 0;
        default: return 0;
    }
}

std::array<std::string, 2> LineFlags(int item, int row) { return {"", IsBaseRow(item, row) ? "1" : ""}; }

int32_t PercentLine(const Calculation& c, int row) {
    const int item = c.input.item;
    if (!IsPercentRow(item, row)) return 0;
    std::vector<double> values(c.result.answers.begin(), c.result.answers.end());
    const std::vector<int32_t> lines = RowLines(item, values);
    const std::vector<double> q = RowQuantities(c);
    const auto r = static_cast<std::size_t>(row - 1);
    // A percentage of 0 returns 0 even when the row has its kMiscRow or kSandRow line.
    // RowQuantities runs on the way here, so its division errors can surface from this call.
    if (r >= lines.size() || r >= q.size() || !(q[r] > 0)) return 0;
    return lines[r] < 0 ? lines[r] : 0;
}

}  // namespace calc::group5
