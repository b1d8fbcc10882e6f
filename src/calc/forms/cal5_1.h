#pragma once
// CAL5_1: the calculation form of group 5 (paving, road replacement, repairs
// per bridge, cleaning) with group 5's rules: the boxes' bounds and formats,
// each item's unit and presets, item 2's layer guidance, the name,
// specification and side labels composed at every change with the items'
// rules between conditions, the density box of the paving items refilled
// from the tables, and the rows priced with their 諸雑費 and 砂散布費
// percentages.
#include "calc/forms/guided_calc_form.h"

namespace calc {

class CAL5_1 : public GuidedCalcForm {
public:
    CAL5_1();

    // The condition box whose change was handled last (0 before any).
    int16_t CalcChangedCond = 0;

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kMadeWide; }
    void Form_Load() override;
    int16_t rowCountOf(int16_t item) const override;
    bool entryMovesOn(int cond, double value) const override;
    void presets() override;
    std::vector<std::string> optionsOf(int cond) const override;
    bool conditionChanged(int index) override;
    double priceRows(std::vector<PricedRow>& rows) override;
    std::string resultText() const override;
    bool needsResult() const override;
    BoxSetup boxSetupOf(int cond) const override;
    int storedRows() const override { return ss[1].maxRows(); }
    bool rowsShowQuantity() const override { return true; }
    void rowsShown() override;
    std::optional<std::string> guideText() const override;
    std::optional<MadePrices> ownPrices() const override;

private:
    int16_t item() const;
    // Box `box` set to option k with its text beside it, without a change.
    void presetOption(int box, int k);
    // Items 1, 4 and 6: the table density shown in the density box, or the
    // typed one used instead.
    void fillDensity();
    std::vector<double> quantities_;
    // The secondary-product and budget prices of one unit, priced as the
    // unit price is.
    double CalcSumNiji = 0, CalcSumJikko = 0;
};

}  // namespace calc
