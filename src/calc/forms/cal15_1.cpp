#include "calc/forms/cal15_1.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group15_names.h"
#include "calc/groups/group15_rows.h"
#include "calc/groups/group15_slots.h"
#include "calc/slots_and_tables.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/uchi_store.h"

namespace calc {

namespace {

constexpr int kRateRow = 11;  // item 4's miscellaneous-cost row

// The code of condition i in the answers (0: none).
int16_t code(const std::vector<int16_t>& answers, int i) {
    return static_cast<std::size_t>(i) < answers.size() ? answers[static_cast<std::size_t>(i)] : int16_t{0};
}

// Every option text of condition `cond` as the item file lists it.
std::vector<std::string> allOptions(const ConditionTexts& t, int cond) {
    const int n = t.optionCounts.at(static_cast<std::size_t>(cond));
    std::vector<std::string> out;
    if (n < 1 || static_cast<std::size_t>(cond) >= t.options.size()) return out;
    const auto& opts = t.options[static_cast<std::size_t>(cond)];
    for (int k = 0; k <= n && k < static_cast<int>(opts.size()); ++k) out.push_back(opts[static_cast<std::size_t>(k)]);
    return out;
}

}  // namespace

CAL15_1::CAL15_1() : WorksRowsForm(shell::form::CAL15_1, 15) {}

int16_t CAL15_1::rowCountOf(int16_t item) const { return group15::RowCount(item); }

// An option condition takes its option numbers; a numeric or whole-number
// one any value up to 99 with its decimals.
CalcForm::BoxSetup CAL15_1::boxSetupOf(int cond) const {
    const int n = optionCount(cond);
    if (n > 0) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "###0", .displayFormat = "###0"};
    const std::string format = n < 0 ? "#0." + std::string(static_cast<std::size_t>(-n), '0') : "#0";
    return {.option = false, .max = 99, .editFormat = format, .displayFormat = format};
}

// The list by the answers stored last: entries the answers rule out are
// blanks holding their places, or left out at the end.
std::vector<std::string> CAL15_1::optionsOf(int cond) const {
    const CalcInput& in = calculation().input;
    return group15::OptionEntries(item(), cond, code(in.answers, 0), code(in.answers, 1), allOptions(in.texts, cond));
}

void CAL15_1::presets() {
    Label3.setVisible(true);
    const int i = item();
    if (i >= 1 && i <= 6) imTANI.setText(group15::UnitText(i));
}

void CAL15_1::pickRows() {
    std::vector<int> boxes;
    // cut: an option number typed in a box, a whole number
    for (int b = 0; b < conditionLines(); ++b) boxes.push_back(static_cast<int>(std::nearbyint(boxValue(b))));
    CalcRowLine = group15::RowLines(item(), boxes);
    sizeRows();
}

// The name starts anew from the item's literal; a box changed to 0 ends
// the change there (nothing is computed and the calculation is invalid).
// An option number the list does not hold fails the change.
bool CAL15_1::conditionChanged(int index) {
    const int i = item();
    if (i < 1 || i > 6) return true;
    const double v = boxValue(index);
    if (group15::ChoosesRows(i, index) && v > 0) pickRows();
    CalcItemName = group15::ItemName(i);
    CalcItemSpec.clear();
    if (v == 0) return false;
    bool failed = false;
    if (const auto label = group15::SideLabel(i, index, v, allOptions(calculation().input.texts, index), failed))
        Label2(index).setCaption(*label);
    std::vector<double> boxes;
    std::vector<std::string> labels;
    for (int b = 0; b < conditionLines(); ++b) {
        boxes.push_back(boxValue(b));
        labels.push_back(Label2(b).caption());
    }
    CalcItemSpec = group15::SpecOf(i, boxes, labels);
    if (failed) vb::raise(vb::err::SubscriptOutOfRange);
    return true;
}

