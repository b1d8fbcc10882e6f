#include "calc/forms/cal13_1.h"

#include <algorithm>
#include <cstddef>

#include "calc/groups/group13_names.h"
#include "calc/groups/group13_rows.h"
#include "calc/groups/group13_slots.h"
#include "platform/ui/grid_model.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"

namespace calc {

namespace {

constexpr const char* kNoPriceMessage = "部材が未設定です";
constexpr const char* kNoPriceTitle = "歩掛計算";

std::string valueText(const WorkValue& v) {
    // cut: a Single kept in a double, shown as the Single it is
    return v.isSingle() ? vb::NumText(static_cast<float>(v.number())) : vb::NumText(v.number());
}

// A box format: the whole digits, then a point and one zero per decimal.
std::string numberFormat(const char* whole, int decimals) {
    return decimals > 0 ? std::string(whole) + "." + std::string(static_cast<std::size_t>(decimals), '0')
                        : std::string(whole);
}

}  // namespace

CAL13_1::CAL13_1() : WorksCalcForm(shell::form::CAL13_1, 13) {}

int16_t CAL13_1::rowCountOf(int16_t item) const {
    return static_cast<int16_t>(group13::ItemSetupOf(item).rows);
}

int16_t CAL13_1::roundUnit() const { return group13::ItemSetupOf(item()).roundUnit; }

void CAL13_1::Form_Load() {
    // The item the menu hands over; the form's calculation is made below.
    const auto rows = static_cast<std::size_t>(rowCountOf(requestedItem()));
    CalcRowLine.assign(rows, 0);
    CalcRowQty.assign(rows, 0);
    picked_.assign(rows, PricedRow{});
    CalcSumNiji = 0;
    CalcSumJikko = 0;
    WorksCalcForm::Form_Load();
}

// The unit of the item (items 2 and 10 keep the box as it is).
void CAL13_1::presets() {
    Label3.setVisible(true);
    const std::string unit = group13::ItemSetupOf(item()).unit;
    if (!unit.empty()) imTANI.setText(unit);
}

// Only an option condition lists its options.
std::vector<std::string> CAL13_1::optionsOf(int cond) const {
    if (optionCount(cond) < 1) return {};
    return CalcForm::optionsOf(cond);
}

// An option condition takes its option numbers; a numeric one its value up
// to 999 with its decimals (item 7's area up to 10000, the unscaled whole
// numbers of items 11 and 15 up to 9999).
CalcForm::BoxSetup CAL13_1::boxSetupOf(int cond) const {
    const int n = optionCount(cond);
    const int i = item();
    if (n > 0) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "####0", .displayFormat = "####0"};
    if ((i == 11 || i == 15) && n <= -9) return {.option = false, .max = 9999, .editFormat = "###0", .displayFormat = "###0"};
    const int decimals = n <= -9 ? 0 : -n;
    if (i == 7 && cond == 1) {
        const std::string f = numberFormat("####0", decimals);
        return {.option = false, .max = 10000, .editFormat = f, .displayFormat = f};
    }
    const std::string f = numberFormat("##0", decimals);
    return {.option = false, .max = 999, .editFormat = f, .displayFormat = f};
}

// The lines of the rows by the item and box 0; each line's unit price is
// looked up once here, and a code missing from the master is said once.
void CAL13_1::pickRows() {
    const auto lines = group13::RowLines(item(), boxValue(0));
    if (!lines) return;
    for (std::size_t r = 0; r < CalcRowLine.size() && r < lines->size(); ++r)
        if ((*lines)[r] != 0) CalcRowLine[r] = (*lines)[r];
    for (std::size_t r = 0; r < CalcRowLine.size(); ++r) {
        picked_[r] = CalcRowLine[r] > 0 ? PriceResourceRow(calculation().input, CalcRowLine[r], 0) : PricedRow{};
        if (picked_[r].code > 0 && !picked_[r].priced()) vb::MsgBox(kNoPriceMessage, vb::vbOKOnly, kNoPriceTitle);
    }
}

