#include "calc/forms/cal5_1.h"

#include <array>
#include <cmath>

#include "calc/groups/group05_names.h"
#include "calc/groups/group05_rows.h"
#include "calc/groups/group05_slots.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/uchi_store.h"

namespace calc {

CAL5_1::CAL5_1() : GuidedCalcForm(shell::form::CAL5_1) {}

int16_t CAL5_1::item() const { return calculation().input.item; }

void CAL5_1::Form_Load() {
    CalcChangedCond = 0;
    quantities_.clear();
    CalcSumNiji = CalcSumJikko = 0;
    GuidedCalcForm::Form_Load();
}

int16_t CAL5_1::rowCountOf(int16_t item) const { return static_cast<int16_t>(group5::RowCount(item)); }

// Enter moves on from an option number of the list, or from a number of 1
// or more; a number below 1 (0, 0.5) stays in its box, the focus with it,
// without a word.
bool CAL5_1::entryMovesOn(int cond, double value) const {
    const int n = optionCount(cond);
    if (n >= 1) return value >= 1 && value <= n + 1;
    return value >= 1;
}

// n > 0 options; n = 0 a whole number up to 999; n < 0 a number with |n|
// decimals, up to 327.64 for the repairs per bridge and road cleaning, up
// to 99 otherwise. A number box holds every value from 0 to its largest,
// at Enter as when it is left: Enter moves on from 1 (entryMovesOn).
CalcForm::BoxSetup CAL5_1::boxSetupOf(int cond) const {
    const int n = optionCount(cond);
    if (n > 0) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "###0", .displayFormat = "###0"};
    if (n == 0) return {.option = false, .max = 999, .editFormat = "##0", .displayFormat = "##0", .takesZero = true};
    const std::string zeros(static_cast<std::size_t>(-n), '0');
    const int i = item();
    const std::string pattern = (i >= 10 && i <= 14 ? "##0." : "#0.") + zeros;
    return {.option = false,
            .max = i >= 10 && i <= 14 ? 327.64 : 99,
            .editFormat = pattern,
            .displayFormat = pattern,
            .takesZero = true};
}

void CAL5_1::presetOption(int box, int k) {
    if (box >= conditionLines()) return;
    setBoxLocked(box, std::to_string(k));
    const std::string* text = calculation().input.texts.option(box, k);
    Label2(box).setCaption(text ? *text : std::string{});
}

void CAL5_1::presets() {
    const int i = item();
    const int lines = conditionLines();
    Label3.setVisible(false);
    Label3.setCaption("");
    const auto number = [&](int box, double value) {
        if (box < lines) setBoxLocked(box, value);
    };
    const auto shownAs = [&](int box, const std::string& unit) {
        if (box < lines) Label2(box).setCaption(text::ltrimBlanks(imNumber1(box).text()) + unit);
    };
    std::string unit = "ｍ2 ";
    switch (i) {
        case 1: presetOption(3, 1); break;
        case 2:
            presetOption(2, 1);
            if (lines > 4) {
                setBoxLocked(4, std::string("1"));
                imNumber1(4).setVisible(false);
                Label2(4).setVisible(false);
            }
            break;
        case 3:
            presetOption(2, 1);
            presetOption(3, 2);
            number(4, 0);
            if (lines > 4) Label2(4).setCaption("なし");
            // The density of the item's table (read whole as the form
            // loaded), when its table has one.
            vb::trySkip([&] {
                number(5, calculation().input.tabA2.at(1, 1, 1));
                shownAs(5, "t/m3 ");
            });
            break;
        case 7:
            number(0, 0.023);
            shownAs(0, "m2 ");
            break;
        case 9:
            number(12, 2.35);
            shownAs(12, "T/m3 ");
            break;
        case 10: case 11: unit = "橋  "; break;
        case 12: case 13:
            unit = "橋  ";
            presetOption(1, 1);
            break;
        case 14:
            unit = "Km  ";
            for (int b : {3, 4, 5}) presetOption(b, 1);
            break;
        case 15:
            unit = "Km  ";
            presetOption(2, 1);
            presetOption(3, 1);
            presetOption(4, 2);
            break;
        case 16:
            unit = "Km  ";
            for (int b : {2, 3, 4}) presetOption(b, 1);
            presetOption(5, 2);
            break;
        case 17: case 18:
            unit = "m   ";
            presetOption(4, 1);
            break;
        case 19:
            unit = "個  ";
            presetOption(3, 1);
            break;
        case 20: unit = "m   "; break;
        case 21: unit = "個  "; break;
        default: break;
    }
    imTANI.setText(unit);
}

// Item 9's condition 2 leaves out option 4 while box 1 holds 15 or less,
// and option 1 above it; the other options keep their numbers.
std::vector<std::string> CAL5_1::optionsOf(int cond) const {
    if (!boxSetupOf(cond).option) return {};
    std::vector<std::string> opts = CalcForm::optionsOf(cond);
    if (item() == 9 && cond == 2) {
        const bool thin = boxValue(1) <= 15;
        const std::size_t blank = thin ? 3 : 0;
        if (blank < opts.size()) opts[blank].clear();
    }
    return opts;
}

