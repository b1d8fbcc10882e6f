#pragma once
// The compute step of a calculation form without its window: the condition
// boxes into codes, the group's engine, the resource rows priced from the
// basic unit-price master, and the two pricing rules. Each priced row keeps
// the unit price and the quantity it was priced with as values; the store of
// the result takes the secondary and budget prices from them.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/refusal_text.h"
#include "store/tanka_record_a.h"

namespace calc {

// The message of a box the step cannot use, and its title.
inline constexpr const char* kBadNumberMessage = "不正な数値が入りました。";
inline constexpr const char* kBadNumberTitle = "入力しなおしてください。";

// The code of a box holding `value`: value × scale rounded half to even;
// nothing when it does not fit a 16-bit integer.
std::optional<int16_t> CondCodeOf(double value, int scale);

// Reads boxes 0..lastCondition into the input's answers (a numeric
// condition scaled by its group's rule, an option condition as its option
// number; or box k scaled by `scales[k]` where they are given, as a form
// codes its boxes). A box whose code does not fit keeps its old code and the
// others are still read; then the message box is shown, naming the first
// such box, and its refusal is returned. Nothing when every box was read.
std::optional<Refusal> ReadCondBoxes(CalcInput& input, std::span<const double> boxValues,
                                     std::span<const int> scales = {});

// The engine of the input's group run on it; nothing when the group has
// none or the item runs none. A failure inside the engine (an index outside
// its tables, a division by zero, an overflow) gives result 0, invalid. An
// invalid result always carries a refusal: where the engine names none, the
// first unanswered condition, else the first answer that, changed alone (an
// option condition to another option, a numeric one to codes spread over
// what a code holds), lets the engine compute, else the answers as a whole.
std::optional<CalcResult> Compute(const CalcInput& input);
// The first condition whose answer, changed alone, gives an engine result
// `usable` holds of: an option condition tried at each of its other
// options, a numeric one at codes spread over what a code holds. Nothing when
// no single answer does, or the item runs no engine.
std::optional<int> AnswerToChange(const CalcInput& input, const std::function<bool(const CalcResult&)>& usable);

// One resource row: the nKI line it prices, the code chosen there, the unit
// price found for it in the basic master (none for code 0 or a code not in
// the master), the quantity priced and the district it is priced in.
struct PricedRow {
    int line = 0;
    int32_t code = 0;
    std::optional<store::TankaRecordA> price;
    double quantity = 0;
    int16_t district = 0;

    bool priced() const { return price.has_value(); }
    // The price of the row's district (error 9 outside 1..28).
    double districtPrice() const;
};
// Looks up the code chosen for `line` of the input's item, priced in the
// input's district.
PricedRow PriceResourceRow(const CalcInput& input, int line, double quantity);

// The rows of a result as the store and the form show them (a row without a
// price keeps its line and quantity, price and amount 0).
ResultRow ResultRowOf(const PricedRow& row);
std::vector<ResultRow> ResultRowsOf(std::span<const PricedRow> rows);

// The first row of `rows` (1-based) whose line names a resource without a
// unit price; nothing when every such row is priced.
std::optional<int> FirstUnpricedRow(std::span<const PricedRow> rows);
// The scaled rule: the amount for `roundUnit` units (raised by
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
