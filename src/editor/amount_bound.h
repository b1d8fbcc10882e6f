#pragma once
// The bound every amount the user makes in the breakdown and the sheets is
// held to (store/damage.h: kAmountBound), and the words said when an input
// would take a figure past it.
#include <string>

#include "shell/value_range.h"
#include "store/damage.h"

namespace editor {

inline constexpr shell::ValueRange kAmountRange{-store::kAmountBound, store::kAmountBound};

// Whether a figure stays within kAmountRange (not a number does not).
inline bool WithinAmountBound(double v) { return kAmountRange.contains(v); }

// The refusal of an input: "<what>は -100000000000000～100000000000000 の範囲で
// 設定してください".
std::string AmountBoundRefusal(const std::string& what);

// Totals left as stored because `what` passed what a record holds
// (store::kFigureBound): "<what>が 1000000000000000 を超えるため、合計は保存され
// ている値のままです。"
std::string FigureBoundKept(const std::string& what);

}  // namespace editor
