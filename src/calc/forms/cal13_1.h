#pragma once
// CAL13_1: the calculation form of group 13 (farmland development) with
// group 13's rules: each item's rows, unit and price scale, the box limits
// and formats, the name, specification and side labels composed at every
// change (a box set to 0 stops the change), the rows' resource lines chosen
// on the changes that decide them, the rows' quantities rounded by the
// form's rule and priced at the three prices with item 1's percentage row,
// the result line, and the rows OK stores.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/forms/works_calc_form.h"

namespace calc {

class CAL13_1 : public WorksCalcForm {
public:
    CAL13_1();

    // The nKI line of each row as last chosen (row 1 first; -2 is item 1's
    // percentage row, 0 no line).
    std::vector<int32_t> CalcRowLine;
    // The rounded quantity of each row as last computed.
    std::vector<double> CalcRowQty;

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kWorksRows; }
    void Form_Load() override;
    int16_t rowCountOf(int16_t item) const override;
    void presets() override;
    std::vector<std::string> optionsOf(int cond) const override;
    bool conditionChanged(int index) override;
    double priceRows(std::vector<PricedRow>& rows) override;
    std::string resultLine() const override;
    BoxSetup boxSetupOf(int cond) const override;
    int16_t roundUnit() const override;
    // The engine's own test decides: most items give no CalcResult.
    bool needsResult() const override { return false; }
    void rowsShown() override;
    std::vector<int32_t> rowCodesToStore(std::vector<int32_t> shown) const override;

private:
    void pickRows();

    std::vector<PricedRow> picked_;  // the unit price found for each row's line
};

}  // namespace calc
