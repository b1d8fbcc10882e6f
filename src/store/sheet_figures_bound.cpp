#include "store/sheet_figures_bound.h"

#include <cmath>
#include <limits>

#include "store/sheet_amounts.h"

namespace store {

double ComponentSize(const JobComponent& c) {
    double size = 0;
    for (double v : {c.price, c.niji, c.budget, c.shobun, c.kanzai}) {
        if (std::isnan(v)) return std::numeric_limits<double>::infinity();
        size = std::fmax(size, std::fabs(v));
    }
    return size;
}

SheetBoundShape SheetBoundShapeOf(const SheetSettings& settings, const std::vector<JobLineFigures>& lines) {
    SheetBoundShape shape;
    // A multiplier out of range and a conversion value of 0 stand for 1, as
    // the engine takes them; a multiplier below 1 or a conversion value above
    // it only makes figures smaller.
    // The multiplier as the engine multiplies by it: the decimal its digits show.
    const double multiplier = std::fabs(vb::ShownValue(NormalizedMultiplier(settings.Multiplier)));
    const double unitBase = std::fabs(NormalizedUnitBase(settings.UnitBase));
    shape.amplification = std::isnan(multiplier) || std::isnan(unitBase)
                              ? std::numeric_limits<double>::quiet_NaN()
                              : std::fmax(1.0, multiplier) / std::fmin(1.0, unitBase);
    for (const JobLineFigures& l : lines) {
        const LineKind kind = ClassifyLine(l.code);
        if (kind == LineKind::Priced) {
            shape.priced.push_back({l.code, std::fabs(l.quantity)});
        } else if (kind == LineKind::RateBase1 || kind == LineKind::RateBase2) {
            shape.rateSum += std::fabs(l.quantity);
            ++shape.rateLines;
        }
    }
    return shape;
}

// Each step follows the engine's (sheet_compute.cpp) with what it can add in
// size: a floor adds at most 1, a rate line its percentage of a base (a sum
// of what some priced lines give) and 1, the 諸雑費 rounding at most the
// total itself and 10 (it lifts to the next multiple of a step of three or
// four significant digits), a rounding marker's rounding up to 100 or 500
// the part before the marker and 500, the multiplier and the conversion
// value the amplification and a floor each.
double SheetFiguresBoundOfGiven(const SheetBoundShape& shape, double given) {
    double bound = given + shape.rateSum / 100 * given + shape.rateLines;  // the priced lines and the rate lines
    bound = 2 * bound + 10;                                                // 諸雑費
    bound += 1;                                                            // divided by the sheet quantity
    bound += 2 * given + 502;                                              // a rounding marker
    bound = bound * shape.amplification + shape.amplification + 1;         // multiplier, conversion value
    bound += 1;                                                            // divided after them
    // The bound's own arithmetic in binary rounds too: a margin far above it.
    return bound * (1 + 1e-9) + 16;
}

}  // namespace store
