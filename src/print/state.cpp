#include "print/state.h"

#include "platform/vb/reset_registry.h"

namespace print {

void State::clearSheetTotals() {
    SheetAmountTotal = SheetNijiTotal = SheetOrigTotal = SheetShobunTotal = SheetKanzaiTotal = 0;
    ResidualPriceTaken = ResidualInitialTaken = false;
}

void State::reset() { *this = State{}; }

State& state() {
    static State s;
    return s;
}

// No print settings or document under way.
const vb::ResetRegistration resetState{[] { state().reset(); }};

}  // namespace print
