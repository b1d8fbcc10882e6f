#include "calc/round_step.h"

#include <cmath>

#include "platform/decimal/currency.h"

namespace calc {

double CalcRoundStep(double x) {
    if (x == 0) return 0;
    double s = 0;
    if (x >= 1 && x <= 9999)
        return 1;
    else if (x >= 10000 && x <= 99999)
        s = 10;
    else if (x >= 100000 && x <= 999999)
        s = 100;
    else if (x >= 1000000 && x <= 9999999)
        s = 1000;
    else if (x >= 10000000 && x <= 99999999)
        s = 10000;
    else
        return 1;
    const double t = dec::Currency::fromDouble(std::floor(x / s) * s + s).toDouble();
    return t - x;
}

}  // namespace calc
