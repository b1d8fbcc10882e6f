#include "calc/compute.h"

#include <cmath>
#include <stdexcept>

#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc/round_step.h"
#include "calc/state.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "store/uchi_store.h"

namespace calc {

std::optional<int16_t> CondCodeOf(double value, int scale) {
    try {
        return vb::CInt(value * scale);
    } catch (const vb::PlatformError&) {
        return std::nullopt;
    }
}

bool ReadCondBoxes(std::span<const double> boxValues) {
    State& s = state();
    const int last = s.CalcCondCount;
    if (s.CalcCond.size() < static_cast<std::size_t>(last + 1)) s.CalcCond.resize(static_cast<std::size_t>(last + 1));
    bool failed = false;
    for (int i = 0; i <= last && static_cast<std::size_t>(i) < boxValues.size(); ++i) {
        const int16_t n = static_cast<std::size_t>(i) < s.CalcCondOptCount.size() ? s.CalcCondOptCount[static_cast<std::size_t>(i)] : 0;
        const int scale = n < 0 ? numericScaleOf(s.CalcSel[0], s.CalcSel[1], n) : 1;
        const std::optional<int16_t> code = CondCodeOf(boxValues[static_cast<std::size_t>(i)], scale);
        if (code)
            s.CalcCond[static_cast<std::size_t>(i)] = *code;
        else
            failed = true;
    }
    if (failed) vb::MsgBox(kBadNumberMessage, vb::vbExclamation, kBadNumberTitle);
    return !failed;
}

std::optional<CalcResult> Compute(const CalcInput& input) {
    const GroupDefinition* g = findGroup(input.group);
    if (!g || !g->engine || !itemTraitsOf(input.group, input.item).runsEngine) return std::nullopt;
    try {
        return g->engine(input);
    } catch (const vb::PlatformError&) {
        // A division by zero, an overflow, an index outside a loaded table.
    } catch (const std::out_of_range&) {
        // An index outside a table's vector.
    }
    CalcResult failed = ResultBegunOn(input);
    failed.value = 0;
    failed.invalid = 1;
    return failed;
}

void RunEngine(int16_t& flag) {
    const std::optional<CalcResult> result = Compute(InputOfState());
    if (!result) return;
    StoreResultInState(*result);
    flag = result->invalid;
}

double PricedRow::districtPrice() const {
    if (!price) return 0;
    return price->Price[shell::state().CurrentDistrict];
}

PricedRow PriceResourceRow(int line, double quantity) {
    PricedRow row;
    row.line = line;
    row.quantity = quantity;
    const State& s = state();
    const std::string file = s.CalcFileKI.empty() ? ResourceCodeFileName(s.CalcSel[0], s.CalcSel[1]) : s.CalcFileKI;
    row.code = ReadResourceCode(ItemFilePath(file), line);
    if (row.code <= 0) return row;
    store::Found<store::TankaRecordA> found = store::LookupTankaA(row.code);
    if (found.record > 0) row.price = std::move(found.value);
    return row;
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
    const int d = shell::state().CurrentDistrict;
    if (result != 0) m.secondary = std::floor(row.price->NijiPrice[d] / result + 0.001);
    m.budget = store::AmountOf(row.quantity, row.price->BudgetPrice / 100);
    return m;
}

}  // namespace calc