// The quantities from the slots, rounded; the rows priced; item 4's
// miscellaneous cost added at its percentage of rows 2 to 5; each total
// per pile: item 1 over 50, the others over the day's output.
double CAL15_1::priceRows(std::vector<PricedRow>& rows) {
    const CalcResult& result = calculation().result;
    // The slots are read through the group's accessors, which take them writable.
    WorkSlots work = result.work;
    const int i = item();
    sizeRows();
    const int32_t row7Line = CalcRowLine.size() >= 7 ? CalcRowLine[6] : 0;
    group15::SetRowQuantities(i, work, result.answers, row7Line, CalcRowQty);
    roundRows();
    std::array<double, 3> sums = priceLinedRows(rows);
    if (i == 4 && CalcRowQty.size() >= kRateRow) {
        const int d = shell::state().CurrentDistrict;
        std::array<double, 3> base{};
        for (std::size_t r = 1; r <= 4 && r < rows.size(); ++r) {
            const PricedRow& p = rows[r];
            if (!p.priced() || CalcRowQty[r] <= 0) continue;
            base[0] += store::AmountOf(CalcRowQty[r], p.price->Price[d]);
            base[1] += store::AmountOf(CalcRowQty[r], p.price->NijiPrice[d]);
            base[2] += store::AmountOf(CalcRowQty[r], p.price->BudgetPrice);
        }
        const double rate = CalcRowQty[kRateRow - 1] / 100;
        for (std::size_t k = 0; k < 3; ++k) sums[k] += store::AmountOf(rate, base[k]);
    }
    const double divisor = i == 1 ? 50 : static_cast<double>(group15::DailyOutput(work));
    if (divisor == 0) vb::raise(vb::err::DivisionByZero);
    sums = group15::PerPile(sums, divisor);
    CalcSumTanka = sums[0];
    CalcSumNiji = sums[1];
    CalcSumJikko = sums[2];
    return CalcSumTanka;
}

// An answer the lists leave blank or out for the other answers (a grade the
// kind and length do not come in) is no option of the item: OK names it with
// the options it offers, whether it was typed or stored.
std::optional<Refusal> CAL15_1::refusesStore() const {
    const CalcInput& in = calculation().input;
    for (int cond = 0; cond < conditionLines(); ++cond) {
        const int k = code(in.answers, cond);
        if (k < 1 || !lineShown(cond) || !boxSetupOf(cond).option) continue;
        const std::vector<std::string> entries = optionsOf(cond);
        const auto offered = [&entries](int n) {
            return n <= static_cast<int>(entries.size()) && !text::trimBlanks(entries[static_cast<std::size_t>(n - 1)]).empty();
        };
        if (entries.empty() || offered(k)) continue;
        std::vector<int> numbers;
        for (int n = 1; n <= static_cast<int>(entries.size()); ++n)
            if (offered(n)) numbers.push_back(n);
        return ConditionRefusal(cond, OptionNumbersReason(numbers));
    }
    return std::nullopt;
}

std::optional<Refusal> CAL15_1::unchosenRowRefusal(int row) const {
    const auto r = static_cast<std::size_t>(row - 1);
    const std::vector<int> choosers = group15::RowChoosers(item(), row);
    if (choosers.empty() || (r < CalcRowLine.size() && CalcRowLine[r] != 0)) return std::nullopt;
    return UnchosenRowRefusal(calculation().input.texts, row, choosers);
}

std::string CAL15_1::resultLine() const {
    WorkSlots w = calculation().result.work;
    switch (item()) {
        case 1: return "根入れ係数=" + vb::NumText(group15::EmbedCoefficient(w));
        case 2: case 3: case 4: return "能力計算=" + vb::NumText(group15::DailyOutput(w));
        case 5: case 6: return "打設枚数=" + vb::NumText(group15::DailyOutput(w));
        default: return Label3.caption();
    }
}

// Item 4's miscellaneous-cost row shows its percentage.
void CAL15_1::rowsShown() {
    WorksRowsForm::rowsShown();
    if (item() != 4 || ss[1].maxRows() < kRateRow || CalcRowQty.size() < kRateRow) return;
    ss[1].setText(3, kRateRow, "諸　雑　費");
    ss[1].setText(4, kRateRow, "％");
    ss[1].setText(5, kRateRow, shell::FormatAligned(CalcRowQty[kRateRow - 1], "##,###,##0", 3));
}

}  // namespace calc
