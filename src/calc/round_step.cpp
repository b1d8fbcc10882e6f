/*
 * Picks a decimal step from the size of a price and returns the distance to the next multiple of
 * it.
 */
#include "calc/round_step.h"

#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"

namespace calc {

double CalcRoundStep(double x) {
    if (x == 0) return 0;
    int digits = 0;  // the step is 10^digits
    if (x >= 1 && x <= 9999)
        return 1;
    else if (x >= 10000 && x <= 99999)
        digits = 1;
    else if (x >= 100000 && x <= 999999)
        digits = 2;
    else if (x >= 1000000 && x <= 9999999)
        digits = 3;
    else if (x >= 10000000 && x <= 99999999)
        digits = 4;
    else
        return 1;
    const dec::Decimal total = dec::Decimal::fromDouble(x);
    // 12,345 has digits 1: cut to 12,340, plus 10 is 12,350, so 5 is returned.
    const dec::Decimal next = dec::cut(total, -digits, dec::Cut::down()) + dec::powerOfTen(digits);
    return (next - total).toDouble();
}

}  // namespace calc
