#pragma once
// What one breakdown row shows, as data: the window writes these cells into
// its grid (columns 1..23). Amounts of a unit-price row are computed for
// display only; the stored line is not changed.
#include <array>
#include <cstdint>
#include <string>

#include "editor/uchi_lines.h"
#include "editor/uchi_row_figures.h"
#include "store/line_contribution.h"
#include "store/price_lookup.h"

namespace editor {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Text colours of the row displays (standard 16-colour palette).
inline constexpr int kLightBlue = 9, kLightRed = 12, kLightMagenta = 13, kLightYellow = 14, kBrightWhite = 15;

struct UchiCell {
    enum class Kind { Empty, Text, Number };
    Kind kind = Kind::Empty;
    std::string text;
    double number = 0;
    int decimals = -1;   // decimals set for this row (-1: the column's own)
    int palette = -1;    // text colour from the 16-colour palette, -1 the row's

    static UchiCell Text(std::string s, int palette = -1) {
        UchiCell c;
        c.kind = Kind::Text;
        c.text = std::move(s);
        c.palette = palette;
        return c;
    }
    static UchiCell Number(double v, int decimals = -1) {
        UchiCell c;
        c.kind = Kind::Number;
        c.number = v;
        c.decimals = decimals;
        return c;
    }
    // A number, or an empty cell when it is 0.
    static UchiCell NumberOrEmpty(double v, int decimals = -1) { return v == 0 ? UchiCell{} : Number(v, decimals); }
};

struct UchiRowView {
    int32_t code = 0;
    Rgb textColour;             // of the whole row
    bool unregistered = false;  // the code is no unit price: the window beeps
    std::array<UchiCell, 24> cells{};  // index = column; 0 unused
};

// Column 8, 15 and 17 decimals of a price: 0 for a whole number, 1 when ten
// times it is whole, else 2.
// What a priced row of the breakdown or of a sheet shows besides its
// quantities: the unit prices, the amounts (by the one rule of
// line_contribution.h) and the texts of its price.
struct PricedRow {
    double amount = 0, niji = 0, budget = 0, initial = 0, shobun = 0, kanzai = 0;
    double price = 0, nijiPrice = 0, budgetPrice = 0;
    std::string name, spec, unit, code2, code3, mark, cls, memo, kind;

    // The prices of `c` and the amounts of a line at its current and initial quantities.
    void setAmounts(const store::JobComponent& c, double quantity, double initialQuantity);
};

int PriceDecimals(double price);

// Column text of a basic price's three class numbers: each as number text
// with its sign blank, the last two characters kept, joined by "-".
std::string ClassText(const std::array<uint8_t, 3>& cls);

// The row colour of a line of `code` and its 構成比 and 経費率 cells (columns
// 20 and 21) at grid row `row`, from the figures `rows` of the last totals
// run of `lines`; the other cells empty. ShowUchiRow shows the same.
UchiRowView UchiRatioCells(const UchiLines& lines, const UchiRowFigures& rows, int32_t code, int32_t row);

// Grid row `row` of `lines` (which must hold a line): its record is read into
// the line buffers and its code left in LineCode (a unit-price row also
// resolves LineTankaRec). Ratios come from the figures `rows` of the last
// totals run; the cost ratio only while the job has a work price. The job's
// own prices are looked up through `prices` when given (rows shown one after
// the other).
UchiRowView ShowUchiRow(UchiLines& lines, const UchiRowFigures& rows, int32_t row,
                        store::JobPriceLookups* prices = nullptr);

}  // namespace editor
