#include "calc/forms/cal8_1.h"

#include <cmath>
#include <limits>

#include "calc/groups/group08_answers.h"
#include "calc/groups/group08_names.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/state.h"

namespace calc {

namespace {

constexpr const char* kNoPriceMessage = "部材が未設定です";
constexpr const char* kNoPriceTitle = "歩掛計算";
// The cost item that names the ﾋﾞｯﾄ等損耗費 rate line.
constexpr int kBitCostItem = 200;

std::string quantityText(double q) { return shell::FormatAligned(q, "##,###,##0", 3); }

}  // namespace

CAL8_1::CAL8_1() : GuidedCalcForm(shell::form::CAL8_1) {}

int16_t CAL8_1::item() const { return calculation().input.item; }

void CAL8_1::Form_Load() {
    rowLines_.clear();
    picked_.clear();
    rowQty_.clear();
    CalcSumNiji = 0;
    CalcSumJikko = 0;
    GuidedCalcForm::Form_Load();
}

int16_t CAL8_1::rowCountOf(int16_t item) const { return static_cast<int16_t>(group8::RowCount(item)); }

// Enter moves on from an option number of the list (one past it too), and
// from any value a numeric box takes (0 too, boxSetupOf).
bool CAL8_1::entryMovesOn(int cond, double value) const {
    const int n = optionCount(cond);
    return n <= 0 || (value >= 1 && value <= n + 1);
}

// n > 0: an option condition; n = 0 a whole number; n < 0 a number with -n
// decimals (group8::NumberBoxOf). A number box takes 0, the box unanswered.
CalcForm::BoxSetup CAL8_1::boxSetupOf(int cond) const {
    const int16_t n = optionCount(cond);
    if (n > 0) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "###0", .displayFormat = "###0"};
    const group8::NumberBox box = group8::NumberBoxOf(n);
    const std::string format = n == 0 ? "###0" : "#0." + std::string(static_cast<std::size_t>(box.decimals), '0');
    return {.option = false, .max = box.max, .editFormat = format, .displayFormat = format, .takesZero = true};
}

std::vector<std::string> CAL8_1::optionsOf(int cond) const {
    if (optionCount(cond) <= 0) return {};
    return CalcForm::optionsOf(cond);
}

// The presets go through the boxes, as typed answers do.
void CAL8_1::presets() {
    imTANI.setText("本");
    const int lines = conditionLines();
    switch (item()) {
    case 1:
        for (int b : {4, 5})
            if (b < lines) setBox(b, "1");
        break;
    case 8:
        for (int k = 1; k <= 4 && k < lines; ++k) Label2(k).setCaption("m");
        if (5 < lines) setBox(5, "1");
        break;
    case 9:
        if (13 < lines) {
            showLine(13, false);
            imNumber1(13).setValue(0);
        }
        break;
    case 10:
        for (int k = 10; k <= 13; ++k) showLine(k, false);
        if (9 < lines) setBox(9, "1");
        break;
    default: break;
    }
}

void CAL8_1::pickRows() {
    std::vector<double> values;
    for (int k = 0; k < conditionLines(); ++k) values.push_back(boxValue(k));
    rowLines_ = group8::RowLines(item(), values);
    picked_.assign(rowLines_.size(), PricedRow{});
    for (std::size_t r = 0; r < rowLines_.size(); ++r) {
        if (rowLines_[r] <= 0) continue;
        picked_[r] = PriceResourceRow(calculation().input, rowLines_[r], 0);
        // A code chosen for the line but missing from the master: said once
        // per row; the calculation stays invalid while the row is needed.
        if (picked_[r].code > 0 && !picked_[r].priced()) vb::MsgBox(kNoPriceMessage, vb::vbOKOnly, kNoPriceTitle);
    }
}

bool CAL8_1::conditionChanged(int index) {
    const ConditionTexts& texts = calculation().input.texts;
    std::vector<std::string> labels;
    for (int k = 0; k < conditionLines(); ++k) labels.push_back(Label2(k).caption());
    const group8::ChangeOutcome o =
        group8::ConditionChanged(item(), index, boxTexts(), labels, texts.options, texts.optionCounts);
    if (o.pickRows) pickRows();
    CalcItemName = o.name;
    CalcItemSpec = o.spec;
    for (const auto& [k, caption] : o.labels)
        if (k < conditionLines()) Label2(k).setCaption(caption);
    for (const auto& [k, visible] : o.lines) showLine(k, visible);
    if (o.badNumber) {
        sayBadNumber(index);
        return false;
    }
    return !o.leave;
}

