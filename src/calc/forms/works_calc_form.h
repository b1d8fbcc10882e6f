#pragma once
// The calculation form of groups 12 to 15 (earthworks and hauling,
// farmland development, pipe laying and trench sheeting, drop-hammer
// piling), on the template every calculation form shares. What the four
// forms share beyond it: a memo box under the condition lines for the items
// that have one, the row quantities rounded by the form's rule, Enter
// moving on from an option number of an option condition or from a
// positive value of a numeric one, the unit price and its secondary and
// budget prices totalled over the same rows, and the resource rows showing
// their quantities except in group 12, whose rows show their unit prices.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/forms/guided_calc_form.h"
#include "calc/works_frame.h"

namespace calc {

class WorksCalcForm : public GuidedCalcForm {
public:
    WorksCalcForm(const char* formName, int group);

    // The totals of the last computation over the priced rows: at the
    // district's unit prices, at the secondary prices and at the budget
    // prices, each divided like the unit price.
    double CalcSumNiji = 0, CalcSumJikko = 0;

protected:
    bool entryMovesOn(int cond, double value) const override;
    bool rowsShowQuantity() const override { return group_ != 12; }
    std::optional<MadePrices> ownPrices() const override;
    // The made sheet keeps the form's price: its per-unit price is not cut
    // to four digits.
    std::optional<MadeSheet> madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const override;
    // The form's rounding of a row quantity.
    double roundRowQty(double q) const { return RoundRowQty(RowRoundingOf(group_), q); }

    int16_t item() const;
    int group() const { return group_; }

private:
    int group_;
};

// The forms of groups 14 and 15, whose resource rows carry their own
// quantities: each row has its nKI line and its quantity, rounded by the
// form; the rows with a quantity and a unit price are summed at the three
// kinds of price; OK stores those rows (and a percentage row) at their
// quantities, with the base marks of the percentage row.
class WorksRowsForm : public WorksCalcForm {
public:
    using WorksCalcForm::WorksCalcForm;

    // Per row (index 0 = row 1): the nKI line (0 none, -2 the percentage
    // row) and the quantity as last computed and rounded.
    std::vector<int32_t> CalcRowLine;
    std::vector<double> CalcRowQty;

protected:
    void Form_Load() override;
    // Prices every row at its line and quantity into `rows` (one entry per
    // row) and gives the sums at the district's unit, secondary and budget
    // prices of the rows with a quantity. A line without a chosen code
    // leaves its row empty; a code missing from the master says so and
    // leaves the row unpriced, which keeps the calculation invalid.
    std::array<double, 3> priceLinedRows(std::vector<PricedRow>& rows);
    // Rounds every row quantity by the form's rule.
    void roundRows();
    // A row without a quantity shows no quantity.
    void rowsShown() override;
    int storedRows() const override { return ss[1].maxRows(); }
    std::vector<int32_t> rowCodesToStore(std::vector<int32_t> shown) const override;
    std::optional<MadeSheet> madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const override;
    // The rows of the item as lines sized to its row count.
    void sizeRows();
};

}  // namespace calc
