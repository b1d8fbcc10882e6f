/*
 * Holds the rounding and look-up rules that package calculations share. Products and cuts are done
 * in Decimal and turned into double only at the end, so binary fractions cannot push a price
 * across a yen or a step. Both package roundings meet in roundValue, and the two shown prices in
 * shownPrice. The look-up asks store::ResolvePrice for a code and copies what a job or basic price
 * offers into one result.
 */
#include "pricedb/pack_rules.h"

#include "platform/decimal/cut.h"
#include "platform/text/fixed_field.h"
#include "platform/text/narrow.h"
#include "shell/state.h"
#include "store/price_lookup.h"
#include "store/state.h"

namespace pricedb {

using dec::Cut;
using dec::Decimal;

namespace {

// Whole yen toward zero; from 10,000 yen (by the value v) rounded up to the
// step of four significant digits.
double roundValue(const Decimal& v) {
    static const Decimal kGuard = Decimal::fromString("0.00001");
    // For a value of 0 or below the guard is subtracted, so it works away from zero as it does for
    // positive values: -4.999995 becomes -5.
    const Decimal r =
        v > Decimal() ? dec::cut(v, 0, Cut::intPlus("0.00001")) : dec::cut(v - kGuard, 0, Cut::towardZero());
    if (v <= Decimal::fromInt(9999)) return r.toDouble();
    // The step: 10 yen from 10,000, 100 from 100,000, 1,000 from 1,000,000,
    // 10,000 from 10,000,000 (1 yen between 9,999 and 10,000).
    int step = 0;
    // The last step that fits wins: 12,345.6 is cut to 12,345, takes step 1 and is raised to
    // 12,350, while 12,340 stays. The step stops at 10,000 yen, so 123,456,789 becomes
    // 123,460,000.
    for (int digits = 4; digits <= 7; ++digits)
        if (v >= dec::powerOfTen(digits)) step = digits - 3;
    return dec::cut(r, -step, Cut::intPlus("0.99999999")).toDouble();
}

const std::string kNoClass(3, '\0');

// A price as its box shows it: whole yen, or one decimal when `oneDecimal`,
// cut after adding the guard to the last place kept.
double shownPrice(double price, bool oneDecimal, std::string_view guard) {
    return dec::cut(Decimal::fromDouble(price), oneDecimal ? 1 : 0, Cut::intPlus(guard)).toDouble();
}

}  // namespace

double RoundPackPrice(double base, const Decimal& factor, int16_t) {
    return roundValue(Decimal::fromDouble(base) * factor);
}

LessSupplied RoundPackPriceLessSupplied(double base, const Decimal& factor, int16_t, const Decimal& suppliedFactor) {
    const Decimal b = Decimal::fromDouble(base);
    const Decimal supplied = b * suppliedFactor;
    // The net value is rounded once: 10,000 at 1.2341 less 0.1009 is 11,332 and becomes 11,340.
    // Rounding the gross price first would give 12,350 - 1,009 = 11,341.
    return {roundValue(b * factor - supplied), supplied.toDouble()};
}

double PremiumPrice(double u, vb::Single f) {
    if (u == 0 || f == 0 || f == 1) return u;
    return dec::cut(Decimal::fromDouble(u) * Decimal::fromSingle(f), 0, Cut::intPlus("0.5001")).toDouble();
}

double ShownPriceOf(double price) { return shownPrice(price, !(price > 10), "0.00001"); }

double RestoredShownPrice(double rounded) { return shownPrice(rounded, !(rounded >= 10), "0.0001"); }

bool IsAreaPriced(int32_t x) {
    return (x >= 187 && x <= 189) || x == 193 || (x >= 196 && x <= 200) || x == 203 || x == 204 ||
           (x >= 761 && x <= 767) || (x >= 808 && x <= 814);
}

int16_t AreaUnitOfText(const std::string& unit) {
    const std::string u = text::trimBlanks(unit);
    if (u == "ha") return kAreaHectare;
    if (u == "a") return kAreaAre;
    return kAreaSquareMetre;
}

double AreaBase(double stdPrice, int16_t areaUnit) {
    if (areaUnit != kAreaHectare && areaUnit != kAreaAre) return stdPrice;
    return (Decimal::fromDouble(stdPrice) * dec::powerOfTen(areaUnit == kAreaHectare ? 4 : 2)).toDouble();
}

PackItemPrice LookupPackItemPrice(const store::JobFiles& files, int32_t code) {
    PackItemPrice out;
    out.classCode = kNoClass;
    const store::ResolvedPrice found = store::ResolvePrice(files, code);
    if (!found) {
        out.notFound = 1;
        return out;
    }
    auto take = [&](const auto& p, double price) {
        // A record without a code leaves price 0 and empty texts, yet notFound stays 0 because the
        // look-up itself succeeded.
        if (p.Code <= 0) return;
        out.price = dec::Currency::fromDouble(price);
        out.name = text::Narrow(text::trimBlanks(p.Name) + text::trimBlanks(p.Spec));
        out.unit = text::trimBlanks(p.Unit);
        out.mark = p.PriceKind == "4" ? "*" : "";
    };
    if (found.isJob()) {
        take(found.job(), found.job().Price[1]);
        return out;
    }
    const store::TankaRecordA& a = found.basic();
    const int d = shell::state().CurrentDistrict;
    // The district picks the price column; one outside 1 to 28 gives price 0 and must not index
    // Price.
    take(a, d >= 1 && d <= 28 ? a.Price[d] : 0.0);
    if (a.Code > 0) out.classCode = std::string(a.ClassCode.begin(), a.ClassCode.end());
    return out;
}

}  // namespace pricedb
