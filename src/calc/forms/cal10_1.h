#pragma once
// CAL10_1: the calculation form of group 10 (manual concrete placing) on
// the concrete-placing template: boxes 1 and 2 preset, condition 5's list
// cut by condition 4 (a change of condition 4 empties box 5), condition 1
// bounded by the class before computing, the name and specification, the
// group's row plan, and OK's check of the answers and of row 4's member.
#include "calc/forms/placing_calc_form.h"

namespace calc {

class CAL10_1 : public PlacingCalcForm {
public:
    CAL10_1();

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kPlacingMade; }
    const PlacingFormTraits& traits() const override;
    int16_t rowCountOf(int16_t item) const override;
    void presets() override;
    std::vector<std::string> optionsOf(int cond) const override;
    bool entryMovesOn(int cond, double value) const override;
    bool conditionChanged(int index) override;
    std::optional<int16_t> codeOverride(int cond) override;
    bool needsResult() const override { return false; }
    std::string resultLine() const override { return resultText(); }
    std::optional<Refusal> refusesStore() const override;
    std::vector<int32_t> planLines(const std::vector<double>& boxes) const override;
    std::vector<double> planQuantities() const override;
    bool isRateRow(int row) const override;
    std::array<double, 3> planTotals(const std::vector<double>& qty,
                                     const std::vector<std::optional<Prices>>& prices) const override;
    std::optional<MadeSheet> planSheet(const std::vector<int32_t>& codes) const override;

private:
    // The first entry of condition 5's list offered when it was last filled.
    mutable int cond5First_ = 0;
};

}  // namespace calc
