#pragma once
// Shared state of the breakdown editor that other windows read.
#include <cstdint>

namespace editor {

struct State {
    // What the quantity totals descend through: 1 also basic detail sheets,
    // 0 only the job's own (set by the breakdown before the totals open).
    int16_t QtyTotalsScope = 0;

    // Back to the values of a program that has not started yet (for tests).
    void reset();
};

State& state();

}  // namespace editor
