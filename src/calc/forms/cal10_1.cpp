#include "calc/forms/cal10_1.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group10_rows.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"

namespace calc {

CAL10_1::CAL10_1() : PlacingCalcForm(shell::form::CAL10_1) {}

const PlacingFormTraits& CAL10_1::traits() const {
    static const PlacingFormTraits t{.enterOptionsOnly = true,
                                     .numericMax = 99,
                                     .numericEdit = "#0",
                                     .numericDisplay = "#0",
                                     .wholeMax = 99,
                                     .wholeFormat = "#0"};
    return t;
}

int16_t CAL10_1::rowCountOf(int16_t item) const { return static_cast<int16_t>(group10::RowCount(item)); }

void CAL10_1::presets() {
    cond5First_ = 0;
    if (item() == 1) imTANI.setText("ｍ3 ");
    for (int b : {1, 2})
        if (b < conditionLines()) {
            setBox(b, "1");
            const auto opts = optionsOf(b);
            if (!opts.empty()) Label2(b).setCaption(opts.front());
        }
}

// Condition 5 offers the part of its list that the answer of condition 4
// chooses; nothing without one.
std::vector<std::string> CAL10_1::optionsOf(int cond) const {
    std::vector<std::string> all = CalcForm::optionsOf(cond);
    if (cond != 5 || item() != 1) return all;
    // cut: an option number typed in a box, a whole number
    const auto part = group10::Cond5Part(static_cast<int>(std::lround(boxValue(4))));
    if (!part) return {};
    cond5First_ = part->first;
    std::vector<std::string> offered;
    for (int k = part->first; k < part->first + part->count && k < static_cast<int>(all.size()); ++k)
        offered.push_back(all[static_cast<std::size_t>(k)]);
    return offered;
}

bool CAL10_1::entryMovesOn(int cond, double value) const {
    if (cond == 5) return value >= 1 && value <= static_cast<double>(optionsOf(5).size());
    return PlacingCalcForm::entryMovesOn(cond, value);
}

bool CAL10_1::conditionChanged(int index) {
    // Another part of condition 5's list: its answer would name an entry
    // of the old part, so it is emptied at once.
    if (index == 4 && conditionLines() > 5 && boxValue(5) != 0) {
        CalcCondLock = 1;
        imNumber1(5).clear();
        CalcCondLock = 0;
        Label2(5).setCaption("");
        SettleAnswer(ownCalculation(), 5, 0);
    }
    if (index == 4 && conditionLines() > 5) {
        // cut: an option number typed in a box, a whole number
        const auto part = group10::Cond5Part(static_cast<int>(std::lround(boxValue(4))));
        cond5First_ = part ? part->first : 0;
    }
    const group10::NameSpec n = group10::NameOf(boxValues(), calculation().input.texts.options, cond5First_);
    CalcItemName = n.name;
    CalcItemSpec = n.spec;
    return boxValue(index) != 0;
}

// The answers as the boxes gave them.
std::optional<int16_t> CAL10_1::codeOverride(int cond) {
    const std::vector<int16_t>& answers = calculation().input.answers;
    if (cond != 1 || answers.size() < 2) return std::nullopt;
    return group10::ClampCondition1(answers[0], answers[1]);
}

// A calculation OK would refuse shows no price: a condition shown and left
// unanswered (condition 1 past its class counts as such), or row 4 without
// its member, which condition 4's part of the list chooses.
std::optional<Refusal> CAL10_1::refusesStore() const {
    const Calculation& c = calculation();
    std::vector<bool> shown;
    for (int i = 0; i < conditionLines(); ++i) shown.push_back(lineShown(i));
    const bool row4 = pricedRows().size() > 3 && pricedRows()[3].priced();
    const group10::OkChecked checked = group10::CheckForOk(c.result.answers, c.input.lastCondition, shown, row4);
    switch (checked.check) {
        case group10::OkCheck::Storable: return std::nullopt;
        case group10::OkCheck::Unanswered: return ConditionRefusal(checked.condition, UnansweredConditionReason());
        case group10::OkCheck::NoMember:
            // A part of the list the answer of condition 4 does not choose
            // leaves the row without a member line; a line without a code
            // in the master is the member not set.
            if (!group10::Cond5Part(c.input.answer(checked.condition)))
                return ConditionRefusal(checked.condition, RefusedConditionReason());
            return RowRefusal(4, group10::kNoMemberMessage);
    }
    return std::nullopt;
}

std::vector<int32_t> CAL10_1::planLines(const std::vector<double>& boxes) const { return group10::RowLines(boxes); }

std::vector<double> CAL10_1::planQuantities() const {
    const CalcResult& r = calculation().result;
    std::vector<double> q = group10::RowQuantities(r.work, r.answers);
    group10::RoundRows(q);
    return q;
}

bool CAL10_1::isRateRow(int row) const { return row == group10::kSundriesRow; }

std::array<double, 3> CAL10_1::planTotals(const std::vector<double>& qty,
                                           const std::vector<std::optional<Prices>>& prices) const {
    return group10::PerUnit(group10::PriceRows(qty, prices));
}

std::optional<MadeSheet> CAL10_1::planSheet(const std::vector<int32_t>& codes) const {
    return group10::MadeSheetOfCalc(calculation(), CalcItemName, CalcItemSpec, text::rtrimBlanks(ss[0].getText(4, 1)), codes,
                                    rowQuantities());
}

}  // namespace calc
