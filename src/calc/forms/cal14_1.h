#pragma once
// CAL14_1: the calculation form of group 14 (pipe laying and trench
// sheeting): each item's rows and unit, the names and side labels composed
// at every change, item 6's width line hidden while pulling, the rows
// chosen from the answers and the engine's codes, their quantities, and the
// three totals made prices (items 1, 4 and 5 per unit of the result, item 6
// per 10 m).
#include <cstdint>
#include <string>
#include <vector>

#include "calc/forms/works_calc_form.h"

namespace calc {

class CAL14_1 : public WorksRowsForm {
public:
    CAL14_1();

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kWorksRows; }
    int16_t rowCountOf(int16_t item) const override;
    int16_t roundUnit() const override { return 1; }
    BoxSetup boxSetupOf(int cond) const override;
    void presets() override;
    bool conditionChanged(int index) override;
    double priceRows(std::vector<PricedRow>& rows) override;
    std::string resultLine() const override;
    // Every item's refused computation shows the bare laying caption.
    std::string refusedLine() const override;

private:
    // The text of the option box `box` holds; raises when it holds none.
    std::string optionText(int box) const;
};

}  // namespace calc