double CAL8_1::priceRows(std::vector<PricedRow>& rows) {
    const int i = item();
    const std::optional<std::vector<double>> q = group8::RowQuantities(calculation());
    // A quantity that cannot be formed: the bad-number message.
    if (!q) return std::numeric_limits<double>::quiet_NaN();
    rowQty_ = *q;
    const int16_t district = shell::state().CurrentDistrict;
    std::vector<std::optional<group8::UnitPrices>> prices(rowQty_.size());
    for (std::size_t r = 0; r < rowQty_.size(); ++r) {
        const int32_t line = r < rowLines_.size() ? rowLines_[r] : 0;
        PricedRow row = line > 0 && r < picked_.size() ? picked_[r] : PricedRow{};
        row.quantity = rowQty_[r];
        // A row without a quantity adds nothing and needs no price.
        if (!row.priced() && row.quantity == 0) row = PricedRow{};
        if (row.priced())
            prices[r] = group8::UnitPrices{row.districtPrice(), row.price->NijiPrice[district], row.price->BudgetPrice};
        rows.push_back(std::move(row));
    }
    const group8::UnitPrices sums = group8::MadeSums(i, answerOf(0), rowQty_, prices);
    CalcSumTanka = sums.price;
    CalcSumNiji = sums.secondary;
    CalcSumJikko = sums.budget;
    return CalcSumTanka;
}

// Priced rows show their quantity only when they have one; the percentage
// rows show their name, "％" and the percentage.
void CAL8_1::rowsShown() {
    const int i = item();
    const auto& rows = pricedRows();
    for (std::size_t r = 0; r < rowQty_.size() && static_cast<int>(r) < ss[1].maxRows(); ++r) {
        const int row = static_cast<int>(r) + 1;
        const double q = rowQty_[r];
        const bool priced = r < rows.size() && rows[r].priced();
        if (priced && q > 0) continue;
        if (row == group8::MiscRow(i)) {
            ss[1].setText(3, row, "諸　雑　費");
        } else if (row == group8::BitRow(i)) {
            ss[1].setText(3, row, store::state().CostItemNames[kBitCostItem]);
        } else {
            ss[1].setText(5, row, "");
            continue;
        }
        ss[1].setText(4, row, "％");
        ss[1].setText(5, row, quantityText(q));
    }
}

std::string CAL8_1::resultLine() const { return group8::ResultText(calculation()); }

std::vector<int32_t> CAL8_1::rowCodesToStore(std::vector<int32_t>) const {
    const int i = item();
    const auto& rows = pricedRows();
    std::vector<int32_t> codes(rowQty_.size(), 0);
    for (std::size_t r = 0; r < codes.size(); ++r) {
        const bool priced = r < rows.size() && rows[r].priced();
        if (!group8::IsStoredRow(i, static_cast<int>(r) + 1, priced, rowQty_[r])) continue;
        codes[r] = priced ? rows[r].price->Code : (r < rowLines_.size() && rowLines_[r] < 0 ? rowLines_[r] : 0);
    }
    return codes;
}

// Item 3 needs its three partial times T1 to T3.
std::optional<Refusal> CAL8_1::refusesStore() const {
    if (item() != 3) return std::nullopt;
    return group8::DownholeRefusal(calculation().input, calculation().result);
}

std::optional<ValueRange> CAL8_1::rulesRange(int cond) const {
    std::vector<double> boxes;
    for (int k = 0; k < conditionLines(); ++k) boxes.push_back(boxValue(k));
    return group8::AnswerRangeOf(item(), cond, boxes);
}

std::optional<MadePrices> CAL8_1::ownPrices() const { return MadePrices{CalcSumTanka, CalcSumNiji, CalcSumJikko}; }

std::optional<std::string> CAL8_1::guideText() const {
    if (item() == 5) return group8::ReverseGuide();
    return std::nullopt;
}

// Item 3's sixteen lines stand closer together.
double CAL8_1::lineSpacing() const { return item() == 3 ? 1.001 : 1.2; }

// Item 5's nine lines show whole.
double CAL8_1::guideHeight() const { return 9 * 240 + 180; }

}  // namespace calc
