#pragma once
// The compute step of a calculation form without its window: the condition
// boxes into codes, the group's engine, the resource rows priced from the
// basic unit-price master, and the two pricing rules. Each priced row keeps
// the unit price and the quantity it was priced with as values; the store of
// the result takes the secondary and budget prices from them.
#include <cstdint>
#include <optional>
#include <span>

#include "calc/calculation.h"
#include "store/tanka_record_a.h"

namespace calc {

// The message of a box the step cannot use, and its title.
inline constexpr const char* kBadNumberMessage = "不正な数値が入りました。";
inline constexpr const char* kBadNumberTitle = "入力しなおしてください。";

// The code of a box holding `value`: value × scale rounded half to even;
// nothing when it does not fit a 16-bit integer.
std::optional<int16_t> CondCodeOf(double value, int scale);

// Reads boxes 0..CalcCondCount into CalcCond (a numeric condition scaled by
// its group's rule, an option condition as its option number). A box whose
// code does not fit keeps its old code and the others are still read; then
// the message box is shown and the result is false.
bool ReadCondBoxes(std::span<const double> boxValues);

// The engine of the input's group run on it; nothing when the group has
// none or the item runs none. A failure inside the engine (an index outside
// its tables, a division by zero, an overflow) gives result 0, invalid.
std::optional<CalcResult> Compute(const CalcInput& input);

// The same for the calculation open in calc::state(): the result written
// back into it and its validity into `flag` (left as it was when no engine
// runs).
void RunEngine(int16_t& flag);

// One resource row: the nKI line it prices, the code chosen there, the unit
// price found for it in the basic master (none for code 0 or a code not in
// the master) and the quantity priced.
struct PricedRow {
    int line = 0;
    int32_t code = 0;
    std::optional<store::TankaRecordA> price;
    double quantity = 0;

    bool priced() const { return price.has_value(); }
    // The price of the current district (error 9 outside 1..28).
    double districtPrice() const;
};
// Looks up the code chosen for `line` of the current item.
PricedRow PriceResourceRow(int line, double quantity);

// The scaled rule: the amount for CalcRoundUnit units (raised by
// CalcRoundStep when `withStep`), divided back to one unit and cut with the
// bias e: floor(amount / unit + e).
double ScaledRulePrice(double amount, int16_t roundUnit, bool withStep, double bias);

// The coefficient rule's quantity for 100 units of work from an output R:
// k = 100 / R, one decimal when k >= 1, else two (rounded up from .501 of
// the next digit).
double CoefficientQuantity(double result);
// The coefficient rule's price per unit of work: the line amount of that
// quantity at `price`, divided by 100 and cut to whole yen.
double CoefficientRulePrice(double result, double price);

// The prices a made unit price takes in the price modes: its unit price,
// its secondary-product price Int(resource's / result + 0.001) and its
// budget price, the line amount of the priced quantity at the resource's
// budget price / 100.
struct MadePrices {
    double price = 0;
    double secondary = 0;
    double budget = 0;
};
MadePrices MadePricesOf(double price, double result, const PricedRow& row);

}  // namespace calc