bool CAL13_1::conditionChanged(int index) {
    std::vector<std::string> labels;
    for (int k = 0; k < conditionLines(); ++k) labels.push_back(Label2(k).caption());
    const group13::ChangeOutcome o =
        group13::ConditionChanged(item(), index, boxTexts(), labels, calculation().input.texts.options);
    if (o.pickRows) pickRows();
    if (o.named) {
        CalcItemName = o.name;
        CalcItemSpec = o.spec;
    }
    for (const auto& [line, caption] : o.labels)
        if (line < conditionLines()) Label2(line).setCaption(caption);
    // A label or specification that could not be composed: the change
    // says so and computes nothing.
    if (o.failed) vb::raise(vb::err::SubscriptOutOfRange);
    return !o.stopped;
}

// The rows' quantities from the engine, rounded by the form's rule, priced
// at the unit prices found for their lines. A row with a quantity but no
// line, or a line without a unit price, keeps the calculation invalid.
double CAL13_1::priceRows(std::vector<PricedRow>& rows) {
    const int i = item();
    const auto quantities = group13::RowQuantities(calculation());
    if (!quantities) {
        CalcInvalid = 1;
        return 0;
    }
    const int district = shell::state().CurrentDistrict;
    std::vector<std::optional<MadePrices>> prices(CalcRowQty.size());
    for (std::size_t r = 0; r < CalcRowQty.size(); ++r) {
        const double q = r < quantities->size() ? roundRowQty((*quantities)[r]) : 0.0;
        CalcRowQty[r] = q;
        const int32_t line = CalcRowLine[r];
        PricedRow row = picked_[r];
        row.quantity = q;
        if (row.priced()) {
            prices[r] = MadePrices{row.districtPrice(), row.price->NijiPrice[static_cast<std::size_t>(district)],
                                   row.price->BudgetPrice};
        } else if (line == -2 || q <= 0) {
            // The percentage row, and a row without a quantity, need no price.
            row = PricedRow{};
            row.quantity = q;
        } else if (line == 0) {
            CalcInvalid = 1;
        }
        rows.push_back(std::move(row));
    }
    const MadePrices sums = group13::PriceOf(i, CalcRowQty, prices, calculation().result.value);
    CalcSumTanka = sums.price;
    CalcSumNiji = sums.secondary;
    CalcSumJikko = sums.budget;
    return CalcSumTanka;
}

// A priced row shows its quantity only when it has one; item 1's last row
// is its miscellaneous percentage.
void CAL13_1::rowsShown() {
    const auto& rows = pricedRows();
    for (std::size_t r = 0; r < CalcRowQty.size() && static_cast<int>(r) < ss[1].maxRows(); ++r) {
        const int row = static_cast<int>(r) + 1;
        if (CalcRowLine[r] == -2) {
            ss[1].setText(3, row, "諸　雑　費");
            ss[1].setText(4, row, "％");
            ss[1].setText(5, row, shell::FormatAligned(CalcRowQty[r], "##,###,##0", 3));
        } else if (r >= rows.size() || !rows[r].priced() || CalcRowQty[r] <= 0) {
            ss[1].setText(5, row, "");
        }
    }
}

std::string CAL13_1::resultLine() const {
    WorkSlots w = calculation().result.work;
    const WorkValue& t1 = group13::Output(w);
    switch (item()) {
        case 3: case 4: case 7: case 9: case 10: case 11: case 13: case 16: return "運転時間=" + valueText(t1);
        case 8: case 14: case 15: case 17: return "施工量=" + valueText(t1);
        case 5: return "作業量=" + vb::NumText(calculation().result.value);
        case 6: return "施工ﾃﾗｽ長=" + vb::NumText(calculation().result.value);
        default: return Label3.caption();  // items 1, 2 and 12 keep the line
    }
}

// A row with a quantity and a unit price is stored at its code, and item
// 1's percentage row as its rate line.
std::vector<int32_t> CAL13_1::rowCodesToStore(std::vector<int32_t>) const {
    const auto& rows = pricedRows();
    std::vector<int32_t> codes(CalcRowQty.size(), 0);
    for (std::size_t r = 0; r < codes.size(); ++r) {
        const bool priced = r < rows.size() && rows[r].priced();
        if (!WorksRowStored(group(), item(), static_cast<int>(r) + 1, CalcRowQty[r], priced, CalcRowLine[r])) continue;
        codes[r] = priced ? rows[r].price->Code : CalcRowLine[r];
    }
    return codes;
}

}  // namespace calc
