#pragma once
// The figures a totals run of a breakdown gives each grid row: the amount,
// the 構成比 and the 経費率 (store/breakdown_figures.h, where every print of a
// breakdown takes them too). The totals return them (uchi_totals.h); the
// breakdown window shows the ones it was given last. Index = grid row,
// 0..line count + 1.
#include "store/breakdown_figures.h"

namespace editor {

using UchiRowFigures = store::BreakdownFigures;

}  // namespace editor
