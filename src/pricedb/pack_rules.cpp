#include "pricedb/pack_rules.h"

#include "platform/decimal/decimal.h"
#include "platform/text/fixed_field.h"
#include "platform/text/narrow.h"
#include "platform/vb/math.h"
#include "shell/state.h"
#include "store/price_lookup.h"
#include "store/state.h"

namespace pricedb {

namespace {

// Whole yen toward zero; from 10,000 yen (by the value v) rounded up to the
// step of four significant digits.
double roundValue(double v) {
    double r = v > 0 ? vb::Int(v + 0.00001) : vb::Fix(v - 0.00001);
    if (v > 9999) {
        double m = 1;
        if (v >= 10000000) m = 0.0001;
        else if (v >= 1000000) m = 0.001;
        else if (v >= 100000) m = 0.01;
        else if (v >= 10000) m = 0.1;
        r = vb::Int(m * r + 0.99999999) / m;
    }
    return r;
}

const std::string kNoClass(3, '\0');

}  // namespace

double RoundPackPrice(double base, double factor, int16_t) { return roundValue(vb::checkDouble(base * factor)); }

LessSupplied RoundPackPriceLessSupplied(double base, double factor, int16_t, double suppliedFactor) {
    LessSupplied out;
    out.suppliedAmount = base * suppliedFactor;
    out.price = roundValue(vb::checkDouble(base * factor - out.suppliedAmount));
    return out;
}

double PremiumPrice(double u, vb::Single f) {
    if (u == 0 || f == 0 || f == 1) return u;
    const dec::Decimal x = dec::Decimal::fromDouble(u) * dec::Decimal::fromSingle(f) + dec::Decimal::fromDouble(0.5001);
    return x.floor().toDouble();
}

double ShownPriceOf(double price) {
    return price > 10 ? vb::Int(price + 0.00001) : vb::Int(price * 10 + 0.00001) / 10;
}

double RestoredShownPrice(double rounded) {
    return rounded >= 10 ? vb::Int(rounded + 0.0001) : vb::Int(rounded * 10 + 0.0001) / 10;
}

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
    if (areaUnit == kAreaHectare) return stdPrice * 10000;
    if (areaUnit == kAreaAre) return stdPrice * 100;
    return stdPrice;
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
    take(a, d >= 1 && d <= 28 ? a.Price[d] : 0.0);
    if (a.Code > 0) out.classCode = std::string(a.ClassCode.begin(), a.ClassCode.end());
    return out;
}

}  // namespace pricedb
