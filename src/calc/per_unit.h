#pragma once
// A price total made for several units of work, brought back to one unit.
namespace calc {

// Int(total / units + bias), taken on the exact figures (each Double as the
// decimal it shows), so that a total that makes a whole price with its bias
// never gives a yen less. `units` must not be 0.
double CutPerUnit(double total, double units, double bias);

// Int(|total| / |units| + bias) with the sign of the total: a total below
// zero (a deduction) gives a price below zero of the same size as the
// positive total would. `units` must not be 0.
double SignedPerUnit(double total, double units, double bias = 0.001);

}  // namespace calc
