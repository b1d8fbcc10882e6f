#pragma once
// How a calculation form shapes its two grids: the made price (ss[0], one
// row) and the resource rows (ss[1]). The forms differ only in the heads of
// their rows, the widths of the row-head, name and price columns, the
// longest name a cell holds and whether a change of the window's size
// places the grids again. Each form names its layout; the template builds
// the grids from it.

namespace calc {

struct CalcGridLayout {
    // The head of row 1 of ss[0] and of ss[1]; null leaves the grid's own
    // row number.
    const char* madeHead = nullptr;
    const char* rowsHead = nullptr;
    // Widths in the grid's characters, [0] for ss[0] and [1] for ss[1].
    double headWidth[2] = {10, 10};
    double nameWidth[2] = {40, 40};
    double priceWidth = 12;
    // The longest name and specification column 3 takes.
    int nameMaxLength = 61;
    // A change of the window's size puts ss[0] at the top left, as wide as
    // the window, and ss[1] at the left edge; `rowsFollowWidth` makes ss[1]
    // as wide as the window too.
    bool placedOnResize = false;
    bool rowsFollowWidth = false;
};

namespace grids {
// Group 1: the template's own grids, both rows headed.
extern const CalcGridLayout kTemplate;
// Groups 2, 3 and 8: "作成ﾃﾞｰﾀ", 8 and 3, name 48, price 12.
extern const CalcGridLayout kMadeData;
// Groups 4 to 7: "作成", 4 and 3, name 52, price 13.
extern const CalcGridLayout kMade;
// Group 9: as kMadeData, placed again on a resize with ss[1] as wide as the
// window.
extern const CalcGridLayout kPlacingMadeData;
// Groups 10 and 16: as kMade with names up to 63 characters, placed again
// on a resize.
extern const CalcGridLayout kPlacingMade;
// Group 12: no heads, 4 and 4, name 25, price 8, placed again on a resize.
extern const CalcGridLayout kWorksPriced;
// Groups 13 to 15: "作成ﾃﾞｰﾀ", 8 and 3, name 48 over the made price and 40
// over the rows, price 12, placed again on a resize.
extern const CalcGridLayout kWorksRows;
}  // namespace grids

}  // namespace calc
