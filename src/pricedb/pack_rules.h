#pragma once
// The stateless rules of construction-package prices: the rounding of a
// package price, the premium of a unit price, the price shown for a rounded
// one, the base of the areas priced per hectare or are, and the look-up of a
// representative item's price among the job's and the basic unit prices.
#include <cstdint>
#include <string>

#include "platform/decimal/currency.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/single.h"
#include "store/job_files.h"

namespace pricedb {

// The area unit a package price is stated in: 0 ㎡ (the standard price as it
// is), 1 ha (times 10,000), 2 a (times 100).
inline constexpr int16_t kAreaSquareMetre = 0, kAreaHectare = 1, kAreaAre = 2;

// The rounding choice every stored package hands over.
inline constexpr int16_t kRoundingChoice = 2;

// base × factor cut to whole yen toward zero and, from 10,000 yen on,
// rounded up to four significant digits (the step chosen from the value,
// not from the cut price). The product is exact (the base as the decimal it
// shows, the factor as computed), so a price the factor makes whole, or
// whole within the cut's guard, is that price and not a yen or a step low.
// The choice is taken and not read: every choice rounds the same way.
double RoundPackPrice(double base, const dec::Decimal& factor, int16_t choice);

struct LessSupplied {
    double price = 0;           // the rounded net price
    double suppliedAmount = 0;  // base × suppliedFactor, not rounded
};
// The same rounding of base × factor − base × suppliedFactor.
LessSupplied RoundPackPriceLessSupplied(double base, const dec::Decimal& factor, int16_t choice,
                                        const dec::Decimal& suppliedFactor);

// A unit value u with a premium or quantity factor f: Int(u × f + 0.5001)
// when u is not 0 and f is neither 0 nor 1, else u. The Single f enters as
// the decimal it shows, so 4,510 at 1.05 is 4,736 (4,735.5 rounded up).
double PremiumPrice(double u, vb::Single f);

// The price as the price box shows it and hands it on: whole yen above 10
// yen, one decimal cut below (each with its guard, on the decimal the price
// shows).
double ShownPriceOf(double price);
// The same for a stored price being restored (whole yen from 10 yen on).
double RestoredShownPrice(double rounded);

// True for the packages priced by area (the area-unit choice is offered).
bool IsAreaPriced(int32_t workTypeId);
// The area unit of an area-priced package from the unit text of its price:
// "ha" 1, "a" 2, anything else 0.
int16_t AreaUnitOfText(const std::string& unit);
// The standard price in the price's unit: × 10,000 per ha, × 100 per a.
double AreaBase(double stdPrice, int16_t areaUnit);

// A representative item's price found by its unit-price code.
struct PackItemPrice {
    dec::Currency price;    // 0 when none
    std::string name;       // 種別1 and 種別2 trimmed, joined, half-width
    std::string unit;       // trimmed
    std::string mark;       // "*" for a price of 単価区分 "4"
    int16_t notFound = 0;   // 1: the code is neither a job nor a basic price
    std::string classCode;  // the basic price's classification, else three NULs
};

// Looks the code up among the temporary unit prices of the job of `files`
// first, then in the basic master of its area at the current district.
PackItemPrice LookupPackItemPrice(const store::JobFiles& files, int32_t code);

}  // namespace pricedb
