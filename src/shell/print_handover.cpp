/*
 * Copies rate bases into the flat print fields and resets the whole handover.
 */
#include "shell/print_handover.h"

namespace shell {

void PrintHandover::setRateBases(const RateBase& base1, const RateBase& base2) {
    RateBase1Amount = base1.amount;
    RateBase1Niji = base1.niji;
    RateBase1Orig = base1.orig;
    RateBase2Amount = base2.amount;
    RateBase2Niji = base2.niji;
    RateBase2Orig = base2.orig;
}

// Assigning a new object restores each field's declared default, including the lists' unused
// element 0.
void PrintHandover::reset() { *this = PrintHandover{}; }

}  // namespace shell
