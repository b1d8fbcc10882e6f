#pragma once
// The figures a totals run of a breakdown gives each grid row: the amount,
// the 構成比 and the 経費率. The totals return them (uchi_totals.h); the
// breakdown window shows and prints the ones it was given last.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace editor {

// Index = grid row, 0..line count + 1.
struct UchiRowFigures {
    std::vector<double> Amounts;    // main amount of each priced unit-price row
    std::vector<float> LineRatios;  // 構成比 in percent, one decimal; headings: section sums
    std::vector<float> CostRatios;  // share of the job's work price in whole percent
    float CostRatioTotal = 0;       // sum of CostRatios over the unit-price rows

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
    bool operator==(const UchiRowFigures&) const = default;
};

}  // namespace editor
