/*
 * Works out an item's cost rows in two halves: RowLines picks the table line of each row from the
 * option numbers, and SetRowQuantities fills in how much of each row is used, from the engine's
 * slots and the same conditions. Both index rows from 0 and have to keep the same row order. For
 * item 3 the line chosen for row 7 is also an input to the quantities, so the lines have to be
 * known first. PerPile then brings the row totals down to one pile. No state is kept here.
 */
#include "calc/groups/group15_rows.h"

#include <cstddef>

#include "calc/groups/group15_names.h"
#include "calc/per_unit.h"

namespace calc::group15 {

namespace {

// A condition beyond the span reads as 0, the same as an unanswered one, so short input falls into
// the "none" branches below.
int16_t c(std::span<const int16_t> cond, std::size_t i) { return i < cond.size() ? cond[i] : int16_t{0}; }

// Rows 2 to 4 by the length class of condition 1 (three ranges).
void byLength(std::vector<double>& q, int16_t c1, int end1, int end2, int end3, double a3, double b3) {
    // Item 3 passes ends 3, 6 and 10, so c1 = 5 gives 1, 3, 3 and c1 = 8 gives 1, 3, 4. Item 5
    // passes end3 = 0, which switches the third range off, and c1 above 9 then gives zeros. An
    // unanswered 0 gives zeros as well.
    if (c1 >= 1 && c1 <= end1) q[1] = 1, q[2] = 2, q[3] = 3;
    else if (c1 > end1 && c1 <= end2) q[1] = 1, q[2] = a3, q[3] = b3;
    else if (end3 > end2 && c1 > end2 && c1 <= end3) q[1] = 1, q[2] = 3, q[3] = 4;
    else q[1] = 0, q[2] = 0, q[3] = 0;
}

// The winch's fuel: the factor by condition `kind` (1: 1.5, 2: 4.6), or
// nothing when it is neither.
bool fuel(int16_t kind, double& factor) {
    // `factor` is written only when the result is true, so callers have to test the result before
    // using it.
    if (kind == 1) factor = 1.5;
    else if (kind == 2) factor = 4.6;
    else return false;
    return true;
}

int b(std::span<const int> boxes, std::size_t i) { return i < boxes.size() ? boxes[i] : 0; }

// Row 1 of items 3 and 4 (item 5 with b0 = 3) by pile kind, length and
// diameter.
int32_t pileLine(int b0, int b1, int b2) {
    static constexpr int first[] = {0, 0, 1, 3, 5, 8, 11, 14, 17, 20, 22};
    static constexpr int second[] = {0, 0, 0, 0, 0, 0, 27, 30, 33, 36, 38};
    static constexpr int third[] = {0, 0, 0, 0, 0, 0, 43, 46, 49, 52, 54};
    if (b1 < 1 || b1 > 10) return 0;
    switch (b0) {
        case 1: return b1 == 1 ? 1 : b2 + first[b1];
        case 2: return b1 == 5 ? 29 : b1 > 5 ? b2 + second[b1] : 0;
        case 3: return b1 == 5 ? 45 : b1 > 5 ? b2 + third[b1] : 0;
        default: return 0;
    }
}

// The class 0..4 of items 3 and 4 by length and diameter (-1: none).
int pileClass(int b1, int b2) {
    switch (b1) {
        case 1: return 0;
        case 2: return b2 == 1 || b2 == 2 ? 0 : b2 == 3 ? 1 : -1;
        case 3: return b2 == 2 ? 1 : b2 == 3 ? 2 : -1;
        case 4: return b2 == 2 ? 1 : b2 == 3 || b2 == 4 ? 3 : -1;
        case 5: return b2 == 2 ? 2 : b2 >= 3 && b2 <= 5 ? 3 : -1;
        case 6: return b2 == 3 || b2 == 4 ? 3 : b2 == 5 ? 4 : -1;
        case 7: case 8: return b2 == 3 ? 3 : b2 == 4 || b2 == 5 ? 4 : -1;
        case 9: return b2 == 3 ? 3 : b2 == 4 ? 4 : -1;
        case 10: return b2 == 3 || b2 == 4 ? 4 : -1;
        default: return -1;
    }
}

// Item 5's row 1: concrete sheet piles by kind, length and grade.
int32_t sheetLine(int b0, int b1, int b2) {
    if (b0 == 1) {
        struct Pair {
            int b1, b2, line;
        };
        // Listed pair by pair because the grades allowed differ by length: length 3 has four,
        // length 6 only 6 and 8. A pair not listed gives 0, no line.
        static constexpr Pair pairs[] = {{1, 2, 1},  {1, 4, 2},  {2, 2, 3},  {2, 4, 4},  {3, 2, 5},
                                         {3, 4, 6},  {3, 6, 7},  {3, 8, 8},  {4, 4, 9},  {4, 6, 10},
                                         {4, 8, 11}, {5, 6, 12}, {5, 8, 13}, {6, 6, 14}, {6, 8, 15}};
        for (const Pair& p : pairs)
            if (p.b1 == b1 && p.b2 == b2) return p.line;
        return 0;
    }
    if (b0 == 2) {
        // Lengths 2 to 5 take their lines by grade, filling 17..36 between
        // length 1's line 16 and length 6's lines.
        static constexpr int base[] = {0, 0, 16, 19, 23, 29, 35, 42, 50, 58};
        if (b1 == 1) return 16;
        return b1 >= 2 && b1 <= 9 ? b2 + base[b1] : 0;
    }
    if (b0 == 3) return pileLine(3, b1, b2);
    return 0;
}

}  // namespace

std::vector<int32_t> RowLines(int item, std::span<const int> boxes) {
    const int b0 = b(boxes, 0), b1 = b(boxes, 1), b2 = b(boxes, 2);
    switch (item) {
        case 1: {
            const int32_t first = b0 == 1 && b1 >= 1 && b1 <= 3 ? b1 : b0 == 2 && b1 >= 1 && b1 <= 4 ? b1 + 3 : 0;
            return {first, 8, 9};
        }
        case 2: {
            int32_t first = 0;
            if (b0 == 1 && b1 >= 1 && b1 <= 5) first = b1;
            else if (b0 == 2 && b1 >= 1 && b1 <= 6) first = b1 + 5;
            else if (b0 == 3 && b1 >= 1 && b1 <= 7) first = b1 + 11;
            else if (b0 == 4 && b1 >= 1 && b1 <= 7) first = b1 + 18;
            const int b5 = b(boxes, 5);
            return {first, 26, 27, 28, 29, 29, 30, 31, b5 == 1 ? 32 : b5 == 2 ? 33 : 0, 34};
        }
        case 3: {
            const int cls = pileClass(b1, b2);
            const int32_t row7 = cls < 0 ? 0 : 67 + cls;
            const int32_t row5 = row7 >= 67 && row7 <= 69 ? 62 : row7 == 70 ? 63 : row7 == 71 ? 64 : 0;
            const int b6 = b(boxes, 6);
            return {pileLine(b0, b1, b2), 59, 60, 61, row5, b6 == 1 ? 65 : b6 == 2 ? 66 : 0, row7};
        }
        case 4: {
            std::vector<int32_t> l(14, 0);
            l[0] = pileLine(b0, b1, b2);
            l[1] = 59, l[2] = 60, l[3] = 61;
            const int b4 = b(boxes, 4), b5 = b(boxes, 5), b7 = b(boxes, 7);
            if (b5 == 2 || b5 == 3) l[4] = 62, l[5] = 63;
            const int cls = pileClass(b1, b2);
            l[9] = cls < 0 ? 0 : 72 + cls;
            if (b7 == 1 && b4 == 1) l[11] = 68, l[12] = 70, l[13] = 71;
            else if (b7 == 1 && b4 == 2) l[11] = 69;
            const bool shortPile = b1 == 1 || b1 == 2, longPile = b1 >= 4 && b1 <= 6;
            if (b4 == 1) l[6] = shortPile ? 64 : longPile ? 65 : 0, l[7] = 70, l[8] = 71;
            else if (b4 == 2) l[6] = shortPile ? 66 : longPile ? 67 : 0;
            l[10] = -2;
            return l;
        }
        case 5: {
            const int b6 = b(boxes, 6);
            return {sheetLine(b0, b1, b2), 69, 70, 71, b6 == 1 ? 72 : b6 == 2 ? 73 : 0, b6 == 1 ? 74 : b6 == 2 ? 75 : 0,
                    76};
        }
        case 6: {
            const int b5 = b(boxes, 5);
            return {b0 > 0 ? b0 : 0, 11, 12, 13, b5 == 1 ? 14 : b5 == 2 ? 15 : 0, b5 == 1 ? 16 : b5 == 2 ? 17 : 0,
                    18};
        }
        default: return {};
    }
}

std::vector<int> RowChoosers(int item, int row) {
    if (row != 1) return {};
    switch (item) {
        case 1: case 2: return {0, 1};
        case 3: case 4: case 5: return {0, 1, 2};
        case 6: return {0};
        default: return {};
    }
}

void SetRowQuantities(int item, const WorkSlots& w, std::span<const int16_t> cond, int32_t row7Line,
                      std::vector<double>& q) {
    if (item < 1 || item > 6) return;
    const std::size_t rows = static_cast<std::size_t>(RowCount(item));
    // Only grows, so a longer vector keeps its extra entries. It has to come before the switch,
    // which writes by index up to the item's last row.
    if (q.size() < rows) q.resize(rows, 0.0);
    const double s25 = w.S(25), s26 = w.S(26);
    double k = 0;
    switch (item) {
        case 1:
            q[0] = w.V(4).number();
            q[1] = w.V(5).number();
            q[2] = w.V(6).number();
            break;
        case 2:
            q[0] = w.V(4).number() * s26;
            q[1] = 1, q[2] = 1;
            q[3] = w.V(18).number() < 5 ? 2 : 3;
            q[4] = 2;
            q[5] = w.V(7).number() * s26 / 10;
            q[6] = w.V(8).number() * s26 / 10;
            q[7] = 1;
            // The condition of the ?: runs first, so `k` is set before the product uses it. With
            // s25 = 0.5, s26 = 12 and kind 2 the row gets 0.5 x 4.6 x 12 = 27.6.
            q[8] = fuel(c(cond, 5), k) ? s25 * k * s26 : 0;
            q[9] = 1;
            break;
        case 3: {
            q[0] = s26;
            byLength(q, c(cond, 1), 3, 6, 10, 3, 3);
            q[4] = 1, q[6] = 1;
            const int16_t c6 = c(cond, 6);
            if (c6 == 1 || c6 == 2) {
                const bool low = row7Line >= 67 && row7Line <= 69;
                if (row7Line <= 0) k = 0;
                else if (low) k = c6 == 1 ? 1.5 : 4.5;
                else if (row7Line == 70) k = c6 == 1 ? 2.7 : 6.7;
                else if (row7Line == 71) k = c6 == 1 ? 4.5 : 11;
                q[5] = s25 * k * s26;
            }
            break;
        }
        case 4: {
            const int16_t c4 = c(cond, 4), c5 = c(cond, 5);
            q[0] = s26;
            q[1] = 1, q[2] = 2, q[3] = 2;
            q[4] = q[5] = c5 == 2 || c5 == 3 ? 1 : 0;
            if (c4 == 1) q[6] = 5.8, q[7] = 39, q[8] = 1;
            else if (c4 == 2) q[6] = 1, q[7] = 0, q[8] = 0;
            else q[6] = 0, q[7] = 0, q[8] = 0;
            q[9] = 1;
            if (c5 == 1) q[10] = 2;
            else if (c5 == 2) q[10] = 4;
            else if (c5 == 3) q[10] = 7;
            q[11] = 0, q[12] = 0, q[13] = 0;
            if (c(cond, 7) == 1) {
                // The second set is 0.6 of rows 7 to 9: 5.8 becomes 3.48, 39 becomes 23.4 and 1
                // becomes 0.6. The three are cleared first, so an earlier answer leaves nothing
                // behind.
                if (c4 == 1) q[11] = 5.8 * 0.6, q[12] = 39 * 0.6, q[13] = 0.6;
                else if (c4 == 2) q[11] = 0.6;
            }
            break;
        }
        case 5:
            q[0] = s26;
            byLength(q, c(cond, 1), 5, 9, 0, 3, 3);
            q[4] = 1, q[6] = 1;
            q[5] = fuel(c(cond, 6), k) ? s25 * k * 7 : 0;
            break;
        default: {
            // Condition 1 holds the length in tenths of a metre, so 85 is 8.5 m and takes 3 and 3.
            // The limits belong to the upper class: exactly 4 m already takes 3 and 3, and exactly
            // 9 m takes 3 and 4.
            const double l = c(cond, 1) / 10.0;
            q[0] = w.V(4).number();
            q[1] = 1;
            if (l < 4) q[2] = 2, q[3] = 3;
            else if (l < 9) q[2] = 3, q[3] = 3;
            else q[2] = 3, q[3] = 4;
            q[4] = 1, q[6] = 1;
            if (fuel(c(cond, 5), k)) q[5] = s25 * k * 7;
            break;
        }
    }
}

std::array<double, 3> PerPile(std::array<double, 3> sums, double divisor) {
    // The small addend keeps a quotient that falls just short of a whole number from losing one
    // unit. Working on the size and restoring the sign cuts towards zero: -1290 over 50 gives -25,
    // where a plain Int would give -26.
    for (double& t : sums) t = SignedPerUnit(t, divisor, 0.0001);
    return sums;
}

}  // namespace calc::group15
