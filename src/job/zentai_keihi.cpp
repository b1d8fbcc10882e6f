/*
 * Prices a whole work in a chain where each stage feeds the next: common temporary cost,
 * environment cost, pure work cost, site management, general administration, then the cut price
 * and its tax. A job inside a whole work goes through a similar chain, but takes its rates from
 * the whole work's record instead of the rate tables, so the whole work has to be computed first.
 * The Compute functions get record and tables as arguments; the Calc functions fetch these from
 * shared state and call them.
 */
#include "job/zentai_keihi.h"

#include <utility>

#include "job/keihi_compute.h"
#include "job/keihi_rates.h"
#include "job/record_checks.h"
#include "job/state.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/rounding.h"
#include "shell/state.h"

namespace job {

namespace {

using dec::Currency;

// Both paths of ComputeZentaiKeihi end here, so an unpriced work has its earlier results
// overwritten too. The tax is not among these fields and is set separately.
void storeResults(ZentaiRecord& w, const ZentaiKeihiResults& z) {
    w.ZentaiKojihi = z.KojihiKei;
    w.ZentaiKyotuAmount = z.KyotuAmount;
    w.ZentaiKyotuRate = z.KyotuRate;
    w.ZentaiGenbaAmount = z.GenbaAmount;
    w.ZentaiGenbaRate = z.GenbaRate;
    w.ZentaiIppanAmount = z.IppanAmount;
    w.ZentaiIppanRate = z.IppanRate;
    w.ZentaiKankyoAmount = z.KankyoAmount;
    w.ZentaiKankyoRate = z.KankyoRate;
}

}  // namespace

Currency ZentaiCorrectedRate(vb::Single f, vb::Single rate, const std::string& shukyu, int col,
                             const WorkWeekFactors& weeks) {
    const double w = vb::Val(shukyu);
    // The bounds also keep the index inside the four rows of the table; "0", a blank or anything
    // from 4 up means no work-week factor.
    const bool week = w > 0 && w < 4;
    // cut: an option number, whole (read from its text)
    const vb::Single F = week ? weeks[static_cast<std::size_t>(w)][static_cast<std::size_t>(col)] : vb::Single(1.0f);
    // With no factor at all the rate passes through without the rounding to hundredths below.
    if (!(f > 0) && !week) return Currency::fromDouble(dec::Decimal::fromSingle(rate).toDouble());
    // Both factors are multiplied in before the single rounding: rate 8.5 with f 1.1 and no work
    // week gives 9.35.
    dec::Decimal x = dec::Decimal::fromSingle(rate);
    if (f > 0) x *= dec::Decimal::fromSingle(f);
    if (week) x *= dec::Decimal::fromSingle(F);
    return RateToHundredths(x, 0.5001);
}

Currency ZentaiCorrectedRate(vb::Single f, vb::Single rate, const std::string& shukyu, int col) {
    return ZentaiCorrectedRate(f, rate, shukyu, col, shell::state().WorkWeekFactors);
}

// Only an exact 0 counts as not entered; a negative direct cost passes, and the amounts made from
// it are held at 0 later.
bool ZentaiPriceable(const ZentaiRecord& w) { return w.ZentaiKoshu != 0 && w.ZentaiChokko != 0; }

// The direct cost is tested first, so a work lacking both inputs is told only about the amount.
// Returns nothing exactly when ZentaiPriceable is true.
std::optional<std::string> UnpricedZentaiMessage(const ZentaiRecord& w) {
    const std::string named = "合算工事No " + std::to_string(w.ZentaiNo) + " の全体工事";
    if (w.ZentaiChokko == 0)
        return named + "には金額がまだ入力されていません。\r\n全体工事で金額を入力して登録してください。";
    if (w.ZentaiKoshu == 0) return named + "は工種が未入力です。\r\n全体工事で工種を入力して登録してください。";
    return std::nullopt;
}

// Works on its own copy of the record, which is moved into the result at the end; the caller's
// record changes only if it takes out.Record back.
WholeWorkKeihi ComputeZentaiKeihi(ZentaiRecord w, const KoshuRecord& koshu, const HoseiParameters& h,
                                  const WorkWeekFactors& weeks, bool ippanToYen) {
    WholeWorkKeihi out;
    ZentaiKeihiResults& z = out.Keihi;
    if (!ZentaiPriceable(w)) {
        storeResults(w, z);
        w.ZentaiZeiAmount = 0;
        out.Record = std::move(w);
        return out;
    }
    out.Priced = true;
    TaishoAmounts& taisho = out.Taisho;
    // Work types above 22 have part of their pipe-material cost taken out of two object amounts
    // and use class 2 of the general administrative rate.
    const bool pipe = w.ZentaiKoshu > 22;
    // Takes the item number 1..9, not the array index.
    const auto wi = [&w](int i) { return w.ZentaiTsumiage[static_cast<std::size_t>(i - 1)]; };

    // Object amount of the common temporary cost. With direct cost 10,000,000, item 2 at 500,000,
    // item 9 at 200,000 and the rest 0, e is 10,300,000.
    double e = w.ZentaiShikyu + w.ZentaiChokko + w.ZentaiMusho - w.ZentaiTaishogaiKG + wi(2) - wi(9);
    if (pipe) e -= HalfToYen(w.ZentaiKanzai, 0.5001);
    // The part left over, x, is not dropped here: it is subtracted again from the object amounts
    // of site management and general administration.
    const DisposalSplit split = SplitDisposal(e, wi(7), wi(8));
    const double t = split.Object, x = split.Left;
    taisho[0] = Currency::fromDouble(t);

    z.KyotuRate = static_cast<float>(CalcKeihiRateA(koshu, t));  // cut: a rate in hundredths into its Single field
    z.KyotuAmount = CalcRateAmount1000(t, ZentaiCorrectedRate(w.ZentaiHoseiKyotu, z.KyotuRate, w.ZentaiShukyu, 3, weeks));
    if (z.KyotuAmount < 0) z.KyotuAmount = 0;

    z.KankyoRate = 0;
    z.KankyoAmount = 0;
    if (w.ZentaiKankyoKind == "1" || w.ZentaiKankyoKind == "2") {
        // Unlike the common temporary object, this one leaves out item 2 and subtracts item 7.
        const double k = w.ZentaiShikyu + w.ZentaiChokko + w.ZentaiMusho - w.ZentaiTaishogaiKG - wi(9) - wi(7);
        // cut: a rate in hundredths into its Single field
        z.KankyoRate = static_cast<float>(CalcKankyoRate(h, k, w.ZentaiKankyoKind));
        // The rate was looked up with the full k; only the amount it is applied to is held to the
        // limit.
        const double base = k > h.KankyoLimit.toDouble() ? h.KankyoLimit.toDouble() : k;
        z.KankyoAmount = KankyoAmount(base, 0, z.KankyoRate, 0.0001);
        taisho[1] = Currency::fromDouble(base);
        if (z.KankyoAmount < 0) z.KankyoAmount = 0;
    }

    z.KyotuTotal = z.KankyoAmount + z.KyotuAmount;
    // Taken before items 1..6 join the total, because Ratio counts only the amounts made from
    // rates.
    const Currency b = Currency::fromDouble(z.KyotuTotal);
    for (int i = 1; i <= 6; ++i) z.KyotuTotal += wi(i);
    z.JunKojihi = z.KyotuTotal + w.ZentaiChokko;

    double g = z.JunKojihi + w.ZentaiShikyu + w.ZentaiMusho - w.ZentaiTaishogaiKG - x;
    if (pipe) g -= HalfToYen(w.ZentaiKanzai, 0.5001);
    taisho[2] = Currency::fromDouble(g);
    // The levee class matters for work type 8 only.
    const int flag = w.ZentaiEntei == "1" && w.ZentaiKoshu == 8 ? 1 : 0;
    // cut: a rate in hundredths into its Single field
    z.GenbaRate = static_cast<float>(CalcKeihiRateB(koshu, g, flag));
    z.GenbaAmount = CalcRateAmount1000(g, ZentaiCorrectedRate(w.ZentaiHoseiGenba, z.GenbaRate, w.ZentaiShukyu, 4, weeks));
    if (z.GenbaAmount < 0) z.GenbaAmount = 0;
    z.KojiGenka = z.GenbaAmount + z.JunKojihi;
    // Item 13 joins after the site management amount is made, so it bears no site management rate
    // but does enter the object of general administration.
    if (w.ZentaiGenbaTsumiage != 0) z.KojiGenka += w.ZentaiGenbaTsumiage;

    const double c = z.KojiGenka - x;
    // cut: a rate in hundredths into its Single field
    z.IppanRate = static_cast<float>(CalcIppanKanriRate(h, c, pipe ? 2 : 1));
    z.MaeFactor = GetMaeHoseiFactor(h, vb::Val(w.ZentaiMae));
    z.HoshoAdd = GetHoshoAddRate(h, vb::Val(w.ZentaiHosho));
    const Currency r = IppanAppliedRate(z.MaeFactor, z.IppanRate, z.HoshoAdd, 0, 0.5001);
    z.IppanAmount = ippanToYen ? CalcRateAmountYen(c, r) : CalcRateAmount1000(c, r);
    taisho[3] = Currency::fromDouble(c);

    const Currency sum = b + Currency::fromDouble(z.GenbaAmount) + Currency::fromDouble(z.IppanAmount);
    z.KojihiRaw = z.IppanAmount + z.KojiGenka;
    // Item 14 comes in after general administration is computed, so it bears no rate, yet it is
    // part of the price being cut.
    if (w.ZentaiTsuika != 0) z.KojihiRaw += w.ZentaiTsuika;
    // cut: the whole work's price, a sum of whole-yen amounts, cut by the shared rule
    z.KojihiKei = shell::TruncByMode(w.ZentaiRoundMode, z.KojihiRaw);
    // In yen mode the cut comes out of general administration, so the parts still add up to the
    // price: 13,204,500 cut to 13,200,000 lowers IppanAmount by 4,500. Otherwise IppanAmount stays
    // as computed.
    out.RoundAdjust = ippanToYen ? z.KojihiRaw - z.KojihiKei : 0;
    if (out.RoundAdjust != 0) z.IppanAmount -= out.RoundAdjust;
    // The sum holds IppanAmount from before that reduction, so the cut is applied here once:
    // 3,204,500 less 4,500 over a direct cost of 10,000,000 is 32 percent.
    z.Ratio = PercentToHundredths(dec::Decimal::fromCurrency(sum) + dec::Decimal::fromDouble(z.KojihiKei) -
                                      dec::Decimal::fromDouble(z.KojihiRaw),
                                  w.ZentaiChokko, 0.5);
    w.ZentaiZeiAmount = TaxToYen(w.ZentaiZeiRate, z.KojihiKei, 0.0001);
    // Has to follow the reduction of IppanAmount, or the record would keep the uncut figure.
    storeResults(w, z);
    out.Record = std::move(w);
    return out;
}

WholeWorkKeihi CalcZentaiKeihi(const ZentaiRecord& w) {
    // The work type is read only when there is one to price; the empty record is never used, since
    // the computation returns before reaching it.
    const KoshuRecord koshu = ZentaiPriceable(w) ? GetKoshuRecord(w.ZentaiKoshu) : KoshuRecord();
    return ComputeZentaiKeihi(w, koshu, state().Hosei, shell::state().WorkWeekFactors, IppanToYen());
}

// Direct cost and pipe-material cost are not piled-up items and keep their values in w.
void TakePiledUpIntoZentai(ZentaiRecord& w, const PiledUp& piled) {
    for (int i = 1; i <= 9; ++i) w.ZentaiTsumiage[static_cast<std::size_t>(i - 1)] = piled.amount(i, 1);
    w.ZentaiShikyu = piled.amount(10, 1);
    w.ZentaiMusho = piled.amount(11, 1);
    w.ZentaiTaishogaiKG = piled.amount(12, 1);
    w.ZentaiGenbaTsumiage = piled.amount(13, 1);
    w.ZentaiTsuika = piled.amount(14, 1);
}

JobKeihi ComputeKojiKeihiInZentai(const KojiRecord& rec, const ZentaiRecord& w, const HoseiParameters& h,
                                  const PiledUp& piled, bool ippanToYen) {
    JobKeihi out;
    KeihiResults& k = out.Keihi;
    k = InitialKeihiResults(rec, k);
    // The job then carries just its initial results, with Priced false.
    if (!KeihiPriceable(rec)) return out;
    out.Priced = true;
    TaishoAmounts& taisho = out.Taisho;
    const auto item = [&piled](int i, int col) { return piled.amount(i, col); };
    const auto cur = [&item](int i) { return item(i, 1); };

    double e = rec.DirectCost[1] + cur(10) + cur(11) - cur(12) + cur(2) - cur(9);
    if (rec.WorkType > 22) e -= HalfToYen(rec.PipeMaterialCost[1], 0.5001);
    double t = e;
    // Item 8 is added even when e is 0, while item 7 alone leaves t at e: e 1,000,000 with item 8
    // at 50,000 gives 1,050,000.
    if ((cur(7) != 0 || cur(8) != 0) && (e != 0 || cur(8) != 0)) t = e + cur(8);
    taisho[0] = Currency::fromDouble(t);
    k.KyotuRate[1] = w.ZentaiKyotuRate;
    // The rate is the whole work's, but the correction factor and the added rate are the job's
    // own.
    k.KyotuAmount[1] = CalcRateAmount1000(t, CorrectedRate(rec.KyotuFactor[1], k.KyotuRate[1], rec.KyotuAddRate[1]));

    k.KankyoRate[1] = 0;
    k.KankyoAmount[1] = 0;
    if (rec.EnvClass[1] == "1") {
        k.KankyoRate[1] = w.ZentaiKankyoRate;
        const double kk = rec.DirectCost[1] + cur(10) + cur(11) - cur(12) - cur(9) - cur(7) - cur(8);
        k.KankyoAmount[1] = KankyoAmount(kk, rec.ImageUpRate[1], k.KankyoRate[1], 0.0001);
        taisho[1] = Currency::fromDouble(kk);
    }

    k.KyotuTotal = {k.KankyoAmount[0] + k.KyotuAmount[0], k.KankyoAmount[1] + k.KyotuAmount[1], 0};
    // Copied before the piled-up items are added, so the closing sum holds only amounts made from
    // rates.
    const Currency b = Currency::fromDouble(k.KyotuTotal[1]);
    AddPiledUpToPureWork(k, rec, piled);

    double g = k.JunKojihi[1] + cur(10) + cur(11) - cur(12);
    if (w.ZentaiKoshu > 22) g -= HalfToYen(rec.PipeMaterialCost[1], 0.5001);
    taisho[2] = Currency::fromDouble(g);
    k.GenbaRate[1] = w.ZentaiGenbaRate;
    k.GenbaAmount[1] = CalcRateAmount1000(g, CorrectedRate(rec.GenbaFactor[1], k.GenbaRate[1], rec.GenbaAddRate[1]));
    k.KojiGenka = {k.JunKojihi[0] + k.GenbaAmount[0] + item(13, 0), k.JunKojihi[1] + k.GenbaAmount[1] + cur(13)};

    k.MaeFactor[1] = GetMaeHoseiFactor(h, vb::Val(rec.AdvanceClass[1]));
    k.HoshoRate[1] = GetHoshoAddRate(h, vb::Val(rec.GuaranteeClass[1]));
    k.IppanRate[1] = w.ZentaiIppanRate;
    const Currency r = IppanAppliedRate(k.MaeFactor[1], k.IppanRate[1], k.HoshoRate[1], rec.IppanAddRate[1], 0.5);
    k.IppanAmount[1] = ippanToYen ? CalcRateAmountYen(k.KojiGenka[1], r) : CalcRateAmount1000(k.KojiGenka[1] - cur(8), r);
    taisho[3] = Currency::fromDouble(k.KojiGenka[1]);

    const Currency sum = b + Currency::fromDouble(k.GenbaAmount[1]) + Currency::fromDouble(k.IppanAmount[1]);
    CloseJobKeihi(out, rec, sum, piled, ippanToYen);
    return out;
}

PricedJob CalcKojiKeihiInZentai(const KojiRecord& rec, int32_t record, const ZentaiRecord& whole,
                                const PiledUp& piled, KeihiStore store) {
    // Comes first so that nothing is computed or stored from a record that fails this check.
    RequireReadableKeihiFields(rec, record);
    // Only the job is tested. An unpriced whole work is not refused here; its zero rates simply
    // flow into the job.
    if (!KeihiPriceable(rec)) {
        vb::Beep();
        return ZeroKojiKeihi(record, rec, piled, store);
    }
    PricedJob out;
    out.Keihi = ComputeKojiKeihiInZentai(rec, whole, state().Hosei, piled, IppanToYen());
    out.Record = WriteKeihiToJob(record, rec, out.Keihi.Keihi, piled, store);
    return out;
}

}  // namespace job
