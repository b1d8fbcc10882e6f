#pragma once
// Amount helpers of a detail sheet: the amount of one line, the three
// conversions of a sheet total into the price of one unit (multiplier,
// conversion value, sheet quantity) and the miscellaneous-cost (諸雑費)
// rounding that lifts a sheet total to three or four significant digits.
//
// Amounts are Doubles holding whole yen. Products and quotients are taken
// exactly in the platform decimal type and floored (toward minus infinity)
// after the conversion back to Double.
#include <cstddef>
#include <cstdint>

#include "platform/vb/single.h"

namespace store {

// floor(a × b), both operands entering the decimal type through their
// 15-significant-digit text (so 0.29 × 100 is exactly 29).
double FloorProduct(double a, double b);
// out[i] = FloorProduct(a, b[i]) for i < n (a's decimal form found once).
void FloorProducts(double a, const double* b, double* out, std::size_t n);

// floor(amount × multiplier); the Single multiplier enters the decimal type
// through its own 7-significant-digit text (1.1 is 1.1, not 1.10000002).
double FloorProductSingle(double amount, vb::Single multiplier);

// floor(amount / divisor); the divisor must not be 0.
double FloorQuotient(double amount, double divisor);

// A multiplier counts only when it is not 0 and 0.0001 <= |m| <= 1,000,000
// (compared in single precision); anything else stands for 1.
bool MultiplierInRange(vb::Single m);
vb::Single NormalizedMultiplier(vb::Single m);
// A conversion value of 0 stands for 1.
double NormalizedUnitBase(double unitBase);

// The per-sheet conversions on plain values. The multiplier is brought into
// range in the caller's variable first; a multiplier of exactly 1 leaves the
// amount as it is (not floored).
double ApplyMultiplierTo(vb::Single& multiplier, double amount);
// floor(amount / divisor); 0 (not the amount) when the divisor is 0.
double DivideAmount(double amount, double divisor);

// Step of the 諸雑費 rounding for a total (0 = no rounding): four significant
// digits when threeDigits is false, three when it is true.
double SozappiStep(double total, bool threeDigits);

// The 諸雑費 amount of a total: what lifts it to the next multiple of its
// step, computed in the Currency type (never negative). The sheet quantity
// is raised from 0 to 1 for any total other than 0.
double SozappiAmount(double total, bool threeDigits, int16_t& sheetQty);

}  // namespace store

// ---- The per-sheet services -------------------------------------------------------
// The sheet engine (sheet_compute.h) prices every sheet through these, and the
// print and output of sheets call the same ones. A sheet is a job sheet's
// record (TankaRecordB), a basic sheet's (TankaRecordA) or the engine's
// SheetSettings: anything with Multiplier, UnitBase and SheetQty. The sheet
// whose multiplier or sheet quantity is corrected is the one passed.

namespace store {

struct MeiLineRecord;
struct MeiLineRecordA;
struct TankaRecordA;
struct TankaRecordB;

// floor(current quantity × price) / floor(initial quantity × price).
double LineAmount(const MeiLineRecord& line, double price);
double LineAmountOrig(const MeiLineRecord& line, double price);
double LineAmountA(const MeiLineRecordA& line, double price);

// floor(amount × multiplier), the multiplier brought into range in the sheet first.
template <class Sheet>
double ApplyMultiplier(Sheet& sheet, double amount) {
    return ApplyMultiplierTo(sheet.Multiplier, amount);
}
// floor(amount / conversion value); 0 when the conversion value is 0.
template <class Sheet>
double DivideByUnitBase(const Sheet& sheet, double amount) {
    return DivideAmount(amount, sheet.UnitBase);
}
// floor(amount / sheet quantity); 0 when the sheet quantity is 0.
template <class Sheet>
double DivideBySheetQty(const Sheet& sheet, double amount) {
    return DivideAmount(amount, sheet.SheetQty);
}
// The 諸雑費 amount of a total; threeDigits non-0: three significant digits,
// 0: four. The sheet quantity is raised from 0 to 1 for any total but 0.
template <class Sheet>
double SozappiRounding(Sheet& sheet, double total, int16_t threeDigits) {
    return SozappiAmount(total, threeDigits != 0, sheet.SheetQty);
}

// The same services by the names the basic-sheet code uses.
double ApplyMultiplierA(TankaRecordA& sheet, double amount);
double DivideByUnitBaseA(const TankaRecordA& sheet, double amount);
double DivideBySheetQtyA(const TankaRecordA& sheet, double amount);
double SozappiRoundingA(TankaRecordA& sheet, double total, int16_t threeDigits);

}  // namespace store
