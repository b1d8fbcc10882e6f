#include "calc/groups/group02_quantities.h"

#include <algorithm>

#include "calc/groups/group02_lines.h"
#include "calc/groups/group02_slots.h"
#include "calc/state.h"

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

}  // namespace

RowRuleOutcome ApplyRowQuantities(int item, std::span<const double> boxes, std::vector<double>& qty) {
    State& s = state();
    WorkSlots& w = s.CalcWork;
    const double r = s.CalcResult;
    RowRuleOutcome out;
    qty.resize(static_cast<std::size_t>(std::max(RowCount(item), static_cast<int>(qty.size()))), 0);
    std::vector<int16_t> c(s.CalcCond.begin(), s.CalcCond.end());
    c.resize(std::max<std::size_t>(c.size(), 16), 0);
    std::vector<double> b(boxes.begin(), boxes.end());
    b.resize(std::max<std::size_t>(b.size(), 16), 0);
    auto row = [&](int n) -> double& { return qty[static_cast<std::size_t>(n - 1)]; };
    auto clearAll = [&] {
        for (int n = 1; n <= RowCount(item); ++n) row(n) = 0;
    };
    const double d = r != 0 ? 10 / r : 0;

    switch (item) {
        case 3:
            if (r == 0) {
                clearAll();
                break;
            }
            row(1) = d;
            row(2) = d * 2;
            row(3) = d;
            row(4) = d;
            row(5) = b[2] == 4 && b[0] == 3 ? 39 : 34;
            break;
        case 4:
            if (r == 0) {
                clearAll();
            } else {
                row(1) = d;
                row(2) = d;
                row(3) = d * 2;
                row(4) = row(5) = 0;
                row(6) = d;
                row(7) = 0;
                row(8) = row(9) = row(10) = d;
                if (b[0] == 1 || b[0] == 2) {
                    if (b[0] == 2) row(7) = d;
                    if (b[4] >= 2) {
                        row(4) = d * 2;
                        const auto t = tens(c[4]);
                        if (t) row(5) = *t;
                        else out.valid = false;
                    } else {
                        row(4) = row(5) = 0;
                    }
                }
            }
            row(11) = item4Percent(b[0], b[1], b[3], b[4], b[5]);
            if (b[5] != 2) row(9) = row(10) = 0;
            else row(8) = 0;
            break;
        case 6: {
            if (r == 0) {
                clearAll();
            } else {
                row(7) = 0;
                row(1) = d;
                row(2) = d * 2;
                row(3) = d;
                row(4) = d;
                row(5) = d;
                row(6) = c[3] == 1 && c[1] == 2 ? d : d * 2;
                const bool piles = within(c[5], 11, 15);
                if (c[1] == 1 || c[0] == 2) {
                    if (c[6] > 1) {
                        row(2) = piles ? d * 3 : d * 2;
                        row(4) = piles ? 0 : d * 2;
                    } else {
                        row(4) = 0;
                    }
                    row(6) = 0;
                }
                if (c[0] == 1 && c[1] == 2 && c[6] > 1) {
                    row(2) = piles ? d * 3 : d * 2;
                    row(4) = piles ? d : d * 2;
                }
                if (c[6] > 1) {
                    const auto t = tens(c[6]);
                    if (t) row(7) = *t;
                    else out.valid = false;
                }
            }
            // A case the percentage tables do not give makes the calculation
            // invalid rather than keeping an earlier run's percentage.
            if (c[0] == 1) {
                const auto p = item6Percent(c);
                if (p) row(8) = *p;
                else out.valid = false;
            } else if (c[0] == 2) {
                row(8) = 0;
                if (within(c[5], 1, 5) || within(c[5], 11, 15)) row(8) = c[2] == 1 ? 18 : c[2] == 2 ? 0.2 : 0;
            } else {
                out.valid = false;
            }
            out.unit = within(c[5], 11, 15) ? "本" : "枚";
            break;
        }
        case 7:
            if (r == 0) clearAll();
            else row(1) = d, row(2) = d * 2, row(3) = d, row(4) = d, row(5) = d;
            break;
        case 8:
            if (r != 0) {
                row(1) = d;
                row(2) = d * 2;
                row(3) = d;
                row(4) = d;
                row(5) = d;
                row(6) = c[2] == 1 && c[1] == 2 ? d : d * 2;
                if (c[1] == 1 || c[0] == 2) row(4) = row(6) = 0;
            } else {
                clearAll();
            }
            row(7) = 0;
            if (c[0] == 1 && c[1] == 1) {
                if (within(c[3], 1, 8)) row(7) = 20;
                else if (c[3] == 9 || c[3] == 10) row(7) = 27;
            } else if (c[0] == 1 && c[1] == 2) {
                if (within(c[3], 1, 8)) row(7) = c[2] == 1 ? 25 : c[2] == 2 ? 23 : 0;
                else if (c[3] == 9 || c[3] == 10) row(7) = c[2] == 1 ? 30 : c[2] == 2 ? 27 : 0;
            } else if (c[0] == 2) {
                row(7) = 20;
            }
            break;
        case 9: {
            const double divisor = TimeDivisor(w).number();
            // No division by a divisor of 0: the rows are 0.
            if (r == 0 || divisor == 0) {
                clearAll();
                break;
            }
            const double h = 10 * r / 60;
            row(1) = h / divisor;
            row(2) = (h / divisor) * 2;
            row(3) = h / divisor;
            row(4) = h;
            row(5) = h;
            if (c[12] == 1) row(6) = h / divisor, row(7) = 0;
            else if (c[12] == 2) row(6) = 0, row(7) = r * 0.7 * 8;
            row(8) = h * 0.6;
            break;
        }
        case 11: {
            if (r == 0) {
                clearAll();
                break;
            }
            row(1) = d;
            row(2) = d * 2;
            row(3) = d;
            row(4) = 10;
            row(5) = d;
            row(6) = d;
            const Table3& t = s.CalcTabA2;
            auto t2 = [&](int a, int bb, int cc) -> std::optional<double> {
                if (a < 0 || bb < 0 || cc < 0 || a > t.n1 || bb > t.n2 || cc > t.n3) return std::nullopt;
                return static_cast<double>(t.at(a, bb, cc));
            };
            std::optional<double> p;
            if (c[0] == 1) p = t2(1, 1, 1);
            else if (c[0] == 2) p = t2(2, c[5], c[4]);
            if (p) row(7) = *p;
            else out.valid = false;
            break;
        }
        case 12:
            if (r == 0) {
                clearAll();
                break;
            }
            row(1) = d;
            row(2) = d * 2;
            row(3) = d;
            row(4) = d;
            row(5) = c[1] == 2 ? 0 : d;
            row(6) = d;
            break;
        case 13: case 15: case 17: case 20:
            row(1) = r * Key(w).number();
            row(2) = static_cast<double>(HalfCount(w)) * r;
            break;
        case 16: case 18:
            row(1) = r * Key(w).number();
            row(2) = r * Multiplier(w).number();
            break;
        case 19:
            row(1) = r * Key(w).number();
            row(2) = r;
            row(3) = r * Multiplier(w).number() * Key(w).number();
            row(4) = r * Multiplier(w).number();
            row(5) = r * Second(w).number();
            break;
        default: break;  // items 1, 2, 5, 10 and 14 have no rule
    }
    return out;
}

}  // namespace calc::group2
