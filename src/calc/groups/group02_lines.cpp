/*
 * Turns the values in an item's condition boxes into the resource line that feeds each breakdown
 * row. RowLines sizes the result by RowCount, lays the caller's previous lines over zeros, then
 * lets the item's rule overwrite them, so what a rule leaves untouched survives from the last
 * choice. The longer rules are item4, item6 and item20, and the rental items share rentalClass.
 * Nothing is kept between calls, so a caller that wants the old lines retained must pass them in.
 */
#include "calc/groups/group02_lines.h"

#include <cmath>

namespace calc::group2 {

namespace {

// A computed line, taken to the nearest whole number, halves to even.
int32_t nearest(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

bool within(double x, double low, double high) { return x >= low && x <= high; }

// The class of a rental length: 1 = 1-90, 2 = 91-180, 3 = 181-360,
// 4 = 361-720, 5 = above `top` when the item has a fifth class; 0 for a
// value in no class.
int rentalClass(double x, double top) {
    if (within(x, 1, 90)) return 1;
    if (within(x, 91, 180)) return 2;
    if (within(x, 181, 360)) return 3;
    if (within(x, 361, 720)) return 4;
    if (top > 0 && x > top) return 5;
    return 0;
}

// Writes all eleven rows, so nothing of the previous lines remains. The vector must hold
// RowCount(4) elements, as the indices are not checked.
void item4(std::vector<int32_t>& l, double b0, double b1, double b3, double b4, double b5) {
    l[0] = 1;
    l[1] = 2;
    l[2] = 3;
    l[10] = kMiscRowMark;
    if (b4 >= 2) {
        l[3] = 4;
        l[4] = nearest(b3 + 14);
    } else {
        l[3] = 0;
        l[4] = 0;
    }
    const bool fewKinds = b1 == 1 || b1 == 2;
    const bool manyKinds = b1 == 3 || b1 == 4 || b1 == 5 || b1 == 6 || b1 == 7;
    int32_t row6 = 0;
    if (fewKinds || manyKinds) {
        if (within(b3, 1, 3)) row6 = fewKinds ? 5 : 7;
        else if (within(b3, 4, 5)) row6 = fewKinds ? 5 : 8;
        else if (within(b3, 6, 8)) row6 = fewKinds ? 6 : 8;
        else if (b3 == 9 || b3 == 10) row6 = 9;
    }
    if (b0 == 3) {
        if (b3 == 1 || b3 == 2 || b3 == 3) row6 = 5;
        else if (b3 == 4 || b3 == 5) row6 = 6;
    }
    l[5] = row6;
    l[6] = b0 == 2 ? 10 : 0;
    // Row 8 and the pair of rows 9 and 10 exclude each other: filling one side has to clear the
    // other.
    if (b5 == 2) {
        l[7] = 0;
        l[8] = 13;
        l[9] = 14;
    } else {
        l[8] = 0;
        l[9] = 0;
        l[7] = fewKinds ? 11 : manyKinds ? 12 : b0 == 3 ? 11 : 0;
    }
}

// Rows 5 to 7 are cleared first and filled only where a condition holds, so the early returns
// below leave a complete set of lines. `b` needs at least eight elements, which RowLines ensures
// by padding.
void item6(std::vector<int32_t>& l, std::span<const double> b) {
    l[0] = 9;
    l[1] = 10;
    l[2] = 11;
    l[3] = 12;
    l[4] = l[5] = l[6] = 0;
    l[7] = kMiscRowMark;
    const double b0 = b[0], b1 = b[1], b2 = b[2], b3 = b[3], b4 = b[4], b5 = b[5], b6 = b[6], b7 = b[7];
    if (b0 == 2) {
        if (within(b5, 1, 5) || within(b5, 11, 15)) l[4] = b2 == 1 ? 1 : b2 == 2 ? 6 : 0;
        return;
    }
    if (b0 != 1) return;
    if (b1 == 2) l[5] = 8;
    if (b6 > 1) {
        if (within(b5, 2, 10)) l[6] = nearest(b5 + 11);
        else if (within(b5, 12, 15)) l[6] = nearest(b5 + 10);
    }
    const bool low = within(b5, 1, 8) || within(b5, 11, 15);
    const bool high = within(b5, 9, 10);
    if (!low && !high) return;
    // The row's pair of lines (low, high) by B1, B2, B4 and B3.
    int32_t lo = 0, hi = 0;
    const bool fewMachines = b4 <= 6, moreMachines = within(b4, 7, 9);
    if (b1 == 1 && b2 == 1 && fewMachines) lo = 1, hi = 3;
    else if (b1 == 1 && b2 == 1 && moreMachines) lo = 2, hi = 4;
    else if ((b1 == 1 || b1 == 2) && b2 == 2) lo = 5, hi = 7;
    else if (b1 == 2 && b2 == 1 && moreMachines) lo = 2, hi = 4;
    else if (b1 == 2 && b2 == 1 && fewMachines && (b3 == 1 || b3 == 2)) lo = b7 == 2 ? 2 : 1, hi = b7 == 2 ? 4 : 3;
    else if (b1 == 2 && b2 == 1 && fewMachines && b3 == 3) lo = 2, hi = 4;
    l[4] = low ? lo : hi;
}

void item20(std::vector<int32_t>& l, double b0, double b1, double b4) {
    l[0] = 0;
    l[1] = 0;
    const bool thin = within(b1, 0.001, 2.999), thick = within(b1, 3, 4.699);
    if (b4 == 1 && thin) {
        static constexpr double kTops[] = {1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6};
        for (int k = 0; k < 10; ++k) {
            const double bottom = k == 0 ? 0.001 : kTops[k - 1] + 0.001;
            if (within(b0, bottom, kTops[k])) l[0] = k + 1;
        }
    } else if (b4 == 1 && thick) {
        if (within(b0, 0.001, 3.5)) l[0] = 11;
        static constexpr double kTops[] = {4, 4.5, 5, 5.5, 6};
        for (int k = 0; k < 5; ++k)
            if (within(b0, kTops[k] - 0.499, kTops[k])) l[0] = 12 + k;
    } else if (b4 == 2 && thin) {
        static constexpr double kTops[] = {1.5, 2, 2.5, 3};
        for (int k = 0; k < 4; ++k) {
            const double bottom = k == 0 ? 0.001 : kTops[k - 1] + 0.001;
            if (within(b0, bottom, kTops[k])) l[0] = 17 + k;
        }
        if (within(b0, 3.001, 6)) l[0] = 21;
    }
    if (b4 == 1 && (thin || thick)) {
        const int32_t base = thin ? 22 : 24;
        if (within(b0, 0.001, 3.5)) l[1] = base;
        else if (within(b0, 3.501, 6)) l[1] = base + 1;
    } else if (b4 == 2) {
        l[1] = 26;
    }
}

}  // namespace

// RowLines sizes its vector with this, and the item rules index it unchecked, so a count must stay
// above the highest index its rule writes (item 4 writes l[10] and needs 11).
int RowCount(int item) {
    switch (item) {
        case 1: case 2: case 5: case 8: case 11: return 7;
        case 3: case 7: return 5;
        case 4: return 11;
        case 6: case 9: return 8;
        case 12: return 6;
        case 19: return 5;
        default: return item >= 13 && item <= 20 ? 2 : 0;
    }
}

std::vector<int32_t> RowLines(int item, std::span<const double> boxes, std::span<const int32_t> previous) {
    std::vector<int32_t> l(static_cast<std::size_t>(RowCount(item)), 0);
    for (std::size_t r = 0; r < l.size() && r < previous.size(); ++r) l[r] = previous[r];
    std::vector<double> b(boxes.begin(), boxes.end());
    // The padding lets the rules below read fixed indices up to b[15] without checks; an absent
    // box behaves like one holding 0.
    b.resize(std::max<std::size_t>(b.size(), 16), 0);
    switch (item) {
        case 3:
            l = {3, 4, 5, b[2] == 4 && b[0] == 3 ? 2 : 1, kMiscRowMark};
            break;
        case 4: item4(l, b[0], b[1], b[3], b[4], b[5]); break;
        case 6: item6(l, b); break;
        case 7: l = {3, 4, 5, 1, 2}; break;
        case 8:
            l = {4, 5, 6, 0, 0, 0, kMiscRowMark};
            if (b[0] == 2) {
                l[4] = 1;
            } else if (b[0] == 1) {
                if (b[1] == 2) l[3] = 7, l[5] = 3;
                if (b[3] <= 8) l[4] = 1;
                else if (within(b[3], 9, 10)) l[4] = 2;
            }
            break;
        case 9:
            l = {6, 7, 8, 1, 2, b[12] == 1 ? 4 : 0, b[12] == 2 ? 5 : 0, 3};
            break;
        case 11:
            l = {4, 5, 6, 7, 0, 0, kMiscRowMarkItem11};
            if (b[0] == 1) {
                l[4] = 1;
            } else if (b[0] == 2) {
                l[5] = 3;
                l[4] = b[4] == 1 ? 1 : b[4] == 2 ? 2 : 0;
            }
            break;
        case 12:
            l = {7, 8, 9, 0, 0, 6};
            if (b[1] == 1) {
                if (b[4] == 1) l[3] = b[2] <= 20 && b[3] <= 11 ? 1 : 2;
                else if (b[4] == 2) l[3] = b[2] <= 25 && b[3] <= 12 ? 1 : 2;
                l[4] = b[0] == 1 ? 4 : b[0] == 2 ? 5 : 0;
            } else if (b[1] == 2) {
                l[3] = 3;
            }
            break;
        case 13: case 15: case 16: case 18: {
            // Each kind B0 takes `per` lines; row 1 by the class of B2.
            const int per = item == 13 ? 8 : item == 15 ? 7 : item == 16 ? 5 : 6;
            const double top = item == 13 ? 720 : item == 18 ? 721 : 0;
            const int cls = rentalClass(b[2], top);
            const double kind = b[0] - 1;
            l[0] = b[0] > 0 && cls > 0 ? nearest(kind * per + cls) : 0;
            l[1] = 0;
            if (b[0] > 0) {
                if (item == 13 && b[3] > 0) l[1] = nearest(kind * 8 + 5 + b[3]);
                else if (item == 15 && b[3] > 0) l[1] = nearest(kind * 7 + 4 + b[3]);
                else if (item == 16 || item == 18) l[1] = nearest(kind * per + per);
            }
            break;
        }
        case 14: {
            const double x = b[2];
            int k = 0;
            if (within(x, 0.01, 0.9999) || within(x, 1, 3)) k = 1;
            else if (within(x, 3.1, 6)) k = 2;
            else if (within(x, 6.1, 12)) k = 3;
            else if (within(x, 12.1, 24)) k = 4;
            else if (x > 24) k = 5;
            l[0] = b[0] > 0 && k > 0 ? nearest((b[0] - 1) * 6 + k) : 0;
            l[1] = b[0] > 0 ? nearest((b[0] - 1) * 6 + 6) : 0;
            break;
        }
        case 17:
            l[0] = rentalClass(b[1], 0);
            l[1] = b[2] > 0 ? nearest(b[2] + 4) : 0;
            break;
        case 19: {
            const int cls = rentalClass(b[2], 721);
            if (cls > 0) {
                l[0] = cls;
                l[2] = cls + 6;
            } else if (b[2] == 0) {
                l[0] = 0;
                l[2] = 0;
            } else {
                l[0] = 0;  // row 3 keeps its line
            }
            l[1] = 6;
            l[3] = 12;
            l[4] = 13;
            break;
        }
        case 20: item20(l, b[0], b[1], b[4]); break;
        default: break;  // items 1, 2, 5 and 10 choose no lines
    }
    return l;
}

// The indices returned must be the boxes RowLines reads for that row; a change to one of those
// rules has to be made here too.
std::vector<int> RowChoosers(int item, int row) {
    // Item 20's panels by their length, the width dug and the kind.
    if (item == 20 && (row == 1 || row == 2)) return {0, 1, 4};
    if (row != 1) return {};
    switch (item) {
        case 13: case 14: case 15: case 16: case 18: return {0, 2};
        case 17: return {1};
        case 19: return {2};
        default: return {};
    }
}

}  // namespace calc::group2
