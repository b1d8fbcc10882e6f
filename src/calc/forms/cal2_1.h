#pragma once
// CAL2_1: the calculation form of group 2 (sheet piles and rentals), the
// template with group 2's rules: per-item rows, round unit, unit and
// preset answers; box limits and formats and the option windows; the rules
// of a changed box run once per change (CalcCondBusy); the rows chosen from
// the answers, their quantities, the 諸雑費 row and the price of one unit of
// work; the guide to the length classes; OK stores one line per row.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "calc/forms/guided_calc_form.h"
#include "calc/forms/part_rows.h"

namespace calc {

class CAL2_1 : public GuidedCalcForm {
public:
    CAL2_1();

    // 1 while the rules of a changed box run: the changes they raise by
    // writing boxes are ignored (the condition lock is held meanwhile).
    int16_t CalcCondBusy = 0;
    // Per row (element 0 is row 1): the nKI line, the quantity, and the
    // three totals of the last computation.
    std::vector<int32_t> CalcRowLine;
    std::vector<double> CalcRowQty;
    double CalcSumNiji = 0, CalcSumJikko = 0;

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kMadeData; }
    void Form_Load() override;
    std::optional<MadePrices> ownPrices() const override;
    int16_t rowCountOf(int16_t item) const override;
    void presets() override;
    std::vector<std::string> optionsOf(int cond) const override;
    bool conditionChanged(int index) override;
    BoxSetup boxSetupOf(int cond) const override;
    bool entryMovesOn(int cond, double value) const override;
    double priceRows(std::vector<PricedRow>& rows) override;
    std::optional<Refusal> unchosenRowRefusal(int row) const override;
    void showRows() override;
    std::string resultLine() const override;
    int storedRows() const override { return CalcRowCount; }
    int16_t roundUnit() const override { return rental() ? 1 : 10; }
    std::optional<MadeSheet> madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const override;
    // The guide to the length classes (imBIKO): empty until a box gets the
    // focus; none for the items without classes.
    std::optional<std::string> guideText() const override;
    void takeStoredAnswers(std::vector<int16_t>& codes) override;
    std::optional<int16_t> codeOverride(int cond) override;

private:
    int16_t item() const;
    bool rental() const;
    std::vector<double> boxValues() const;
    std::vector<std::string> sideTexts();
    // Chooses each row's line from the answers and looks its unit price up.
    void pickRowParts();
    void showCondGuide();
    void layoutRowGrid();
    // The rules of a changed box: conditionChanged less the length class
    // item 3 shows beside box 0.
    bool applyRules(int index);
    // Item 3: beside box 0, the lengths the class of condition 0 stands
    // for: the class of the length typed there or, while the box is empty,
    // the class a reopened calculation holds; nothing where there is none.
    void showLengthClass();

    // Row r's line, the code chosen there and its unit price (element 0 is row 1).
    std::vector<PricedRow> parts_;
    // Item 3: the length class a reopened calculation holds in condition 0
    // (0: none), its answer until a length is typed into box 0, which shows
    // none: the class is no length.
    int16_t storedClass_ = 0;
};

}  // namespace calc
