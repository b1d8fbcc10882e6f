#pragma once
// CAL8_1: the calculation form of group 8 (pile foundations) with group 8's
// rules: the boxes by their conditions (options, whole numbers, numbers
// with decimals), each item's presets, the name, specification, side labels
// and lines shown at every change, the rows' resource lines picked on the
// changes that decide them, the rows' quantities and the percentage rows,
// the made price at the three prices, item 5's guidance, and the rows OK
// stores.
#include <optional>
#include <vector>

#include "calc/forms/guided_calc_form.h"
#include "calc/groups/group08_rows.h"

namespace calc {

class CAL8_1 : public GuidedCalcForm {
public:
    CAL8_1();

    // The made price at the secondary-product and execution-budget prices.
    double CalcSumNiji = 0, CalcSumJikko = 0;
    // The line of every row, row 1 first (negative: a rate line).
    const std::vector<int32_t>& rowLines() const { return rowLines_; }
    // The rounded quantity of every row, row 1 first.
    const std::vector<double>& rowQuantities() const { return rowQty_; }

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kMadeDataWide; }
    void Form_Load() override;
    int16_t rowCountOf(int16_t item) const override;
    bool entryMovesOn(int cond, double value) const override;
    void presets() override;
    std::vector<std::string> optionsOf(int cond) const override;
    bool conditionChanged(int index) override;
    double priceRows(std::vector<PricedRow>& rows) override;
    // The price is made for the units the item's output is counted in.
    int16_t roundUnit() const override { return group8::RoundUnit(item()); }
    std::string resultLine() const override;
    BoxSetup boxSetupOf(int cond) const override;
    bool rowsShowQuantity() const override { return true; }
    std::vector<int32_t> rowCodesToStore(std::vector<int32_t> shown) const override;
    std::optional<Refusal> refusesStore() const override;
    std::optional<ValueRange> rulesRange(int cond) const override;
    std::optional<MadePrices> ownPrices() const override;
    void rowsShown() override;
    std::optional<std::string> guideText() const override;
    double guideHeight() const override;
    double lineSpacing() const override;

private:
    int16_t item() const;
    void pickRows();

    std::vector<int32_t> rowLines_;
    std::vector<PricedRow> picked_;  // the unit price found for each row's line
    std::vector<double> rowQty_;
};

}  // namespace calc
