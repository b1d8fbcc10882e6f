/*
 * Carries the group 6 calculation form: the rules come from the group6 functions, and the code
 * here moves values between them, the boxes and the grid. A change in a box recomposes the name,
 * specification and label. Pricing then picks the row lines, rounds their quantities and turns the
 * prices found into three totals. The lines, quantities and totals stay in the form, where the
 * grid display, the made sheet and the stored prices take them from, so those are meaningful only
 * after a pricing.
 */
#include "calc/forms/cal6_1.h"

#include <algorithm>
#include <string>

#include "calc/groups/group06_names.h"
#include "calc/groups/group06_rows.h"
#include "calc/groups/group06_slots.h"
#include "calc/slots_and_tables.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/state.h"

namespace calc {

CAL6_1::CAL6_1() : CalcForm(shell::form::CAL6_1) {}

int16_t CAL6_1::item() const { return calculation().input.item; }

int16_t CAL6_1::rowCountOf(int16_t item) const {
    return static_cast<int16_t>(std::max(1, group6::RowCount(item)));
}

// Position k of the result is condition k, the numbering the group's rules use to find an answer.
std::vector<double> CAL6_1::boxes() const {
    std::vector<double> v;
    for (int i = 0; i < conditionLines(); ++i) v.push_back(boxValue(i));
    return v;
}

void CAL6_1::presets() {
    // Nothing of an earlier opening outlives the load.
    lines_.clear();
    // Both lists are also handed to the next pricing as its starting point, so leftovers would
    // reach another item's rows.
    qty_.clear();
    const int i = item();
    if (const auto unit = group6::UnitText(i)) imTANI.setText(*unit);
    // The rows show their quantities.
    ss[1].setText(5, 0, "数量");
    for (const auto& [cond, caption] : group6::LoadLabels(i))
        if (cond < conditionLines()) Label2(cond).setCaption(caption);
}

// The group's bounds, and the decimals of its counts: lengths carry three
// (items 11 and 12: the length two, days one).
CalcForm::BoxSetup CAL6_1::boxSetupOf(int cond) const {
    BoxSetup setup = CalcForm::boxSetupOf(cond);
    const int i = item(), n = optionCount(cond);
    setup.max = group6::BoxMaximum(i, cond, n);
    if (n < 0) {
        // A negative option count gives the number of decimals: -2 makes "##0.00" for items 11 and
        // 12 and "#0.00" for the others.
        const std::string format = std::string(i == 11 || i == 12 ? "##0." : "#0.") + std::string(static_cast<std::size_t>(-n), '0');
        setup.editFormat = setup.displayFormat = format;
    }
    return setup;
}

bool CAL6_1::conditionChanged(int index) {
    const group6::ChangeOutcome o = group6::ConditionChanged(item(), index, boxes(), calculation().input.texts.options);
    // An outcome without a name leaves the current name and specification standing. Name and label
    // are taken over before the bad number is reported, so they apply even when the change is
    // refused.
    if (o.nameSpec) {
        CalcItemName = o.nameSpec->first;
        CalcItemSpec = o.nameSpec->second;
    }
    if (o.label && index < conditionLines()) Label2(index).setCaption(*o.label);
    if (o.badNumber) {
        sayBadNumber(index);
        return false;
    }
    return true;
}

double CAL6_1::priceRows(std::vector<PricedRow>& rows) {
    const int i = item();
    // The slots are read through the group's accessors, which take them writable.
    WorkSlots work = calculation().result.work;
    // The rows are chosen after the engine ran, with the class it set.
    const group6::RowChoice choice = group6::PickRowParts(i, boxes(), group6::WorkClass(work), lines_);
    // The choice starts from the lines of the previous pricing, so the new ones replace them only
    // once it is made.
    lines_ = choice.lines;
    qty_ = group6::RoundRowQty(i, group6::RowQuantities(calculation(), qty_));
    const int district = shell::state().CurrentDistrict;
    std::vector<group6::RowPrice> prices;
    for (std::size_t r = 0; r < lines_.size(); ++r) {
        const int32_t line = lines_[r];
        // A row beyond the quantities counts as 0.
        const double q = r < qty_.size() ? qty_[r] : 0.0;
        PricedRow row;
        if (line > 0) {
            row = PriceResourceRow(calculation().input, line, q);
            // A chosen code the master does not hold: one message per row.
            if (row.code > 0 && !row.priced()) vb::MsgBox("部材が未設定です", vb::vbOKOnly, "歩掛計算");
        } else {
            // A row without a line is still added, unpriced, so that rows, prices, lines and
            // quantities keep the same index.
            row.line = line;
            row.quantity = q;
        }
        group6::RowPrice p;
        if (row.priced()) {
            p.priced = true;
            p.price = row.districtPrice();
            // The secondary price is taken by district; the budget price is one for all districts.
            p.secondary = row.price->NijiPrice[district];
            p.budget = row.price->BudgetPrice;
        }
        prices.push_back(p);
        rows.push_back(std::move(row));
    }
    const group6::ItemPrices m =
        group6::PriceOf(i, qty_, prices, group6::WorkClass(work), group6::JackingLength(work).number());
    // A row the calculation needs has no line: nothing can be stored.
    if (choice.incomplete) CalcInvalid = 1;
    CalcSumTanka = m.price;
    sums_ = {m.price, m.secondary, m.budget};
    return m.price;
}

std::optional<MadePrices> CAL6_1::ownPrices() const { return sums_; }

void CAL6_1::showRows() {
    const int16_t codeKind = store::state().CodeKind;
    // Unpriced rows are skipped below, so without this clearing they would show the previous
    // pricing.
    ss[1].clearRange(1, 1, 5, ss[1].maxRows());
    const std::vector<PricedRow>& rows = pricedRows();
    const int n = static_cast<int>(rows.size());
    for (int r = 1; r <= n && r <= ss[1].maxRows(); ++r) {
        const PricedRow& row = rows[static_cast<std::size_t>(r - 1)];
        // A quantity of 0 or less leaves its cell blank.
        const ui::GridCellView quantity{.text = row.quantity > 0 ? vb::NumText(row.quantity) : std::string{},
                                        .decimals = 3};
        // The last row of items 1 to 11 is the 諸雑費 percentage.
        if (r == n && group6::HasMiscRow(item())) {
            const ui::GridCellView cells[] = {{}, {}, {.text = "諸　雑　費"}, {.text = "％"}, quantity};
            ss[1].writeRow(r, cells, 1);
            continue;
        }
        if (!row.priced()) continue;
        const store::TankaRecordA& p = *row.price;
        const ui::GridCellView cells[] = {
            {.text = shell::FormatAligned(p.Code, "#####", 0)},
            {.text = text::rtrimBlanks(codeKind == 2 ? p.Code3 : p.Code2)},
            {.text = text::rtrimBlanks(p.Name) + "\r" + text::rtrimBlanks(p.Spec)},
            {.text = text::rtrimBlanks(p.Unit)},
            quantity,
        };
        ss[1].writeRow(r, cells, 1);
    }
}

std::string CAL6_1::resultText() const { return group6::ResultCaption(item()); }

// Lines and quantities are those of the last pricing, while the codes come from the caller.
std::optional<MadeSheet> CAL6_1::madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const {
    return group6::MadeSheetOf(calculation(), CalcItemName, CalcItemSpec, unit, lines_, codes, qty_);
}

}  // namespace calc
