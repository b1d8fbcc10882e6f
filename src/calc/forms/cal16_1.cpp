/*
 * Supplies the group 16 rules to the concrete-placing template: box formats, units, side labels,
 * rows, quantities and totals. Each change of a condition refreshes that box's caption, composes
 * the name and specification from the boxes and captions, and returns whether to compute. The
 * arithmetic itself lies in the group16 functions, which receive the boxes or the engine's result.
 * The made sheet takes the name and specification held at that moment, so a change must have
 * composed them first.
 */
#include "calc/forms/cal16_1.h"

#include <cstddef>

#include "calc/groups/group16_rows.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"

namespace calc {

CAL16_1::CAL16_1() : PlacingCalcForm(shell::form::CAL16_1) {}

// Whole numbers up to 9999; the cable crane's one-decimal distance up to
// 999.9, the other items' decimals up to 99.9.
const PlacingFormTraits& CAL16_1::traits() const {
    // Both sets are static because the caller receives a reference that must stay valid after the
    // return. They differ only in the format of numeric boxes.
    static const PlacingFormTraits crane{.enterOptionsOnly = false,
                                         .numericMax = 9999,
                                         .numericEdit = "##0",
                                         .numericDisplay = "##0",
                                         .wholeMax = 9999,
                                         .wholeFormat = "###0"};
    static const PlacingFormTraits other{.enterOptionsOnly = false,
                                         .numericMax = 9999,
                                         .numericEdit = "#0",
                                         .numericDisplay = "#0",
                                         .wholeMax = 9999,
                                         .wholeFormat = "###0"};
    return item() == 3 ? crane : other;
}

int16_t CAL16_1::rowCountOf(int16_t item) const { return static_cast<int16_t>(group16::RowCount(item)); }

// Items other than 1, 2 and 5 get no unit here, and the conditionLines() checks keep each write to
// a line the item has.
void CAL16_1::presets() {
    const int16_t i = item();
    if (i == 1) imTANI.setText("基");
    if (i == 2 || i == 5) imTANI.setText("ｍ3 ");
    if (i == 5 && conditionLines() > 3) {
        CalcCondLock = 1;
        setBox(3, "1");
        CalcCondLock = 0;
    }
    if (conditionLines() > 0) Label2(0).setCaption("m");
    if (i == 1 && conditionLines() > 3) Label2(3).setCaption("日");
    if (i == 2 && conditionLines() > 2) Label2(2).setCaption("kw");
}

// The caption is set before the captions are read back, so the name is composed with the new text.
bool CAL16_1::conditionChanged(int index) {
    const std::vector<std::vector<std::string>>& options = calculation().input.texts.options;
    const int16_t i = item();
    const std::vector<std::string> texts = boxTexts();
    if (const auto label = group16::SideLabel(i, index, static_cast<std::size_t>(index) < texts.size()
                                                            ? texts[static_cast<std::size_t>(index)]
                                                            : std::string()))
        Label2(index).setCaption(*label);
    const std::vector<double> boxes = boxValues();
    std::vector<std::string> labels;
    for (int k = 0; k < conditionLines(); ++k) labels.push_back(Label2(k).caption());
    // A changed box of items 1 and 2 that reads 0 keeps the base name.
    const bool stops = (i == 1 || i == 2) && boxValue(index) == 0;
    const group16::NameSpec n =
        stops ? group16::NameOf(i, std::vector<double>{}, labels, options) : group16::NameOf(i, boxes, labels, options);
    CalcItemName = n.name;
    CalcItemSpec = n.spec;
    if (stops) return false;
    if (i == 2 && conditionLines() > 3) showLine(3, !group16::HidesCondition3(i, boxes));
    if (const auto unit = group16::UnitOf(i, boxes)) imTANI.setText(*unit);
    // Without condition 0 nothing is computed.
    return boxValue(0) != 0;
}

// A daily amount of 0 would give a made price per unit of nothing.
bool CAL16_1::needsResult() const { return item() == 2 || item() == 3; }

std::string CAL16_1::resultLine() const {
    if (item() == 2 || item() == 3) return "1日当たり運搬量=" + vb::NumText(calculation().result.value);
    return Label3.caption();
}

// A calculation OK would refuse shows no price.
std::optional<Refusal> CAL16_1::refusesStore() const {
    // Judges the answers and value of the last result, not text still being typed in a box.
    const Calculation& c = calculation();
    return group16::StoreRefusal(item(), c.result.answers, c.input.lastCondition, c.result.value);
}

std::vector<int32_t> CAL16_1::planLines(const std::vector<double>& boxes) const {
    return group16::RowLines(item(), boxes, rowLines());
}

std::vector<double> CAL16_1::planQuantities() const { return group16::RowQuantities(calculation()); }

bool CAL16_1::isRateRow(int row) const { return group16::IsRateRow(item(), row); }

// The totals depend on the engine's value as well as on the rows, so a new result needs new totals
// even when no row changed.
std::array<double, 3> CAL16_1::planTotals(const std::vector<double>& qty,
                                           const std::vector<std::optional<Prices>>& prices) const {
    return group16::PriceRows(item(), calculation().result.value, qty, prices);
}

std::optional<MadeSheet> CAL16_1::planSheet(const std::vector<int32_t>& codes) const {
    return group16::MadeSheetOfCalc(calculation(), CalcItemName, CalcItemSpec, text::rtrimBlanks(ss[0].getText(4, 1)), codes,
                                    rowQuantities());
}

}  // namespace calc
