#include "job/keihi_rates.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"

namespace job {

namespace {

// A rate curve's value to hundredths, floored after adding the bias. The
// curves' powers and logarithms have no exact form: their double is cut.
// cut: a rate curve with a power or logarithm, which has no exact form
double hundredths(double x, double bias) { return vb::Int(x * 100 + bias) / 100; }

dec::Decimal exact(double v) { return dec::Decimal::fromDouble(v); }

double amountOrTooLarge(double result) {
    if (!std::isfinite(result) || std::fabs(result) > kCurrencyMaxYen) {
        vb::MsgBox("計算できません", vb::vbExclamation, "金額が多すぎます");
        return 0;
    }
    return result;
}

}  // namespace

double CalcKeihiRateA(const KoshuRecord& k, double p) {
    const double low = k.KyotuLow * 1000000.0, high = k.KyotuHigh * 1000000.0;
    if (p <= low) return vb::ShownValue(k.KyotuLowRate);
    if (p > high) return vb::ShownValue(k.KyotuHighRate);
    return hundredths(vb::ShownValue(k.KyotuA) * std::pow(p, vb::ShownValue(k.KyotuB)), 0.5);
}

double CalcKeihiRateB(const KoshuRecord& k, double p, int flag) {
    const double low = k.GenbaLow * 1000000.0, high = k.GenbaHigh * 1000000.0;
    double rate;
    if (p <= low)
        rate = vb::ShownValue(k.GenbaLowRate);
    else if (p > high)
        rate = vb::ShownValue(k.GenbaHighRate);
    else
        rate = hundredths(vb::ShownValue(k.GenbaA) * std::pow(p, vb::ShownValue(k.GenbaB)), 0.5001);
    return flag == 1 ? rate + 2 : rate;
}

double CalcKankyoRate(const HoseiParameters& h, double p, std::string_view kind) {
    const double k = vb::Val(kind) - 1;
    if (k != 0 && k != 1) return 0;
    // cut: an option number, whole (read from its class text)
    const KankyoRates& t = h.KankyoRateTable[static_cast<std::size_t>(k)];
    if (p <= 0) return vb::ShownValue(h.KankyoZeroRate);
    if (p < 1 || p > h.KankyoLimit.toDouble()) return vb::ShownValue(t.OutRate);
    return hundredths(vb::ShownValue(t.A) * std::pow(p, vb::ShownValue(t.b)), 0.5);
}

double CalcIppanKanriRate(const HoseiParameters& h, double c, int cls) {
    const IppanKanriRates& t = h.IppanKanriRateTable[static_cast<std::size_t>(cls == 2 ? 2 : 1)];
    if (t.LowLimit.toDouble() >= c) return vb::ShownValue(t.LowRate);
    if (t.HighLimit.toDouble() < c) return vb::ShownValue(t.HighRate);
    return hundredths(vb::ShownValue(t.A) * (std::log(c) / std::log(10.0)) + vb::ShownValue(t.B), 0.5);
}

namespace {

// p × rate / 100 with the bias of the amounts' cuts, (p × rate + 0.001) /
// 100, and whether p × rate reaches 100,000 (an amount of 1,000 yen).
struct RateProduct {
    dec::Decimal biased;
    bool thousands = false;
};
// None for an object amount that is no number or so large (from 10^24 on)
// that any rate but 0 makes an amount past a currency value.
std::optional<RateProduct> rateProduct(double p, dec::Currency rate) {
    if (!std::isfinite(p) || std::fabs(p) >= 1e24) return std::nullopt;
    const dec::Decimal product = exact(p) * dec::Decimal::fromCurrency(rate);
    const dec::Decimal hundred = dec::Decimal::fromInt(100);
    return RateProduct{(product + dec::Decimal::fromString("0.001")) / hundred, product / hundred >= dec::Decimal::fromInt(1000)};
}

}  // namespace

double CalcRateAmount1000(double p, dec::Currency rate) {
    const std::optional<RateProduct> r = rateProduct(p, rate);
    if (!r) return amountOrTooLarge(rate.raw() == 0 ? 0 : p * rate.toDouble());
    return amountOrTooLarge(dec::cut(r->biased, r->thousands ? -3 : -2, dec::Cut::down()).toDouble());
}

double CalcRateAmountYen(double p, dec::Currency rate) {
    const std::optional<RateProduct> r = rateProduct(p, rate);
    if (!r) return amountOrTooLarge(rate.raw() == 0 ? 0 : p * rate.toDouble());
    return amountOrTooLarge(dec::cut(r->biased, 0, dec::Cut::down()).toDouble());
}

vb::Single PercentToHundredths(const dec::Decimal& part, double whole, double bias) {
    if (whole == 0) return 0.0f;
    const dec::Decimal r = dec::cut(part * dec::Decimal::fromInt(100) / exact(whole), 2, dec::Cut::intPlus(exact(bias)));
    return static_cast<float>(r.toDouble());  // cut: a percentage cut exactly, into its Single field
}

double TaxToYen(double rate, double amount, double bias) {
    return dec::cut(exact(rate) * exact(amount) / dec::Decimal::fromInt(100), 0, dec::Cut::intPlus(exact(bias))).toDouble();
}

double HalfToYen(double amount, double bias) {
    return dec::cut(exact(amount) / dec::Decimal::fromInt(2), 0, dec::Cut::intPlus(exact(bias))).toDouble();
}

vb::Single GetMaeHoseiFactor(const HoseiParameters& h, double option) {
    if (option < 2 || option > 5) return h.MaeHoseiFactors[1];
    // cut: an option number, whole (read from its class text)
    return h.MaeHoseiFactors[static_cast<std::size_t>(vb::Int(option))];
}

vb::Single GetHoshoAddRate(const HoseiParameters& h, double option) {
    if (option < 1 || option > 2) return 0;
    // cut: an option number, whole (read from its class text)
    return h.HoshoAddRates[static_cast<std::size_t>(vb::Int(option))];
}

dec::Currency RateToHundredths(const dec::Decimal& rate, double bias) {
    return dec::Currency::fromDouble(dec::cut(rate, 2, dec::Cut::intPlus(exact(bias))).toDouble());
}

dec::Currency CorrectedRate(vb::Single factor, vb::Single rate, vb::Single adjustment) {
    using dec::Decimal;
    if (factor > 0)
        return RateToHundredths(Decimal::fromSingle(factor) * Decimal::fromSingle(rate), 0.5001) +
               dec::Currency::fromDouble(Decimal::fromSingle(adjustment).toDouble());
    return dec::Currency::fromDouble(Decimal::fromSingle(adjustment).toDouble()) +
           dec::Currency::fromDouble(Decimal::fromSingle(rate).toDouble());
}

dec::Currency IppanAppliedRate(vb::Single factor, vb::Single rate, vb::Single addOn, vb::Single adjustment,
                               double bias) {
    using dec::Decimal;
    return RateToHundredths(Decimal::fromSingle(factor) * Decimal::fromSingle(rate) + Decimal::fromSingle(addOn) +
                                Decimal::fromSingle(adjustment),
                            bias);
}

double KankyoAmount(double base, vb::Single addOn, vb::Single rate, double bias) {
    // floor(x / 100,000 + bias) × 1,000 is x / 100 cut to thousands with the
    // bias counted in thousands.
    const dec::Decimal x = exact(base) * (dec::Decimal::fromSingle(addOn) + dec::Decimal::fromSingle(rate)) /
                           dec::Decimal::fromInt(100);
    return dec::cut(x, -3, dec::Cut::intPlus(exact(bias))).toDouble();
}

DisposalSplit SplitDisposal(double p, double d7, double d8) {
    if ((d7 == 0 && d8 == 0) || (p == 0 && d8 == 0)) return {p, 0};
    const double whole = p + d8;
    // A share without a base (only with negative amounts) counts as beyond 3 %.
    const dec::Decimal share = exact(d7 + d8) / exact(whole == 0 ? 1 : whole);
    const bool within = whole != 0 && d7 + d8 <= 30000000 && share <= dec::Decimal::fromString("0.03");
    if (within) return {whole, 0};
    double y = dec::cut(exact(whole) * dec::Decimal::fromString("0.03"), 0, dec::Cut::intPlus("0.0001")).toDouble();
    if (y > 30000000) y = 30000000;
    return {p - d7 + y, d7 + d8 - y};
}

}  // namespace job
