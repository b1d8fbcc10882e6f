#pragma once
// CAL3_1: the calculation form of group 3 (blocks, drains, culverts and
// transport), the template with group 3's rules and group 2's way with
// rows: per-item rows, round unit, unit and preset answers (written while
// loading, so they run no rules); the rules of a changed box with the
// answers they force into hidden boxes; item 3's decimals, item 6's option
// window and item 8's remark; the rows chosen by line, their quantities,
// rate rows and the price of one unit of work; OK stores the rows.
#include <array>
#include <cstdint>
#include <vector>

#include "calc/forms/guided_calc_form.h"
#include "calc/groups/group03_rows.h"

namespace calc {

class CAL3_1 : public GuidedCalcForm {
public:
    CAL3_1();

    // 1 while the form writes its preset answers (and item 8's box 3): the
    // changes this raises run no rules (the condition lock is held meanwhile).
    int16_t CalcLoading = 0;
    // Decimals of item 3's boxes 1 and 2 (3, or 2 while condition 3 is 2).
    int16_t CalcBoxDecimals = 3;
    // Item 6's option window of condition 1; box 1 holds the position in it.
    int16_t CalcOptFirst = 0, CalcOptLast = 0, CalcOptOffset = 0;
    // Rows 1..20 (element 0 unused): the line, the quantity; the totals.
    group3::RowLines CalcRowLine{};
    group3::RowQuantities CalcRowQty{};
    double CalcSumNiji = 0, CalcSumJikko = 0;

protected:
    const CalcGridLayout& gridLayout() const override { return grids::kMadeDataWide; }
    void Form_Load() override;
    std::optional<MadePrices> ownPrices() const override;
    int16_t rowCountOf(int16_t item) const override;
    int16_t roundUnit() const override { return item() == 9 ? 100 : 10; }
    void presets() override;
    std::vector<std::string> optionsOf(int cond) const override;
    bool conditionChanged(int index) override;
    BoxSetup boxSetupOf(int cond) const override;
    bool entryMovesOn(int cond, double value) const override;
    int codeScaleOf(int cond) const override;
    double priceRows(std::vector<PricedRow>& rows) override;
    void showRows() override;
    std::string resultLine() const override;
    bool needsResult() const override;
    int storedRows() const override { return CalcRowCount; }
    std::optional<MadeSheet> madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const override;
    // Item 8's remark on the rental and wear of the machine carried (imBIKO).
    std::optional<std::string> guideText() const override;
    void takeStoredAnswers(std::vector<int16_t>& codes) override;

private:
    int16_t item() const;
    std::vector<double> boxValues() const;
    void pickRowParts();
    void setItem3Decimals(int decimals);
    // Whether box `cond` is one of item 3's sizes (boxes 1 and 2).
    bool item3Size(int cond) const;
    void followStructure();

    // Row r's resource and unit price (element 0 unused).
    std::vector<PricedRow> parts_;
    // Condition 3 as the stored calculation holds it (item 3's decimals).
    int16_t storedCond3_ = 0;
    // Item 3's sizes as the stored calculation holds them.
    std::array<int16_t, 2> storedSizes_{};
    // Item 6's window is remembered from one listing to the next.
    mutable std::pair<int, int> window_{0, 0};
};

}  // namespace calc
