/*
 * Takes the user's edits of the package grid into a PackCalcState: a typed value, the labour
 * premium or an item's unit-price code. Grid rows become 1-based item numbers, which cell() takes
 * as they are together with price column 0 or 1, while the plain arrays of specs, codes, factors
 * and supplied texts are indexed with item - 1. A code entry passes through CodeEntryItem to find
 * its item and LookupPackItemPrice to find its price. No price factor is recomputed here;
 * ApplyGridValue and EnterItemCode report whether the state took the edit.
 */
#include "pricedb/pack_edit.h"

#include "platform/decimal/cut.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"

namespace pricedb {

using store::cell;
using Money = dec::Currency;

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }
float single(const std::string& t) { return static_cast<float>(vb::Val(t)); }  // cut: a typed figure for a Single field
Money money(const std::string& t) { return Money::fromDouble(vb::Val(t)); }

}  // namespace

bool ApplyGridValue(PackCalcState& s, int col, int row, const std::string& text) {
    const bool z = row >= 11 && row <= 14, sRow = row == 15;
    // In row 12 zi is 2, so column 9 there sets the unit price of Z item 2 in price column 1.
    // Outside rows 11 to 14 zi is no item number, so it is used only behind z.
    const int zi = row - 10;
    switch (col) {
    case 6:
        if (row >= 6 && row <= 9) {
            s.RFactor[at(row - 6)] = single(text);
            return true;
        }
        if (z) return cell(s.ZQty, zi, 0) = single(text), true;
        if (sRow) return cell(s.SQty, 1, 0) = single(text), true;
        return false;
    case 7:
        if (z) return cell(s.ZUnitPrice, zi, 0) = money(text), true;
        if (sRow) return cell(s.SUnitPrice, 1, 0) = money(text), true;
        return false;
    case 8:
        if (z) return cell(s.ZQty, zi, 1) = single(text), true;
        if (sRow) return cell(s.SQty, 1, 1) = single(text), true;
        return false;
    case 9:
        if (z) return cell(s.ZUnitPrice, zi, 1) = money(text), true;
        if (sRow) return cell(s.SUnitPrice, 1, 1) = money(text), true;
        return false;
    case 10:
        if (z) return s.ZSupplied[at(zi - 1)] = text, true;
        return false;
    default:
        return false;
    }
}

void ApplyLabourButton(PackCalcState& s, bool night, const WeekFactors& weeks) {
    s.NightPremium = night ? 1 : 0;
    const int option = s.WorkWeekOption;
    const bool weekly = option >= 1 && option <= 3;
    // An option outside 1 to 3 must not index weeks; it leads to the plain factor 1.5 at night and
    // 0 otherwise.
    const vb::Single w = weekly ? weeks[at(option)][2] : vb::Single(0.0f);
    for (int i = 1; i <= 4; ++i) {
        // An item without a ratio keeps the factor it had.
        if (!(s.RRatio[at(i)] > 0)) continue;
        vb::Single f = 0.0f;
        if (night) {
            // w × 1.5 cut to three decimals, the week factor as the decimal
            // it shows; option 1 has the smaller allowance.
            const dec::Decimal nightFactor = dec::Decimal::fromSingle(w) * dec::Decimal::fromString("1.5");
            // A week factor of 1.025 gives 1.5375, which is cut to 1.537 and not rounded to 1.538.
            f = weekly ? static_cast<float>(  // cut: a factor cut exactly, into its Single field
                             dec::cut(nightFactor, 3, dec::Cut::intPlus(option == 1 ? "0.0001" : "0.001")).toDouble())
                       : 1.5f;
        } else {
            f = weekly ? w : vb::Single(0.0f);
        }
        s.RFactor[at(i - 1)] = f;
    }
}

GridItem CodeEntryItem(int row) {
    if (row >= 2 && row <= 4) return {kGroupK, row - 1};
    if (row >= 11 && row <= 14) return {kGroupZ, row - 10};
    if (row == 15) return {kGroupS, 1};
    return {};
}

CodeEntry EnterItemCode(const store::JobFiles& files, PackCalcState& s, int row, const std::string& text,
                        int32_t calcTankaCode) {
    CodeEntry e;
    const GridItem it = CodeEntryItem(row);
    if (it.group == 0) return e;
    if (vb::Val(text) > 0) {
        const double value = vb::Val(text);
        if (value == calcTankaCode) {
            e.refused = true;
            return e;
        }
        e.code = vb::CLng(value);  // cut: a typed code, a whole number
        e.found = LookupPackItemPrice(files, e.code);
        e.notFound = e.found.notFound == 1;
        s.ItemClassCode[at(it.group)][at(it.item)] = e.found.classCode;
        e.zeroPrice = e.found.price == Money{};
    }
    // A text not above 0 arrives here with an empty lookup result and code 0, and writing those
    // blanks is what clears the item. A code found nowhere also brings an empty name and price 0,
    // but it stays as the item's code and reports both notFound and zeroPrice.
    e.acted = true;
    const std::string name = text::trimBlanks(e.found.name);
    const std::size_t k = at(it.item - 1);
    switch (it.group) {
    case kGroupK:
        s.KSpec[k] = name;
        cell(s.KUnitPrice, it.item, 1) = e.found.price;
        s.KCode[k] = e.code;
        break;
    case kGroupZ:
        s.ZSpec[k] = name;
        cell(s.ZUnitPrice, it.item, 1) = e.found.price;
        s.ZCode[k] = e.code;
        break;
    default:
        s.SSpec[0] = name;
        cell(s.SUnitPrice, 1, 1) = e.found.price;
        s.SCode[0] = e.code;
        break;
    }
    s.ItemName[at(it.group)][at(it.item)] = name;
    s.ItemUnit[at(it.group)][at(it.item)] = e.found.unit;
    return e;
}

}  // namespace pricedb
