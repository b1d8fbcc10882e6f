#pragma once
// CAL15_1: the calculation form of group 15 (piles and sheet piles by hand
// or drop hammer): each item's rows and unit, numeric boxes up to 99, the
// option lists with the entries the answers do not allow blanked or left
// out, the name and specification composed from the side labels at every
// change, the rows a deciding box chooses, their quantities from the
// engine's slots, item 4's miscellaneous-cost row at its percentage of
// rows 2 to 5, and the totals per pile (item 1: per 50) or per day's
// output.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/forms/works_calc_form.h"

namespace calc {

class CAL15_1 : public WorksRowsForm {
public:
    CAL15_1();

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kWorksRows; }
    int16_t rowCountOf(int16_t item) const override;
    int16_t roundUnit() const override { return 1; }
    BoxSetup boxSetupOf(int cond) const override;
    std::vector<std::string> optionsOf(int cond) const override;
    void presets() override;
    bool conditionChanged(int index) override;
    double priceRows(std::vector<PricedRow>& rows) override;
    // The engine leaves CalcResult alone: the daily output is its result.
    bool needsResult() const override { return false; }
    std::string resultLine() const override;
    void rowsShown() override;
    std::optional<Refusal> refusesStore() const override;
    std::optional<Refusal> unchosenRowRefusal(int row) const override;

private:
    void pickRows();
};

}  // namespace calc
