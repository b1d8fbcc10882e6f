#pragma once
// How a calculation form is laid out: where its window opens, and how it
// shapes its two grids, the made price (ss[0], one row) and the resource
// rows (ss[1]). The forms differ only in where they open, the heads of
// their rows, the widths of the row-head, name and price columns, the
// longest name a cell holds and whether ss[1] follows the window's width.
// Each form names its layout; the template builds the window from it.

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
    // Every change of the window's size puts ss[0] at the top left, as wide
    // as the window, and ss[1] at the left edge; `rowsFollowWidth` makes
    // ss[1] as wide as the window too.
    bool rowsFollowWidth = false;
    // Where the window opens, always flush with the screen's right edge:
    // with 0 centred vertically at its design height, otherwise 240 twips
    // from the top and this share of the screen's height tall.
    double screenHeightShare = 0;
};

namespace grids {
// Group 1: the template's own grids, both rows headed; opens 0.8 of the
// screen high.
extern const CalcGridLayout kTemplate;
// Group 2: "作成ﾃﾞｰﾀ", 8 and 3, name 48, price 12.
extern const CalcGridLayout kMadeData;
// Groups 3, 8 and 9: as kMadeData, with ss[1] as wide as the window.
extern const CalcGridLayout kMadeDataWide;
// Group 7: "作成", 4 and 3, name 52, price 13; opens 0.95 of the screen
// high.
extern const CalcGridLayout kMade;
// Groups 4 to 6: as kMade, with ss[1] as wide as the window, centred.
extern const CalcGridLayout kMadeWide;
// Groups 10 and 16: as kMade with names up to 63 characters.
extern const CalcGridLayout kPlacingMade;
// Group 12: no heads, 4 and 4, name 25, price 8.
extern const CalcGridLayout kWorksPriced;
// Groups 13 to 15: "作成ﾃﾞｰﾀ", 8 and 3, name 48 over the made price and 40
// over the rows, price 12.
extern const CalcGridLayout kWorksRows;
}  // namespace grids

}  // namespace calc
