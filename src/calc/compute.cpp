#include "calc/compute.h"

#include <cmath>
#include <stdexcept>

#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc/round_step.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "store/tanka_store_a.h"
#include "store/uchi_store.h"

namespace calc {

namespace {

constexpr const char* kEngineFailedReason = "計算の途中で値が求められません";
constexpr const char* kRefusedAnswersReason = "この条件では計算できません";

// Why an engine refused the answers without saying so: the first condition
// left unanswered, when there is one, else the answers as a whole.
Refusal RefusalOfAnswers(const CalcInput& in) {
    for (int i = 0; i <= in.lastCondition; ++i)
        if (in.answer(i) == 0) return ConditionRefusal(i, UnansweredConditionReason(i));
    return EngineRefusal(kRefusedAnswersReason);
}

}  // namespace

std::optional<int16_t> CondCodeOf(double value, int scale) {
    try {
        return vb::CInt(value * scale);
    } catch (const vb::PlatformError&) {
        return std::nullopt;
    }
}

std::optional<Refusal> ReadCondBoxes(CalcInput& in, std::span<const double> boxValues) {
    const int last = in.lastCondition;
    if (in.answers.size() < static_cast<std::size_t>(last + 1)) in.answers.resize(static_cast<std::size_t>(last + 1));
    std::optional<Refusal> refused;
    for (int i = 0; i <= last && static_cast<std::size_t>(i) < boxValues.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int16_t n = at < in.texts.optionCounts.size() ? in.texts.optionCounts[at] : int16_t{0};
        const int scale = n < 0 ? numericScaleOf(in.group, in.item, n) : 1;
        const std::optional<int16_t> code = CondCodeOf(boxValues[at], scale);
        if (code)
            in.answers[at] = *code;
        else if (!refused)
            refused = ConditionRefusal(i, BadConditionReason(i));
    }
    if (refused) vb::MsgBox(kBadNumberMessage, vb::vbExclamation, kBadNumberTitle);
    return refused;
}

std::optional<CalcResult> Compute(const CalcInput& input) {
    const GroupDefinition* g = findGroup(input.group);
    if (!g || !g->engine || !itemTraitsOf(input.group, input.item).runsEngine) return std::nullopt;
    try {
        CalcResult result = g->engine(input);
        if (!result.valid() && result.refusal.reason.empty()) result.refusal = RefusalOfAnswers(input);
        return result;
    } catch (const vb::PlatformError&) {
        // A division by zero, an overflow, an index outside a loaded table.
    } catch (const std::out_of_range&) {
        // An index outside a table's vector.
    }
    CalcResult failed = ResultBegunOn(input);
    failed.value = 0;
    failed.refuse(EngineRefusal(kEngineFailedReason));
    return failed;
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
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].line > 0 && !rows[i].priced()) return static_cast<int>(i) + 1;
    return std::nullopt;
}

std::string UnpricedRowReason(int row) { return "行 " + std::to_string(row) + " の部材に単価がありません"; }

std::string UnansweredConditionReason(int condition) {
    return "条件 " + std::to_string(condition) + " が入力されていません";
}

std::string RefusedConditionReason(int condition) {
    return "条件 " + std::to_string(condition) + " の答えでは計算できません";
}

std::string OutOfRangeReason(const std::string& range) { return range + " の範囲で入力してください"; }

std::string BadConditionReason(int condition) {
    return "条件 " + std::to_string(condition) + " の値が範囲を超えています";
}

double ScaledRulePrice(double amount, int16_t roundUnit, bool withStep, double bias) {
    if (withStep) amount += CalcRoundStep(amount);
    const double unit = roundUnit == 0 ? 1 : roundUnit;
    return std::floor(amount / unit + bias);
}

double CoefficientQuantity(double result) {
    const double k = 100 / result;
    if (k >= 1) return std::floor(k * 10 + 0.501) / 10;
    return std::floor(k * 100 + 0.501) / 100;
}

double CoefficientRulePrice(double result, double price) {
    return std::floor(store::AmountOf(CoefficientQuantity(result), price) / 100);
}

MadePrices MadePricesOf(double price, double result, const PricedRow& row) {
    MadePrices m;
    m.price = price;
    if (!row.price) return m;
    const int d = row.district;
    if (result != 0) m.secondary = std::floor(row.price->NijiPrice[d] / result + 0.001);
    m.budget = store::AmountOf(row.quantity, row.price->BudgetPrice / 100);
    return m;
}

}  // namespace calc
