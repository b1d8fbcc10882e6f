#pragma once
// CAL4_1: the calculation form of group 4 (sheet-pile shoring and its
// rental, well points) with group 4's rules: the boxes' bounds and formats
// by item, the presets and units of each item, the name, specification and
// side labels composed at every change, item 8's derived boxes emptied and
// written back, the depth guidance, and the rows priced by their resource
// lines and rounded quantities.
#include "calc/forms/guided_calc_form.h"

namespace calc {

class CAL4_1 : public GuidedCalcForm {
public:
    CAL4_1();

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kMadeWide; }
    int16_t rowCountOf(int16_t item) const override;
    bool entryMovesOn(int cond, double value) const override;
    void presets() override;
    std::vector<std::string> optionsOf(int cond) const override;
    bool conditionChanged(int index) override;
    double priceRows(std::vector<PricedRow>& rows) override;
    std::optional<MadePrices> ownPrices() const override;
    std::optional<Refusal> pricingRefusal() const override;
    std::optional<ValueRange> rulesRange(int cond) const override;
    std::string resultText() const override;
    bool needsResult() const override;
    BoxSetup boxSetupOf(int cond) const override;
    int storedRows() const override;
    bool rowsShowQuantity() const override { return true; }
    std::optional<std::string> guideText() const override;

private:
    // The unit price at the secondary-product and at the budget prices.
    double CalcSumNiji = 0, CalcSumJikko = 0;
    int16_t item() const;
};

}  // namespace calc
