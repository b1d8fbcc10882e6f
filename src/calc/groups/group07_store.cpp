/*
 * Turns an item's condition codes and its computed rows into what is stored. ClearCodes edits the
 * codes in place and FirstUnanswered reads a cleared code as unanswered, so clearing has to come
 * first for a dropped answer to be asked for again. The sheet's quantity and rounding option
 * depend on the item and its codes alone, while MadeLines filters the rows and has LineFlags mark
 * each one it keeps.
 */
#include "calc/groups/group07_store.h"

#include <cstddef>
#include <map>
#include <utility>

namespace calc::group7 {

namespace {

// Both numbers are 0-based condition indexes. A deciding code absent from the map sets no limit,
// whereas a largest code of 0 rules out every positive dependent code.
struct Limit {
    int deciding, dependent;
    std::map<int, int> largest;  // deciding code -> largest dependent code
};

// The pointer leads into a static map that is never changed, so it stays valid; null means the
// item has no limit.
const Limit* limitOf(int item) {
    static const std::map<int, Limit> limits = {
        {5, {0, 1, {{5, 1}, {6, 1}}}},
        {6, {0, 2, {{1, 5}, {2, 9}}}},
        {7, {0, 2, {{1, 5}, {2, 9}}}},
        {11, {0, 1, {{1, 6}, {2, 3}, {3, 7}, {4, 3}, {5, 0}, {6, 0}, {7, 2}, {8, 0}, {9, 0}, {10, 0}, {11, 2}}}},
        {12, {0, 1, {{1, 1},  {2, 7},  {3, 12}, {4, 3},  {5, 1},  {6, 10}, {7, 2},  {8, 4},  {9, 1},
                     {10, 1}, {11, 2}, {12, 1}, {13, 2}, {14, 6}, {15, 2}, {16, 1}, {17, 3}, {18, 4}}}},
        {13, {1, 2, {{1, 3}, {2, 1}, {3, 1}, {4, 6}, {5, 6}, {6, 6}, {7, 1}, {8, 7}, {9, 8}, {10, 9}, {11, 9}}}},
        {16, {0, 1, {{1, 3}, {2, 2}}}},
        {17, {0, 2, {{1, 10}, {2, 2}, {3, 3}, {4, 8}, {5, 8}, {6, 1}, {7, 2}, {8, 1}, {9, 3}}}},
        {18, {0, 1, {{1, 2}, {2, 2}, {3, 3}, {4, 2}, {5, 1}, {6, 3}, {7, 1}}}},
        {25, {0, 1, {{1, 4}, {2, 5}, {3, 1}}}},
        {30, {0, 1, {{1, 8}, {2, 7}}}},
        {33, {0, 1, {{1, 4}, {2, 9}, {3, 5}}}},
    };
    const auto it = limits.find(item);
    return it == limits.end() ? nullptr : &it->second;
}

int16_t code(std::span<const int16_t> cond, int k) {
    // A condition beyond the list reads as 0, the same as unanswered.
    return k >= 0 && static_cast<std::size_t>(k) < cond.size() ? cond[static_cast<std::size_t>(k)] : int16_t{0};
}

void clear(std::span<int16_t> cond, int k) {
    if (k >= 0 && static_cast<std::size_t>(k) < cond.size()) cond[static_cast<std::size_t>(k)] = 0;
}

}  // namespace

void ClearCodes(int item, std::span<int16_t> cond) {
    const int16_t c0 = code(cond, 0);
    // Condition 3 is cleared here because item 17's entry in the limits covers condition 2; both
    // rules can act in one call.
    if (item == 17 && (c0 == 7 || c0 == 8 || c0 == 9) && code(cond, 3) > 0) clear(cond, 3);
    if (item == 18 && (c0 == 6 || c0 == 7) && code(cond, 2) > 0) clear(cond, 2);
    const Limit* limit = limitOf(item);
    if (!limit) return;
    const auto it = limit->largest.find(code(cond, limit->deciding));
    // For item 12 with condition 0 at 2 the largest code is 7: a 7 stays, an 8 becomes 0.
    if (it != limit->largest.end() && code(cond, limit->dependent) > it->second) clear(cond, limit->dependent);
}

std::optional<int> FirstUnanswered(int item, std::span<const int16_t> cond, const std::vector<bool>& shown,
                                   int condCount) {
    // The bound is inclusive, so condCount is the index of the last condition.
    for (int k = 0; k <= condCount; ++k) {
        const bool visible = static_cast<std::size_t>(k) < shown.size() && shown[static_cast<std::size_t>(k)];
        if (!visible || code(cond, k) != 0) continue;
        if (item == 22 && k == condCount) continue;
        return k;
    }
    return std::nullopt;
}

int16_t SheetQty(int item, std::span<const int16_t> cond) {
    if (item == 2 || item == 3 || item == 19 || item == 20) return 1000;
    if (item == 1 && code(cond, 9) == 2) return 1000;
    if (item == 29 && code(cond, 8) == 2) return 10;
    if (item == 29 && code(cond, 8) == 3) return 100;
    return 1;
}

std::string ZappiMode(int item, std::span<const int16_t> cond) {
    if (item == 2) return code(cond, 2) == 6 ? "1" : "";
    if (item == 19) return code(cond, 2) == 4 ? "1" : "";
    return "1";
}

std::array<std::string, 2> LineFlags(int item, int row, int rowCount) {
    // At most one flag is set. With 6 rows, item 2 gives row 1 the second flag, rows 3 to 5 the
    // first, and rows 2 and 6 none.
    bool base1 = false, base2 = false;
    switch (item) {
        case 1: base2 = row == 2; break;
        case 2:
        case 19:
            base2 = row == 1;
            base1 = row >= 3 && row <= rowCount - 1;
            break;
        case 3: base1 = row >= 1 && row <= rowCount - 1; break;
        case 20: base2 = row >= 1 && row <= rowCount - 1; break;
        default: base2 = row == 1; break;
    }
    return {base1 ? "1" : "", base2 ? "1" : ""};
}

std::vector<MadeSheet::Line> MadeLines(int item, std::span<const int32_t> codes, std::span<const int32_t> lines,
                                       std::span<const double> qty) {
    std::vector<MadeSheet::Line> out;
    // The length of codes sets the row count, and LineFlags finds the last row by it, so codes
    // must cover unpriced rows too.
    const int rowCount = static_cast<int>(codes.size());
    for (int r = 1; r <= rowCount; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        const double q = i < qty.size() ? qty[i] : 0.0;
        const int32_t line = i < lines.size() ? lines[i] : 0;
        int32_t component = codes[i];
        // A row without a price is a line only as a rate line; a resource
        // line number must never be stored as a unit price code.
        if (component <= 0) component = line < 0 && q != 0 ? line : 0;
        // A priced row stays even at quantity 0; a rate line at quantity 0 is dropped.
        if (component == 0) continue;
        // Passes r, not the position in the output, so a dropped row does not shift the flags of
        // those after it.
        out.push_back({component, q, LineFlags(item, r, rowCount)});
    }
    return out;
}

}  // namespace calc::group7
