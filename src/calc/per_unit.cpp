#include "calc/per_unit.h"

#include <cmath>

namespace calc {

double SignedPerUnit(double total, double units, double bias) {
    const double perUnit = std::floor(std::fabs(total) / std::fabs(units) + bias);
    return total < 0 ? -perUnit : perUnit;
}

}  // namespace calc
