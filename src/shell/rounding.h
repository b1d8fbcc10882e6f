#pragma once
// Rounding of amounts, unit prices and quantities at the fixed points of the
// estimate computations. The figures are Doubles, each taken as the decimal
// it shows (its 15 significant digits) and cut on that exact figure by
// dec::cutShown; a figure that is no number, or beyond the decimal type,
// raises 6.
#include <cstdint>

namespace shell {

// Cuts an amount of five to eight integer digits to four significant digits;
// every other value (negative, below 10,000, from 100,000,000, or between two
// ranges such as 99,999.5) comes back unchanged.
double TruncTo4Digits(double x);

// Below 10,000 (by absolute value): up to the next 100, unless the nearest
// whole number is already a multiple of 100.  From 10,000: up to the next 500
// boundary.  The sign of x is kept.
double RoundUpTo100Or500(double x);

// Cuts x down (floor) to the unit chosen by |mode|: 0 → 1,000; 1 → 10,000;
// 2 → 100,000; 3 → 1,000,000; 4 → 100; 5 → 10; 6 → 1.  A mode beyond ±6 is
// set to 0 in the caller's variable.
double TruncByMode(int16_t& mode, double x);
// An amount cut by TruncByMode and the part cut off from it.
struct TruncatedAmount {
    double Amount = 0;
    double CutOff = 0;  // 0 unless state().MarumeSetting is 0
};
// The same, with the part cut off when state().MarumeSetting is 0 (else 0).
TruncatedAmount TruncAmountByMode(int16_t& mode, double x);

// The direct-cost rounding of the current job: |directRounding| 1 cuts to 100
// yen, 2 to 1,000 yen (an amount within 0.01 yen below a multiple counts as the
// multiple), anything else leaves x.  A choice beyond ±2 is set to 0 in the
// caller's field (the job record buffer; nothing is written to disk here).
double RoundAmountBySetting(double x, int16_t& directRounding);

// x rounded away from zero / toward zero / half away from zero to n decimals.
double RoundUpDigits(double x, int n);
double RoundDownDigits(double x, int n);
double RoundHalfDigits(double x, int n);

}  // namespace shell
