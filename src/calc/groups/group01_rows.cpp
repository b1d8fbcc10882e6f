/*
 * Turns a group 1 item's condition boxes into resource lines, and its result into quantities,
 * prices and sheet fields. PickRowParts chooses the lines first; PricingOf then names the pricing
 * rule, and the quantity functions convert the engine's result for it. The functions keep no state
 * and work from their arguments, so rules that appear in two of them, such as the unit counts of
 * PricingOf and SheetQty, have to be kept equal by hand.
 */
#include "calc/groups/group01_rows.h"

#include <cmath>

#include "calc/compute.h"
#include "platform/decimal/currency.h"
#include "platform/vb/math.h"
#include "store/uchi_store.h"

namespace calc::group1 {

namespace {

std::string box(std::span<const std::string> boxes, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < boxes.size() ? boxes[static_cast<std::size_t>(i)] : std::string{};
}
double value(std::span<const std::string> boxes, int i) { return vb::Val(box(boxes, i)); }

// Whether a box's text sorts between `from` and `to`, both included.
bool between(const std::string& text, const char* from, const char* to) { return text >= from && text <= to; }

// Base line of the haulage items by box 0 as text; 0 when the box chooses none.
int haulBase(int item, const std::string& b0) {
    if (item == 5) return between(b0, "1", "3") ? 1 : b0 == "4" ? 2 : between(b0, "5", "7") ? 3 : 0;
    if (item == 6) return between(b0, "1", "2") ? 1 : between(b0, "3", "4") ? 2 : between(b0, "5", "7") ? 3 : 0;
    return between(b0, "6", "7") ? 1 : between(b0, "4", "5") ? 2 : between(b0, "1", "3") ? 3 : 0;
}

}  // namespace

RowLines PickRowParts(int item, std::span<const std::string> boxes, RowLines lines) {
    lines.workerFactorCleared = false;
    const double v0 = value(boxes, 0), v1 = value(boxes, 1), v2 = value(boxes, 2), v4 = value(boxes, 4);
    switch (item) {
        case 3: lines.machine = 3; break;
        case 5: case 6: case 7: {
            const int base = haulBase(item, box(boxes, 0));
            // Without a base line the machine line passed in stays as it was.
            if (base == 0) break;
            int line = base;
            if (item != 7 && v2 == 3) line += 3;
            if (v4 == 2) line += 6;
            if (v4 == 3) line += 12;
            lines.machine = line;
            break;
        }
        case 11:
            // Box 0 selects the set of lines and box 2 the line in it. A box 2 outside 1 to 3
            // keeps the line passed in, while a box 0 outside both ranges removes the machine row.
            if (v0 >= 1 && v0 <= 2) {
                if (v2 == 1) lines.machine = 2;
                else if (v2 == 2) lines.machine = 3;
                else if (v2 == 3) lines.machine = 5;
            } else if (v0 >= 3 && v0 <= 4) {
                if (v2 == 1) lines.machine = 1;
                else if (v2 == 2) lines.machine = 0;
                else if (v2 == 3) lines.machine = 4;
            } else {
                lines.machine = 0;
            }
            if (v0 == 4) {
                lines.worker = 11;
            } else {
                // The flag goes with the removed row so that the caller also drops the worker
                // factor; otherwise a factor without a row could stay behind.
                lines.worker = 0;
                lines.workerFactorCleared = true;
            }
            break;
        case 12:
            if (v2 >= 1 && v2 <= 3 && (v0 == 1 || v0 == 3))
                lines.machine = static_cast<int32_t>(vb::CInt(v2)) + (v0 == 3 ? 3 : 0);
            else if (v0 == 2)
                lines.machine = 7;
            lines.worker = v0 == 2 ? 0 : 8;
            break;
        case 15: lines.machine = v1 == 4 ? 2 : 1; break;
        default: break;
    }
    return lines;
}

std::optional<int16_t> CodeOverride(int item, int cond, std::span<const std::string> boxes) {
    // Reads box 0, not condition 3's own box, so the code holds whatever that box contains.
    if (item == 11 && cond == 3 && value(boxes, 0) == 2) return int16_t{1};
    return std::nullopt;
}

std::optional<Pricing> PricingOf(int item, int16_t c0) {
    switch (item) {
        case 5:
            // The code of condition 0 decides between 100 and 10 units. SheetQty splits items 5, 6
            // and 7 at the same codes; if one moves without the other, the price and the sheet are
            // for different quantities.
            return c0 <= 3 ? Pricing{PricingRule::Scaled, 100, true, 0.00001} : Pricing{PricingRule::Scaled, 10, true, 0.001};
        case 6: return Pricing{PricingRule::Scaled, static_cast<int16_t>(c0 <= 2 ? 100 : 10), true, 0.0001};
        case 7: return Pricing{PricingRule::Scaled, static_cast<int16_t>(c0 >= 1 && c0 <= 5 ? 10 : 100), false, 0.0001};
        case 11: case 12: return Pricing{PricingRule::Scaled, 100, false, 0.00001};
        case 3: case 15: return Pricing{PricingRule::Coefficient, 100, false, 0};
        default: return std::nullopt;
    }
}

bool HasFormula(int item) {
    switch (item) {
        case 1: case 2: case 4: case 8: case 9: case 10: return false;
        // An item number not listed counts as having a formula.
        default: return true;
    }
}

double ScaledRowQuantity(int item, double result) {
    // Rounds to hundredths, with 0.501 in place of 0.5 so that a half held slightly low still goes
    // up. A result of 160 gives 0.625, then 62.5 + 0.501 = 63.001, so 0.63. The result must not be
    // 0.
    if (item == 11 || item == 12) return std::floor(100 / result * 100 + 0.501) / 100;
    return result;
}

double DailyOutputPrice(double result, double machinePrice, std::optional<double> workerPrice, double workerFactor) {
    // Item 11 stands for both daily-output items here, since ScaledRowQuantity treats 11 and 12
    // alike.
    double amount = store::AmountOf(ScaledRowQuantity(11, result), machinePrice);
    if (workerPrice) amount += store::AmountOf(workerFactor, *workerPrice);
    // The amounts are for 100 units, so the sum is divided by 100 and cut to a whole number: 12345
    // gives 123. The small bias keeps a quotient just under a whole number from losing 1.
    return std::floor(amount / 100 + 0.00001);
}

std::string ResultText(int item) {
    switch (item) {
        case 5: case 6: case 7: case 14: return "運般日数=";
        case 11: return "数量=";
        case 12: return "施工量=";
        case 13: return "積載量=";
        default: return "土工量=";
    }
}

int16_t SheetQty(int item, int16_t c0) {
    switch (item) {
        case 5: return c0 < 4 ? 100 : 10;
        case 6: case 14: return c0 < 3 ? 100 : 10;
        case 7: return c0 >= 1 && c0 <= 5 ? 10 : 100;
        default: return 100;
    }
}

std::string ZappiMode(int item) { return item == 5 || item == 6 ? "1" : ""; }

bool StoresEngineResult(int item) { return item == 11 || item == 12 || item == 15; }

double LineQuantity(int item, int row, double result, double workerFactor) {
    // Tested before the item, so the worker's line does not depend on the result.
    if (row == 2) return dec::Currency::fromDouble(workerFactor).toDouble();
    switch (item) {
        // The same rounding as ScaledRowQuantity, so for items 11 and 12 the sheet line shows the
        // quantity the price was made with.
        case 1: case 11: case 12: return std::floor(100 / result * 100 + 0.501) / 100;
        case 5: case 6: case 7: case 14: return result;
        default: return CoefficientQuantity(result);
    }
}

}  // namespace calc::group1
