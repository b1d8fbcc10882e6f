/*
 * Turns the condition boxes' values into priced breakdown rows by way of a row plan that the
 * derived form supplies. priceRows is the centre: it refreshes the lines, the quantities and the
 * three sums, which rowsShown and ownPrices then read, so those two reflect the last pricing run.
 * Box limits, formats and the Enter rule come from the traits.
 */
#include "calc/forms/placing_calc_form.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "shell/format.h"
#include "shell/state.h"

namespace calc {

int16_t PlacingCalcForm::item() const { return calculation().input.item; }

std::vector<double> PlacingCalcForm::boxValues() const {
    std::vector<double> v;
    for (int i = 0; i < conditionLines(); ++i) v.push_back(boxValue(i));
    return v;
}

bool PlacingCalcForm::entryMovesOn(int cond, double value) const {
    const BoxSetup setup = boxSetupOf(cond);
    // Under enterOptionsOnly the value must lie within the option list. Without it, an option box
    // needs only a value above 0, while a numeric box moves on from whatever it holds.
    if (setup.option && traits().enterOptionsOnly) return value >= 1 && value <= static_cast<double>(optionsOf(cond).size());
    return !setup.option || value > 0;
}

CalcForm::BoxSetup PlacingCalcForm::boxSetupOf(int cond) const {
    const PlacingFormTraits& t = traits();
    // The sign of the count picks the kind of box: above 0 an option list, 0 a whole number, below
    // 0 a number with that many decimals. With the default traits, -2 gives the edit format
    // "##0.00" and the display format "###0.00".
    const int n = optionCount(cond);
    if (n > 0) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "###0", .displayFormat = "####0"};
    BoxSetup number{.option = false,
                    .max = t.wholeMax,
                    .editFormat = t.wholeFormat,
                    .displayFormat = t.wholeFormat,
                    .takesZero = t.numberTakesZero};
    if (n < 0) {
        const std::string decimals = "." + std::string(static_cast<std::size_t>(-n), '0');
        number.max = t.numericMax;
        number.editFormat = t.numericEdit + decimals;
        number.displayFormat = t.numericDisplay + decimals;
    }
    return number;
}

double PlacingCalcForm::priceRows(std::vector<PricedRow>& rows) {
    lines_ = planLines(boxValues());
    qty_ = planQuantities();
    // The plan may give fewer quantities than lines; padding with 0 keeps qty_[r] valid for every
    // line here and in rowsShown.
    qty_.resize(lines_.size(), 0.0);
    std::vector<std::optional<Prices>> prices(lines_.size());
    const int16_t district = shell::state().CurrentDistrict;
    for (std::size_t r = 0; r < lines_.size(); ++r) {
        const int32_t line = lines_[r];
        // A line of 0 or below has no resource to look up. It still gets a row, so that rows,
        // lines_ and qty_ share one index, and its entry in prices stays empty for planTotals to
        // deal with.
        if (line <= 0) {
            PricedRow rate;
            rate.line = line;
            rate.quantity = qty_[r];
            rows.push_back(std::move(rate));
            continue;
        }
        rows.push_back(PriceResourceRow(calculation().input, line, qty_[r]));
        const PricedRow& row = rows.back();
        if (row.priced()) prices[r] = Prices{row.districtPrice(), row.price->NijiPrice[district], row.price->BudgetPrice};
    }
    const Prices totals = planTotals(qty_, prices);
    CalcSumTanka = totals[0];
    CalcSumNiji = totals[1];
    CalcSumJikko = totals[2];
    return CalcSumTanka;
}

int PlacingCalcForm::storedRows() const { return ss[1].maxRows(); }

// The 諸雑費 row has no resource: its name, "％" and its percentage. A
// resource row without a quantity shows none.
void PlacingCalcForm::rowsShown() {
    for (std::size_t r = 0; r < lines_.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        if (row > ss[1].maxRows()) continue;
        if (!isRateRow(row)) {
            // Written as a negated comparison, so a quantity that is not a number is blanked too.
            if (!(qty_[r] > 0)) ss[1].setText(5, row, "");
            continue;
        }
        ss[1].setText(3, row, "諸　雑　費");
        ss[1].setText(4, row, "％");
        ss[1].setText(5, row, shell::FormatAligned(qty_[r], "##,###,##0", 3));
    }
}

std::optional<MadeSheet> PlacingCalcForm::madeSheet(const std::string&, const std::vector<int32_t>& codes) const {
    return planSheet(codes);
}

std::optional<MadePrices> PlacingCalcForm::ownPrices() const { return MadePrices{CalcSumTanka, CalcSumNiji, CalcSumJikko}; }

}  // namespace calc
