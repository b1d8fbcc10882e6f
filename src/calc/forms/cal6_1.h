#pragma once
// CAL6_1: the calculation form of group 6 (chemical grouting, jet grouting,
// pipe-jacking equipment), the template with group 6's rules: the unit and
// labels of each item, the composed name and specification, the rows chosen
// after the engine ran, their quantities and the price with its 諸雑費 row,
// and a made sheet with one line per priced row and the 諸雑費 line.
#include <vector>

#include "calc/forms/calc_form.h"

namespace calc {

class CAL6_1 : public CalcForm {
public:
    CAL6_1();

    // The rows of the last computation: their lines and rounded quantities.
    const std::vector<int32_t>& rowLines() const { return lines_; }
    const std::vector<double>& rowQuantities() const { return qty_; }

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kMadeWide; }
    int16_t rowCountOf(int16_t item) const override;
    bool checksOptionNumbers(int16_t item) const override { return false; }
    void presets() override;
    BoxSetup boxSetupOf(int cond) const override;
    bool conditionChanged(int index) override;
    double priceRows(std::vector<PricedRow>& rows) override;
    // The rows' prices are made per single unit.
    int16_t roundUnit() const override { return 1; }
    std::optional<MadePrices> ownPrices() const override;
    std::string resultText() const override;
    int storedRows() const override { return ss[1].maxRows(); }
    std::optional<MadeSheet> madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const override;
    void showRows() override;

private:
    // The unit, secondary-product and budget prices of the last pricing.
    MadePrices sums_;
    int16_t item() const;
    std::vector<double> boxes() const;
    std::vector<int32_t> lines_;
    std::vector<double> qty_;
};

}  // namespace calc
