#pragma once
// The 前 and 次 buttons of the breakdown: the code of the active line steps to
// the previous or next registered unit price of the store its price comes
// from (the job's own prices or the basic master), in record order, wrapping
// round at the ends.
#include <cstdint>

#include "editor/uchi_lines.h"

namespace editor {

enum class StepOutcome {
    Found,    // LineCode and LineTankaRec hold the price to commit
    Refused,  // nothing to step to: the window beeps
    Ignored,  // a heading row: nothing happens
};

// `cellValue` is the value of the active row's code cell. 前 on an empty
// line walks the job's prices from the end backwards, on an unregistered
// code the basic master; 次 on either beeps. Record 1 of the walked store
// counts as the start then and is not offered.
StepOutcome StepUchiCode(UchiLines& lines, double cellValue, bool forward);

}  // namespace editor
