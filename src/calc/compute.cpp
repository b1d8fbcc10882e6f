/*
 * Turns box values into condition codes, runs the group's engine on them, prices resource rows
 * from the basic master and cuts amounts down to unit prices. ReadCondBoxes fills the input that
 * Compute reads; when the engine gives no usable result and no reason, it is run again on altered
 * copies of that input to find an answer to blame. A row from PriceResourceRow holds the master
 * record it found, so ResultRowOf and MadePricesOf work from it without another lookup.
 */
#include "calc/compute.h"

#include <cmath>
#include <functional>
#include <vector>
#include <stdexcept>

#include "calc/item_files.h"
#include "calc/per_unit.h"
#include "calc/registry.h"
#include "calc/round_step.h"
#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "store/tanka_store_a.h"
#include "store/uchi_store.h"

namespace calc {

namespace {

constexpr const char* kEngineFailedReason = "計算の途中で値が求められません";
constexpr const char* kRefusedAnswersReason = "この条件では計算できません";

// Codes a numeric condition is tried at, spread over what a code holds:
// steps of each decade from 1 to 30000.
std::vector<int16_t> triedCodes() {
    static constexpr int kSteps[] = {10, 15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90};
    std::vector<int16_t> codes;
    // Step 15 in decade 1 gives 15 * 1 / 10 = 1, the same as step 10, so repeats are skipped; the
    // codes never fall, so comparing with the last one is enough. In decade 10000 step 30 gives
    // 30000 and the later steps are dropped.
    for (int decade = 1; decade <= 10000; decade *= 10)
        for (const int step : kSteps)
            if (const int code = step * decade / 10; code >= 1 && code <= 30000)
                if (codes.empty() || codes.back() != code) codes.push_back(static_cast<int16_t>(code));
    return codes;
}

// Whether the engine computes a usable result on `in`.
bool computes(const GroupDefinition& g, const CalcInput& in, const std::function<bool(const CalcResult&)>& usable) {
    // An altered answer may lead the engine outside a table or into a division by zero. That
    // counts as not usable, and the search goes on with the next code.
    try {
        return usable(g.engine(in));
    } catch (const vb::PlatformError&) {
    } catch (const std::out_of_range&) {
    }
    return false;
}

// AnswerToChange on the group's engine.
std::optional<int> answerToChange(const GroupDefinition& g, const CalcInput& in,
                                  const std::function<bool(const CalcResult&)>& usable) {
    CalcInput tried = in;
    for (int i = 0; i <= in.lastCondition && static_cast<std::size_t>(i) < in.answers.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A condition with no count is taken as numeric. A count of n > 0 means n + 1 options, so
        // n = 2 tries codes 1, 2 and 3.
        const int16_t n = at < in.texts.optionCounts.size() ? in.texts.optionCounts[at] : int16_t{-1};
        std::vector<int16_t> codes;
        // A count of 0 is a single option, or a whole number in the groups
        // that take one there: both are tried.
        if (n > 0)
            for (int k = 1; k <= n + 1; ++k) codes.push_back(static_cast<int16_t>(k));
        else
            codes = triedCodes();
        for (const int16_t code : codes) {
            if (code == in.answers[at]) continue;
            tried.answers[at] = code;
            if (computes(g, tried, usable)) return i;
        }
        // The answer is put back before the next condition is tried, so each trial differs from
        // the input in one answer only.
        tried.answers[at] = in.answers[at];
    }
    return std::nullopt;
}

bool valid(const CalcResult& r) { return r.valid(); }

// Why an engine refused the answers without saying so: the first condition
// left unanswered, when there is one, else the answer that changed alone
// lets it compute, else the answers as a whole.
Refusal RefusalOfAnswers(const GroupDefinition& g, const CalcInput& in) {
    // This pass needs no engine run. answer() gives 0 past the end of the list, so a list that is
    // too short counts as unanswered there.
    for (int i = 0; i <= in.lastCondition; ++i)
        if (in.answer(i) == 0) return ConditionRefusal(i, UnansweredConditionReason());
    if (const std::optional<int> i = answerToChange(g, in, valid)) return ConditionRefusal(*i, RefusedConditionReason());
    return EngineRefusal(kRefusedAnswersReason);
}

}  // namespace

std::optional<int16_t> CondCodeOf(double value, int scale) {
    try {
        // The product is taken in decimal so that halves stay halves: 0.575 at scale 100 is 57.5
        // and rounds to 58, while the same product in doubles falls just below the half and would
        // give 57.
        const dec::Decimal code = dec::Decimal::fromDouble(value) * dec::Decimal::fromInt(scale);
        const double whole = dec::cut(code, 0, dec::Cut::halfEven()).toDouble();
        // The range is tested before the cast, because converting a double that does not fit
        // int16_t is undefined.
        if (whole < -32768 || whole > 32767) return std::nullopt;
        return static_cast<int16_t>(whole);  // cut: a condition code cut exactly before, a whole number
    } catch (const vb::PlatformError&) {
        return std::nullopt;
    }
}

std::optional<Refusal> ReadCondBoxes(CalcInput& in, std::span<const double> boxValues, std::span<const int> scales) {
    const int last = in.lastCondition;
    // The list is lengthened first so that each index in the loop is within it; added answers are
    // 0, unanswered, and a longer list is not cut.
    if (in.answers.size() < static_cast<std::size_t>(last + 1)) in.answers.resize(static_cast<std::size_t>(last + 1));
    std::optional<Refusal> refused;
    for (int i = 0; i <= last && static_cast<std::size_t>(i) < boxValues.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int scale = at < scales.size() ? scales[at] : codeScaleOf(in, i);
        const std::optional<int16_t> code = CondCodeOf(boxValues[at], scale);
        if (code)
            in.answers[at] = *code;
        else if (!refused)
            refused = ConditionRefusal(i, BadConditionReason());
    }
    if (refused) vb::MsgBox(MessageNaming(kBadNumberMessage, in.texts, *refused), vb::vbExclamation, kBadNumberTitle);
    return refused;
}

std::optional<CalcResult> Compute(const CalcInput& input) {
    const GroupDefinition* g = findGroup(input.group);
    if (!g || !g->engine || !itemTraitsOf(input.group, input.item).runsEngine) return std::nullopt;
    try {
        CalcResult result = g->engine(input);
        // A reason the engine gave itself is kept. The search runs only without one, as it can
        // call the engine many times.
        if (!result.valid() && result.refusal.reason.empty()) result.refusal = RefusalOfAnswers(*g, input);
        return result;
    } catch (const vb::PlatformError&) {
        // A division by zero, an overflow, an index outside a loaded table.
    } catch (const std::out_of_range&) {
        // An index outside a table's vector.
    }
    // The failed result keeps the input's answers and earlier slots, but not the earlier value. A
    // condition found by the search is named; otherwise the reason says that the computation broke
    // off, not that the answers were refused.
    CalcResult failed = ResultBegunOn(input);
    failed.value = 0;
    const Refusal why = RefusalOfAnswers(*g, input);
    failed.refuse(why.namesCondition() ? why : EngineRefusal(kEngineFailedReason));
    return failed;
}

std::optional<int> AnswerToChange(const CalcInput& input, const std::function<bool(const CalcResult&)>& usable) {
    const GroupDefinition* g = findGroup(input.group);
    if (!g || !g->engine || !itemTraitsOf(input.group, input.item).runsEngine) return std::nullopt;
    return answerToChange(*g, input, usable);
}

double PricedRow::districtPrice() const {
    if (!price) return 0;
    return price->Price[district];
}

PricedRow PriceResourceRow(const CalcInput& input, int line, double quantity) {
    PricedRow row;
    row.line = line;
    row.quantity = quantity;
    row.district = input.district;
    row.code = ReadResourceCode(ItemFilePath(ResourceCodeFileName(input.group, input.item)), line);
    // A code of 0 or less is not looked up, and one the master lacks gives no record; either way
    // the row comes back with its line and quantity but no price.
    if (row.code <= 0) return row;
    store::Found<store::TankaRecordA> found = store::LookupTankaA(row.code);
    if (found.record > 0) row.price = std::move(found.value);
    return row;
}

ResultRow ResultRowOf(const PricedRow& row) {
    ResultRow r;
    r.line = row.line;
    r.code = row.code;
    r.quantity = row.quantity;
    r.priced = row.priced();
    if (r.priced) {
        r.price = row.districtPrice();
        r.amount = store::AmountOf(row.quantity, r.price);
    }
    return r;
}

std::vector<ResultRow> ResultRowsOf(std::span<const PricedRow> rows) {
    std::vector<ResultRow> out;
    out.reserve(rows.size());
    for (const PricedRow& r : rows) out.push_back(ResultRowOf(r));
    return out;
}

std::optional<int> FirstUnpricedRow(std::span<const PricedRow> rows) {
    // Percentage rows have a negative line and rows without a resource have 0, so neither counts
    // as unpriced. Index 0 is reported as row 1.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].line > 0 && !rows[i].priced()) return static_cast<int>(i) + 1;
    return std::nullopt;
}

double ScaledRulePrice(double amount, int16_t roundUnit, bool withStep, double bias) {
    // The step is worked out on the amount for all the units, so it has to be added before the
    // division. A roundUnit of 0 divides by 1.
    if (withStep) amount += CalcRoundStep(amount);
    return CutPerUnit(amount, roundUnit == 0 ? 1 : roundUnit, bias);
}

double CoefficientQuantity(double result) {
    // The result must not be 0. A result of 40 gives 100 / 40 = 2.5, kept at one decimal; 150
    // gives 0.666..., below 1, so two decimals are kept and it becomes 0.67.
    const dec::Decimal k = dec::Decimal::fromInt(100) / dec::Decimal::fromDouble(result);
    return dec::cut(k, k >= dec::Decimal::fromInt(1) ? 1 : 2, dec::Cut::intPlus("0.501")).toDouble();
}

double CoefficientRulePrice(double result, double price) {
    // With a result of 40 and a price of 1000 the quantity is 2.5, the line amount 2500 and the
    // price per unit 25.
    return CutPerUnit(store::AmountOf(CoefficientQuantity(result), price), 100, 0);
}

MadePrices MadePricesOf(double price, double result, const PricedRow& row) {
    MadePrices m;
    m.price = price;
    if (!row.price) return m;
    const int d = row.district;
    // A result of 0 leaves the secondary price at 0 instead of dividing by it. The budget price
    // does not depend on the result and is still made.
    if (result != 0) m.secondary = CutPerUnit(row.price->NijiPrice[d], result, 0.001);
    m.budget = store::AmountOf(row.quantity, row.price->BudgetPrice / 100);
    return m;
}

}  // namespace calc
