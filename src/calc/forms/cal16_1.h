#pragma once
// CAL16_1: the calculation form of group 16 (monorail erection and
// transport, cable-crane transport, collecting) on the concrete-placing
// template: the unit and side labels by item, the name and specification,
// item 2's hidden load line, the group's row plan, the daily amount shown
// for items 2 and 3, and OK's check.
#include "calc/forms/placing_calc_form.h"

namespace calc {

class CAL16_1 : public PlacingCalcForm {
public:
    CAL16_1();

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kPlacingMade; }
    const PlacingFormTraits& traits() const override;
    int16_t rowCountOf(int16_t item) const override;
    void presets() override;
    bool conditionChanged(int index) override;
    bool needsResult() const override;
    std::string resultLine() const override;
    std::optional<Refusal> refusesStore() const override;
    std::vector<int32_t> planLines(const std::vector<double>& boxes) const override;
    std::vector<double> planQuantities() const override;
    bool isRateRow(int row) const override;
    std::array<double, 3> planTotals(const std::vector<double>& qty,
                                     const std::vector<std::optional<Prices>>& prices) const override;
    std::optional<MadeSheet> planSheet(const std::vector<int32_t>& codes) const override;
};

}  // namespace calc