bool CAL5_1::conditionChanged(int index) {
    CalcChangedCond = static_cast<int16_t>(index);
    const group5::ChangeOutcome o =
        group5::ConditionChanged(item(), index, boxTexts(), calculation().input.texts.options);
    // A stop that leaves the header as it shows keeps the name it shows.
    if (group5::HasRules(item()) && o.showHeader) {
        CalcItemName = o.name;
        CalcItemSpec = o.spec;
    }
    for (const auto& [line, caption] : o.labels)
        if (line < conditionLines()) Label2(line).setCaption(caption);
    for (const auto& [box, text] : o.boxes) setBoxLocked(box, text);
    for (const auto& [line, visible] : o.shown) {
        if (line >= conditionLines()) continue;
        imNumber1(line).setVisible(visible);
        Label2(line).setVisible(visible);
    }
    if (o.badNumber) {
        sayBadNumber(index);
        return false;
    }
    return o.recompute;
}

void CAL5_1::fillDensity() {
    const int i = item();
    const int box = i == 1 ? 2 : i == 4 ? 6 : i == 6 ? 5 : -1;
    if (box < 0 || box >= conditionLines()) return;
    // The density the rows are priced with is the form's: the table's shown
    // in the box, or the typed one in its place.
    WorkSlots& w = ownCalculation().result.work;
    const bool fromTable = CalcChangedCond == 0 || (i == 4 && CalcChangedCond == 3) || (i == 6 && CalcChangedCond == 2);
    if (fromTable) {
        setBoxLocked(box, group5::Density(w).number());
        Label2(box).setCaption(text::ltrimBlanks(imNumber1(box).text()) + "t/m3  ");
    } else {
        group5::Density(w) = group5::EnteredDensity(w);
    }
}

double CAL5_1::priceRows(std::vector<PricedRow>& rows) {
    const int i = item();
    quantities_.clear();
    CalcSumNiji = CalcSumJikko = 0;
    if (!group5::HasRules(i)) return 0;
    fillDensity();
    std::vector<double> boxes;
    for (int b = 0; b < conditionLines(); ++b) boxes.push_back(boxValue(b));
    const std::vector<int32_t> lines = group5::RowLines(i, boxes);
    quantities_ = group5::RowQuantities(calculation());
    // The unit price, the secondary-product and the budget price alike:
    // the priced rows, their base, the percentage rows on that base.
    std::array<double, 3> sum{}, base{};
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        const double q = r < quantities_.size() ? quantities_[r] : 0;
        if (group5::IsPercentRow(i, row)) {
            for (std::size_t k = 0; k < 3; ++k) sum[k] += group5::PercentAmount(q, base[k]);
            PricedRow percent;
            percent.line = lines[r];
            percent.quantity = q;
            rows.push_back(std::move(percent));
            continue;
        }
        if (lines[r] <= 0) {
            rows.push_back(PricedRow{});
            continue;
        }
        rows.push_back(PriceResourceRow(calculation().input, lines[r], q));
        if (!rows.back().priced() || !(q > 0)) continue;
        const store::TankaRecordA& p = *rows.back().price;
        const int d = shell::state().CurrentDistrict;
        const std::array<double, 3> amounts{store::AmountOf(q, rows.back().districtPrice()),
                                            store::AmountOf(q, p.NijiPrice[d]), store::AmountOf(q, p.BudgetPrice)};
        for (std::size_t k = 0; k < 3; ++k) {
            sum[k] += amounts[k];
            if (group5::IsBaseRow(i, row)) base[k] += amounts[k];
        }
    }
    const Calculation& c = calculation();
    if (group5::MissingCondition(i, c.result.answers, c.input.lastCondition)) CalcInvalid = 1;
    CalcSumTanka = group5::UnitPrice(i, sum[0]);
    CalcSumNiji = group5::UnitPrice(i, sum[1]);
    CalcSumJikko = group5::UnitPrice(i, sum[2]);
    return CalcSumTanka;
}

// The percentage rows by their names; a priced row without a quantity
// shows none.
void CAL5_1::rowsShown() {
    const int i = item();
    // The result of road replacement, the repairs and cleaning is shown.
    if (i >= 9 && i <= 21) Label3.setVisible(true);
    for (int row = 1; row <= ss[1].maxRows() && static_cast<std::size_t>(row) <= quantities_.size(); ++row) {
        const double q = quantities_[static_cast<std::size_t>(row) - 1];
        if (group5::IsPercentRow(i, row)) {
            const bool misc = row == ss[1].maxRows();
            ss[1].setText(3, row, misc ? "諸　雑　費" : "砂散布費");
            ss[1].setText(4, row, "％");
            ss[1].setText(5, row, shell::FormatAligned(q, "##,###,##0", 3));
        } else if (!(q > 0)) {
            ss[1].setText(5, row, "");
        }
    }
}

std::string CAL5_1::resultText() const {
    const int i = item();
    if (i == 9) return "作業歩掛=";
    if (i >= 10 && i <= 13) return "施工日数=";
    if (i >= 14 && i <= 21) return "運転時間=";
    return {};
}

// Item 8 prices from its tables alone; items 5 and 7 have no rules.
bool CAL5_1::needsResult() const { return group5::HasRules(item()) && item() != 8; }

std::optional<MadePrices> CAL5_1::ownPrices() const {
    return MadePrices{.price = CalcSumTanka, .secondary = CalcSumNiji, .budget = CalcSumJikko};
}

std::optional<std::string> CAL5_1::guideText() const { return group5::LayerGuide(item()); }

}  // namespace calc
