#pragma once
// CAL9_1: the calculation form of group 9 (concrete placed by cable crane,
// collecting wells) on the concrete-placing template: the unit of each item,
// the name, specification and side texts composed at every change, and the
// group's row plan.
#include "calc/forms/placing_calc_form.h"

namespace calc {

class CAL9_1 : public PlacingCalcForm {
public:
    CAL9_1();

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kMadeDataWide; }
    const PlacingFormTraits& traits() const override;
    int16_t rowCountOf(int16_t item) const override;
    void presets() override;
    // The price is made for the units the item's output is counted in.
    int16_t roundUnit() const override;
    bool conditionChanged(int index) override;
    std::string resultText() const override;
    std::vector<int32_t> planLines(const std::vector<double>& boxes) const override;
    std::vector<double> planQuantities() const override;
    bool isRateRow(int row) const override;
    std::array<double, 3> planTotals(const std::vector<double>& qty,
                                     const std::vector<std::optional<Prices>>& prices) const override;
    std::optional<MadeSheet> planSheet(const std::vector<int32_t>& codes) const override;
};

}  // namespace calc
