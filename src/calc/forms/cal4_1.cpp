#include "calc/forms/cal4_1.h"

#include <cmath>

#include "calc/groups/group04_names.h"
#include "calc/groups/group04_rows.h"
#include "calc/groups/group04_slots.h"
#include "calc/slots_and_tables.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/uchi_store.h"

namespace calc {

namespace {

// Items 7 to 9 take their answers as numbers in the boxes.
bool numericItem(int item) { return item >= 7 && item <= 9; }

}  // namespace

CAL4_1::CAL4_1() : GuidedCalcForm(shell::form::CAL4_1) {}

int16_t CAL4_1::item() const { return calculation().input.item; }

int16_t CAL4_1::rowCountOf(int16_t item) const { return static_cast<int16_t>(group4::RowCount(item)); }

// Enter moves on from an option number of the list, or from any number the
// box takes (0 too, boxSetupOf).
bool CAL4_1::entryMovesOn(int cond, double value) const {
    const BoxSetup setup = boxSetupOf(cond);
    return !setup.option || (value >= 1 && value <= setup.max);
}

// Group 4 counts a condition with n >= 1 as an option condition; n <= 0 is
// a number with -n decimals (0: a whole number, such as item 8's counts). A
// number box takes 0: item 8's counts are left empty for the engine to
// derive.
CalcForm::BoxSetup CAL4_1::boxSetupOf(int cond) const {
    const int n = optionCount(cond);
    if (n >= 1) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "####0", .displayFormat = "####0"};
    const std::string decimals = n < 0 ? "." + std::string(static_cast<std::size_t>(-n), '0') : std::string{};
    const auto number = [&decimals](double max, const std::string& edit, const std::string& display) {
        return BoxSetup{.option = false,
                        .max = max,
                        .editFormat = edit + decimals,
                        .displayFormat = display + decimals,
                        .takesZero = true};
    };
    const int i = item();
    if (i == 6) return number(9999, "###0", "####0");
    if (numericItem(i)) return number(3276.6, "###0", "####0");
    return number(999, "#0", "#0");
}

void CAL4_1::presets() {
    const int i = item();
    Label3.setCaption("");
    Label3.setVisible(i == 7);
    imTANI.setText(i == 6 || i == 8 ? "式  " : "ｍ  ");
    // The usual answers, written without computing: the first change of a
    // box computes with them.
    const int last = conditionLines() - 1;
    switch (i) {
        case 4: setBoxLocked(last, std::string("5.5")); break;
        case 5:
            setBoxLocked(0, 3.0);
            setBoxLocked(last, 7.0);
            break;
        case 7:
            setBoxLocked(4, 0.25);
            setBoxLocked(5, 12.9);
            setBoxLocked(6, 12.0);
            break;
        case 8: setBoxLocked(7, 2.0); break;
        case 9: setBoxLocked(5, 12.0); break;
        default: break;
    }
}

std::vector<std::string> CAL4_1::optionsOf(int cond) const {
    if (!boxSetupOf(cond).option) return {};
    return CalcForm::optionsOf(cond);
}

bool CAL4_1::conditionChanged(int index) {
    const group4::ChangeOutcome o = group4::ConditionChanged(item(), index, boxTexts(), calculation().input.texts.options);
    if (o.nameSpec) {
        CalcItemName = o.nameSpec->first;
        CalcItemSpec = o.nameSpec->second;
    }
    for (const auto& [line, caption] : o.labels)
        if (line < conditionLines()) Label2(line).setCaption(caption);
    // A typed option number shows its option as a picked one does.
    if (boxSetupOf(index).option) {
        const auto opts = optionsOf(index);
        const long k = std::lround(boxValue(index));  // cut: an option number typed in a box, a whole number
        if (k >= 1 && k <= static_cast<long>(opts.size())) Label2(index).setCaption(opts[static_cast<std::size_t>(k - 1)]);
    }
    // Item 8: the boxes the engine derives are emptied so that it derives
    // them again for the new lengths or spacing (an empty box reads as
    // unanswered at the next computation).
    for (int b : o.emptied) setBoxLocked(b, std::string{});
    if (o.badNumber) {
        sayBadNumber(index);
        return false;
    }
    return o.recompute;
}

