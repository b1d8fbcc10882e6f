#include "job/zentai_reverse.h"

#include <cmath>
#include <optional>

#include "job/keihi_rates.h"
#include "job/state.h"
#include "job/zentai_keihi.h"
#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"

namespace job {

namespace {

using dec::Currency;

dec::Decimal exact(double v) { return dec::Decimal::fromDouble(v); }
// floor(x / 1,000 + bias) × 1,000.
double thousands(double x, const char* bias) { return dec::cut(exact(x), -3, dec::Cut::intPlus(bias)).toDouble(); }

// Where a search starts: Int(x / (1 + rate / 100) + 0.001), the rate in
// percent taken as the decimal it shows.
double startBelow(double x, const dec::Decimal& rate) {
    const dec::Decimal one = dec::Decimal::fromInt(1);
    const dec::Decimal q = exact(x) / (one + rate / dec::Decimal::fromInt(100));
    return dec::cut(q, 0, dec::Cut::intPlus("0.001")).toDouble();
}

// The fixed step of a search started at x: a ten-thousandth, at least 1,000.
double searchStep(double x) {
    const double s = dec::cut(exact(x) / dec::Decimal::fromInt(10000), 0, dec::Cut::intPlus("0.001")).toDouble();
    return s < 1000 ? 1000 : s;
}

// Search 1: 工事原価 from the price, on the general administrative rate.
std::optional<double> searchGenka(const ZentaiRecord& w, double price) {
    const HoseiParameters& h = state().Hosei;
    const double s = searchStep(price);
    const int cls = w.ZentaiKoshu > 22 ? 2 : 1;
    const double hosho = vb::Val(w.ZentaiHosho);
    dec::Decimal r0 = dec::Decimal::fromSingle(h.IppanKanriRateTable[static_cast<std::size_t>(cls)].LowRate);
    // cut: an option number, whole (read from its text)
    if (hosho == 1 || hosho == 2) r0 += dec::Decimal::fromSingle(h.HoshoAddRates[static_cast<std::size_t>(hosho)]);
    double g = startBelow(price, r0);
    const vb::Single m = GetMaeHoseiFactor(h, vb::Val(w.ZentaiMae));
    const vb::Single add = GetHoshoAddRate(h, hosho);
    double dPrev = g;
    for (;;) {
        if (g <= 0) return std::nullopt;
        // cut: the rate as its Single field holds it
        const float rate = static_cast<float>(CalcIppanKanriRate(h, g, cls));
        const double amount = CalcRateAmount1000(g, IppanAppliedRate(m, rate, add, 0, 0.5));
        const double wp = thousands(amount + g, "0");
        if (wp > 2 * price) return std::nullopt;
        if (std::fabs(wp - price) < 1000) break;
        const double d = std::fabs(wp - price);
        if (d > dPrev) {
            g -= s;
            break;
        }
        if (d < s) break;
        dPrev = d;
        g += s;
    }
    return thousands(g, "0.00001");
}

// Search 2: 純工事費 from 工事原価, on the site management rate.
std::optional<double> searchJunKojihi(const ZentaiRecord& w, const KoshuRecord& k, double g) {
    double j = startBelow(g, dec::Decimal::fromSingle(k.GenbaHighRate));
    const double s = searchStep(j);
    double dPrev = j;
    for (;;) {
        if (j <= 0) return std::nullopt;
        const float rate = static_cast<float>(CalcKeihiRateB(k, j, 0));  // cut: the rate as its Single field holds it
        const double x = CalcRateAmount1000(j, CorrectedRate(w.ZentaiHoseiGenba, rate, 0)) + j;
        if (x > 2 * g) return std::nullopt;
        if (std::fabs(x - g) < 1000) break;
        const double d = std::fabs(x - g);
        // Moving away from the aim: back to the better point. (Whatever the
        // difference: a rate table whose formula ends below its rate above
        // the upper limit would otherwise step on away until 0.)
        if (d > dPrev) {
            j += s;
            break;
        }
        if (d < s) break;
        dPrev = d;
        j -= s;
    }
    return thousands(j, "0.5001");
}

// Search 3: the direct cost from 純工事費, on the common temporary rate and
// the site-environment cost.
std::optional<double> searchChokko(const ZentaiRecord& w, const KoshuRecord& k, double j) {
    const HoseiParameters& h = state().Hosei;
    const auto t = [&w](int i) { return w.ZentaiTsumiage[static_cast<std::size_t>(i - 1)]; };
    double t6 = 0;
    for (int i = 1; i <= 6; ++i) t6 += t(i);
    const double s = searchStep(j);
    // The rate above the upper limit with the correction factor, as the
    // amount is made with it.
    const dec::Currency high = CorrectedRate(w.ZentaiHoseiKyotu, k.KyotuHighRate, 0);
    double c = startBelow(j, dec::Decimal::fromDouble(high.toDouble()));
    const double others = w.ZentaiMusho + w.ZentaiShikyu - w.ZentaiTaishogaiKG + t(1) + t(2) - t(9);
    double chokko = 0;
    double dPrev = c;
    for (;;) {
        const float rate = static_cast<float>(CalcKeihiRateA(k, c));  // cut: the rate as its Single field holds it
        const double ka = CalcRateAmount1000(c, CorrectedRate(w.ZentaiHoseiKyotu, rate, 0));
        chokko = c - others;
        if (chokko <= 0) return std::nullopt;
        double ke = 0;
        if (w.ZentaiKankyoKind == "1" || w.ZentaiKankyoKind == "2") {
            const double base = chokko + w.ZentaiShikyu + w.ZentaiMusho - w.ZentaiTaishogaiKG;
            // cut: the rate as its Single field holds it
            const auto kr = static_cast<float>(CalcKankyoRate(h, base, w.ZentaiKankyoKind));
            const double limit = h.KankyoLimit.toDouble();
            ke = KankyoAmount(base < limit ? base : limit, w.ZentaiHoseiKankyo, kr, 0.00001);
        }
        const double y = chokko + ka + ke;
        if (y > 2 * j) return std::nullopt;
        const double z = y + t6;
        if (std::fabs(z - j) < 1000) break;
        const double d = std::fabs(z - j);
        if (d > dPrev) {
            chokko += s;
            break;
        }
        if (d < s) break;
        dPrev = d;
        c -= s;
    }
    return thousands(chokko, "0.50001");
}

}  // namespace

ReverseResult StepChokkoToTarget(ZentaiRecord& w, double target, const ReversePoll& p, WholeWorkKeihi& computed) {
    const auto raw = [&computed] { return computed.Keihi.KojihiRaw; };
    // One change of the direct cost and the full recomputation; false when
    // the direct cost leaves the range a price can come from.
    const auto move = [&](double by) {
        w.ZentaiChokko += by;
        if (w.ZentaiChokko <= 0 || w.ZentaiChokko > 2 * target) return false;
        computed = CalcZentaiKeihi(w);
        w = computed.Record;
        return true;
    };
#define STEP_OR_FAIL(by)                                      \
    do {                                                      \
        if (!move(by)) return ReverseResult::Failed;          \
    } while (0)
    // A step back below a decimal place never takes the direct cost below 1 yen.
#define BACK_OR_FAIL(n) STEP_OR_FAIL(-((n) < w.ZentaiChokko - 1 ? (n) : w.ZentaiChokko - 1))
#define POLL_OR_STOP()                                        \
    do {                                                      \
        if (p.poll()) return ReverseResult::Stopped;          \
    } while (0)

    // 1. Coming down in decimal steps.
    if (raw() > target) {
        POLL_OR_STOP();
        for (;;) {
            const double d = raw() - target;
            if (d <= 0) break;
            double step = 0;
            if (d > 100000) step = 10000;
            else if (d > 10000) step = 1000;
            else if (d > 1000) step = 100;
            else if (d > 100) step = 10;
            if (step > 0) {
                STEP_OR_FAIL(-step);
                POLL_OR_STOP();
                continue;
            }
            POLL_OR_STOP();
            while (raw() >= target) {
                STEP_OR_FAIL(-1);
                POLL_OR_STOP();
            }
            POLL_OR_STOP();
        }
    }
    // 2. Going up: overshoot each decimal place, then back one step below it.
    if (raw() < target) {
        POLL_OR_STOP();
        const auto e = [&] { return target - raw(); };
        while (e() > 100000) {
            STEP_OR_FAIL(10000);
            POLL_OR_STOP();
        }
        BACK_OR_FAIL(9999);
        POLL_OR_STOP();
        while (e() > 10000) {
            STEP_OR_FAIL(1000);
            POLL_OR_STOP();
        }
        BACK_OR_FAIL(999);
        POLL_OR_STOP();
        while (e() > 1000) {
            STEP_OR_FAIL(100);
            POLL_OR_STOP();
        }
        BACK_OR_FAIL(99);
        POLL_OR_STOP();
        while (e() > 100) {
            STEP_OR_FAIL(10);
            POLL_OR_STOP();
        }
        BACK_OR_FAIL(9);
        if (p.stopped()) return ReverseResult::Stopped;
        while (e() > 0) {
            STEP_OR_FAIL(1);
            if (p.stopped()) return ReverseResult::Stopped;
        }
        if (raw() > target) {
            POLL_OR_STOP();
            while (raw() > target) {
                STEP_OR_FAIL(-1);
                POLL_OR_STOP();
            }
        }
    }
    // 3. Finish: exactly the target, or the first yen above it.
    if (raw() == target) return ReverseResult::Reached;
    POLL_OR_STOP();
    while (raw() <= target) {
        STEP_OR_FAIL(1);
        POLL_OR_STOP();
    }
#undef STEP_OR_FAIL
#undef BACK_OR_FAIL
#undef POLL_OR_STOP
    return ReverseResult::Reached;
}

ReverseResult ReverseCalcZentai(ZentaiRecord& w, double price, const ReversePoll& p, WholeWorkKeihi& computed) {
    const double entered = w.ZentaiChokko;
    const auto recompute = [&] {
        computed = CalcZentaiKeihi(w);
        w = computed.Record;
    };
    const auto fail = [&] {
        w.ZentaiChokko = entered;
        recompute();
        vb::Beep();
        vb::MsgBox(kReverseFailed, vb::vbOKOnly, std::string(kReverseTitle));
        return ReverseResult::Failed;
    };
    if (p.poll()) return ReverseResult::Stopped;
    const KoshuRecord k = GetKoshuRecord(w.ZentaiKoshu);
    const std::optional<double> g = searchGenka(w, price);
    if (!g) return fail();
    const std::optional<double> j = searchJunKojihi(w, k, *g);
    if (!j) return fail();
    const std::optional<double> c = searchChokko(w, k, *j);
    if (!c || *c <= 0) return fail();
    w.ZentaiChokko = *c;
    recompute();
    const ReverseResult r = StepChokkoToTarget(w, price, p, computed);
    if (r == ReverseResult::Failed) return fail();
    return r;
}

}  // namespace job
