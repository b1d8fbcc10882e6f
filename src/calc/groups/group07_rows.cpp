/*
 * Turns a form's answers into priced rows and totals for one item. PickRowLines chooses the price
 * line of each row from the form's boxes, and Compute takes those lines, runs the group
 * calculation, has FillRowQuantities set a quantity per row from the conditions and two tables,
 * and sums everything through PriceRows and ScaledTotal. Rows count from 1, and the row's number
 * has to mean the same thing in RowCount, KindOf and both fill steps. Some answers leave a line as
 * the caller passed it in, so the line array carries state from one PickRowLines call to the next.
 */
#include "calc/groups/group07_rows.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "calc/groups/group07_engine.h"
#include "calc/per_unit.h"
#include "platform/decimal/currency.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "store/uchi_store.h"

namespace calc::group7 {

namespace {

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Box k's value as a whole number (halves to even); 0 for a box not there.
class Boxes {
public:
    // Keeps only a view of the caller's numbers, so the array behind it has to outlive this
    // object.
    explicit Boxes(std::span<const double> b) : b_(b) {}
    int operator()(int k) const {
        // A box outside the array reads like an unanswered one, which lets the rules below test
        // boxes without checking the form's size.
        if (k < 0 || static_cast<std::size_t>(k) >= b_.size()) return 0;
        // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
        const double v = std::nearbyint(b_[static_cast<std::size_t>(k)]);
        // NaN, infinities and values of a thousand million or more become 0, because converting a
        // double that does not fit an int is undefined.
        return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(v) : 0;
    }

private:
    std::span<const double> b_;
};

// Row 1 follows boxes 0 to 3 alone. Rows 3 to 8 stay 0 unless box 6 is 2, and box 2 then decides
// which of them are used.
void pickItem2(const Boxes& V, RowLines& L) {
    const int v0 = V(0), v1 = V(1), v2 = V(2), v3 = V(3);
    L[1] = 0;
    if (v0 > 0 && v1 > 0 && v3 > 0) {
        if (in(v2, 1, 4)) {
            static constexpr int b[] = {1, 13, 25, 37};
            // Each step of box 0 moves 114 lines and each step of box 1 moves 39. Boxes 2, 2, 3, 2
            // give 114 + 39 + 25 + 2 - 1 = 179.
            L[1] = (v0 - 1) * 114 + (v1 - 1) * 39 + b[v2 - 1] + v3 - 1;
        } else if (v2 == 5) {
            // Values 5 and 6 of box 2 lie behind the four blocks above and step by 18 per box 1:
            // boxes 1, 2, 5, 1 give 79 + 18 = 97.
            L[1] = (v0 - 1) * 114 + 79 + (v1 - 1) * 18 + v3 - 1;
        } else if (v2 == 6) {
            L[1] = (v0 - 1) * 114 + 88 + (v1 - 1) * 18 + v3 - 1;
        }
    }
    L[2] = kSurchargeLine;
    for (int r = 3; r <= 8; ++r) L[r] = 0;
    if (V(6) == 2 && v2 > 0) {
        L[6] = 229;
        L[8] = kSundriesLine;
        if (in(v2, 1, 4)) {
            L[3] = V(8) + 232, L[4] = 232, L[5] = 231;
        } else if (v2 == 5) {
            if (V(7) == 1) L[3] = V(8) + 238;
            else if (V(7) == 2) L[3] = V(8) + 245;
            L[4] = 232, L[5] = 0;
        } else if (v2 == 6) {
            // This kind keeps row 6 and adds row 7, with no sundries row; fillItem2 likewise gives
            // it quantities in rows 6 and 7 only.
            L[3] = L[4] = L[5] = 0, L[7] = 230, L[8] = 0;
        }
    }
}

void pickItem19(const Boxes& V, RowLines& L) {
    const int v0 = V(0), v1 = V(1), v2 = V(2), v3 = V(3), v6 = V(6);
    L[1] = 0;
    if (v0 > 0 && v1 > 0 && v3 > 0 && in(v2, 1, 4)) {
        static constexpr int c[] = {0, 9, 21, 33};
        // A step of box 0 is 72 lines and a step of box 1 is 36. Boxes 2, 2, 3, 4 give 72 + 21 +
        // 36 + 4 = 133.
        L[1] = (v0 - 1) * 72 + c[v2 - 1] + (v1 - 1) * 36 + v3;
    }
    L[2] = kSurchargeLine;
    for (int r = 3; r <= 9; ++r) L[r] = 0;
    if (V(5) == 2 && v2 > 0) {
        L[7] = 145, L[8] = 146, L[9] = kSundriesLine;
        if (v2 == 1) {
            L[3] = v6 + 155;
            // Row 6 falls back to 148 for every answer but 1, an unanswered box 7 included,
            // whereas row 4 stays 0 when box 6 fits none of its ranges.
            L[6] = V(7) == 1 ? 147 : 148;
            if (in(v6, 1, 8)) L[4] = 149;
            else if (in(v6, 9, 10)) L[4] = 150;
        } else if (v2 == 2 || v2 == 3) {
            L[3] = v6 + 165;
            L[6] = V(7) == 1 ? 147 : 148;
            if (in(v6, 1, 2)) L[4] = 151;
            else if (v6 == 3 || in(v6, 8, 9)) L[4] = 149;
            else if (in(v6, 4, 5)) L[4] = 152;
            else if (in(v6, 6, 7)) L[4] = 153;
            else if (in(v6, 10, 11)) L[4] = 149, L[5] = 154;
            else if (v6 == 12) L[4] = 155;
        } else if (v2 == 4) {
            // Takes back what was set before the kind was looked at, so that only rows 7 and 8
            // remain beside the first two.
            L[3] = L[4] = L[5] = L[6] = L[9] = 0;
        }
    }
}

void pickItem20(const Boxes& V, RowLines& L) {
    const int v0 = V(0), v1 = V(1), v3 = V(3);
    // Rows 4 to 6 get their lines before the answers are checked, so they are set even when the
    // form is still empty. This item has no surcharge row.
    L[1] = L[2] = L[3] = 0, L[4] = 1, L[5] = 2, L[6] = kSundriesLineItem20;
    if (v0 <= 0 || v1 <= 0) return;
    if (v0 == 1) {
        L[1] = v1 + 10, L[3] = 3;
        if (in(v1, 1, 9)) L[2] = 4;
        else if (v1 == 10) L[2] = v3 == 2 ? 5 : 4;
    } else if (v0 == 2) {
        L[1] = v1 + 20, L[3] = 3;
        if (in(v1, 1, 2)) L[2] = 6;
        else if (in(v1, 3, 4)) L[2] = 7;
        else if (in(v1, 5, 6)) L[2] = v3 == 2 ? 8 : 4;
        else if (v1 == 7) L[2] = 9;
        else if (in(v1, 8, 9)) L[2] = 4;
        else if (v1 == 10) L[2] = 10;
    } else if (v0 == 3) {
        // Rows 4 and 5 are all that is left, the same two that fillItem20 fills for this answer.
        L[1] = L[2] = L[3] = L[6] = 0;
    }
}

// Boxes 0 and 1 find row 1's line, and a 2 in box 5 adds a second line in row 2 for the values of
// box 0 that have one; for the others row 2 stays 0.
void pickItem23(const Boxes& V, RowLines& L) {
    const int v0 = V(0), v1 = V(1);
    L[2] = 0;
    if (v0 <= 0 || v1 <= 0) {
        L[1] = 0;
        return;
    }
    const bool extra = V(5) == 2;
    switch (v0) {
        case 1: L[1] = v1; if (extra) L[2] = v1 + 78; break;
        case 2: L[1] = v1 + 8; if (extra) L[2] = v1 > 8 ? v1 + 78 : v1 + 86; break;
        case 3: L[1] = v1 + 24; if (extra) L[2] = v1 + 94; break;
        case 4: L[1] = v1 + 32; if (extra) L[2] = v1 + 102; break;
        // Values 7 to 9 share the extra lines of 4 to 6: 4 + 108 and 7 + 105 are both 112.
        case 5: L[1] = v1 + 38; if (extra) L[2] = v1 > 6 ? v1 + 105 : v1 + 108; break;
        case 6: L[1] = v1 + 47; break;
        case 7: L[1] = v1 + 49; break;
        case 8: L[1] = v1 + 57; if (extra) L[2] = v1 + 114; break;
        // One line only, so box 1 has to be answered but its value makes no difference.
        case 9: L[1] = 67; break;
        case 10: L[1] = v1 + 67; break;
        case 11: L[1] = v1 + 71; break;
        case 12: L[1] = v1 + 72; break;
        case 13: L[1] = v1 + 75; break;
        case 14: L[1] = v1 + 74; break;
        default: break;
    }
}

// Row 1's line of the items whose other rows take no part, as data. A line
// is a fixed number, or boxes times their weights plus an offset.
struct LineTerm {
    // The whole line when no box has a weight.
    int offset = 0;
    std::array<std::pair<int, int>, 3> boxes{};  // (box, weight); weight 0: unused
};
LineTerm Fixed(int line) { return LineTerm{line, {}}; }
// Box(1, 8) means the value of box 1 plus 8.
LineTerm Box(int box, int offset = 0) { return LineTerm{offset, {{{box, 1}, {0, 0}, {0, 0}}}}; }
LineTerm Boxes3(int offset, std::pair<int, int> a, std::pair<int, int> b, std::pair<int, int> c = {0, 0}) {
    return LineTerm{offset, {{a, b, c}}};
}

// Bounds for an entry that takes any 16-bit value. A box beyond them matches no entry, not even
// one made by always().
constexpr int kLow = -32768, kHigh = 32767;
struct LineEntry {
    // Both ends belong to the range.
    int lo, hi;
    LineTerm term;
};
// When a box in `needs` is not above 0 the line becomes 0 (or stays as it
// was, `keepWhenUnanswered`); otherwise the first entry whose range holds
// box `by` gives the line, and when none does the line stays as it was (or
// becomes 0, `zeroOtherwise`).
struct FirstLineRule {
    // An item belongs in one rule only, as the lookup stops at the first rule that lists it.
    std::vector<int> items;
    // Box numbers, checked in order; an empty list means the line never waits for an answer.
    std::vector<int> needs;
    bool keepWhenUnanswered = false;
    bool zeroOtherwise = false;
    int by = 0;
    std::vector<LineEntry> entries;
};

// Entries for box values 1, 2, 3, ... in turn.
std::vector<LineEntry> inTurn(std::initializer_list<LineTerm> terms, int from = 1) {
    std::vector<LineEntry> e;
    // Every term gets a range of a single value, so a value past the last term matches nothing and
    // the rule's fallback applies.
    for (const LineTerm& t : terms) e.push_back({from, from, t}), ++from;
    return e;
}
std::vector<LineEntry> always(LineTerm t) { return {{kLow, kHigh, t}}; }

// The table is built on the first call and lives until the program ends, which keeps the pointers
// given out by firstLineRuleOf valid.
const std::vector<FirstLineRule>& firstLineRules() {
    static const std::vector<FirstLineRule> rules = {
        {{4}, {0}, true, false, 0, always(Box(0))},
        {{8, 14, 24, 27, 31, 32}, {0}, false, false, 0, always(Box(0))},
        {{9}, {0, 1}, false, false, 0, inTurn({Box(1), Box(1, 2)})},
        {{11}, {}, false, true, 0,
         [] {
             // Box 0 at 0 counts like 1 here, and the rule needs no answers, so an empty box 0
             // still gives the value of box 1 as the line. The entries added after it start at 2
             // and run to 11.
             std::vector<LineEntry> e{{0, 1, Box(1)}};
             for (const LineEntry& x : inTurn({Box(1, 6), Box(1, 9), Box(1, 16), Fixed(20), Fixed(21), Box(1, 21),
                                               Fixed(24), Fixed(25), Fixed(26), Box(1, 26)},
                                              2))
                 e.push_back(x);
             return e;
         }()},
        {{12}, {0, 1}, false, false, 0,
         inTurn({Fixed(1), Box(1, 1), Box(1, 8), Box(1, 20), Box(1, 23), Box(1, 24), Box(1, 34), Box(1, 36),
                 Box(1, 40), Box(1, 41), Box(1, 42), Box(1, 44), Box(1, 45), Box(1, 47), Box(1, 53), Box(1, 55),
                 Box(1, 56), Box(1, 59)})},
        // (V0 - 1) x 171 + (V2 - 1 + b) x 3 + V3, b by V1.
        {{13}, {0, 1, 2, 3}, false, false, 1,
         [] {
             std::vector<LineEntry> e;
             int v1 = 1;
             for (int b : {0, 3, 4, 5, 11, 17, 23, 24, 31, 39, 48})
                 e.push_back({v1, v1, Boxes3(3 * b - 174, {0, 171}, {2, 3}, {3, 1})}), ++v1;
             return e;
         }()},
        // (V0 - 1) x 12 + (V1 - 1) x 3 + V2.
        {{15}, {0, 1, 2}, false, false, 0, always(Boxes3(-15, {0, 12}, {1, 3}, {2, 1}))},
        {{16}, {0, 1}, false, false, 0, inTurn({Box(1), Box(1, 3), Box(1, 5)})},
        {{17}, {0, 2}, false, false, 0,
         inTurn({Boxes3(-10, {1, 10}, {2, 1}), Box(2, 20), Box(2, 22), Box(2, 25), Box(2, 31), Fixed(34), Box(2, 34),
                 Fixed(37), Box(2, 37)})},
        {{18}, {0, 1}, false, false, 0,
         inTurn({Box(1), Box(1, 2), Box(1, 4), Box(1, 8), Fixed(8), Box(1, 10), Fixed(14)})},
        {{21}, {3}, false, false, 0, always(Box(3))},
        {{25}, {0, 1}, false, false, 0, inTurn({Box(1), Box(1, 4), Fixed(10)})},
        // (V0 - 1) x 3 + V1.
        {{26}, {0, 1}, true, false, 0, always(Boxes3(-3, {0, 3}, {1, 1}))},
        {{28}, {0, 1}, false, false, 0, inTurn({Box(1), Box(1, 3)})},
        // (V0 - 1) x 30 + e + V2, e by V1.
        {{29}, {0, 2}, false, true, 1,
         [] {
             std::vector<LineEntry> e;
             int v1 = 1;
             // The -30 takes back the first step of V0. V0 = 2, V1 = 3, V2 = 4 give 15 - 30 + 60 +
             // 4 = 49; a V1 outside 1 to 4 gives 0.
             for (int x : {0, 6, 15, 24}) e.push_back({v1, v1, Boxes3(x - 30, {0, 30}, {2, 1})}), ++v1;
             return e;
         }()},
        {{30}, {0, 1}, false, false, 0, inTurn({Box(1), Box(1, 8)})},
        {{33}, {0, 1}, false, false, 0, inTurn({Box(1), Box(1, 4), Box(1, 13)})},
        {{37}, {}, false, false, 0, always(Fixed(1))},
        {{34, 35, 36, 38, 39, 40, 41}, {0, 1}, false, false, 0, always(Box(0))},
    };
    return rules;
}

// Null for the items whose row 1 is worked out in the switch of PickRowLines instead.
const FirstLineRule* firstLineRuleOf(int item) {
    for (const FirstLineRule& r : firstLineRules())
        for (int i : r.items)
            if (i == item) return &r;
    return nullptr;
}

// Writes row 1 and nothing else. The needs are checked before the entries, so an unanswered box
// ends the work even if an entry would match.
void applyFirstLine(const FirstLineRule& rule, const Boxes& V, RowLines& L) {
    for (int k : rule.needs) {
        if (V(k) > 0) continue;
        if (!rule.keepWhenUnanswered) L[1] = 0;
        return;
    }
    const int by = V(rule.by);
    for (const LineEntry& e : rule.entries) {
        if (by < e.lo || by > e.hi) continue;
        int line = e.term.offset;
        // Unused pairs add 0 times box 0. For item 15 with boxes 2, 3, 1 the sum is -15 + 24 + 9 +
        // 1 = 19.
        for (const auto& [box, weight] : e.term.boxes) line += weight * V(box);
        L[1] = line;
        return;
    }
    if (rule.zeroOtherwise) L[1] = 0;
}

}  // namespace

// Surcharge and sundries rows are counted too: item 6 has three part rows and a surcharge row.
// KindOf takes the last row of several items from this number, so a change here moves their
// sundries row.
int RowCount(int item) {
    switch (item) {
        case 1: case 5: case 23: return 3;
        case 2: return 8;
        case 3: case 20: return 6;
        case 6: case 7: case 10: case 22: return 4;
        case 19: return 9;
        default: return 2;
    }
}

// The array is not cleared first. Rows that no branch writes keep the caller's values, for
// instance row 1 of items 6 and 7 when box 0 is neither 1 nor 2.
void PickRowLines(int item, std::span<const double> boxes, RowLines& L) {
    const Boxes V(boxes);
    const int v0 = V(0), v1 = V(1), v2 = V(2);
    if (const FirstLineRule* rule = firstLineRuleOf(item)) applyFirstLine(*rule, V, L);
    switch (item) {
        case 1:
            L[1] = V(8) > 0 && V(8) < 14 ? V(8) + 2 : 0;
            L[2] = v0 == 1 ? 1 : 2;
            break;
        case 2: pickItem2(V, L); break;
        case 3:
            L[1] = L[2] = L[3] = 0, L[4] = 1, L[5] = 0, L[6] = kSundriesLine;
            // At 17 the answers hide and empty box 2, so its rows do not wait
            // for it.
            if (v0 == 17) {
                L[5] = 2, L[6] = 0;
            } else if (v0 > 0 && v2 > 0) {
                if (in(v0, 1, 13)) {
                    L[1] = v2 + 4, L[2] = 4, L[3] = 3;
                } else if (in(v0, 14, 16)) {
                    if (v1 == 1) L[1] = v2 + 10;
                    else if (v1 == 2) L[1] = v2 + 17;
                    // Row 3 has no part for these three answers; its quantity is 0 as well.
                    L[2] = 4, L[3] = 0;
                }
            }
            break;
        case 5:
            L[1] = 0;
            if (v0 > 0 && v1 > 0 && in(v0, 1, 4)) L[1] = 2 * (v0 - 1) + v1;
            if (in(v0, 5, 6)) L[1] = v0 + 4;
            L[2] = 0;
            // The line is set whatever box 5 says. Without a 2 in condition 5 the quantity is 0,
            // which keeps the row out of the total.
            if (in(v0, 1, 4)) {
                if (v1 == 1) L[2] = 11;
                else if (v1 == 2) L[2] = 12;
            }
            break;
        case 6: case 7:
            L[2] = L[3] = 0;
            if (v0 == 1) {
                L[1] = (v1 - 1) * 5 + v2;
                if (V(7) == 2) L[2] = (v1 - 1) * 5 + v2 + 18;
            } else if (v0 == 2) {
                L[1] = v2 + 9;
            }
            if (v0 == 1 && in(v1, 1, 2) && V(6) == 1 && V(7) == 2) L[3] = 28;
            break;
        case 10:
            L[2] = L[3] = 0;
            if (v0 <= 0 || v1 <= 0) {
                L[1] = 0;
                break;
            }
            switch (v0) {
                case 1: L[1] = v1; if (V(6) == 2) L[2] = v1 + 18; break;
                case 2: L[1] = v1 + 5; if (V(6) == 2) L[2] = v1 + 23; break;
                case 3: L[1] = v1 + 16; break;
                case 4: L[1] = v1 + 10; break;
                case 5: L[1] = v1 + 17; break;
                default: break;
            }
            if (in(v0, 1, 2) && V(5) == 1 && V(6) == 2) L[3] = 29;
            break;
        case 19: pickItem19(V, L); break;
        case 20: pickItem20(V, L); break;
        case 22:
            L[1] = v0 > 0 ? v0 : 0;
            if (v0 == 1 || v0 == 4 || v0 == 5) L[2] = 8, L[3] = 0;
            else if (v0 == 2 || v0 == 3 || v0 == 6 || v0 == 7) L[2] = 9, L[3] = 10;
            break;
        case 23: pickItem23(V, L); break;
        default: break;
    }
    // The surcharge row.
    switch (item) {
        case 1: case 5: case 23: L[3] = kSurchargeLine; break;
        case 6: case 7: case 10: case 22: L[4] = kSurchargeLine; break;
        // Without this case the default would overwrite row 2, which is a part row for these two
        // items.
        case 3: case 20: break;
        default: L[2] = kSurchargeLine; break;
    }
}

// The surcharge in percent, cut (not rounded) to three decimals: 1.0345678 gives 3.456. A factor
// of 0 gives 0 here, not -100.
double ShortSurcharge(double f) {
    if (f == 1 || f == 0) return 0;
    // The sign is put on after Int, so a reduction is cut towards zero just as an increase is.
    if (f < 1) return -vb::Int((1 - f) * 100000 + 0.0001) / 1000;
    // The added 0.0001 makes up for binary fractions that fall just short. 1.15 - 1 times 100000
    // comes out slightly below 15000, and without it the result would be 14.999.
    return vb::Int((f - 1) * 100000 + 0.0001) / 1000;
}

// Percent as in ShortSurcharge but with five decimals, 1.0345678 giving 3.45678. A factor of 0 is
// not set apart and gives -100.
double LongSurcharge(double f) {
    if (f <= 1) return -vb::Int((1 - f) * 10000000 + 0.0001) / 100000;
    return vb::Int((f - 1) * 10000000 + 0.0001) / 100000;
}

namespace {

// The second index chosen by two yes/no answers (each 1 or 2), from the
// four of a table row in the order (1,1), (1,2), (2,1), (2,2); nothing when
// either answer is neither.
std::optional<int> byPair(int a, int b, const std::array<int, 4>& j) {
    if (!in(a, 1, 2) || !in(b, 1, 2)) return std::nullopt;
    // Answers (2, 1) pick position 2, so the list {1, 3, 2, 4} gives 2.
    return j[static_cast<std::size_t>((a - 1) * 2 + (b - 1))];
}

// Second indexes into the first table for the material rows. `first` and `last` still depend on a
// pair of answers, `second` and `third` do not. Item 2 puts them in rows 3 to 6 and item 3 in rows
// 1 to 4.
struct MaterialColumns {
    std::array<int, 4> first, last;
    int second, third;
};
// Items 2 and 3: the rows of a size class by its kind (1 to 3, or the one
// class of kind 4), from the first table.
const MaterialColumns& materialColumns(int kind) {
    static const MaterialColumns k[] = {
        {{1, 3, 2, 4}, {7, 13, 10, 16}, 5, 6},
        {{1, 3, 2, 4}, {8, 14, 11, 17}, 5, 6},
        {{1, 3, 2, 4}, {9, 15, 12, 18}, 5, 6},
        {{19, 21, 20, 22}, {25, 27, 26, 28}, 23, 24},
    };
    // The kind is not checked, so callers must have it within 1 to 4.
    return k[kind - 1];
}

// Item 2's size class from its kind (condition 2) and size (condition 3).
int laneClass(int kind, int size) {
    // Sizes go in bands of three: 4 to 6 are band 2. Any other size gives 0.
    const int band = in(size, 1, 3) ? 1 : in(size, 4, 6) ? 2 : in(size, 7, 9) ? 3 : in(size, 10, 12) ? 4 : 0;
    switch (kind) {
        // Four classes per kind: kind 2 with size 8 is band 3, so class 4 + 3 = 7.
        case 1: case 2: case 3: return band == 0 ? 0 : (kind - 1) * 4 + band;
        case 4: return 12;
        // Classes 14 to 16, from which fillItem2 takes 13 again to get the table column.
        case 5: return in(band, 1, 3) ? 13 + band : 0;
        case 6: return 17;
        default: return 0;
    }
}

void fillItem2(std::span<const int16_t> cond, const Table3& T, const Table3& T2, RowQuantities& q, double factor) {
    // A condition past the end of the answers reads as 0, which matches no choice below.
    const auto C = [&](int n) { return static_cast<std::size_t>(n) < cond.size() ? cond[static_cast<std::size_t>(n)] : 0; };
    // Row 1 is priced for 1000 units, and ScaledTotal divides the item's total by 1000 at the end.
    q[1] = 1000;
    q[2] = LongSurcharge(factor);
    for (int r = 3; r <= 8; ++r) q[r] = 0;
    const int kind = C(2);
    // Any other answer to condition 6 gives class 0, and the item ends with its first two rows.
    const int a = C(6) == 2 ? laneClass(kind, C(3)) : 0;
    if (a < 1) return;
    if (in(kind, 1, 4)) {
        const MaterialColumns& m = materialColumns(kind);
        // Brings the class back to a column within its kind: class 7 of kind 2 is column 3. Kind 4
        // has a single column.
        const int c = kind == 4 ? 1 : a - (kind - 1) * 4;
        if (const auto j = byPair(C(9), C(4), m.first)) q[3] = T.at(1, *j, c);
        q[4] = T.at(1, m.second, c);
        q[5] = T.at(1, m.third, c);
        if (const auto j = byPair(C(4), C(5), m.last)) q[6] = T.at(1, *j, c);
        // The parts grow by a fifth, row 1 from 1000 to 1200. Rows 2 and 8 are left out because
        // they hold percentages.
        if (kind == 4 && C(10) == 2)
            for (int r : {1, 3, 4, 5, 6}) q[r] *= 1.2;
    } else if (kind == 5) {
        const int c = a - 13;
        if (C(7) == 1) q[3] = T.at(1, 30, c), q[4] = T.at(1, 32, c);
        else if (C(7) == 2) q[3] = T.at(1, 29, c), q[4] = T.at(1, 31, c);
        if (C(5) == 1) q[6] = T.at(1, 33, c);
        else if (C(5) == 2) q[6] = T.at(1, 34, c);
    } else if (kind == 6) {
        q[6] = T.at(1, 35, 1), q[7] = T.at(1, 36, 1);
    }
    // The sundries rate, in percent of the parts. Kind 6 has no sundries row and keeps 0.
    if (in(kind, 1, 4)) q[8] = T2.at(1, 5, 1);
    else if (kind == 5) q[8] = T2.at(1, 5, 2);
}

// Takes no factor, since item 3 has no surcharge row; clearing the rows also drops the factor its
// caller put in row 1.
void fillItem3(std::span<const int16_t> cond, const Table3& T, const Table3& T2, RowQuantities& q) {
    const auto C = [&](int n) { return static_cast<std::size_t>(n) < cond.size() ? cond[static_cast<std::size_t>(n)] : 0; };
    for (int r = 1; r <= 6; ++r) q[r] = 0;
    const int s = C(0);
    if (in(s, 1, 13)) {
        // Condition 0 holds kind and column in one number: 7 is kind 6 / 4 + 1 = 2 and column 7 -
        // 4 = 3.
        const int kind = s == 13 ? 4 : (s - 1) / 4 + 1;
        const int c = s == 13 ? 1 : s - (kind - 1) * 4;
        const MaterialColumns& m = materialColumns(kind);
        if (const auto j = byPair(C(5), C(3), m.first)) q[1] = T.at(1, *j, c);
        q[2] = T.at(1, m.second, c);
        q[3] = T.at(1, m.third, c);
        if (const auto j = byPair(C(3), C(4), m.last)) q[4] = T.at(1, *j, c);
        q[6] = T2.at(1, 1, 1);
    } else if (in(s, 14, 16)) {
        // Answers 14 to 16 become columns 1 to 3.
        const int c = s - 13;
        if (C(1) == 1) q[1] = T.at(1, 30, c), q[2] = T.at(1, 32, c);
        else if (C(1) == 2) q[1] = T.at(1, 29, c), q[2] = T.at(1, 31, c);
        if (C(4) == 1) q[4] = T.at(1, 33, c);
        else if (C(4) == 2) q[4] = T.at(1, 34, c);
        q[6] = T2.at(1, 1, 2);
    } else if (s == 17) {
        q[4] = T.at(1, 35, 1), q[5] = T.at(1, 36, 1);
    }
}

void fillItem19(std::span<const int16_t> cond, const Table3& T, const Table3& T2, RowQuantities& q, double factor) {
    const auto C = [&](int n) { return static_cast<std::size_t>(n) < cond.size() ? cond[static_cast<std::size_t>(n)] : 0; };
    q[1] = 1000;
    q[2] = LongSurcharge(factor);
    for (int r = 3; r <= 9; ++r) q[r] = 0;
    // The table rows apply only to this answer; otherwise rows 1 and 2 stand alone.
    if (C(5) != 2) return;
    const int c3 = C(3), c6 = C(6), kind = C(2);
    const int b = in(c3, 1, 3) ? 1 : in(c3, 4, 6) ? 2 : in(c3, 7, 9) ? 3 : in(c3, 10, 12) ? 4 : 0;
    // Rows 7 and 8 from a plane by condition 4: columns 1 and 3, or 2 and 4.
    const auto extras = [&](int plane, int band) {
        if (band == 0) return;
        if (C(4) == 1) q[7] = T.at(plane, 1, band), q[8] = T.at(plane, 3, band);
        else if (C(4) == 2) q[7] = T.at(plane, 2, band), q[8] = T.at(plane, 4, band);
    };
    if (kind == 1) {
        if (b != 0) {
            // Two neighbouring answers share a plane: 7 and 8 both give plane 4.
            const int p = in(c6, 1, 10) ? (c6 + 1) / 2 : 0;
            if (p != 0) {
                q[3] = T.at(p, 1, b);
                // Plane 5 keeps row 4's figure at index 3, the other four at index 2.
                q[4] = p == 5 ? T.at(5, 3, b) : T.at(p, 2, b);
                q[5] = 0;
                q[6] = T.at(p, 4, b);
            }
            // Depends on the band and condition 4, so rows 7 and 8 are filled even when condition
            // 6 names no plane.
            extras(6, b);
        }
    } else if (kind == 2 || kind == 3) {
        struct Plane {
            // Indexes within the plane for rows 4 and 5; an r5 of 0 means there is no row 5.
            int plane, r4, r5;
        };
        std::optional<Plane> p;
        if (in(c6, 1, 2)) p = Plane{7, 3, 0};
        else if (c6 == 3) p = Plane{8, 2, 0};
        else if (in(c6, 4, 7)) p = Plane{9, 3, 0};
        else if (in(c6, 8, 9)) p = Plane{10, 2, 0};
        else if (in(c6, 10, 11)) p = Plane{11, 2, 3};
        else if (c6 == 12) p = Plane{12, 3, 0};
        if (p && b != 0) {
            q[3] = T.at(p->plane, 1, b);
            q[4] = T.at(p->plane, p->r4, b);
            if (p->r5 != 0) q[5] = T.at(p->plane, p->r5, b);
            q[6] = T.at(p->plane, 4, b);
        }
        extras(kind == 2 ? 13 : 14, b);
    } else if (kind == 4) {
        // Two fixed figures, needing neither band nor condition 4, and no sundries rate follows.
        q[7] = T.at(15, 1, 1), q[8] = T.at(15, 2, 1);
    }
    if (in(kind, 1, 3)) q[9] = T2.at(1, 1, 1);
}

void fillItem20(std::span<const int16_t> cond, const Table3& T, const Table3& T2, RowQuantities& q) {
    const auto C = [&](int n) { return static_cast<std::size_t>(n) < cond.size() ? cond[static_cast<std::size_t>(n)] : 0; };
    for (int r = 1; r <= 6; ++r) q[r] = 0;
    const int c0 = C(0), c1 = C(1), c2 = C(2);
    // Sizes 5 to 8 use columns 1 to 4 again: 6 becomes 2. They are told apart later by the plane.
    const int s = in(c2, 1, 4) ? c2 : in(c2, 5, 8) ? c2 - 4 : 0;
    // Rows 4 and 5 from a plane by condition 4: columns 1 and 3, or 2 and 4.
    const auto extras = [&](int plane) {
        if (C(4) == 1) q[4] = T.at(plane, 1, s), q[5] = T.at(plane, 3, s);
        else if (C(4) == 2) q[4] = T.at(plane, 2, s), q[5] = T.at(plane, 4, s);
    };
    if (c0 == 1) {
        // Sizes 5 to 8 give no parts here, although they have a column.
        if (in(c2, 1, 4)) {
            int p = 0;
            if (in(c1, 1, 8)) p = (c1 + 1) / 2;
            else if (c1 == 9) p = 5;
            else if (c1 == 10) p = 6;
            if (p != 0) q[1] = T.at(p, 1, s), q[2] = T.at(p, 2, s), q[3] = T.at(p, 4, s);
            extras(7);
        }
    } else if (c0 == 2) {
        if (s != 0) {
            int p = 0, r2 = 0;
            if (in(c1, 1, 4)) p = 8, r2 = 3;
            else if (in(c1, 5, 6)) p = 9, r2 = C(3) == 1 ? 2 : C(3) == 2 ? 3 : 0;
            else if (c1 == 7) p = 10, r2 = 3;
            else if (c1 == 8) p = 11, r2 = 2;
            else if (c1 == 9) p = 12, r2 = 2;
            else if (c1 == 10) p = 13, r2 = 3;
            if (p != 0) {
                q[1] = T.at(p, 1, s);
                if (r2 != 0) q[2] = T.at(p, r2, s);
                q[3] = T.at(p, 4, s);
            }
            // Here the two size groups, which share their columns, are separated.
            extras(in(c2, 1, 4) ? 14 : 15);
        }
    } else if (c0 == 3) {
        q[4] = T.at(16, 1, 1), q[5] = T.at(16, 2, 1);
    }
    if (c0 == 1 || c0 == 2) q[6] = T2.at(1, 1, 1);
}

}  // namespace

void FillRowQuantities(int item, std::span<const int16_t> cond, double factor, const Table3& a1, const Table3& a2,
                       RowQuantities& q) {
    const auto C = [&](int n) { return static_cast<std::size_t>(n) < cond.size() ? cond[static_cast<std::size_t>(n)] : 0; };
    const int n = RowCount(item);
    // Clears the item's own rows only; entries above its row count keep what the caller had in
    // them.
    for (int r = 1; r <= n; ++r) q[r] = 0;
    q[1] = factor;
    const double s = ShortSurcharge(factor);
    switch (item) {
        // Row 2 is the amount the surcharge is taken from, see PriceRows, so row 1 does not raise
        // it.
        case 1: q[1] = 1.03, q[2] = 1, q[3] = s; break;
        case 2: fillItem2(cond, a1, a2, q, factor); break;
        case 3: fillItem3(cond, a1, a2, q); break;
        case 5:
            q[1] = 1, q[3] = s, q[2] = 0;
            // A negative quantity takes row 2's price off the total. PriceRows leaves it out of
            // the surcharge base.
            if (C(5) == 2 && in(C(0), 1, 4)) q[2] = -1.02;
            break;
        case 6: case 7:
            q[1] = 1, q[3] = 0, q[4] = s, q[2] = 0;
            if (C(7) == 2) {
                // The usual deduction, which the next two lines replace with a larger one for a
                // single answer of each item.
                q[2] = -1;
                if (item == 6 && C(3) == 4) q[2] = -1.4;
                if (item == 7 && C(3) == 3) q[2] = -1.3;
                if (C(0) == 1 && in(C(1), 1, 2) && C(6) == 1) q[3] = -1;
            }
            break;
        case 10:
            q[1] = 1, q[3] = 0, q[4] = s, q[2] = 0;
            if (C(6) != 2) break;
            q[2] = -1;
            if ((C(0) == 1 && C(2) == 4) || (C(0) == 2 && C(2) == 3)) q[2] = -1.3;
            if (in(C(0), 1, 2) && C(5) == 1) q[3] = -1;
            break;
        case 19: fillItem19(cond, a1, a2, q, factor); break;
        case 20: fillItem20(cond, a1, a2, q); break;
        case 22: {
            q[1] = 1, q[2] = q[3] = 0, q[4] = s;
            // The condition is kept in thousandths: 1500 gives a quantity of 1.5.
            q[2] = C(3) / 1000.0;
            const int c0 = C(0);
            q[3] = c0 == 2 || c0 == 3 || c0 == 6 || c0 == 7 ? 1 : 0;
            break;
        }
        case 23:
            q[1] = 1, q[3] = s, q[2] = 0;
            if (C(5) == 2) q[2] = -1;
            break;
        case 29:
            q[1] = 1, q[2] = LongSurcharge(factor);
            // Prices a batch of 10 or 100; ScaledTotal reads the same condition and divides by the
            // same number.
            if (C(8) == 2) q[1] = 10;
            else if (C(8) == 3) q[1] = 100;
            break;
        default: q[1] = 1, q[2] = s; break;
    }
}

RowKind KindOf(int item, int row) {
    const int n = RowCount(item);
    switch (item) {
        case 1: case 5: case 23: return row >= 3 ? RowKind::Surcharge : RowKind::Part;
        case 2: case 19:
            // These two items have the surcharge right after row 1, because it applies to that row
            // alone; their last row holds the sundries.
            if (row == 2) return RowKind::Surcharge;
            return row == n ? RowKind::Sundries : RowKind::Part;
        case 3: case 20: return row == n ? RowKind::Sundries : RowKind::Part;
        case 6: case 7: case 10: case 22: return row >= 4 ? RowKind::Surcharge : RowKind::Part;
        default: return row >= 2 ? RowKind::Surcharge : RowKind::Part;
    }
}

std::string RowLabel(RowKind kind) {
    switch (kind) {
        case RowKind::Surcharge: return "加算額";
        case RowKind::Sundries: return "諸雑費";
        default: return {};
    }
}

bool ShowsQuantity(int item, int row, const RowQuantities& qty, bool hasPrice) {
    // The rules below matter only for part rows that have no price or a quantity of 0 or less.
    if (hasPrice && qty[static_cast<std::size_t>(row)] > 0) return true;
    if (KindOf(item, row) != RowKind::Part) return true;
    switch (item) {
        // Row 2 decides for every part row of the item. Item 5's -1.02 is below -1, but item 23's
        // deduction is exactly -1 and needs its own test.
        case 1: case 5: case 23: return qty[2] < -1 || (item == 23 && qty[2] == -1);
        case 6: case 7: case 10: case 22: return qty[2] <= -1;
        default: return false;
    }
}

// Adds up three totals side by side, one for each price a row carries. `base` gathers the amounts
// that percentage rows are worked out on, so those rows have to come after the parts they cover.
Totals PriceRows(int item, int rowCount, const RowQuantities& qty, std::span<const std::optional<RowPrices>> prices) {
    Totals total{}, base{};
    // Gives a shared empty entry for rows beyond the list, so it can return a reference in either
    // case.
    const auto price = [&](int r) -> const std::optional<RowPrices>& {
        static const std::optional<RowPrices> none;
        return static_cast<std::size_t>(r) < prices.size() ? prices[static_cast<std::size_t>(r)] : none;
    };
    const auto q = [&](int r) { return qty[static_cast<std::size_t>(r)]; };
    const int n = std::min(rowCount, kMaxRows);
    for (std::size_t k = 0; k < 3; ++k) {
        if (item == 2 || item == 19) {
            if (const auto& p = price(1)) {
                base[k] = store::AmountOf(q(1), (*p)[k]);
                // For items 2 and 19 the surcharge covers row 1 only. `base` is then started
                // afresh for the parts, whose sum the sundries rate in the last row applies to.
                total[k] = base[k] + store::AmountOf(q(2) / 100, base[k]);
            }
            base[k] = 0;
            for (int r = 3; r <= n - 1; ++r)
                if (const auto& p = price(r)) base[k] += store::AmountOf(q(r), (*p)[k]);
            // The parts and their sundries join the total at four decimals.
            const dec::Currency further = dec::Currency::fromDouble(base[k] + store::AmountOf(q(n) / 100, base[k]));
            total[k] = (dec::Currency::fromDouble(total[k]) + further).toDouble();
            continue;
        }
        for (int r = 1; r <= n; ++r) {
            if (KindOf(item, r) != RowKind::Part) {
                // The quantity of these rows is a percentage, so 5 charges 0.05 of the base
                // collected so far.
                total[k] += store::AmountOf(q(r) / 100, base[k]);
                continue;
            }
            const auto& p = price(r);
            // A row without a price is passed over, and Compute marks the result as not valid in
            // that case.
            if (q(r) == 0 || !p) continue;
            const double amount = store::AmountOf(q(r), (*p)[k]);
            total[k] += amount;
            // Item 1 takes its surcharge on row 2, items 3 and 20 their sundries on every part,
            // and the others on row 1, so deductions in later rows do not lower it.
            const bool isBase = item == 1 ? r == 2 : (item == 3 || item == 20) ? true : r == 1;
            if (isBase) base[k] += amount;
        }
    }
    return total;
}

// Undoes the batch sizes in the quantities, giving a price for a single unit. A divisor of 0
// stands for no scaling.
double ScaledTotal(int item, std::span<const int16_t> cond, double total) {
    const auto C = [&](int n) { return static_cast<std::size_t>(n) < cond.size() ? cond[static_cast<std::size_t>(n)] : 0; };
    double d = 0;
    if (item == 29) d = C(8) == 2 ? 10 : C(8) == 3 ? 100 : 0;
    else if (item == 1) d = C(9) == 2 ? 1000 : 0;
    else if (item == 2 || item == 3 || item == 19 || item == 20) d = 1000;
    if (d == 0) return total;
    return SignedPerUnit(total, d);
}

// Expects lines already chosen by PickRowLines for the same item. It stops early, with whatever
// has been filled so far, when the first answer is empty, the calculation is not valid or a table
// lookup fails.
Computation Compute(const CalcInput& in, const RowLines& lines) {
    Computation c;
    const int item = in.item;
    if (in.answers.empty() || in.answers[0] == 0) return c;
    c.result = CalcGroup7(in);
    const CalcResult& run = *c.result;
    if (!run.valid()) return c;
    c.factor = run.value;
    RowQuantities qty{};
    try {
        // Uses the answers as the calculation returned them, not those that came in, and
        // ScaledTotal below does the same.
        FillRowQuantities(item, run.answers, run.value, in.tabA1, in.tabA2, qty);
    } catch (const vb::PlatformError&) {
        // A failed lookup keeps the result and the factor but lists no rows.
        return c;
    } catch (const std::out_of_range&) {
        return c;
    }
    const int n = RowCount(item);
    const int d = in.district;
    // One entry more than there are rows, because rows count from 1 and entry 0 stays empty.
    std::vector<std::optional<RowPrices>> prices(static_cast<std::size_t>(n) + 1);
    bool missing = false;
    for (int r = 1; r <= n; ++r) {
        Row row;
        row.line = lines[static_cast<std::size_t>(r)];
        row.quantity = qty[static_cast<std::size_t>(r)];
        row.kind = KindOf(item, r);
        // A line of 0 or less means the row is not in use: it is still listed, but it does not
        // count as a missing price.
        if (row.line > 0) {
            row.part = PriceResourceRow(in, row.line, row.quantity);
            if (row.part.priced()) {
                const store::TankaRecordA& p = *row.part.price;
                // The first two prices depend on the district, the third is the same for all. The
                // order here is the order of the totals.
                prices[static_cast<std::size_t>(r)] = RowPrices{p.Price[d], p.NijiPrice[d], p.BudgetPrice};
            } else {
                // The loop goes on, so the caller still gets the full list of rows and sees which
                // one has no price.
                missing = true;
            }
        }
        row.showsQuantity = ShowsQuantity(item, r, qty, row.part.priced());
        c.rows.push_back(std::move(row));
    }
    const Totals sums = PriceRows(item, n, qty, prices);
    for (std::size_t k = 0; k < 3; ++k) c.totals[k] = ScaledTotal(item, run.answers, sums[k]);
    // Set last: the totals are filled in even when a price is missing, so this flag tells whether
    // they are complete.
    c.valid = !missing;
    return c;
}

}  // namespace calc::group7
