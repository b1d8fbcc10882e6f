#include "job/keihi_rates.h"

#include <cmath>
#include <string>

#include "platform/decimal/decimal.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"

namespace job {

namespace {

// Hundredths of x, floored after adding the bias.
double hundredths(double x, double bias) { return vb::Int(x * 100 + bias) / 100; }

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
    if (p <= low) return k.KyotuLowRate.formulaFloat();
    if (p > high) return k.KyotuHighRate.formulaFloat();
    return hundredths(k.KyotuA.formulaFloat() * std::pow(p, static_cast<double>(k.KyotuB.formulaFloat())), 0.5);
}

double CalcKeihiRateB(const KoshuRecord& k, double p, int flag) {
    const double low = k.GenbaLow * 1000000.0, high = k.GenbaHigh * 1000000.0;
    double rate;
    if (p <= low)
        rate = k.GenbaLowRate.formulaFloat();
    else if (p > high)
        rate = k.GenbaHighRate.formulaFloat();
    else
        rate = hundredths(k.GenbaA.formulaFloat() * std::pow(p, static_cast<double>(k.GenbaB.formulaFloat())), 0.5001);
    return flag == 1 ? rate + 2 : rate;
}

double CalcKankyoRate(const HoseiParameters& h, double p, std::string_view kind) {
    const double k = vb::Val(kind) - 1;
    if (k != 0 && k != 1) return 0;
    const KankyoRates& t = h.KankyoRateTable[static_cast<std::size_t>(k)];
    if (p <= 0) return h.KankyoZeroRate.formulaFloat();
    if (p < 1 || p > h.KankyoLimit.toDouble()) return t.OutRate.formulaFloat();
    return hundredths(t.A.formulaFloat() * std::pow(p, static_cast<double>(t.b.formulaFloat())), 0.5);
}

double CalcIppanKanriRate(const HoseiParameters& h, double c, int cls) {
    const IppanKanriRates& t = h.IppanKanriRateTable[static_cast<std::size_t>(cls == 2 ? 2 : 1)];
    if (t.LowLimit.toDouble() >= c) return t.LowRate.formulaFloat();
    if (t.HighLimit.toDouble() < c) return t.HighRate.formulaFloat();
    return hundredths(t.A.formulaFloat() * (std::log(c) / std::log(10.0)) + t.B.formulaFloat(), 0.5);
}

double CalcRateAmount1000(double p, dec::Currency rate) {
    const double product = p * rate.toDouble();
    if (product / 100 >= 1000) return amountOrTooLarge(vb::Int((product + 0.001) / 100000) * 1000);
    return amountOrTooLarge(vb::Int((product + 0.001) / 10000) * 100);
}

double CalcRateAmountYen(double p, dec::Currency rate) {
    return amountOrTooLarge(vb::Int((p * rate.toDouble() + 0.001) / 100));
}

vb::Single GetMaeHoseiFactor(const HoseiParameters& h, double option) {
    if (option < 2 || option > 5) return h.MaeHoseiFactors[1];
    return h.MaeHoseiFactors[static_cast<std::size_t>(vb::Int(option))];
}

vb::Single GetHoshoAddRate(const HoseiParameters& h, double option) {
    if (option < 1 || option > 2) return 0;
    return h.HoshoAddRates[static_cast<std::size_t>(vb::Int(option))];
}

dec::Currency RateToHundredths(const dec::Decimal& rate, double bias) {
    const dec::Decimal hundred = dec::Decimal::fromInt(100);
    return dec::Currency::fromDouble(((rate * hundred + dec::Decimal::fromDouble(bias)).floor() / hundred).toDouble());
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
    const dec::Decimal x = dec::Decimal::fromDouble(base) *
                               (dec::Decimal::fromSingle(addOn) + dec::Decimal::fromSingle(rate)) /
                               dec::Decimal::fromInt(100000) +
                           dec::Decimal::fromDouble(bias);
    return x.floor().toDouble() * 1000;
}

DisposalSplit SplitDisposal(double p, double d7, double d8) {
    if ((d7 == 0 && d8 == 0) || (p == 0 && d8 == 0)) return {p, 0};
    const double whole = p + d8;
    // A share without a base (only with negative amounts) counts as beyond 3 %.
    const bool within = whole != 0 && d7 + d8 <= 30000000 && (d7 + d8) / whole <= 0.03;
    if (within) return {whole, 0};
    double y = vb::Int(whole * 0.03 + 0.0001);
    if (y > 30000000) y = 30000000;
    return {p - d7 + y, d7 + d8 - y};
}

}  // namespace job
