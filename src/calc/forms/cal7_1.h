#pragma once
// CAL7_1: the calculation form of group 7 (market unit prices, 41 items),
// the template with group 7's rules. Opening an item writes its unit, its
// preset answers and hides its first hidden lines without running any rule;
// each change of a box runs the item's rules on a model of the boxes
// (group7::CondPanel), mirrors the model back into the boxes, chooses the
// rows again when the rules ask for it and computes the price. The option
// list offers a window of a condition's options chosen by earlier answers,
// and a box's number is the position in that window. OK refuses a visible
// condition without a code and writes the rows as sheet lines with the
// group's base flags.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/forms/calc_form.h"
#include "calc/groups/group07_conditions.h"
#include "calc/groups/group07_rows.h"

namespace calc {

class CAL7_1 : public CalcForm {
public:
    CAL7_1();

    // The option window the option list last offered, and the window starts
    // kept for the conditions whose names are composed from them.
    int16_t CalcOptFirst = 0, CalcOptLast = 0, CalcOptBase = 0, CalcOptBase2 = 0;

    // Fills the option list for condition `cond` (which becomes the focused
    // condition) as its box's focus does: the window of its options, the window starts kept, item 5's option count,
    // and a box whose number lies beyond the window emptied.
    void fillCondOptions(int cond);

    // The model of the boxes as the last change left it.
    const group7::CondPanel& conditions() const { return panel_; }
    // The rows' lines and the last computation.
    const group7::RowLines& rowLines() const { return lines_; }
    const group7::Computation& computation() const { return computed_; }

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kMade; }
    void Form_Load() override;
    int16_t rowCountOf(int16_t item) const override;
    void presets() override;
    std::vector<std::string> optionsOf(int cond) const override;
    BoxSetup boxSetupOf(int cond) const override;
    bool entryMovesOn(int cond, double value) const override;
    bool conditionChanged(int index) override;
    std::optional<int16_t> codeOverride(int cond) override;
    bool needsResult() const override { return false; }
    double priceRows(std::vector<PricedRow>& rows) override;
    std::optional<MadePrices> ownPrices() const override { return sums_; }
    std::string resultText() const override { return "補正係数="; }
    std::string resultLine() const override;
    bool rowsShowQuantity() const override { return true; }
    int storedRows() const override { return CalcRowCount; }
    // Row 1 may have no price (item 3 with condition 0 at 17 prices row 5
    // only); OK refuses a calculation that stores no priced row instead.
    bool needsFirstRowCode() const override { return false; }
    std::optional<Refusal> refusesStore() const override;
    std::optional<MadeSheet> madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const override;
    void showRows() override;

private:
    int16_t item() const;
    // The boxes' numbers as the rules read them.
    std::vector<double> boxValues() const;
    // The model with the texts and side labels the boxes show now.
    group7::CondPanel syncedPanel() const;
    // Writes the model's texts, visibility, side labels and unit into the
    // controls; a box written here runs no rule.
    void mirrorPanel();
    // The codes of the boxes as the computation and the record read them:
    // withdrawn boxes 0, then the dependent codes the item does not allow
    // cleared.
    std::vector<int16_t> storedCodes() const;
    // Runs the rules of box k again on its answer (its focus does this).
    void refire(int k);

    group7::CondPanel panel_;
    group7::RowLines lines_{};
    group7::Computation computed_;
    MadePrices sums_;
    bool loading_ = false;
    // Whether the form opened on stored answers.
    bool storedAnswers_ = false;
};

}  // namespace calc
