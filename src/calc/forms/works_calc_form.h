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
#include <optional>
#include <string>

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
    // The form's rounding of a row quantity.
    double roundRowQty(double q) const { return RoundRowQty(RowRoundingOf(group_), q); }

    int16_t item() const;

private:
    int group_;
};

}  // namespace calc
