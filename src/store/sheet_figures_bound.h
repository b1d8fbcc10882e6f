#pragma once
// A bound on every figure a job sheet's computation gives (its price, the
// secondary and budget prices, the disposal and pipe-material parts and the
// total before the 諸雑費 rounding with what it adds), from the sizes of
// what its lines take alone: a sheet whose bound lies within the amount
// bound cannot pass it however the engine's floors, rates, roundings and
// conversions fall. Only a sheet whose bound passes it needs pricing
// exactly to tell, so a change of a price can be told safe for every sheet
// above it without pricing them.
#include <cstdint>
#include <vector>

#include "store/line_contribution.h"
#include "store/sheet_compute.h"
#include "store/sheet_recompute.h"

namespace store {

// The largest size among a component's figures (price, secondary, budget,
// disposal, pipe material); infinity for a figure that is not a number.
double ComponentSize(const JobComponent& c);

// What a sheet's figures are bounded from, apart from the sizes of the
// prices its lines take: the settings' amplification and its lines.
struct SheetBoundShape {
    // max(1, |multiplier|) / min(1, |conversion value|), both as the engine
    // brings them into range; infinity when that is no number.
    double amplification = 1;
    // The priced lines: their codes and the sizes of their quantities.
    struct Line {
        int32_t code = 0;
        double quantity = 0;
    };
    std::vector<Line> priced;
    // The rate lines: the sum of the sizes of their percentages, and how many.
    double rateSum = 0;
    int32_t rateLines = 0;
};

// The shape of a sheet of `settings` and `lines`.
SheetBoundShape SheetBoundShapeOf(const SheetSettings& settings, const std::vector<JobLineFigures>& lines);

// The bound of every figure of a sheet of `shape` whose priced lines give
// `given` in size, each figure of each line counted.
double SheetFiguresBoundOfGiven(const SheetBoundShape& shape, double given);

// The same for priced lines that take components of the sizes `sizeOf(code)`
// gives (0: a code that gives nothing); infinity or no number when no bound
// can be given.
template <class SizeOf>
double SheetFiguresBound(const SheetBoundShape& shape, SizeOf&& sizeOf) {
    // What the priced lines give, each figure floored: |q × size| + 1.
    double given = 0;
    for (const SheetBoundShape::Line& l : shape.priced) given += l.quantity * sizeOf(l.code) + 1;
    return SheetFiguresBoundOfGiven(shape, given);
}

}  // namespace store
