#pragma once
// Group 2's breakdown rows: how many an item has and which line of the
// item's resource list (nKI) feeds each, from the values in the condition
// boxes. A row's line is k >= 1 for line k, 0 for none, and kMiscRowJob /
// kMiscRowItem11 for the 諸雑費 row, which has no unit price of its own.
#include <cstdint>
#include <span>
#include <vector>

namespace calc::group2 {

inline constexpr int32_t kMiscRowMark = -2;        // the 諸雑費 row of items 3, 4, 6 and 8
inline constexpr int32_t kMiscRowMarkItem11 = -3;  // item 11's (a basic sheet stores it as its code)

// The item's number of breakdown rows (0 for item 10 and numbers past 20).
int RowCount(int item);

// The line of each row 1..RowCount(item) (element 0 is row 1) from the box
// values (box k at index k; a missing box reads 0). `previous` holds the
// lines of the last choice: a row the item's rule leaves alone keeps it.
std::vector<int32_t> RowLines(int item, std::span<const double> boxes, std::span<const int32_t> previous);

// The conditions whose answers choose row `row`'s line (the rental items'
// row 1: the kind and the rental days or length; item 20's rows 1 and 2: the
// panel length, the width and the kind); none where no answer does.
std::vector<int> RowChoosers(int item, int row);

}  // namespace calc::group2
