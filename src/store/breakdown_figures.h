#pragma once
// The figures of a breakdown's rows: the amount, the 構成比 and the 経費率 of
// each row. The breakdown window's totals run and every print of a
// breakdown, whichever window starts it, compute them here, so that a
// printed ratio is the one the breakdown shows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vb/single.h"
#include "store/job_files.h"

namespace store {

// Index = row, 0 unused (the breakdown window sizes them for its grid).
struct BreakdownFigures {
    std::vector<double> Amounts;         // main amount of each priced unit-price row
    std::vector<vb::Single> LineRatios;  // 構成比 in percent, one decimal; headings: section sums
    std::vector<vb::Single> CostRatios;  // share of the job's work price in whole percent
    vb::Single CostRatioTotal = 0;       // sum of CostRatios over the unit-price rows

    // A row inserted at `row`: the rows from there move down with their
    // figures and the new row has none.
    void insertRowAt(int32_t row) {
        const auto shift = [row](auto& perRow) {
            if (row >= 0 && static_cast<std::size_t>(row) < perRow.size()) perRow.insert(perRow.begin() + row, 0);
        };
        shift(Amounts);
        shift(LineRatios);
        shift(CostRatios);
    }
    bool operator==(const BreakdownFigures&) const = default;
};

// The ratios of the rows from their amounts in `figures`: `codes[i]` is the
// code of row i (0 for a row without a readable line), `mainSum` the sum of
// the amounts (above 0), `workPrice` the job's current work price (the cost
// ratios are its shares and stay 0 when it is not above 0). Each unit-price
// row gets its share of the sum to one decimal, the rounding residual going
// to the row with the largest share; each heading row the sums of its
// section.
void ComputeBreakdownRatios(BreakdownFigures& figures, const std::vector<int32_t>& codes, double mainSum,
                            double workPrice);

// The figures of the breakdown lines `records` of the job of `files` in that
// order (element 0 unused; an entry below 1, or a line past the end of the
// file, is a row without figures): each unit-price line priced at its
// current quantity as the breakdown prices it, the job's own prices first,
// then the basic master in `district` (1..28). Reads only.
BreakdownFigures PriceBreakdownFigures(const JobFiles& files, const std::vector<int32_t>& records, int district,
                                       double workPrice);

}  // namespace store
