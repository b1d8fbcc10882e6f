/*
 * Turns a total for several units into a whole price for one, dividing and cutting in decimal.
 */
#include "calc/per_unit.h"

#include <cmath>

#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"

namespace calc {

double CutPerUnit(double total, double units, double bias) {
    const dec::Decimal perUnit = dec::Decimal::fromDouble(total) / dec::Decimal::fromDouble(units);
    return dec::cut(perUnit, 0, dec::Cut::intPlus(dec::Decimal::fromDouble(bias))).toDouble();
}

double SignedPerUnit(double total, double units, double bias) {
    // The cut sees magnitudes: -250 over 100 with bias 0.001 becomes 2.501, cut to 2, returned as
    // -2.
    const double perUnit = CutPerUnit(std::fabs(total), std::fabs(units), bias);
    return total < 0 ? -perUnit : perUnit;
}

}  // namespace calc
