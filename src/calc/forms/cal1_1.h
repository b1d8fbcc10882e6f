#pragma once
// CAL1_1: the calculation form of group 1 (earthwork), the template with
// group 1's rules: the presets of items 4, 9 and 13, item 1's refused
// combination, the composed name and specification, the dependent lines,
// the row choice and the pricing of each item.
#include "calc/forms/calc_form.h"
#include "calc/groups/group01_names.h"

namespace calc {

class CAL1_1 : public CalcForm {
public:
    CAL1_1();

protected:
    int16_t rowCountOf(int16_t item) const override;
    bool checksOptionNumbers(int16_t item) const override;
    void presets() override;
    bool refuses(int index) override;
    bool conditionChanged(int index) override;
    std::optional<int16_t> codeOverride(int cond) override;
    double priceRows(std::vector<PricedRow>& rows) override;
    std::string resultText() const override;

private:
    int16_t item() const;
    // Says `message` when the code chosen for `line` is not in the master;
    // the calculation is then invalid.
    void reportUnsetCode(int32_t line, const char* message);
    group1::ChangeOutcome outcome_;
};

}  // namespace calc