double CAL4_1::priceRows(std::vector<PricedRow>& rows) {
    const Calculation& calc = calculation();
    // The slots are read through the group's accessors, which take them writable.
    WorkSlots w = calc.result.work;
    const int i = item();
    if (i == 8) {
        // The derived counts, points per site and service days are shown.
        setBoxLocked(11, static_cast<double>(group4::SiteDays(w)));
        setBoxLocked(5, group4::Group1Points(w).number());
        setBoxLocked(6, group4::Group2Points(w).number());
        setBoxLocked(9, static_cast<double>(group4::PointsPerSite(w)));
    }
    const std::vector<int32_t> lines = group4::RowLines(i, group4::ServiceDays(w).number(), boxValue(0));
    const std::vector<double> quantities = group4::RowQuantities(calc);
    // The rows at the district's unit, secondary-product and budget prices.
    double sum = 0, niji = 0, jikko = 0;
    const int d = shell::state().CurrentDistrict;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const double q = r < quantities.size() ? quantities[r] : 0;
        if (lines[r] > 0 && q > 0) {
            rows.push_back(PriceResourceRow(calculation().input, lines[r], q));
            if (const auto& p = rows.back().price) {
                sum += store::AmountOf(q, rows.back().districtPrice());
                niji += store::AmountOf(q, p->NijiPrice[d]);
                jikko += store::AmountOf(q, p->BudgetPrice);
            }
            continue;
        }
        // A quantity no resource line prices would be left out of the price.
        if (q > 0) CalcInvalid = 1;
        rows.push_back(PricedRow{});
    }
    // The rental needs its service days in one of the rental classes.
    if ((i == 7 || i == 9) && (lines.empty() || lines.front() == 0)) CalcInvalid = 1;
    if (group4::StoreRefusal(calc)) CalcInvalid = 1;
    const double unit = group4::RoundUnit(calc);
    CalcSumTanka = group4::PriceOf(i, sum, calc.result.value, unit);
    CalcSumNiji = group4::PriceOf(i, niji, calc.result.value, unit);
    CalcSumJikko = group4::PriceOf(i, jikko, calc.result.value, unit);
    return CalcSumTanka;
}

// The answer that keeps the rows from being priced: the ones the item needs
// (a result of 0 named by the answer that gives one), or the length or depth
// that makes no rental class, with the range its box takes.
std::optional<Refusal> CAL4_1::pricingRefusal() const {
    const Calculation& c = calculation();
    if (std::optional<Refusal> why = group4::StoreRefusal(c))
        return why->reason == kZeroResultReason ? zeroResultRefusal() : *why;
    const std::optional<group4::RentalFault> fault = group4::RentalFaultOf(c);
    if (!fault) return std::nullopt;
    return ConditionRefusal(fault->cond, fault->unanswered ? UnansweredConditionReason() : rangeReason(fault->cond));
}

// The rental items take the depths and lengths that make a rental class.
std::optional<ValueRange> CAL4_1::rulesRange(int cond) const {
    std::vector<double> boxes;
    for (int k = 0; k < conditionLines(); ++k) boxes.push_back(boxValue(k));
    return group4::AnswerRangeOf(item(), cond, boxes, boxHoldOf(cond).decimals);
}

std::optional<MadePrices> CAL4_1::ownPrices() const { return MadePrices{CalcSumTanka, CalcSumNiji, CalcSumJikko}; }

// Item 7 shows its mass after the computation ("質量=" and the result).
std::string CAL4_1::resultText() const { return item() == 7 ? "質量=" : ""; }

// Items 1, 8 and 9 give no result of their own; item 7's is the mass.
bool CAL4_1::needsResult() const {
    const int i = item();
    return !(i == 1 || i == 8 || i == 9);
}

int CAL4_1::storedRows() const { return ss[1].maxRows(); }

std::optional<std::string> CAL4_1::guideText() const { return group4::DepthGuide(item()); }

}  // namespace calc
