#pragma once
// The calculation form of the concrete-placing groups (9 and 10; group 16's
// form takes the same template): the template's window with the breakdown
// rows of the group's row plan, each row's quantity shown under 数量, a 諸雑費
// row priced as its percentage of the rows above it, the three sums of the
// made price kept for a price form, and OK storing the group's rows. What
// differs between the groups' forms is data (`PlacingFormTraits`) and the
// group's row plan.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/forms/calc_form.h"

namespace calc {

// The differences between the forms as data.
struct PlacingFormTraits {
    // Enter in an option box moves on only with an option number of its list;
    // a numeric box moves on from any value it takes.
    bool enterOptionsOnly = true;
    // Whether a numeric box takes 0, the box unanswered (else its values
    // start at its first step above 0).
    bool numberTakesZero = false;
    // Upper limits and formats of a numeric box (n < 0) and a whole-number
    // box (n = 0); the formats' decimals follow |n|.
    double numericMax = 999;
    std::string numericEdit = "##0", numericDisplay = "###0";
    double wholeMax = 9999;
    std::string wholeFormat = "###0";
};

class PlacingCalcForm : public CalcForm {
public:
    explicit PlacingCalcForm(const char* formName) : CalcForm(formName) {}

    // The rows of the last computation (row 1 first): lines, rounded
    // quantities, and the three sums per unit of work.
    const std::vector<int32_t>& rowLines() const { return lines_; }
    const std::vector<double>& rowQuantities() const { return qty_; }
    double CalcSumNiji = 0, CalcSumJikko = 0;

protected:
    virtual const PlacingFormTraits& traits() const = 0;
    // ---- the group's row plan ------------------------------------------------
    // The nKI line of each row from the boxes' values.
    virtual std::vector<int32_t> planLines(const std::vector<double>& boxes) const = 0;
    // The rows' rounded quantities from the engine's run.
    virtual std::vector<double> planQuantities() const = 0;
    // Whether row `row` (1-based) is the 諸雑費 row.
    virtual bool isRateRow(int row) const = 0;
    // The three sums per unit of work from the rows' quantities and prices.
    using Prices = std::array<double, 3>;
    virtual std::array<double, 3> planTotals(const std::vector<double>& qty,
                                             const std::vector<std::optional<Prices>>& prices) const = 0;
    // The made sheet with the group's lines.
    virtual std::optional<MadeSheet> planSheet(const std::vector<int32_t>& codes) const = 0;

    // ---- the template's hooks, the same for the groups -----------------------
    bool entryMovesOn(int cond, double value) const override;
    BoxSetup boxSetupOf(int cond) const override;
    double priceRows(std::vector<PricedRow>& rows) override;
    bool rowsShowQuantity() const override { return true; }
    int storedRows() const override;
    void rowsShown() override;
    std::optional<MadeSheet> madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const override;
    std::optional<MadePrices> ownPrices() const override;

    // The boxes' values 0..last.
    std::vector<double> boxValues() const;
    int16_t item() const;

private:
    std::vector<int32_t> lines_;
    std::vector<double> qty_;
};

}  // namespace calc
