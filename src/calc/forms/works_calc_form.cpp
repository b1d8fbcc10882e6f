#include "calc/forms/works_calc_form.h"

#include <algorithm>
#include <cmath>

#include "platform/vb/interaction.h"
#include "shell/state.h"
#include "store/uchi_store.h"

namespace calc {

WorksCalcForm::WorksCalcForm(const char* formName, int group) : GuidedCalcForm(formName), group_(group) {}

int16_t WorksCalcForm::item() const { return calculation().input.item; }

// An option condition moves on from a number of its list; a numeric one
// from any value above 0.
bool WorksCalcForm::entryMovesOn(int cond, double v) const {
    const int n = optionCount(cond);
    if (n >= 1) return v >= 1 && v <= n + 1;
    return v > 0;
}

// The made price's secondary and budget prices are the same rows' totals,
// not another resource's prices.
std::optional<MadePrices> WorksCalcForm::ownPrices() const {
    return MadePrices{.price = CalcSumTanka, .secondary = CalcSumNiji, .budget = CalcSumJikko};
}

std::optional<MadeSheet> WorksCalcForm::madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const {
    std::optional<MadeSheet> made = GuidedCalcForm::madeSheet(unit, codes);
    if (made) made->roundingFlag = "1";
    return made;
}

}  // namespace calc

namespace calc {

namespace {

constexpr const char* kPriceTitle = "歩掛計算";
constexpr const char* kNotInMaster = "部材が未設定です";

}  // namespace

void WorksRowsForm::sizeRows() {
    const auto n = static_cast<std::size_t>(std::max<int>(rowCountOf(item()), 0));
    CalcRowLine.resize(n, 0);
    CalcRowQty.resize(n, 0.0);
}

void WorksRowsForm::Form_Load() {
    CalcRowLine.clear();
    CalcRowQty.clear();
    sizeRows();
    CalcSumNiji = 0;
    CalcSumJikko = 0;
    WorksCalcForm::Form_Load();
}

double WorksRowsForm::rowsGridHeight() const {
    return std::max(WorksCalcForm::rowsGridHeight(), 240 + CalcRowCount * 432.0 + 540);
}

void WorksRowsForm::roundRows() {
    for (double& q : CalcRowQty) q = roundRowQty(q);
}

std::array<double, 3> WorksRowsForm::priceLinedRows(std::vector<PricedRow>& rows) {
    sizeRows();
    const int d = shell::state().CurrentDistrict;
    std::array<double, 3> sums{};
    for (std::size_t r = 0; r < CalcRowLine.size(); ++r) {
        const int32_t line = CalcRowLine[r];
        const double q = CalcRowQty[r];
        if (line <= 0) {
            rows.push_back(PricedRow{});
            continue;
        }
        PricedRow row = PriceResourceRow(calculation().input, line, q);
        if (row.code <= 0) {
            // No unit price chosen for the line: the row stays empty.
            rows.push_back(PricedRow{});
            continue;
        }
        if (!row.priced()) vb::MsgBox(kNotInMaster, vb::vbOKOnly, kPriceTitle);
        rows.push_back(std::move(row));
        const PricedRow& p = rows.back();
        if (!p.priced() || q <= 0) continue;
        sums[0] += store::AmountOf(q, p.price->Price[d]);
        sums[1] += store::AmountOf(q, p.price->NijiPrice[d]);
        sums[2] += store::AmountOf(q, p.price->BudgetPrice);
    }
    return sums;
}

void WorksRowsForm::rowsShown() {
    for (std::size_t r = 0; r < CalcRowQty.size() && static_cast<int>(r) < ss[1].maxRows(); ++r)
        if (CalcRowQty[r] <= 0) ss[1].setText(5, static_cast<int>(r) + 1, "");
}

// The rows stored: those with a quantity and a unit price at their price's
// code, and the percentage row at its line.
std::vector<int32_t> WorksRowsForm::rowCodesToStore(std::vector<int32_t>) const {
    const std::vector<PricedRow>& rows = pricedRows();
    std::vector<int32_t> codes;
    for (std::size_t r = 0; r < CalcRowLine.size(); ++r) {
        const bool priced = r < rows.size() && rows[r].priced();
        const double q = r < CalcRowQty.size() ? CalcRowQty[r] : 0;
        const int32_t line = CalcRowLine[r];
        if (!WorksRowStored(group(), item(), static_cast<int>(r) + 1, q, priced, line))
            codes.push_back(0);
        else
            codes.push_back(priced ? rows[r].code : line);
    }
    return codes;
}

std::optional<MadeSheet> WorksRowsForm::madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const {
    std::optional<MadeSheet> made = WorksCalcForm::madeSheet(unit, codes);
    if (!made) return made;
    // The store writes one line per stored row, in row order.
    std::size_t k = 0;
    for (std::size_t r = 0; r < codes.size() && k < made->lines.size(); ++r) {
        if (codes[r] == 0) continue;
        MadeSheet::Line& line = made->lines[k++];
        line.quantity = r < CalcRowQty.size() ? CalcRowQty[r] : 0;
        line.flags = {"", WorksRowMarked(group(), item(), static_cast<int>(r) + 1) ? "1" : ""};
    }
    return made;
}

}  // namespace calc
