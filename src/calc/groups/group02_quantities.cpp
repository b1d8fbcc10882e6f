#include "calc/groups/group02_quantities.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "calc/groups/group02_lines.h"
#include "calc/groups/group02_slots.h"
#include "calc/calculation.h"

namespace calc::group2 {

namespace {

bool within(double x, double low, double high) { return x >= low && x <= high; }

// The percentage of item 4's 諸雑費 row by boxes 0, 1, 3, 4 and 5; 0 where
// the table has no entry.
double item4Percent(double b0, double b1, double b3, double b4, double b5) {
    if (b0 == 3) return b5 == 1 ? 0.2 : 0;
    if (b0 != 1 && b0 != 2) return 0;
    if (b1 == 3 || b1 == 4 || b1 == 5 || b1 == 6 || b1 == 7) return 16;
    const bool lowKinds = within(b3, 1, 8), highKinds = within(b3, 9, 10);
    if (!lowKinds && !highKinds) return 0;
    const bool one = b4 == 1, more = b4 >= 2;
    double lo = 0, hi = 0;
    if (b1 == 1 && one && (b5 == 1 || b5 == 2)) lo = 1, hi = 1;
    else if (b1 == 1 && more && b5 == 1) lo = 2, hi = 2;
    else if (b1 == 1 && more && b5 == 2) lo = 3, hi = 2;
    else if (b1 == 2 && one && b5 == 1) lo = 8, hi = 6;
    else if (b1 == 2 && one && b5 == 2) lo = 6, hi = 5;
    else if (b1 == 2 && more && (b5 == 1 || b5 == 2)) lo = 8, hi = 7;
    return lowKinds ? lo : hi;
}

// One row of item 6's percentage tables: the three columns by condition 5
// (0: no value).
struct Percents {
    double a = 0, b = 0, c = 0;
};

// Item 6's 諸雑費 percentage when condition 0 is 1; nothing where the
// tables give none.
std::optional<double> item6Percent(const std::vector<int16_t>& c) {
    const int16_t c1 = c[1], c2 = c[2], c3 = c[3], c4 = c[4], c5 = c[5], c6 = c[6], c7 = c[7];
    const bool reduced = c6 > 1;
    const bool few = within(c4, 1, 6), many = within(c4, 7, 9);
    const bool second = c7 == 2;
    std::optional<Percents> p;
    if (reduced) {
        if (c1 == 1 && c2 == 1 && few) p = Percents{17, 15, 17};
        else if (c1 == 1 && c2 == 1 && many) p = Percents{20, 17, 20};
        else if (c1 == 1 && c2 == 2) p = Percents{2, 2, 1};
        else if (c1 == 2 && c2 == 1 && few && c3 == 1) p = second ? Percents{23, 20, 22} : Percents{21, 19, 20};
        else if (c1 == 2 && c2 == 1 && few && c3 == 2) p = second ? Percents{20, 17, 19} : Percents{18, 16, 17};
        else if (c1 == 2 && c2 == 1 && few && c3 == 3) p = Percents{20, 17, 19};
        else if (c1 == 2 && c2 == 1 && many && c3 == 1) p = Percents{23, 20, 22};
        else if (c1 == 2 && c2 == 1 && many && (c3 == 2 || c3 == 3)) p = Percents{20, 17, 19};
        else if (c1 == 2 && c2 == 2 && c3 == 1) p = Percents{7, 6, 6};
        else if (c1 == 2 && c2 == 2 && (c3 == 2 || c3 == 3)) p = Percents{6, 6, 5};
        if (!p) return std::nullopt;
        if (within(c5, 1, 8)) return p->a;
        if (c5 == 9 || c5 == 10 || c5 == 16 || c5 == 17) return p->b;
        if (within(c5, 11, 15)) return p->c;
        return std::nullopt;
    }
    if (c1 == 1 && c2 == 1 && few) p = Percents{19, 16, 16};
    else if (c1 == 1 && c2 == 1 && many) p = Percents{22, 18, 18};
    else if (c1 == 1 && c2 == 2) p = Percents{1, 1, 1};
    else if (c1 == 2 && c2 == 1 && few && c3 == 1) p = second ? Percents{24, 21, 21} : Percents{22, 19, 19};
    else if (c1 == 2 && c2 == 1 && few && c3 == 2) p = second ? Percents{20, 18, 16} : Percents{18, 16, 16};
    else if (c1 == 2 && c2 == 1 && few && c3 == 3) p = Percents{20, 18, 18};
    else if (c1 == 2 && c2 == 1 && many && c3 == 1) p = Percents{24, 21, 0};  // 16 and 17: no value
    else if (c1 == 2 && c2 == 1 && many && (c3 == 2 || c3 == 3)) p = Percents{20, 18, 18};
    else if (c1 == 2 && c2 == 2 && c3 == 1) p = Percents{7, 6, 6};
    else if (c1 == 2 && c2 == 2 && (c3 == 2 || c3 == 3)) p = Percents{6, 5, 5};
    if (!p) return std::nullopt;
    double v = 0;
    if (within(c5, 1, 8) || within(c5, 11, 15)) v = p->a;
    else if (c5 == 9 || c5 == 10) v = p->b;
    else if (c5 == 16 || c5 == 17) v = p->c;
    if (v == 0) return std::nullopt;
    return v;
}

// (code - 1) × 10 in 16-bit arithmetic; nothing when it overflows.
std::optional<double> tens(int16_t code) {
    const int v = (code - 1) * 10;
    if (v < -32768 || v > 32767) return std::nullopt;
    return v;
}

// The quantities being set: the rows of the item, the engine's result r,
// its per-ten-units share d = 10 / r, the conditions c and box values b
// (16 of each at least), the work slots, and the outcome.
struct ItemRows {
    int item;
    std::vector<double>& qty;
    const Calculation& s;
    WorkSlots& w;
    double r, d;
    std::vector<int16_t> c;
    std::vector<double> b;
    RowRuleOutcome& out;

