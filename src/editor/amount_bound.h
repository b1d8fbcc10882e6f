#pragma once
// The bound every amount the user makes in the breakdown and the sheets is
// held to (store/damage.h: kAmountBound), and the words said when an input
// would take a figure past it (store/figure_bound.h).
#include <string>

#include "shell/value_range.h"
#include "store/damage.h"
#include "store/figure_bound.h"

namespace editor {

inline constexpr shell::ValueRange kAmountRange{-store::kAmountBound, store::kAmountBound};

// Whether a figure stays within kAmountRange (not a number does not).
inline bool WithinAmountBound(double v) { return kAmountRange.contains(v); }

// The refusal of an input: "<what>は -100000000000000～100000000000000 の範囲で
// 設定してください".
using store::AmountBoundRefusal;

// Totals left as stored because `what` passed the amount bound: "<what>が
// 100000000000000 を超えるため、合計は保存されている値のままです。"
std::string FigureBoundKept(const std::string& what);

}  // namespace editor
