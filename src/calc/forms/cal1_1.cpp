/*
 * Runs the earthwork form's conditions and prices on the base template, with the rules themselves
 * in the group1 functions. A change is evaluated in refuses(), which stores the outcome;
 * conditionChanged() then applies it to the rows, lines, answers, name and labels, so refuses()
 * must run first for the same change. priceRows() prices the chosen machine line from the engine's
 * result, and for items 11 and 12 a worker line as well.
 */
#include "calc/forms/cal1_1.h"

#include "calc/groups/group01_rows.h"
#include "calc/groups/group01_slots.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "store/uchi_store.h"

namespace calc {

CAL1_1::CAL1_1() : CalcForm(shell::form::CAL1_1) {}

int16_t CAL1_1::item() const { return calculation().input.item; }

// The second row of items 11 and 12 is the worker beside the machine.
int16_t CAL1_1::rowCountOf(int16_t item) const { return item == 11 || item == 12 ? 2 : 1; }

bool CAL1_1::checksOptionNumbers(int16_t item) const {
    return !(item == 5 || item == 6 || item == 7 || item == 9 || item == 13 || item == 14);
}

void CAL1_1::presets() {
    const int i = item();
    if (i != 4 && i != 9 && i != 13) return;
    setBox(0, "1");
    const auto opts = optionsOf(0);
    if (!opts.empty()) Label2(0).setCaption(opts.front());
    if (i == 9 && conditionLines() > 4) setBox(4, "1");
}

// Keeps the whole outcome, not just the refusal, because conditionChanged works from it.
bool CAL1_1::refuses(int index) {
    outcome_ = group1::ConditionChanged(item(), index, boxTexts(), calculation().input.texts.options);
    return outcome_.refused;
}

bool CAL1_1::conditionChanged(int index) {
    const group1::ChangeOutcome& o = outcome_;
    if (o.pickRows) {
        const group1::RowLines lines =
            group1::PickRowParts(item(), boxTexts(), {CalcMachineLine, CalcWorkerLine, false});
        CalcMachineLine = lines.machine;
        CalcWorkerLine = lines.worker;
        // priceRows uses this factor as the worker row's quantity, so an old one must not stay in
        // the result.
        if (lines.workerFactorCleared) group1::WorkerFactor(ownCalculation().result.work) = 0.0;
        if (CalcMachineLine > 0) reportUnsetCode(CalcMachineLine, group1::kMachineUnsetMessage);
    }
    for (const auto& [line, visible] : o.lines) showLine(line, visible);
    for (const auto& [cond, code] : o.codes) SettleAnswer(ownCalculation(), cond, code);
    if (o.distanceLabel && conditionLines() > 1) Label2(1).setCaption(*o.distanceLabel);
    if (o.rowCount) CalcRowCount = static_cast<int16_t>(*o.rowCount);
    if (group1::ComposesName(item())) {
        CalcItemName = o.name;
        CalcItemSpec = o.spec;
    }
    // A bad number is reported after the rows, lines and name are in place, and it stops the
    // computation.
    if (o.badNumber) {
        sayBadNumber(index);
        return false;
    }
    return o.recompute;
}

std::optional<int16_t> CAL1_1::codeOverride(int cond) { return group1::CodeOverride(item(), cond, boxTexts()); }

// Returns 0 when the item has no pricing, no machine line is chosen or the machine row has no
// price; in the last case the rows are still listed.
double CAL1_1::priceRows(std::vector<PricedRow>& rows) {
    const Calculation& c = calculation();
    const int i = item();
    const auto pricing = group1::PricingOf(i, answerOf(0));
    if (!pricing || CalcMachineLine <= 0) return 0;
    const double r = c.result.value;
    if (pricing->rule == PricingRule::Coefficient) {
        rows.push_back(PriceResourceRow(c.input, CalcMachineLine, CoefficientQuantity(r)));
        return rows.back().priced() ? CoefficientRulePrice(r, rows.back().districtPrice()) : 0;
    }
    rows.push_back(PriceResourceRow(c.input, CalcMachineLine, group1::ScaledRowQuantity(i, r)));
    if (i == 11 || i == 12) {
        // Stays empty when there is no worker line or its row has no price, which keeps a missing
        // price distinct from a price of 0.
        std::optional<double> workerPrice;
        const double factor = group1::WorkerFactor(c.result.work).number();
        if (CalcWorkerLine > 0) {
            rows.push_back(PriceResourceRow(c.input, CalcWorkerLine, factor));
            if (rows.back().priced()) workerPrice = rows.back().districtPrice();
            else if (rows.back().code > 0) reportUnsetCode(CalcWorkerLine, group1::kWorkerUnsetMessage);
        }
        // Tested after the worker row, so that row is listed and its unset code reported even when
        // the machine has no price.
        if (!rows.front().priced()) return 0;
        CalcSumTanka = group1::DailyOutputPrice(r, rows.front().districtPrice(), workerPrice, factor);
        return CalcSumTanka;
    }
    if (!rows.front().priced()) return 0;
    const double amount = store::AmountOf(rows.front().quantity, rows.front().districtPrice());
    CalcSumTanka = ScaledRulePrice(amount, pricing->roundUnit, pricing->withStep, pricing->bias);
    return CalcSumTanka;
}

// Builds a row of quantity 0 just to look up the line's code. A line without a code passes
// silently; a code without a price shows the message and makes the calculation invalid.
void CAL1_1::reportUnsetCode(int32_t line, const char* message) {
    const PricedRow row = PriceResourceRow(calculation().input, line, 0);
    if (row.code <= 0 || row.priced()) return;
    vb::MsgBox(message, vb::vbOKOnly, group1::kUnsetTitle);
    CalcInvalid = 1;
}

std::string CAL1_1::resultText() const { return group1::ResultText(item()); }

}  // namespace calc