    double& row(int n) { return qty[static_cast<std::size_t>(n - 1)]; }
    void clearAll() {
        for (int n = 1; n <= RowCount(item); ++n) row(n) = 0;
    }
    // Rows 1, 2, ... at d times their multiple. A result of 0 clears every
    // row instead and gives false: what depends on the result is not set.
    bool perResult(std::initializer_list<double> multiples) {
        if (r == 0) {
            clearAll();
            return false;
        }
        int n = 1;
        // A multiple of 0 writes 0 itself, never the -0 of a negative d.
        for (const double m : multiples) row(n++) = m == 0 ? 0 : d * m;
        return true;
    }
    // (code - 1) × 10 into row n; a code that overflows makes the outcome invalid.
    void tensInto(int n, int16_t code) {
        if (const auto t = tens(code)) row(n) = *t;
        else out.valid = false;
    }
};

void item3(ItemRows& x) {
    if (!x.perResult({1, 2, 1, 1})) return;
    x.row(5) = x.b[2] == 4 && x.b[0] == 3 ? 39 : 34;
}

void item4(ItemRows& x) {
    const auto& b = x.b;
    if (x.perResult({1, 1, 2, 0, 0, 1, 0, 1, 1, 1}) && (b[0] == 1 || b[0] == 2)) {
        if (b[0] == 2) x.row(7) = x.d;
        if (b[4] >= 2) {
            x.row(4) = x.d * 2;
            x.tensInto(5, x.c[4]);
        }
    }
    x.row(11) = item4Percent(b[0], b[1], b[3], b[4], b[5]);
    if (b[5] != 2) x.row(9) = x.row(10) = 0;
    else x.row(8) = 0;
}

void item6(ItemRows& x) {
    const auto& c = x.c;
    const double d = x.d;
    if (x.perResult({1, 2, 1, 1, 1, c[3] == 1 && c[1] == 2 ? 1.0 : 2.0, 0})) {
        const bool piles = within(c[5], 11, 15);
        if (c[1] == 1 || c[0] == 2) {
            if (c[6] > 1) {
                x.row(2) = piles ? d * 3 : d * 2;
                x.row(4) = piles ? 0 : d * 2;
            } else {
                x.row(4) = 0;
            }
            x.row(6) = 0;
        }
        if (c[0] == 1 && c[1] == 2 && c[6] > 1) {
            x.row(2) = piles ? d * 3 : d * 2;
            x.row(4) = piles ? d : d * 2;
        }
        if (c[6] > 1) x.tensInto(7, c[6]);
    }
    // A case the percentage tables do not give makes the calculation
    // invalid rather than keeping an earlier run's percentage.
    if (c[0] == 1) {
        const auto p = item6Percent(c);
        if (p) x.row(8) = *p;
        else x.out.valid = false;
    } else if (c[0] == 2) {
        x.row(8) = 0;
        if (within(c[5], 1, 5) || within(c[5], 11, 15)) x.row(8) = c[2] == 1 ? 18 : c[2] == 2 ? 0.2 : 0;
    } else {
        x.out.valid = false;
    }
    x.out.unit = within(c[5], 11, 15) ? "本" : "枚";
}

void item7(ItemRows& x) { x.perResult({1, 2, 1, 1, 1}); }

void item8(ItemRows& x) {
    const auto& c = x.c;
    if (x.perResult({1, 2, 1, 1, 1, c[2] == 1 && c[1] == 2 ? 1.0 : 2.0}) && (c[1] == 1 || c[0] == 2))
        x.row(4) = x.row(6) = 0;
    x.row(7) = 0;
    if (c[0] == 1 && c[1] == 1) {
        if (within(c[3], 1, 8)) x.row(7) = 20;
        else if (c[3] == 9 || c[3] == 10) x.row(7) = 27;
    } else if (c[0] == 1 && c[1] == 2) {
        if (within(c[3], 1, 8)) x.row(7) = c[2] == 1 ? 25 : c[2] == 2 ? 23 : 0;
        else if (c[3] == 9 || c[3] == 10) x.row(7) = c[2] == 1 ? 30 : c[2] == 2 ? 27 : 0;
    } else if (c[0] == 2) {
        x.row(7) = 20;
    }
}

// Item 9 counts hours: h = 10 × r / 60 over the divisor of its time table.
void item9(ItemRows& x) {
    const double divisor = TimeDivisor(x.w).number();
    // No division by a divisor of 0: the rows are 0.
    if (x.r == 0 || divisor == 0) {
        x.clearAll();
        return;
    }
    const double h = 10 * x.r / 60;
    x.row(1) = h / divisor;
    x.row(2) = (h / divisor) * 2;
    x.row(3) = h / divisor;
    x.row(4) = h;
    x.row(5) = h;
    if (x.c[12] == 1) x.row(6) = h / divisor, x.row(7) = 0;
    else if (x.c[12] == 2) x.row(6) = 0, x.row(7) = x.r * 0.7 * 8;
    x.row(8) = h * 0.6;
}

// Item 11's 諸雑費 percentage comes from the second table.
void item11(ItemRows& x) {
    if (!x.perResult({1, 2, 1, 0, 1, 1})) return;
    x.row(4) = 10;
    const Table3& t = x.s.input.tabA2;
    auto t2 = [&](int a, int bb, int cc) -> std::optional<double> {
        if (a < 0 || bb < 0 || cc < 0 || a > t.n1 || bb > t.n2 || cc > t.n3) return std::nullopt;
        return static_cast<double>(t.at(a, bb, cc));
    };
    std::optional<double> p;
    if (x.c[0] == 1) p = t2(1, 1, 1);
    else if (x.c[0] == 2) p = t2(2, x.c[5], x.c[4]);
    if (p) x.row(7) = *p;
    else x.out.valid = false;
}

void item12(ItemRows& x) { x.perResult({1, 2, 1, 1, x.c[1] == 2 ? 0.0 : 1.0, 1}); }

// The rentals (items 13 to 20) count the result r times a slot per row.
double key(const ItemRows& x) { return Key(x.w).number(); }
double multiplier(const ItemRows& x) { return Multiplier(x.w).number(); }

void rentalByHalfCount(ItemRows& x) {
    x.row(1) = x.r * key(x);
    x.row(2) = static_cast<double>(HalfCount(x.w)) * x.r;
}

void rentalByMultiplier(ItemRows& x) {
    x.row(1) = x.r * key(x);
    x.row(2) = x.r * multiplier(x);
}

void item19(ItemRows& x) {
    x.row(1) = x.r * key(x);
    x.row(2) = x.r;
    x.row(3) = x.r * multiplier(x) * key(x);
    x.row(4) = x.r * multiplier(x);
    x.row(5) = x.r * Second(x.w).number();
}

// Each item's rule (element 0 is item 0); items 1, 2, 5, 10 and 14 have none.
using Rule = void (*)(ItemRows&);
constexpr Rule kRules[] = {
    nullptr, nullptr, nullptr, item3,  item4,  nullptr, item6, item7, item8, item9, nullptr,
    item11,  item12,  rentalByHalfCount, nullptr, rentalByHalfCount, rentalByMultiplier,
    rentalByHalfCount, rentalByMultiplier, item19, rentalByHalfCount,
};

}  // namespace

RowRuleOutcome ApplyRowQuantities(const Calculation& s, std::span<const double> boxes, std::vector<double>& qty) {
    const int item = s.input.item;
    // The slot accessors name slots for reading and writing alike; the rules
    // only read them.
    WorkSlots work = s.result.work;
    RowRuleOutcome out;
    qty.resize(static_cast<std::size_t>(std::max(RowCount(item), static_cast<int>(qty.size()))), 0);
    if (item < 0 || item >= static_cast<int>(std::size(kRules)) || !kRules[item]) return out;
    const double r = s.result.value;
    ItemRows x{item, qty, s, work, r, r != 0 ? 10 / r : 0, {s.result.answers.begin(), s.result.answers.end()},
               {boxes.begin(), boxes.end()}, out};
    x.c.resize(std::max<std::size_t>(x.c.size(), 16), 0);
    x.b.resize(std::max<std::size_t>(x.b.size(), 16), 0);
    kRules[item](x);
    return out;
}

}  // namespace calc::group2
