#pragma once
// CAL12_1: the calculation form of group 12 (earthworks and hauling) with
// group 12's rules: each item's rows, scale, unit and box limits, the
// presets, the reference memo of item 9, item 1's refused combination,
// the names and side labels composed at every change, the boxes that
// depend on another, the rows chosen from the answers and priced by the
// engine's result, and item 7's haul distance in steps of 5 m.
#include <cstdint>
#include <vector>

#include "calc/forms/works_calc_form.h"

namespace calc {

class CAL12_1 : public WorksCalcForm {
public:
    CAL12_1();

    // The nKI line of each row (index 0 = row 1) as last chosen.
    std::vector<int32_t> CalcRowLine;

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kWorksPriced; }
    void Form_Load() override;
    int16_t rowCountOf(int16_t item) const override;
    bool entryMovesOn(int cond, double value) const override;
    void presets() override;
    bool conditionChanged(int index) override;
    bool refuses(int index) override;
    double priceRows(std::vector<PricedRow>& rows) override;
    std::string resultText() const override;
    BoxSetup boxSetupOf(int cond) const override;
    int storedRows() const override { return ss[1].maxRows(); }
    std::optional<std::string> guideText() const override;
    // The price is made for the units the item's output is counted in.
    int16_t roundUnit() const override;

    std::optional<Refusal> pricingRefusal() const override;

private:
    void pickRows();
    // The first row (1-based) the last pricing found with a quantity but
    // no line chosen by the answers; 0 for none.
    int unchosenRow_ = 0;
};

}  // namespace calc
