#pragma once
// Shared results of the breakdown editor that other windows read (the grid
// display, the breakdown printout and its export): per grid row, the amount
// and the two ratios of the last totals run.
#include <cstdint>
#include <vector>

namespace editor {

struct State {
    // Index = grid row, 0..line count + 1; cleared at the start of every run.
    std::vector<double> UchiLineAmounts;  // main amount of each priced unit-price row
    std::vector<float> UchiLineRatios;    // 構成比 in percent, one decimal; headings: section sums
    std::vector<float> UchiCostRatios;    // share of the job's work price in whole percent
    float UchiCostRatioTotal = 0;         // sum of UchiCostRatios over the unit-price rows
    // The last totals run met damage and left the job's stored totals as
    // they were; the indirect costs computed from them are kept as well.
    bool UchiTotalsKept = false;

    // What the quantity totals descend through: 1 also basic detail sheets,
    // 0 only the job's own (set by the breakdown before the totals open).
    int16_t QtyTotalsScope = 0;

    // Back to the values of a program that has not started yet (for tests).
    void reset();
};

State& state();

}  // namespace editor
