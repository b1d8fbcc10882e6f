#include "calc/forms/works_calc_form.h"

#include <cmath>

#include "calc/state.h"

namespace calc {

WorksCalcForm::WorksCalcForm(const char* formName, int group) : GuidedCalcForm(formName), group_(group) {}

int16_t WorksCalcForm::item() const { return state().CalcSel[1]; }

// An option condition moves on from a number of its list; a numeric one
// from any value above 0.
bool WorksCalcForm::entryMovesOn(int cond, double v) const {
    const int n = state().CalcCondOptCount.at(static_cast<std::size_t>(cond));
    if (n >= 1) return v >= 1 && v <= n + 1;
    return v > 0;
}

// The made price's secondary and budget prices are the same rows' totals,
// not another resource's prices.
std::optional<MadePrices> WorksCalcForm::ownPrices() const {
    return MadePrices{.price = CalcSumTanka, .secondary = CalcSumNiji, .budget = CalcSumJikko};
}

}  // namespace calc
