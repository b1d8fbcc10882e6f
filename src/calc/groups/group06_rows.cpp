/*
 * Turns an item's answers and computed slots into the rows of its price: which table line each row
 * shows, its quantity, the summed prices and the lines of the made sheet. PickRowParts chooses the
 * lines, RowQuantities and RoundRowQty give the quantities, PriceOf sums them and MadeLines keeps
 * the rows worth storing. Lines, codes, quantities and prices run in parallel, with row r at index
 * r - 1, so a change to an item's row order must be made in each of them. IsBaseRow ties pricing
 * and storing together, as both use it to tell which rows carry the percentage.
 */
#include "calc/groups/group06_rows.h"

#include "calc/refusal_text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "calc/groups/group06_slots.h"
#include "calc/calculation.h"
#include "store/uchi_store.h"

namespace calc::group6 {

namespace {

// Reads past the end as an empty value, so a short span acts like unanswered boxes, rows without a
// code or rows without a price.
template <typename T>
T at(std::span<const T> v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

// Whether x is one of the whole numbers from..to.
bool among(double x, int from, int to) { return x >= from && x <= to && x == std::floor(x); }

// A line number from a box value, rounded half to even.
int32_t lineOf(double x) { return static_cast<int32_t>(std::nearbyint(x)); }


// Items 7 to 9 (jet grouting) at output factor 1: the rows that drop out,
// and the last row, which becomes the 諸雑費 row at its percentage; at
// any other factor the last row is empty.
struct FactorOne {
    // Row numbers counted from 1, as set() takes them.
    std::vector<int> dropped;
    int lastRow;
    double percent;
};
const FactorOne* factorOneOf(int item) {
    // In the order of items 7, 8 and 9; each lastRow equals the item's RowCount.
    static const FactorOne rules[] = {
        {{12, 13, 15, 16, 17, 18}, 20, 28},
        {{11, 12, 13}, 14, 11},
        {{8, 11, 12, 13, 14, 15}, 17, 24},
    };
    return item >= 7 && item <= 9 ? &rules[item - 7] : nullptr;
}
// Serves both the line numbers and the quantities: T is the type of the value for the last row,
// kMiscLine in one case and the percentage in the other. It must be called after the item's other
// rows are set, because it overwrites some of them with empty values.
template <typename Set, typename T>
void applyFactorOne(int item, bool factorOne, Set&& set, T last) {
    const FactorOne* f = factorOneOf(item);
    if (!f) return;
    set(f->lastRow, T{});
    // At another factor the dropped rows keep what they were given; only the last row has been
    // emptied.
    if (!factorOne) return;
    for (const int row : f->dropped) set(row, T{});
    set(f->lastRow, last);
}

// The rows of items 7 to 9 by kind: hours at a multiple k of the time per
// hole (H), the length of condition k, the slot Qs, the hours per area k
// (P), or 0 (the last row, set by the factor-one rule).
enum class Timed { H, Length, Qs, P, Zero };
// k is a multiple of the hole time for H, a condition number for Length and a divisor figure for
// P; Qs and Zero ignore it.
struct TimedRow {
    Timed kind;
    double k = 0;
};
const std::vector<TimedRow>& timedRowsOf(int item) {
    using enum Timed;
    // Each list has one entry per row, in row order: 20, 14 and 17 entries, as in RowCount. A
    // missing or extra entry would shift the rows after it or run past the quantities.
    static const std::vector<TimedRow> rows[] = {
        {{H, 1}, {H, 3}, {H, 3}, {Qs}, {Length, 1}, {Length, 2}, {Length, 3}, {Length, 4}, {Qs}, {H, 1},
         {H, 1}, {H, 1}, {H, 1}, {H, 1}, {H, 2}, {H, 1}, {P, 100}, {H, 1}, {H, 1}, {Zero}},
        {{H, 1}, {H, 1}, {H, 1}, {Length, 1}, {Length, 2}, {Length, 3}, {Length, 4}, {Length, 5}, {H, 1},
         {H, 1}, {H, 1}, {P, 110}, {H, 1}, {Zero}},
        {{H, 1}, {H, 4}, {H, 3}, {Qs}, {Qs}, {H, 1}, {H, 1}, {H, 1}, {H, 1}, {H, 1}, {H, 1}, {H, 1}, {H, 1},
         {P, 100}, {H, 1}, {H, 1}, {Zero}},
    };
    // Not checked here: the caller must pass an item from 7 to 9.
    return rows[item - 7];
}

// Item 12's lines: the pipe size (box 2) within the kind of box 1.
void pickItem12(std::span<const double> boxes, const std::function<void(int, int32_t)>& set) {
    // Kind 5 with sizes 4 to 6 has its own lines, 9 to 11; the other answers use the size number
    // itself as the line.
    const double v1 = at(boxes, 1), v2 = at(boxes, 2);
    set(1, v1 == 5 && v2 >= 4 && v2 <= 6 ? lineOf(v2 + 5) : lineOf(v2));
    int32_t r2 = 0;
    if (v1 == 1 || v1 == 2) r2 = lineOf(v2 + 11);
    else if (v1 == 3) r2 = lineOf(v2 + 19);
    else if (v1 == 4) r2 = lineOf(v2 + 27);
    else if (v1 == 5 && v2 > 3) r2 = lineOf(v2 + 32);
    set(2, r2);
    set(3, lineOf(v2 + 40));
    set(4, lineOf(v2 + 48));
    // Rows 5 and 8 change line together over three size groups (1 to 2, 3 to 6, 7 to 8), while
    // rows 6 and 7 below have only two groups, split after size 6.
    if (among(v2, 1, 2)) set(5, 57), set(8, 64);
    else if (among(v2, 3, 6)) set(5, 58), set(8, 65);
    else if (among(v2, 7, 8)) set(5, 59), set(8, 66);
    else set(5, 0), set(8, 0);
    if (among(v2, 1, 6)) set(6, 60), set(7, 62);
    else if (among(v2, 7, 8)) set(6, 61), set(7, 63);
    else set(6, 0), set(7, 0);
}

}  // namespace

int RowCount(int item) {
    // Indexed by the item number, so entry 0 is a filler. Items 5 and 10 have no rows.
    static const int rows[13] = {0, 12, 10, 7, 10, 0, 10, 20, 14, 17, 0, 11, 8};
    return item >= 1 && item <= 12 ? rows[item] : 0;
}

// Gives the table line of each row, with 0 for an empty row. The case of an item may only set rows
// up to its RowCount, because set() does not check the row.
RowChoice PickRowParts(int item, std::span<const double> boxes, float s14, std::span<const int32_t> previous) {
    RowChoice choice;
    const int n = RowCount(item);
    std::vector<int32_t>& l = choice.lines;
    // Starts from the earlier lines, cut to this item's row count and filled up with 0, so a row
    // that no branch sets keeps its earlier line.
    l.assign(previous.begin(), previous.begin() + std::min<std::ptrdiff_t>(n, static_cast<std::ptrdiff_t>(previous.size())));
    l.resize(static_cast<std::size_t>(n), 0);
    auto v = [&](int k) { return at(boxes, k); };
    auto set = [&](int row, int32_t line) { l[static_cast<std::size_t>(row) - 1] = line; };
    switch (item) {
        case 1: {
            for (int r = 1; r <= 6; ++r) set(r, r);
            set(7, v(6) > 500 ? 7 : 0);
            const double v0 = v(0);
            // Rows 8 to 10 by the lengths 2 to 4, in the line pair of option 0.
            for (int r = 8; r <= 10; ++r) {
                const int first = 8 + 2 * (r - 8);
                set(r, v(r - 6) > 0 && (v0 == 1 || v0 == 2) ? first + (v0 == 2 ? 1 : 0) : 0);
            }
            set(11, v0 == 1 ? 14 : v0 == 2 ? 15 : 0);
            set(12, kMiscLine);
            break;
        }
        case 2:
            for (int r = 1; r <= 6; ++r) set(r, r);
            // Rows 7 to 9 follow the lengths of conditions 1 to 3; a length of 0 empties its row.
            for (int r = 7; r <= 9; ++r) set(r, v(r - 6) > 0 ? r : 0);
            set(10, kMiscLine);
            break;
        case 3:
            for (int r = 1; r <= 6; ++r) set(r, r);
            set(7, kMiscLine);
            break;
        case 4: {
            const double v4 = v(4);
            for (int r = 1; r <= 3; ++r) set(r, r);
            set(4, v4 == 1 ? 4 : v4 == 2 ? 5 : 0);
            set(5, 6);
            set(6, v4 == 1 ? 7 : 0);
            set(7, v4 == 2 ? 8 : 0);
            set(8, v(1) > 500 ? 9 : 0);
            set(9, 10);
            set(10, kMiscLine);
            break;
        }
        case 6: {
            for (int r = 1; r <= 3; ++r) set(r, r);
            // The pump class of condition 9 chooses row 4; without one the
            // row is empty, not the line an earlier answer chose.
            const double v9 = v(9);
            if (among(v9, 1, 4)) {
                set(4, 3 + static_cast<int32_t>(v9));
            } else {
                set(4, 0);
                // Tells the caller that an answer is still needed, which an empty row alone would
                // not show.
                choice.incomplete = true;
            }
            for (int r = 5; r <= 9; ++r) set(r, r + 3);
            if (v(0) == 1) set(9, 0);
            else if (v(0) == 2) set(8, 0);
            set(10, kMiscLine);
            break;
        }
        case 7: {
            for (int r = 1; r <= 3; ++r) set(r, r);
            set(4, among(v(10), 1, 4) ? 3 + static_cast<int32_t>(v(10)) : 0);
            for (int r = 5; r <= 8; ++r) set(r, v(r - 4) > 0 ? r + 13 : 0);
            set(9, 22);
            for (int r = 10; r <= 19; ++r) set(r, r - 2);
            // Comes last, since it empties rows that the loops above have just filled.
            applyFactorOne(item, s14 == 1.0f, set, kMiscLine);
            break;
        }
        case 8:
            for (int r = 1; r <= 3; ++r) set(r, r);
            for (int r = 4; r <= 8; ++r) set(r, v(r - 3) > 0 ? r + 5 : 0);
            for (int r = 9; r <= 13; ++r) set(r, r - 5);
            applyFactorOne(item, s14 == 1.0f, set, kMiscLine);
            break;
        case 9:
            for (int r = 1; r <= 3; ++r) set(r, r);
            set(4, among(v(7), 1, 4) ? 3 + static_cast<int32_t>(v(7)) : 0);
            set(5, 19);
            for (int r = 6; r <= 16; ++r) set(r, r + 2);
            applyFactorOne(item, s14 == 1.0f, set, kMiscLine);
            break;
        case 11: {
            const double v2 = v(2);
            int32_t r1 = 0, r2 = 0, r4 = 0;
            // The size groups 1 to 3, 4 to 6 and 7 to 8 share some lines: the first two differ
            // only in row 2.
            if (among(v2, 1, 3)) r1 = 1, r2 = 3, r4 = 7;
            else if (among(v2, 4, 6)) r1 = 1, r2 = 4, r4 = 7;
            else if (among(v2, 7, 8)) r1 = 2, r2 = 5, r4 = 8;
            set(1, r1);
            set(2, r2);
            set(4, r4);
            set(3, 6);
            set(5, v(0) >= 100 ? 9 : 0);
            // Rows 6 to 11 belong to no line of this item.
            for (int r = 6; r <= 11; ++r) set(r, 0);
            break;
        }
        case 12: pickItem12(boxes, set); break;
        default: break;
    }
    return choice;
}

// Gives the unrounded or finely computed quantity of each row from the slots the engine left;
// RoundRowQty brings it to its final decimals. For a last row of 諸雑費 the quantity is a percentage,
// not an amount.
std::vector<double> RowQuantities(const Calculation& calc, std::span<const double> previous) {
    const int item = calc.input.item;
    const int n = RowCount(item);
    std::vector<double> q(previous.begin(), previous.begin() + std::min<std::ptrdiff_t>(n, static_cast<std::ptrdiff_t>(previous.size())));
    q.resize(static_cast<std::size_t>(n), 0.0);
    const std::vector<int16_t>& answers = calc.result.answers;
    const auto code = [&answers](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < answers.size() ? answers[static_cast<std::size_t>(k)] : 0.0;
    };
    // A length condition in metres; 0 for an unanswered or negative code.
    const auto length = [&code](int k) { return code(k) >= 1 ? code(k) / 1000 : 0.0; };
    // A copy, because the slot accessors take a reference that can be written and the calculation
    // is const.
    WorkSlots w = calc.result.work;
    // For items 1 to 4 this is the daily output. At 18 per day, per(3) is 3 / 18 = 0.1667, which
    // RoundRowQty turns into 0.17.
    const double r = calc.result.value;
    auto set = [&](int row, double x) { q[static_cast<std::size_t>(row) - 1] = x; };
    // The quantity of k per unit of output.
    auto per = [&](double k) { return (1 / r) * k; };
    const double s7 = Qs(w), s14 = OutputFactor(w);
    const double c0 = code(0), c1 = code(1), c4 = code(4);
    // Time per hole over the working day, by a multiple of the output.
    const double day = 60 * WorkingHours(w).number();
    // The multiple is applied before rounding. With T = 40.2 and a day of 402 minutes, H(3) is
    // 0.30.
    auto H = [&](double k) { return std::floor(T(w).number() / day * 100 * k + 0.5001) / 100; };
    // Divides the same share of a day by a / 140: a share of 0.1 with a = 100 gives 0.1 * 140 /
    // 100 = 0.14.
    auto P = [&](double a) { return std::floor(T(w).number() / day / (a / 140) * 100 + 0.5001) / 100; };
    switch (item) {
        case 1: {
            // Guards the first row, so that an unanswered option shows 0 and not a full unit per
            // output.
            const bool option = c1 == 1 || c1 == 2 || c1 == 3;
            set(1, option ? per(1) : 0);
            set(2, c1 == 1 ? per(3) : c1 == 2 ? per(6) : c1 == 3 ? per(2) : 0);
            set(3, c1 == 1 || c1 == 2 ? per(2) : c1 == 3 ? per(1) : 0);
            set(4, s7);
            set(5, per(s14));
            set(6, per(s14));
            set(7, Volume(w).number() > 500 ? per(s14) : 0);
            set(8, length(2));
            set(9, length(3));
            set(10, length(4));
            set(11, s7);
            // The 諸雑費 percentage by the two options.
            if (c0 == 1) set(12, c1 == 1 ? 20 : c1 == 2 ? 19 : c1 == 3 ? 29 : 0);
            else if (c0 == 2) set(12, c1 == 1 ? 21 : c1 == 2 ? 20 : c1 == 3 ? 31 : 0);
            break;
        }
        case 2:
            set(1, c0 == 1 || c0 == 2 ? per(1) : 0);
            set(2, c0 == 1 ? per(3) : c0 == 2 ? per(5) : 0);
            set(3, c0 == 1 ? per(1) : c0 == 2 ? per(2) : 0);
            set(4, s7);
            set(5, TotalLength(w).number());
            set(6, per(s14));
            for (int row = 7; row <= 9; ++row) set(row, length(row - 6));
            set(10, c0 == 1 ? 9 : c0 == 2 ? 6 : 0);
            break;
        case 3:
            // Replaces the whole list, so it must hold exactly RowCount(3) = 7 values; the final
            // 27 is the percentage.
            q = {per(1), per(5), per(2), s7, per(s14), s7, 27};
            break;
        case 4:
            // Ten values in row order. Rows 6 and 7 exclude each other by condition 4, matching
            // the lines PickRowParts chose, and the last value is the percentage.
            q = {per(1), per(5), per(2), s7, per(s14), c4 == 1 ? per(s14) : 0, c4 == 2 ? per(s14) : 0,
                 Volume(w).number() > 500 ? per(s14) : 0, s7, c4 == 1 ? 26.0 : c4 == 2 ? 21.0 : 0.0};
            break;
        case 6: {
            if (s14 > 0 && (c0 == 1 || c0 == 2)) {
                // The share of a day per hole, spread over the output factor: T = 40.2 at factor 2
                // gives 40.2 / 402 / 2 = 0.05, so J(8) is 0.40. The test above keeps the factor
                // from being 0 here.
                const double t6 = T(w).number() / (60 * 6.7) / s14;
                auto J = [&](double k) { return std::floor(t6 * 100 * k + 0.5001) / 100; };
                set(1, J(1));
                set(2, c0 == 1 ? J(8) : J(5));
                set(3, J(4));
                set(7, c0 == 1 ? J(4) : J(2));
                set(8, c0 == 1 ? J(4) : 0);
                set(9, c0 == 1 ? 0 : J(2));
            }
            set(4, s7);
            // The drilled lengths summed whole, so that lengths in metres
            // add up however long they are.
            const int32_t sum = static_cast<int32_t>(code(1)) + static_cast<int32_t>(code(2)) + static_cast<int32_t>(code(3));
            set(5, code(1) < 1 && code(2) < 1 && code(3) < 1 ? 0 : sum / 1000.0);
            set(6, s7);
            set(10, 30);
            break;
        }
        case 7: case 8: case 9: {
            int row = 1;
            for (const TimedRow& t : timedRowsOf(item)) {
                switch (t.kind) {
                    case Timed::H: set(row, H(t.k)); break;
                    case Timed::Length: set(row, length(static_cast<int>(t.k))); break;
                    case Timed::Qs: set(row, s7); break;
                    case Timed::P: set(row, P(t.k)); break;
                    // Left to applyFactorOne, which always sets the last row.
                    case Timed::Zero: break;
                }
                // Advances for every kind, Zero included, to keep the list and the rows in step.
                ++row;
            }
            // The same rule as for the lines, now with the percentage (28, 11 or 24) in the last
            // row, so lines and quantities drop the same rows.
            applyFactorOne(item, s14 == 1.0, set, factorOneOf(item)->percent);
            break;
        }
        case 11:
            // The value of item 11 is its total service days, and each of these rows is charged
            // for all of them.
            for (int row = 1; row <= 4; ++row) set(row, r);
            set(5, JackingLength(w).number() >= 100 ? r : 0);
            // Rows 6 to 11 have no line: nothing outlives an earlier item.
            for (int row = 6; row <= 11; ++row) set(row, 0);
            break;
        case 12:
            // Eight values; only the three quantities computed by the engine vary, the other rows
            // being single pieces.
            q = {1, 1, 1, QuantityA(w).number(), QuantityB(w).number(), QuantityC(w).number(), 1, 1};
            break;
        default: break;
    }
    return q;
}

std::vector<double> RoundRowQty(int item, std::vector<double> q) {
    // Tells the rows that keep three decimals. In item 1, 1.2345 in row 8 becomes 1.235, while
    // 0.1667 in row 1 becomes 0.17.
    auto fine = [item](int row) {
        switch (item) {
            case 1: return row >= 8 && row <= 11;
            case 2: return row >= 7 && row <= 9;
            case 3: return row == 6;
            case 4: return row == 9;
            case 6: return row >= 4 && row <= 6;
            case 7: return row >= 4 && row <= 9;
            case 8: return row >= 4 && row <= 8;
            case 9: return row == 4 || row == 5;
            case 11: return true;
            default: return false;
        }
    };
    // Item 12 passes through unchanged, as the engine has already rounded its quantities.
    if (item == 5 || item == 10 || item == 12 || item < 1 || item > 12) return q;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const double scale = fine(static_cast<int>(i) + 1) ? 1000 : 100;
        q[i] = std::floor(q[i] * scale + 0.5001) / scale;
    }
    return q;
}

// Names the rows whose amounts form the base of the percentage row. For items 7 to 9 there is no
// base unless s14 is 1, the same test PriceOf applies to their last row.
bool IsBaseRow(int item, int row, float s14) {
    auto in = [row](std::initializer_list<int> rows) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    switch (item) {
        case 1: case 4: return in({1, 2, 3, 5, 6, 7});
        case 2: return in({1, 2, 3, 6});
        case 3: return in({1, 2, 3, 5});
        case 5: return in({1, 2, 3});
        case 6: return in({1, 2, 3, 7, 8, 9});
        case 7: return s14 == 1.0f && in({1, 2, 3, 10, 11, 14, 18, 19});
        case 8: return s14 == 1.0f && in({1, 2, 3, 9, 10});
        case 9: return s14 == 1.0f && in({1, 2, 3, 6, 7, 9, 10, 16});
        default: return false;
    }
}

// Item 12 has rows but no percentage row, so its last row is priced like the others.
bool HasMiscRow(int item) { return item >= 1 && item <= 11; }

// Adds up three parallel totals with their bases. The percentage row is the last one, so every
// base row has been added by the time it is priced.
ItemPrices PriceOf(int item, std::span<const double> qty, std::span<const RowPrice> prices, float s14,
                  double jackingLength) {
    ItemPrices m;
    const int n = RowCount(item);
    for (int row = 1; row <= n; ++row) {
        const double q = at(qty, row - 1);
        if (row == n && HasMiscRow(item)) {
            // Items 7 to 9 add their 諸雑費 only in class 1.
            if ((item >= 7 && item <= 9) && s14 != 1.0f) continue;
            // The quantity is a percentage here: 20 takes 0.2 of the base amounts, and the row's
            // own price is not used.
            const double p = q / 100;
            m.price += store::AmountOf(p, m.basePrice);
            m.secondary += store::AmountOf(p, m.baseSecondary);
            m.budget += store::AmountOf(p, m.baseBudget);
            continue;
        }
        const RowPrice r = at(prices, row - 1);
        // Written as a negation so that a NaN quantity is skipped as well as 0 and negative ones.
        if (!(q > 0) || !r.priced) continue;
        const double a = store::AmountOf(q, r.price), b = store::AmountOf(q, r.secondary),
                     c = store::AmountOf(q, r.budget);
        m.price += a;
        m.secondary += b;
        m.budget += c;
        if (IsBaseRow(item, row, s14)) {
            m.basePrice += a;
            m.baseSecondary += b;
            m.baseBudget += c;
        }
    }
    // Item 11's price is per metre of the jacking length.
    if (item == 11 && jackingLength > 0) {
        // Done once on the totals, not per row, and cut to whole units: 1000 over 3 metres gives
        // 333. The 0.001 keeps an exact quotient that is stored slightly low from losing a unit.
        for (double* x : {&m.price, &m.secondary, &m.budget}) *x = std::floor(*x / jackingLength + 0.001);
    }
    return m;
}

std::string ResultCaption(int item) {
    switch (item) {
        case 1: case 2: case 3: case 6: case 7: case 8: case 9: return "施工本数=";
        case 4: return "施工時間=";
        case 11: return "総供用日数=";
        default: return {};
    }
}

// For item 11 this is the length that PriceOf divides by; the other items are priced for one unit.
double UnitBase(int item, double jackingLength) { return item == 11 ? jackingLength : 1.0; }

std::string ZappiMode(int item, float s14) {
    // Class 2 is one for which PriceOf adds no percentage row.
    if (item >= 7 && item <= 9) return s14 == 2.0f ? "1" : "";
    return item == 5 || item == 10 ? "1" : "";
}

// The items whose engine value is a daily output; items 11 and 12 yield days and a flag instead.
bool StoresDailyOutput(int item) { return (item >= 1 && item <= 4) || (item >= 6 && item <= 9); }

std::array<std::string, 2> LineFlags(int item, int row, float s14) {
    // The base rows of the 諸雑費 row carry the second flag, the same rows
    // the form priced the percentage on.
    return {std::string{}, IsBaseRow(item, row, s14) ? std::string{"1"} : std::string{}};
}

// Keeps the rows that have a code, plus the percentage row, which may have none. A row with
// neither is left out, so the made lines can be fewer than the rows and their positions no longer
// match row numbers.
std::vector<MadeSheet::Line> MadeLines(int item, std::span<const int32_t> lines, std::span<const int32_t> codes,
                                       std::span<const double> qty, float s14) {
    std::vector<MadeSheet::Line> made;
    const int n = RowCount(item);
    for (int row = 1; row <= n; ++row) {
        const int32_t code = at(codes, row - 1);
        const double q = at(qty, row - 1);
        if (code > 0) {
            // The q > 0 test drops the percentage row where it was emptied, as in items 7 to 9
            // when the factor is not 1.
            made.push_back(MadeSheet::Line{code, q, LineFlags(item, row, s14)});
        } else if (row == n && q > 0 && HasMiscRow(item)) {
            const int32_t line = at(lines, row - 1);
            made.push_back(MadeSheet::Line{line != 0 ? line : kMiscLine, q, LineFlags(item, row, s14)});
        }
    }
    return made;
}

std::optional<MadeSheet> MadeSheetOf(const Calculation& calc, const std::string& name, const std::string& spec,
                                     const std::string& unit, std::span<const int32_t> lines,
                                     std::span<const int32_t> codes, std::span<const double> qty) {
    // The calc:: prefix picks the shared builder; its general lines are then replaced by this
    // group's own, which add the percentage row and the flags.
    std::optional<MadeSheet> made = calc::MadeSheetOf(calc, name, spec, unit, codes);
    WorkSlots w = calc.result.work;
    if (made) made->lines = MadeLines(calc.input.item, lines, codes, qty, WorkClass(w));
    return made;
}

std::string StoreRefusal(int item) {
    // An empty text means the item may be stored; items 5 and 10 and numbers outside 1 to 12 get
    // the refusal.
    if (item == 5 || item == 10 || item < 1 || item > 12)
        return kNoRulesRefusal;
    return {};
}

}  // namespace calc::group6
