/*
 * Finds the neighbouring registered price by walking record numbers, not codes. ResolveUchiCode
 * gives the starting record, whose sign selects the store: negative for the basic master, positive
 * for the job's prices.
 */
#include "editor/uchi_step_code.h"

#include <cmath>
#include <cstdlib>

#include "platform/vb/math.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace editor {

StepOutcome StepUchiCode(UchiLines& lines, double cellValue, bool forward) {
    if (cellValue < 0) return StepOutcome::Ignored;
    // Written as a negation so that a NaN is refused too, before CLng sees it.
    if (!(cellValue < 99999.5)) return StepOutcome::Refused;
    lines.LineCode = vb::CLng(cellValue);  // cut: a typed code, a whole number
    ResolveUchiCode(lines);
    int32_t p = std::abs(lines.LineTankaRec);
    bool basic = lines.LineTankaRec < 0;
    int32_t start = p;
    if (lines.LineTankaRec == 0) {
        if (forward) return StepOutcome::Refused;  // the first step would end the walk
        basic = lines.LineCode != 0;
        p = start = 1;
    }
    const int32_t last = basic ? store::TankaRecordCountA() : store::TankaRecordCountB(lines.Files);
    if (last <= 0) return StepOutcome::Refused;
    for (;;) {
        p += forward ? 1 : -1;
        // With 5 records, stepping back from 1 gives 0 and so 5.
        if (p < 1) p = last;
        if (p > last) p = 1;
        if (p == start) return StepOutcome::Refused;
        const int32_t code = basic ? store::GetTankaA(p).Code : store::GetTankaB(lines.Files, p).Code;
        // Records without a code are passed over.
        if (code == 0) continue;
        lines.LineCode = code;
        lines.LineTankaRec = basic ? -p : p;
        return StepOutcome::Found;
    }
}

}  // namespace editor
