/*
 * Works out which slice of a condition's option texts applies to the current answers, and which
 * text an answer stands for. OptionWindowOf starts from the whole list and narrows it to the first
 * matching row of a fixed table, while baseOf adds which base, if any, the form keeps for the
 * window's start. AnsweredOption first asks titleOnly whether the answer has a text at all, then
 * counts from the window's start. The lookups hold no changing state; they depend only on the
 * item, the condition and the codes passed in.
 */
#include "calc/groups/group07_options.h"

#include <array>
#include <limits>
#include <vector>

namespace calc::group7 {

namespace {

// The open bounds are the limits of int16_t, the type of the codes, so a side left at its default
// lets every code pass.
constexpr int kAny = std::numeric_limits<int16_t>::min();
constexpr int kTop = std::numeric_limits<int16_t>::max();

// A test on one answer: condition `cond` from lo to hi (cond -1: no test).
struct Test {
    int cond = -1;
    int lo = kAny, hi = kTop;
};
// One window: for the item's condition, when both tests hold, the options
// first..last. The rows of one item and condition are tried in order.
struct WindowRow {
    // Both tests must hold, and first and last are zero-based positions in the condition's full
    // option list, both included.
    int item, cond;
    Test when, also;
    int16_t first, last;
};

Test C(int cond, int lo, int hi) { return Test{cond, lo, hi}; }
Test C(int cond, int v) { return Test{cond, v, v}; }
const Test any{};

const std::vector<WindowRow>& windows() {
    // The table is built on the first call and then shared. Within one item and condition a narrow
    // row must stand before a wider one that also matches: item 17, condition 2 tests answer 1 for
    // window 0 to 9 before the row that gives 10 to 19 for the same answer 0. Likewise, a row with
    // no tests, as on item 9, has to be the last of its group.
    static const std::vector<WindowRow> rows = {
        {2, 3, C(2, 1, 3), any, 0, 11}, {2, 3, C(2, 4), any, 0, 2}, {2, 3, C(2, 5), any, 12, 20},
        {2, 3, C(2, 6), any, 21, 29},
        {2, 8, C(2, 1, 4), any, 0, 5}, {2, 8, C(2, 5), C(7, 1), 6, 12}, {2, 8, C(2, 5), C(7, 2), 13, 19},
        {2, 8, C(2, 6), any, 0, 0},
        {3, 2, C(0, 1, 13), any, 0, 5}, {3, 2, C(0, 14, 16), C(1, 1), 6, 12}, {3, 2, C(0, 14, 16), C(1, 2), 13, 19},
        {3, 2, C(0, 17), any, 0, 0},
        {6, 2, C(0, 0, 1), C(1, 0, 1), 0, 4}, {6, 2, C(0, 0, 1), C(1, 2), 5, 8}, {6, 2, C(0, 2), any, 9, 17},
        {7, 2, C(0, 0, 1), C(1, 0, 1), 0, 4}, {7, 2, C(0, 0, 1), C(1, 2), 5, 8}, {7, 2, C(0, 2), any, 9, 17},
        {9, 1, C(0, 2), any, 2, 4}, {9, 1, any, any, 0, 1},
        {10, 1, C(0, 0, 1), any, 0, 4}, {10, 1, C(0, 2), any, 5, 9}, {10, 1, C(0, 3), any, 16, 16},
        {10, 1, C(0, 4), any, 10, 15}, {10, 1, C(0, 5), any, 17, 17},
        {10, 2, C(0, 0, 1), any, 0, 3}, {10, 2, C(0, 2), any, 4, 6},
        {11, 1, C(0, 0, 1), any, 0, 5}, {11, 1, C(0, 2), any, 6, 8}, {11, 1, C(0, 3), any, 9, 15},
        {11, 1, C(0, 4), any, 16, 18}, {11, 1, C(0, 7), any, 21, 22}, {11, 1, C(0, 11), any, 19, 20},
        {11, 2, C(0, 1, 5), any, 0, 3}, {11, 2, C(0, 8, 10), any, 7, 9}, {11, 2, any, any, 4, 6},
        {12, 1, C(0, 0, 1), any, 0, 0}, {12, 1, C(0, 2), any, 1, 7}, {12, 1, C(0, 3), any, 8, 19},
        {12, 1, C(0, 4), any, 20, 22}, {12, 1, C(0, 5), any, 23, 23}, {12, 1, C(0, 6), any, 24, 33},
        {12, 1, C(0, 7), any, 34, 35}, {12, 1, C(0, 8), any, 36, 39}, {12, 1, C(0, 9), any, 40, 40},
        {12, 1, C(0, 10), any, 41, 41}, {12, 1, C(0, 11), any, 42, 43}, {12, 1, C(0, 12), any, 44, 44},
        {12, 1, C(0, 13), any, 45, 46}, {12, 1, C(0, 14), any, 47, 52}, {12, 1, C(0, 15), any, 53, 54},
        {12, 1, C(0, 16), any, 55, 55}, {12, 1, C(0, 17), any, 56, 58}, {12, 1, C(0, 18), any, 59, 62},
        {12, 2, C(0, 1), any, 0, 2}, {12, 2, C(0, 3), C(1, 3), 15, 17}, {12, 2, C(0, 3), C(1, 5), 15, 17},
        {12, 2, C(0, 4), C(1, 2), 15, 17}, {12, 2, C(0, 2, 4), any, 3, 5}, {12, 2, C(0, 6), any, 3, 5},
        {12, 2, C(0, 8), any, 3, 5}, {12, 2, C(0, 14), any, 3, 5}, {12, 2, C(0, 5), any, 18, 20},
        {12, 2, C(0, 7), any, 6, 8}, {12, 2, C(0, 9, 13), any, 6, 8}, {12, 2, C(0, 15, 16), any, 6, 8},
        {12, 2, C(0, 17), any, 9, 11}, {12, 2, C(0, 18), any, 12, 14},
        {13, 2, C(1, 1), any, 0, 2}, {13, 2, C(1, 2), any, 3, 3}, {13, 2, C(1, 3), any, 4, 4},
        {13, 2, C(1, 4), any, 5, 10}, {13, 2, C(1, 5), any, 11, 16}, {13, 2, C(1, 6), any, 17, 22},
        {13, 2, C(1, 7), any, 23, 23}, {13, 2, C(1, 8), any, 24, 30}, {13, 2, C(1, 9), any, 31, 38},
        {13, 2, C(1, 10), any, 39, 47}, {13, 2, C(1, 11), any, 48, 56},
        {15, 3, C(1, 1), any, 0, 1}, {15, 3, C(1, 3), any, 0, 1}, {15, 3, C(1, 2), any, 2, 3},
        {15, 3, C(1, 4), any, 2, 3},
        {16, 1, C(0, 1), any, 0, 2}, {16, 1, C(0, 2), any, 3, 4}, {16, 1, C(0, 3), any, 5, 22},
        {16, 2, C(0, 1, 2), any, 0, 1}, {16, 2, C(0, 3), any, 2, 3},
        {17, 2, C(0, 1), C(1, 1), 0, 9}, {17, 2, C(0, 1), any, 10, 19}, {17, 2, C(0, 2), any, 20, 21},
        {17, 2, C(0, 3), any, 22, 24}, {17, 2, C(0, 4), any, 25, 30}, {17, 2, C(0, 5), any, 31, 32},
        {17, 2, C(0, 6), any, 33, 33}, {17, 2, C(0, 7), any, 34, 35}, {17, 2, C(0, 8), any, 36, 36},
        {17, 2, C(0, 9), any, 37, 39},
        {17, 3, C(0, 1), any, 0, 2}, {17, 3, C(0, 6), any, 0, 2}, {17, 3, C(0, 2, 3), any, 3, 5},
        {17, 3, C(0, 4, 5), any, 6, 7},
        {18, 1, C(0, 1), any, 0, 1}, {18, 1, C(0, 2), any, 2, 3}, {18, 1, C(0, 3), any, 4, 6},
        {18, 1, C(0, 4), any, 7, 8}, {18, 1, C(0, 5), any, 9, 9}, {18, 1, C(0, 6), any, 10, 12},
        {18, 1, C(0, 7), any, 13, 13},
        {18, 2, C(0, 1), any, 0, 2}, {18, 2, C(0, 5), any, 0, 2}, {18, 2, C(0, 2, 3), any, 3, 5},
        {18, 2, C(0, 4), any, 6, 7},
        {19, 3, C(2, 1, 3), any, 0, 11}, {19, 3, C(2, 4), any, 12, 14},
        {19, 6, C(2, 1), any, 0, 9}, {19, 6, C(2, 2, 3), any, 10, 21}, {19, 6, C(2, 17), any, 0, 0},
        {20, 1, C(0, 1), any, 0, 9}, {20, 1, C(0, 2), any, 10, 19}, {20, 1, C(0, 17), any, 0, 0},
        {20, 2, C(0, 1), any, 0, 3}, {20, 2, C(0, 2), any, 0, 7},
        {23, 1, C(0, 0, 1), any, 8, 15}, {23, 1, C(0, 2), any, 0, 15}, {23, 1, C(0, 3), any, 16, 23},
        {23, 1, C(0, 4), any, 24, 29}, {23, 1, C(0, 5), any, 30, 38}, {23, 1, C(0, 6), any, 39, 40},
        {23, 1, C(0, 7), any, 41, 48}, {23, 1, C(0, 8), any, 49, 57}, {23, 1, C(0, 9), any, 58, 58},
        {23, 1, C(0, 10), any, 59, 62}, {23, 1, C(0, 11), any, 63, 63}, {23, 1, C(0, 12), any, 64, 65},
        {23, 1, C(0, 13), any, 67, 69}, {23, 1, C(0, 14), any, 66, 66},
        {25, 1, C(0, 1), any, 0, 3}, {25, 1, C(0, 2), any, 4, 8}, {25, 1, C(0, 3), any, 9, 9},
        {25, 2, C(0, 1), C(1, 1), 0, 2}, {25, 2, C(0, 1), any, 3, 5}, {25, 2, C(0, 2), C(1, 1, 3), 3, 5},
        {25, 2, C(0, 2), any, 6, 8}, {25, 2, C(0, 3), any, 9, 11},
        {27, 1, C(0, 7), any, 4, 7}, {27, 1, any, any, 0, 3},
        {29, 2, C(1, 1), any, 0, 5}, {29, 2, C(1, 2, 3), any, 6, 14}, {29, 2, C(1, 4), any, 15, 20},
        {30, 1, C(0, 0, 1), any, 0, 7}, {30, 1, C(0, 2), any, 8, 14},
        {30, 2, C(1, 0, 1), any, 0, 2}, {30, 2, C(1, 2, 6), any, 3, 4},
        {33, 1, C(0, 1), any, 0, 3}, {33, 1, C(0, 2), any, 4, 12}, {33, 1, C(0, 3), any, 13, 17},
    };
    return rows;
}

// The conditions whose window start the form keeps as a base.
OptionBase baseOf(int item, int cond) {
    // The base depends on item and condition alone, not on the answers. Having windows does not
    // imply a base: item 2 has several windows and gets None.
    switch (item) {
        case 6: case 7: case 13: return cond == 2 ? OptionBase::First : OptionBase::None;
        case 9: case 11: case 12: case 16: case 23: case 25: case 27: case 33:
            return cond == 1 ? OptionBase::First : OptionBase::None;
        case 10: return cond == 1 || cond == 2 ? OptionBase::First : OptionBase::None;
        case 17: return cond == 2 ? OptionBase::Second : OptionBase::None;
        case 18: return cond == 1 ? OptionBase::Second : OptionBase::None;
        default: return OptionBase::None;
    }
}

bool holds(const Test& t, std::span<const int16_t> codes) {
    // A test without a condition always holds, which is how a row leaves out its second test.
    if (t.cond < 0) return true;
    // A condition beyond the end of the codes is tested as 0. That is why several rows start at 0:
    // with no codes at all, item 10, condition 1 still gets window 0 to 4.
    const int v = static_cast<std::size_t>(t.cond) < codes.size() ? codes[static_cast<std::size_t>(t.cond)] : 0;
    return v >= t.lo && v <= t.hi;
}

int code(std::span<const int16_t> codes, int k) {
    return static_cast<std::size_t>(k) < codes.size() ? codes[static_cast<std::size_t>(k)] : 0;
}

// The answers the sheet leaves out: the rows whose window gives no text.
bool titleOnly(int item, int cond, std::span<const int16_t> codes) {
    const int c0 = code(codes, 0), c1 = code(codes, 1);
    switch (item) {
        // The window table has rows for these answers only when answer 1 is 1 or 2. Otherwise the
        // search would fall back to the whole list and name a text from the wrong range.
        case 3: return cond == 2 && c0 >= 14 && c0 <= 16 && c1 != 1 && c1 != 2;
        // This is stricter than the window table, which also gives a window when answer 0 is 0:
        // the options can be offered, but no text is named until condition 0 is answered with 1 or
        // 2.
        case 6: case 7: return cond == 2 && c0 != 1 && c0 != 2;
        case 13: return cond == 2 && (c1 < 0 || c1 > 11);
        // Windows exist only for 1 to 3, so any other answer 0 would otherwise count from the
        // start of the full list.
        case 33: return cond == 1 && (c0 < 1 || c0 > 3);
        // With option 1 of condition 0, conditions 4 and up have no text. The engine likewise
        // reads answers 4 and 5 of this item only for options 5 to 8.
        case 34: return cond >= 4 && c0 == 1;
        // This agrees with the engine, which looks at answer 1 of these items only when answer 0
        // is 2.
        case 40: case 41: return cond == 1 && c0 != 2;
        default: return false;
    }
}

}  // namespace

OptionWindow OptionWindowOf(int item, int cond, std::span<const int16_t> codes, int16_t lastOption) {
    // The whole list is the starting window and remains the result when no row matches, as for an
    // item that has no rows.
    OptionWindow w{0, lastOption, baseOf(item, cond)};
    for (const WindowRow& r : windows()) {
        if (r.item != item || r.cond != cond || !holds(r.when, codes) || !holds(r.also, codes)) continue;
        w.first = r.first;
        w.last = r.last;
        // The first match ends the search, so the order of the rows decides. On item 12, condition
        // 2 with answer 0 at 3, answer 1 at 5 gives 15 to 17; without this stop the later, wider
        // row would replace it with 3 to 5.
        break;
    }
    return w;
}

std::optional<int> AnsweredOption(int item, int cond, std::span<const int16_t> codes, int16_t answer) {
    if (titleOnly(item, cond, codes)) return std::nullopt;
    // Answers count from 1 within the window, positions from 0 in the full list, hence the minus
    // 1. On item 10, condition 1 with answer 0 at 4, the window starts at 10 and answer 2 is
    // position 11. Only the start is used, so kTop serves as the last option, and the position is
    // not compared with the window's end. Answer 0 gives the position before the start, so a
    // caller has to rule it out first.
    return OptionWindowOf(item, cond, codes, kTop).first + answer - 1;
}

}  // namespace calc::group7
