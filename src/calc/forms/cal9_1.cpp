/*
 * Supplies what the placing template needs for the three items of group 9: units, box formats,
 * texts and the row plan. Each change of a box rebuilds the name and specification from all the
 * boxes, and the returned flag tells CalcForm whether to compute. The row figures come from the
 * group9 functions, given the item number and the last calculation, so the plan methods keep no
 * state of their own.
 */
#include "calc/forms/cal9_1.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group09_rows.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"

namespace calc {

CAL9_1::CAL9_1() : PlacingCalcForm(shell::form::CAL9_1) {}

// Returned by reference, so the object is static; one set of traits serves every item.
const PlacingFormTraits& CAL9_1::traits() const {
    // Enter moves on from a numeric box left at 0 too.
    static const PlacingFormTraits t{.enterOptionsOnly = true,
                                     .numberTakesZero = true,
                                     .numericMax = 999,
                                     .numericEdit = "##0",
                                     .numericDisplay = "###0",
                                     .wholeMax = 9999,
                                     .wholeFormat = "###0"};
    return t;
}

int16_t CAL9_1::rowCountOf(int16_t item) const { return static_cast<int16_t>(group9::RowCount(item)); }

// CalcForm::Form_Load has already written ｍ3, which stays for an item outside 1 to 3.
void CAL9_1::presets() {
    const int i = item();
    if (i < 1 || i > 3) return;
    imTANI.setText(group9::UnitText(i));
}

int16_t CAL9_1::roundUnit() const {
    const int i = item();
    return i >= 1 && i <= 3 ? static_cast<int16_t>(group9::RoundUnit(i)) : CalcForm::roundUnit();
}

bool CAL9_1::conditionChanged(int index) {
    const std::vector<std::vector<std::string>>& options = calculation().input.texts.options;
    const int i = item();
    const std::vector<double> v = boxValues();
    const auto box = [&](int k) { return static_cast<std::size_t>(k) < v.size() ? v[static_cast<std::size_t>(k)] : 0.0; };
    // Text of the option chosen in box c: numbers count from 1, so 2 reads entry 1 of the list. An
    // unanswered box or a number past the list gives an empty text.
    const auto option = [&](int c) -> std::string {
        const long k = std::lround(box(c));  // cut: an option number typed in a box, a whole number
        if (k < 1 || static_cast<std::size_t>(c) >= options.size()) return {};
        const auto& opts = options[static_cast<std::size_t>(c)];
        return static_cast<std::size_t>(k - 1) < opts.size() ? opts[static_cast<std::size_t>(k - 1)] : std::string{};
    };
    const std::string value = vb::NumText(box(index));
    if (i == 1) {
        CalcItemName = "ｹｰﾌﾞﾙｸﾚｰﾝCON投入";
        CalcItemSpec.clear();
        // An emptied box stops here with the bare name and no specification; false makes CalcForm
        // withdraw the price.
        if (box(index) == 0) return false;
        if (index == 2) Label2(2).setCaption("L=" + value + "m  ");
        if (index == 4) Label2(4).setCaption("h2=" + value + "m  ");
        if (box(0) > 0) CalcItemName += option(0);
        if (box(1) > 0) CalcItemSpec = option(1);
        // Appended to what box 1 gave, so the order matters: 12.5 in box 2 and 3 in box 3 add "
        // L=12.5m h1=3m". Box 4 changes only its side label.
        if (box(2) > 0) CalcItemSpec += " L=" + vb::NumText(box(2)) + "m";
        if (box(3) > 0) CalcItemSpec += " h1=" + vb::NumText(box(3)) + "m";
        return true;
    }
    if (i == 2 || i == 3) {
        CalcItemName = i == 2 ? "集水井工掘削土留 " : "集水井(ﾌﾟﾚｷｬｽﾄ土留壁)";
        CalcItemSpec = i == 2 ? "ﾗｲﾅｰﾌﾟﾚｰﾄ土留工法" : "掘削土留";
        // Item 2 has one more condition in front, box 0, which sets the specification; its depth
        // and kind boxes therefore sit one place later than item 3's.
        const bool depth = i == 2 ? (index == 1 || index == 3) : (index == 0 || index == 2);
        const bool kind = i == 2 ? (index == 2 || index == 4) : (index == 1 || index == 3);
        if (depth) Label2(index).setCaption(value + "m");
        if (kind) Label2(index).setCaption(box(index) > 0 ? option(index) : std::string{});
        if (i == 2 && box(0) > 0) CalcItemSpec = option(0);
        return true;
    }
    return false;
}

std::string CAL9_1::resultText() const { return item() == 1 ? "投入量= " : "施工日数= "; }

std::vector<int32_t> CAL9_1::planLines(const std::vector<double>& boxes) const { return group9::RowLines(item(), boxes); }

// Quantities are rounded before they are handed on. Without any answers yet, the first answer
// counts as 0.
std::vector<double> CAL9_1::planQuantities() const {
    const CalcResult& r = calculation().result;
    std::vector<double> q = group9::RowQuantities(item(), r.value, r.answers.empty() ? int16_t{0} : r.answers[0]);
    group9::RoundRows(item(), q);
    return q;
}

bool CAL9_1::isRateRow(int row) const { return group9::IsSundriesRow(item(), row); }

std::array<double, 3> CAL9_1::planTotals(const std::vector<double>& qty,
                                          const std::vector<std::optional<Prices>>& prices) const {
    return group9::PerUnit(item(), group9::PriceRows(item(), qty, prices));
}

// The unit is read from the strip cell, which follows the unit box, so a unit typed over the
// preset is the one stored.
std::optional<MadeSheet> CAL9_1::planSheet(const std::vector<int32_t>& codes) const {
    return group9::MadeSheetOfCalc(calculation(), CalcItemName, CalcItemSpec, text::rtrimBlanks(ss[0].getText(4, 1)), codes,
                                   rowQuantities());
}

}  // namespace calc
