#include "calc/forms/cal6_1.h"

#include <algorithm>
#include <string>

#include "calc/groups/group06_names.h"
#include "calc/groups/group06_rows.h"
#include "calc/groups/group06_slots.h"
#include "calc/state.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace calc {

CAL6_1::CAL6_1() : CalcForm(shell::form::CAL6_1) {}

int16_t CAL6_1::item() const { return state().CalcSel[1]; }

int16_t CAL6_1::rowCountOf(int16_t item) const {
    return static_cast<int16_t>(std::max(1, group6::RowCount(item)));
}

std::vector<double> CAL6_1::boxes() const {
    std::vector<double> v;
    for (int i = 0; i < conditionLines(); ++i) v.push_back(boxValue(i));
    return v;
}

void CAL6_1::presets() {
    // Nothing of an earlier opening outlives the load.
    lines_.clear();
    qty_.clear();
    const State& s = state();
    const int i = item();
    if (const auto unit = group6::UnitText(i)) imTANI.setText(*unit);
    for (const auto& [cond, caption] : group6::LoadLabels(i))
        if (cond < conditionLines()) Label2(cond).setCaption(caption);
    // Lengths carry three decimals (items 11 and 12: the length two, days one).
    for (int k = 0; k < conditionLines(); ++k) {
        const int n = s.CalcCondOptCount.at(static_cast<std::size_t>(k));
        imNumber1(k).setMaxValue(group6::BoxMaximum(i, k, n));
        if (n < 0) {
            const std::string format = std::string(i == 11 || i == 12 ? "##0." : "#0.") + std::string(static_cast<std::size_t>(-n), '0');
            imNumber1(k).setDisplayFormat(format);
            imNumber1(k).setEditFormat(format);
        }
    }
}

bool CAL6_1::conditionChanged(int index) {
    const group6::ChangeOutcome o = group6::ConditionChanged(item(), index, boxes(), state().CalcCondOpt);
    if (o.nameSpec) {
        CalcItemName = o.nameSpec->first;
        CalcItemSpec = o.nameSpec->second;
    }
    if (o.label && index < conditionLines()) Label2(index).setCaption(*o.label);
    if (o.badNumber) {
        vb::MsgBox(kBadNumberMessage, vb::vbExclamation, kBadNumberTitle);
        return false;
    }
    return true;
}

double CAL6_1::priceRows(std::vector<PricedRow>& rows) {
    State& s = state();
    const int i = item();
    s.CalcRoundUnit = 1;
    // The rows are chosen after the engine ran, with the class it set.
    const group6::RowChoice choice = group6::PickRowParts(i, boxes(), group6::WorkClass(s.CalcWork), lines_);
    lines_ = choice.lines;
    qty_ = group6::RoundRowQty(i, group6::RowQuantities(i, qty_));
    const int district = shell::state().CurrentDistrict;
    std::vector<group6::RowPrice> prices;
    for (std::size_t r = 0; r < lines_.size(); ++r) {
        const int32_t line = lines_[r];
        const double q = r < qty_.size() ? qty_[r] : 0.0;
        PricedRow row;
        if (line > 0) {
            row = PriceResourceRow(line, q);
        } else {
            row.line = line;
            row.quantity = q;
        }
        group6::RowPrice p;
        if (row.priced()) {
            p.priced = true;
            p.price = row.districtPrice();
            p.secondary = row.price->NijiPrice[district];
            p.budget = row.price->BudgetPrice;
        }
        prices.push_back(p);
        rows.push_back(std::move(row));
    }
    const group6::MadePrice m =
        group6::PriceOf(i, qty_, prices, group6::WorkClass(s.CalcWork), group6::JackingLength(s.CalcWork).number());
    // A row the calculation needs has no line: nothing can be stored.
    if (choice.incomplete) CalcInvalid = 1;
    CalcSumTanka = m.price;
    return m.price;
}

std::string CAL6_1::resultText() const { return group6::ResultCaption(item()); }

std::optional<MadeSheet> CAL6_1::madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const {
    return group6::MadeSheetOf(CalcItemName, CalcItemSpec, unit, lines_, codes, qty_);
}

}  // namespace calc
