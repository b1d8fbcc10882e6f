/*
 * Prices a job by a chain in which each cost is a rate applied to a base holding the costs before
 * it, so the order of steps is fixed. The Compute functions take their input as arguments; the
 * Calc functions check the record, fetch work types and state, and store through WriteKeihiToJob.
 * For a job tied to a whole work in mode 2, the job is priced alone first, then together with the
 * whole work, and its shares are the differences, capped by the figures of the job alone. In the
 * pairs, index 0 is initial and 1 is current.
 */
#include "job/keihi_compute.h"

#include <optional>

#include "job/keihi_rates.h"
#include "job/koji_store.h"
#include "job/record_checks.h"
#include "job/state.h"
#include "job/zentai_keihi.h"
#include "job/zentai_store.h"
#include "platform/vb/door.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/file_error.h"
#include "shell/rounding.h"
#include "shell/state.h"
#include "store/figure_bound.h"
#include "store/damage.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace job {

namespace {

using dec::Currency;

// One item: current and secondary from the current code, initial from the
// initial code.
Amount3 itemAmounts(const PiledUpPriceOf& priceOf, int32_t initialCode, int32_t currentCode) {
    // A price has an initial and a current side, and the two codes may differ: initial code 10 and
    // current code 20 give the initial price of 10 with the current and secondary prices of 20.
    const PiledUpPrice cur = priceOf(currentCode);
    return {priceOf(initialCode).initial, cur.current, cur.niji};
}

// The job's unit price `code` from its price file, zeros when not found.
PiledUpPrice jobPriceOf(const store::JobFiles& files, int32_t code) {
    const store::Found<store::TankaRecordB> p = store::LookupTankaB(files, code);
    if (!p) return {};
    const store::TankaRecordB& t = p.value;
    return {t.Price[0], t.Price[1], t.NijiPrice[1]};
}

}  // namespace

// `i` is the item number 1 to 14, not an index; `col` is 0 initial, 1 current, 2 secondary. The
// mapping must match ItemAmounts.
double PiledUp::amount(int i, int col) const {
    const auto c = static_cast<std::size_t>(col);
    switch (i) {
        case 10: return ShikyuhinAmounts[c];
        case 11: return MushoKashitsukeAmounts[c];
        case 12: return TaishoExclAmounts[c];
        case 13: return GenbaTsumiageAmounts[c];
        case 14: return TsuikaKomokuAmounts[c];
        default: return TsumiageAmounts[static_cast<std::size_t>(i - 1)][c];
    }
}

// With yen, the general costs are computed to the yen and then absorb what rounding the work price
// cuts off; otherwise they are computed in thousands and left alone.
bool IppanToYen() { return shell::state().MarumeSetting != 1; }

namespace {

// The ratio of the indirect costs to the direct cost in hundredths of a
// percent: the shares' sum with the rounding of the work price taken back.
vb::Single ratioOf(Currency s, double rounded, double raw, double direct) {
    // Example: shares of 300,456 on a direct cost of 1,000,000, with a raw price of 1,300,456 cut
    // to 1,300,000, leave 300,000, which is 30 percent or 3000. The shares passed in must
    // therefore not have the rounding taken out already.
    const dec::Decimal part = dec::Decimal::fromCurrency(s) + dec::Decimal::fromDouble(rounded) - dec::Decimal::fromDouble(raw);
    return PercentToHundredths(part, direct, 0.5);
}

}  // namespace

// Carries the initial side over from the record unchanged, as the computations below set the
// current side of these fields.
KeihiResults InitialKeihiResults(const KojiRecord& rec, KeihiResults k) {
    k.KojihiKei[0] = rec.ContractPrice[0];
    k.KyotuAmount[0] = rec.KyotuAmount[0];
    k.KyotuRate[0] = rec.KyotuRate[0];
    k.GenbaAmount[0] = rec.GenbaAmount[0];
    k.GenbaRate[0] = rec.GenbaRate[0];
    k.IppanAmount[0] = rec.IppanAmount[0];
    k.IppanRate[0] = rec.IppanRate[0];
    k.KankyoAmount[0] = rec.KankyoAmount[0];
    k.KankyoRate[0] = rec.KankyoRate[0];
    return k;
}

namespace {


bool isKankyoKind(const std::string& kind) { return kind == "1" || kind == "2"; }

}  // namespace

PiledUp ComputePiledUp(const KojiRecord& rec, const PiledUpPriceOf& priceOf) {
    PiledUp p;
    for (std::size_t i = 0; i < 9; ++i)
        p.TsumiageAmounts[i] = itemAmounts(priceOf, rec.TsumiageCodeOrig[i], rec.TsumiageCodeCur[i]);
    // Must follow the loop, which would otherwise overwrite these amounts. With -1 the initial
    // amount comes from the record too, not from the item's initial code.
    if (rec.TsumiageCodeCur[6] == -1) p.TsumiageAmounts[6] = {rec.DisposalInDirect[0], rec.DisposalInDirect[1], 0};
    if (rec.TsumiageCodeCur[7] == -1) p.TsumiageAmounts[7] = {rec.DisposalInJunbi[0], rec.DisposalInJunbi[1], 0};
    p.ShikyuhinAmounts = itemAmounts(priceOf, rec.ShikyuCode[0], rec.ShikyuCode[1]);
    p.MushoKashitsukeAmounts = itemAmounts(priceOf, rec.MushoCode[0], rec.MushoCode[1]);
    p.TaishoExclAmounts = itemAmounts(priceOf, rec.TaishoExclCode[0], rec.TaishoExclCode[1]);
    p.GenbaTsumiageAmounts = itemAmounts(priceOf, rec.GenbaTsumiageCode[0], rec.GenbaTsumiageCode[1]);
    p.TsuikaKomokuAmounts = itemAmounts(priceOf, rec.TsuikaCode[0], rec.TsuikaCode[1]);
    return p;
}

PiledUp PiledUpOf(const store::JobFiles& files, const KojiRecord& rec) {
    const int64_t damageBefore = store::DamageNoteCount();
    PiledUp p = ComputePiledUp(rec, [&files](int32_t code) { return jobPriceOf(files, code); });
    // Damage noted while the prices are read does not stop the reading; it shows by the count
    // having moved, and travels with the amounts so that it can be checked before storing.
    p.Damaged = store::DamageNoteCount() != damageBefore;
    return p;
}

KojiRecord WriteKeihiToJob(int32_t record, const KojiRecord& rec, const KeihiResults& k, const PiledUp& piled,
                           KeihiStore store) {
    const bool given = store == KeihiStore::Given;
    // Without a stored record there is nothing to merge into, so `rec` comes back without the
    // results.
    if (record <= 0 && !given) return rec;
    // A record that is to be kept holds no results of damaged prices.
    if (store != KeihiStore::BufferOnly) RequirePiledUpAmountsRead(piled);
    // Except for Given, the results are laid over a fresh read. Unsaved changes in `rec` are thus
    // not stored, even though they took part in the computation.
    KojiRecord r = given ? rec : GetKojiRecord(record);
    // Checked again because the record just read may differ from the one the caller checked.
    RequireReadableKeihiFields(r, record);
    r.TaxAmount[1] = TaxToYen(r.JobTaxRate[1], k.KojihiKei[1], 0.001);
    r.ContractPrice[1] = k.KojihiKei[1];
    r.KyotuAmount[1] = k.KyotuAmount[1];
    r.KyotuRate[1] = k.KyotuRate[1];
    r.GenbaAmount[1] = k.GenbaAmount[1];
    r.GenbaRate[1] = k.GenbaRate[1];
    r.IppanAmount[1] = k.IppanAmount[1];
    r.IppanRate[1] = k.IppanRate[1];
    r.KankyoAmount[1] = k.KankyoAmount[1];
    r.KankyoRate[1] = k.KankyoRate[1];
    // In an area opened for reading only the figures are shown as computed
    // and the job record is left as it is.
    if (store == KeihiStore::Write && !vb::door::inReadOnlyArea(jobFilePath())) PutKojiRecord(record, r);
    return r;
}

// Stores zeros on the current side, so results of an earlier pricing do not stay in a job that can
// no longer be priced. The initial side is kept.
PricedJob ZeroKojiKeihi(int32_t record, const KojiRecord& rec, const PiledUp& piled, KeihiStore store) {
    PricedJob out;
    KeihiResults& k = out.Keihi.Keihi;
    k = InitialKeihiResults(rec, k);
    k.KyotuRate[1] = k.KankyoRate[1] = k.GenbaRate[1] = k.IppanRate[1] = 0;
    k.KyotuAmount[1] = k.KankyoAmount[1] = k.GenbaAmount[1] = k.IppanAmount[1] = 0;
    k.KyotuTotal[1] = k.KyotuTotal[2] = k.JunKojihi[1] = k.JunKojihi[2] = k.KojiGenka[1] = 0;
    k.MaeFactor[1] = k.HoshoRate[1] = 0;
    k.KojihiKei[1] = k.KojihiRaw = 0;
    k.Ratio = 0;
    out.Record = WriteKeihiToJob(record, rec, k, piled, store);
    return out;
}

// The direct cost is the base of the final ratio, and the work type selects the rate table, so
// neither may be zero.
bool KeihiPriceable(const KojiRecord& rec) { return rec.WorkType != 0 && rec.DirectCost[1] != 0; }

JobKeihi ComputeKojiKeihi(const KojiRecord& rec, const KoshuRecord& koshu, const HoseiParameters& h,
                          const PiledUp& piled, bool ippanToYen) {
    JobKeihi out;
    KeihiResults& k = out.Keihi;
    k = InitialKeihiResults(rec, k);
    // Returns with the initial figures alone and without setting Priced.
    if (!KeihiPriceable(rec)) return out;
    out.Priced = true;
    TaishoAmounts& taisho = out.Taisho;
    const auto item = [&piled](int i, int col) { return piled.amount(i, col); };
    const auto cur = [&piled](int i) { return piled.amount(i, 1); };
    // For these work types half the pipe material cost is taken out of the bases `p` and `g`, and
    // the general costs use rate class 2.
    const bool pipe = rec.WorkType > 22;

    // Example: a direct cost of 10,000,000 with item 10 at 500,000, item 12 at 200,000, item 2 at
    // 100,000 and item 9 at 50,000 gives 10,350,000. With 1,000,000 of pipe material, a pipe job
    // has 9,850,000.
    double p = rec.DirectCost[1] + cur(10) + cur(11) - cur(12) + cur(2) - cur(9);
    if (pipe) p -= HalfToYen(rec.PipeMaterialCost[1], 0.500001);
    // `z` is taken out of the later bases `g` and `c` as well, but KojiGenka itself keeps it: the
    // amount bears no rate yet stays in the price.
    const DisposalSplit split = SplitDisposal(p, cur(7), cur(8));
    const double x = split.Object, z = split.Left;
    taisho[0] = Currency::fromDouble(x);

    k.KyotuRate[1] = static_cast<float>(CalcKeihiRateA(koshu, x));  // cut: a rate in hundredths into its Single field
    // The rate field keeps the rate as looked up; the factor and the add-on enter the amount
    // alone.
    k.KyotuAmount[1] = CalcRateAmount1000(x, CorrectedRate(rec.KyotuFactor[1], k.KyotuRate[1], rec.KyotuAddRate[1]));

    k.KankyoRate[1] = 0;
    k.KankyoAmount[1] = 0;
    if (isKankyoKind(rec.EnvClass[1])) {
        const double kk = rec.DirectCost[1] + cur(10) + cur(11) - cur(12) - cur(9) - cur(7);
        // cut: a rate in hundredths into its Single field
        k.KankyoRate[1] = static_cast<float>(CalcKankyoRate(h, kk, rec.EnvClass[1]));
        // The rate is looked up with the full `kk`, while the amount is computed on the capped
        // base. With a limit of 500 and `kk` of 800, the rate is that for 800, applied to 500.
        const double base = kk > h.KankyoLimit.toDouble() ? h.KankyoLimit.toDouble() : kk;
        k.KankyoAmount[1] = KankyoAmount(base, rec.ImageUpRate[1], k.KankyoRate[1], 0.00001);
        taisho[1] = Currency::fromDouble(base);
    }

    k.KyotuTotal = {rec.KankyoAmount[0] + rec.KyotuAmount[0], k.KankyoAmount[1] + k.KyotuAmount[1], 0};
    // Taken before the piled-up items are added, because the ratio counts the costs computed by
    // rate and not the items.
    Currency sum = Currency::fromDouble(k.KyotuTotal[1]);
    AddPiledUpToPureWork(k, rec, piled);

    // Items 1 to 6 are already inside JunKojihi; items 10 to 12 affect the base alone and are not
    // added to the price.
    double g = k.JunKojihi[1] + cur(10) + cur(11) - cur(12) - z;
    if (pipe) g -= HalfToYen(rec.PipeMaterialCost[1], 0.500001);
    taisho[2] = Currency::fromDouble(g);
    const int flag = rec.LeveeHeightClass == "1" && rec.WorkType == 8 ? 1 : 0;
    // cut: a rate in hundredths into its Single field
    k.GenbaRate[1] = static_cast<float>(CalcKeihiRateB(koshu, g, flag));
    k.GenbaAmount[1] = CalcRateAmount1000(g, CorrectedRate(rec.GenbaFactor[1], k.GenbaRate[1], rec.GenbaAddRate[1]));

    // Item 13 joins after the site costs are computed, so it does not raise them, but it does
    // count in the base `c` of the general costs.
    k.KojiGenka = {k.JunKojihi[0] + rec.GenbaAmount[0] + item(13, 0), k.JunKojihi[1] + k.GenbaAmount[1] + cur(13)};

    const double c = k.KojiGenka[1] - z;
    // cut: a rate in hundredths into its Single field
    k.IppanRate[1] = static_cast<float>(CalcIppanKanriRate(h, c, pipe ? 2 : 1));
    k.MaeFactor[1] = GetMaeHoseiFactor(h, vb::Val(rec.AdvanceClass[1]));
    k.HoshoRate[1] = GetHoshoAddRate(h, vb::Val(rec.GuaranteeClass[1]));
    taisho[3] = Currency::fromDouble(c);
    const Currency ippanRate = IppanAppliedRate(k.MaeFactor[1], k.IppanRate[1], k.HoshoRate[1], rec.IppanAddRate[1], 0.5001);
    k.IppanAmount[1] = ippanToYen ? CalcRateAmountYen(c, ippanRate) : CalcRateAmount1000(c, ippanRate);

    sum = sum + Currency::fromDouble(k.GenbaAmount[1]) + Currency::fromDouble(k.IppanAmount[1]);
    CloseJobKeihi(out, rec, sum, piled, ippanToYen);
    return out;
}

// Adds onto KyotuTotal, which must already hold the costs computed by rate; a second call would
// count items 1 to 6 twice.
void AddPiledUpToPureWork(KeihiResults& k, const KojiRecord& rec, const PiledUp& piled) {
    for (int i = 1; i <= 6; ++i)
        for (int c = 0; c < 3; ++c) k.KyotuTotal[static_cast<std::size_t>(c)] += piled.amount(i, c);
    k.JunKojihi = {rec.DirectCost[0] + k.KyotuTotal[0], rec.DirectCost[1] + k.KyotuTotal[1],
                   rec.DirectCostNiji[1] + k.KyotuTotal[2]};
}

void CloseJobKeihi(JobKeihi& out, const KojiRecord& rec, Currency sum, const PiledUp& piled, bool ippanToYen) {
    KeihiResults& k = out.Keihi;
    // Item 14 is added after the general costs and so bears none of them.
    k.KojihiRaw = k.KojiGenka[1] + k.IppanAmount[1] + piled.amount(14, 1);
    int16_t mode = rec.KojihiRounding;
    // cut: the work price, a sum of whole-yen amounts, cut by the shared rule
    k.KojihiKei[1] = shell::TruncByMode(mode, k.KojihiRaw);
    out.RoundAdjust = ippanToYen ? k.KojihiRaw - k.KojihiKei[1] : 0;
    // Keeps the parts adding up to the price. In yen mode a raw price of 12,345,678 cut below
    // 1,000 yen becomes 12,345,000, and the 678 comes off the general costs. `sum` is not lowered,
    // as ratioOf takes the rounding out itself.
    if (out.RoundAdjust != 0) k.IppanAmount[1] -= out.RoundAdjust;
    k.Ratio = ratioOf(sum, k.KojihiKei[1], k.KojihiRaw, rec.DirectCost[1]);
}

namespace {

// A job that can be priced, priced alone: its results stored, returned with
// the record as stored.
PricedJob priceAlone(const KojiRecord& rec, int32_t record, const PiledUp& piled, KeihiStore store) {
    PricedJob out;
    out.Keihi = ComputeKojiKeihi(rec, GetKoshuRecord(rec.WorkType), state().Hosei, piled, IppanToYen());
    out.Record = WriteKeihiToJob(record, rec, out.Keihi.Keihi, piled, store);
    return out;
}

}  // namespace

PricedJob CalcKojiKeihi(const KojiRecord& rec, int32_t record, const PiledUp& piled, KeihiStore store) {
    RequireReadableKeihiFields(rec, record);
    if (!KeihiPriceable(rec)) {
        vb::Beep();
        return ZeroKojiKeihi(record, rec, piled, store);
    }
    return priceAlone(rec, record, piled, store);
}

// `rec` must already hold the results of the job alone, since its current amounts are the upper
// limits of the shares. The first half computes job and whole work as one; the second takes off
// the whole work's own costs.
JobKeihi ComputeZuijiKeihi(const JobKeihi& alone, const KojiRecord& rec, const ZentaiRecord& w,
                           const ZentaiKeihiResults& whole, const KoshuRecord& koshu, const HoseiParameters& h,
                           const PiledUp& piled, bool ippanToYen) {
    // Starting from the job alone keeps the fields not set below, such as the initial side of
    // JunKojihi and KojiGenka.
    JobKeihi out = alone;
    KeihiResults& k = out.Keihi;
    TaishoAmounts& taisho = out.Taisho;
    const auto cur = [&piled](int i) { return piled.amount(i, 1); };
    const double aloneKyotu = rec.KyotuAmount[1], aloneKankyo = rec.KankyoAmount[1];
    const double aloneGenba = rec.GenbaAmount[1], aloneIppan = rec.IppanAmount[1];
    const bool pipe = rec.WorkType > 22;
    const double direct = rec.DirectCost[1];
    const auto wi = [&w](int i) { return w.ZentaiTsumiage[static_cast<std::size_t>(i - 1)]; };

    // Combined amounts.
    double p = (direct + cur(10) + cur(11) - cur(12) + cur(2) - cur(9)) +
               (w.ZentaiChokko + w.ZentaiShikyu + w.ZentaiMusho - w.ZentaiTaishogaiKG + wi(2) - wi(9));
    // The two pipe material costs are added before halving, so rounding to the yen happens once.
    if (pipe) p -= HalfToYen(rec.PipeMaterialCost[1] + w.ZentaiKanzai, 0.5001);
    const DisposalSplit split = SplitDisposal(p, cur(7) + wi(7), cur(8) + wi(8));
    const double z = split.Left;
    taisho[0] = Currency::fromDouble(split.Object);

    // cut: a rate in hundredths into its Single field
    k.KyotuRate[1] = static_cast<float>(CalcKeihiRateA(koshu, split.Object));
    const double kyotu =
        CalcRateAmount1000(split.Object, CorrectedRate(rec.KyotuFactor[1], k.KyotuRate[1], rec.KyotuAddRate[1]));

    double kankyo = 0;
    k.KankyoRate[1] = 0;
    if (isKankyoKind(rec.EnvClass[1])) {
        const double kk = (direct + cur(10) + cur(11) - cur(12) - cur(9) - cur(7)) +
                          (w.ZentaiChokko + w.ZentaiShikyu + w.ZentaiMusho - w.ZentaiTaishogaiKG - wi(9) - wi(7) - wi(8));
        // cut: a rate in hundredths into its Single field
        k.KankyoRate[1] = static_cast<float>(CalcKankyoRate(h, kk, rec.EnvClass[1]));
        const double base = kk > h.KankyoLimit.toDouble() ? h.KankyoLimit.toDouble() : kk;
        // The combined amount is computed with 0 in the place where the job alone passes its
        // ImageUpRate.
        kankyo = KankyoAmount(base, 0, k.KankyoRate[1], 0.00001);
        taisho[1] = Currency::fromDouble(base);
    }

    k.KyotuTotal = {rec.KankyoAmount[0] + rec.KyotuAmount[0], kankyo + kyotu, 0};
    for (int i = 1; i <= 6; ++i) k.KyotuTotal[1] += cur(i) + wi(i);
    // JunKojihi, KyotuTotal and KojiGenka hold combined figures from here until the shares are
    // known, and are then overwritten with those of the job.
    k.JunKojihi[1] = direct + w.ZentaiChokko + k.KyotuTotal[1];

    double g = k.JunKojihi[1] + cur(10) + cur(11) - cur(12) + w.ZentaiShikyu + w.ZentaiMusho - w.ZentaiTaishogaiKG - z;
    if (pipe) g -= HalfToYen(rec.PipeMaterialCost[1] + w.ZentaiKanzai, 0.5001);
    taisho[2] = Currency::fromDouble(g);
    const int flag = rec.LeveeHeightClass == "1" && rec.WorkType == 8 ? 1 : 0;
    // cut: a rate in hundredths into its Single field
    k.GenbaRate[1] = static_cast<float>(CalcKeihiRateB(koshu, g, flag));
    const double genba =
        CalcRateAmount1000(g, CorrectedRate(rec.GenbaFactor[1], k.GenbaRate[1], rec.GenbaAddRate[1]));
    k.KojiGenka[1] = genba + k.JunKojihi[1];

    const double c = k.KojiGenka[1] - z;
    // cut: a rate in hundredths into its Single field
    k.IppanRate[1] = static_cast<float>(CalcIppanKanriRate(h, c, pipe ? 2 : 1));
    k.MaeFactor[1] = GetMaeHoseiFactor(h, vb::Val(rec.AdvanceClass[1]));
    k.HoshoRate[1] = GetHoshoAddRate(h, vb::Val(rec.GuaranteeClass[1]));
    taisho[3] = Currency::fromDouble(c);
    // The guarantee rate is left out here, because the guarantee is worked out later on the job's
    // own KojiGenka; the caller blanks it for the whole work too, so the two amounts compare.
    const Currency ippanRate =
        RateToHundredths(dec::Decimal::fromSingle(k.MaeFactor[1]) * dec::Decimal::fromSingle(k.IppanRate[1]), 0.5001) +
        Currency::fromDouble(dec::Decimal::fromSingle(rec.IppanAddRate[1]).toDouble());
    double ippan = ippanToYen ? CalcRateAmountYen(c, ippanRate) : CalcRateAmount1000(c, ippanRate);
    int16_t mode = rec.KojihiRounding;
    const double firstRaw = ippan + k.KojiGenka[1] + cur(14);
    // cut: the work price, a sum of whole-yen amounts, cut by the shared rule
    if (ippanToYen) ippan -= firstRaw - shell::TruncByMode(mode, firstRaw);

    // The job's shares.
    const auto capped = [](double share, double most) { return share > most ? most : (share < 0 ? 0 : share); };
    const double kyotuShare = capped(kyotu - whole.KyotuAmount, aloneKyotu);
    double kankyoShare = kankyo - whole.KankyoAmount;
    if (kankyoShare < 0) kankyoShare = 0;
    if (kankyoShare > aloneKankyo) kankyoShare = aloneKankyo;
    k.KyotuTotal[1] = kankyoShare + kyotuShare;
    // As for the job alone, the ratio's sum is taken before items 1 to 6 are added.
    Currency sum = Currency::fromDouble(k.KyotuTotal[1]);
    for (int i = 1; i <= 6; ++i) k.KyotuTotal[1] += cur(i);
    k.JunKojihi[1] = direct + k.KyotuTotal[1];

    const double genbaShare = capped(genba - whole.GenbaAmount, aloneGenba);
    k.KojiGenka[1] = genbaShare + k.JunKojihi[1] + cur(13);

    const Currency hoshoRate = Currency::fromDouble(dec::Decimal::fromSingle(k.HoshoRate[1]).toDouble());
    const double guarantee =
        ippanToYen ? CalcRateAmountYen(k.KojiGenka[1], hoshoRate) : CalcRateAmount1000(k.KojiGenka[1], hoshoRate);
    // The guarantee is added before the limit is applied, so even with it the share does not
    // exceed the general costs of the job alone.
    double ippanShare = capped(ippan - whole.IppanAmount + guarantee, aloneIppan);

    sum = sum + Currency::fromDouble(genbaShare) + Currency::fromDouble(ippanShare);
    k.KojihiRaw = ippanShare + k.KojiGenka[1] + cur(14);
    // cut: the work price, a sum of whole-yen amounts, cut by the shared rule
    k.KojihiKei[1] = shell::TruncByMode(mode, k.KojihiRaw);
    out.RoundAdjust = ippanToYen ? k.KojihiRaw - k.KojihiKei[1] : 0;
    if (out.RoundAdjust != 0) ippanShare -= out.RoundAdjust;

    // The rates looked up for the combined work do not describe the job's shares, so they are
    // replaced by share over base: 200,000 on a JunKojihi of 4,000,000 is 5 percent, stored as
    // 500.
    const auto effective = [](double share, double base, double bias) {
        return PercentToHundredths(dec::Decimal::fromDouble(share), base, bias);
    };
    k.KyotuAmount[1] = kyotuShare;
    k.KyotuRate[1] = effective(kyotuShare, direct, 0.5001);
    k.KankyoAmount[1] = kankyoShare;
    k.KankyoRate[1] = effective(kankyoShare, direct, 0.5000001);
    k.GenbaAmount[1] = genbaShare;
    k.GenbaRate[1] = effective(genbaShare, k.JunKojihi[1], 0.5000001);
    k.IppanAmount[1] = ippanShare;
    k.IppanRate[1] = effective(ippanShare, k.KojiGenka[1], 0.5000001);
    k.Ratio = ratioOf(sum, k.KojihiKei[1], k.KojihiRaw, direct);
    return out;
}

PricedJob CalcZuijiKeihi(const KojiRecord& own, int32_t record, ZentaiRecord& whole, const PiledUp& piled,
                         KeihiStore store) {
    RequireReadableKeihiFields(own, record);
    if (!KeihiPriceable(own)) {
        vb::Beep();
        return ZeroKojiKeihi(record, own, piled, store);
    }
    // A copy is needed because `whole` is overwritten below, while the combined computation still
    // uses the figures as passed in.
    const ZentaiRecord w = whole;
    if (w.ZentaiKoshu == 0 || w.ZentaiChokko == 0) {
        // Nothing of the whole work to combine with: the job bears its own costs.
        return CalcKojiKeihi(own, record, piled, store);
    }
    // Every work type read below is checked before the job alone is written.
    GetKoshuRecord(own.ZuijiWorkType >= 1 && own.ZuijiWorkType <= kKoshuCount ? own.ZuijiWorkType : w.ZentaiKoshu);
    // The whole work's own costs, without its guarantee add-on.
    ZentaiRecord unguaranteed = w;
    unguaranteed.ZentaiHosho = " ";
    const WholeWorkKeihi wholeKeihi = CalcZentaiKeihi(unguaranteed);
    unguaranteed = wholeKeihi.Record;
    // The blank served that one computation; the class is put back before the record goes to the
    // caller.
    unguaranteed.ZentaiHosho = w.ZentaiHosho;
    whole = unguaranteed;

    // With KeihiStore::Write the job alone is stored first and the shares replace it further down,
    // so a failure in between leaves the stored job priced alone.
    const PricedJob alone = priceAlone(own, record, piled, store);
    const KojiRecord& rec = alone.Record;  // as just written
    // The job's own choice of work type counts when it lies in the table's range; otherwise that
    // of the whole work is used.
    const int16_t mainType = rec.ZuijiWorkType >= 1 && rec.ZuijiWorkType <= kKoshuCount ? rec.ZuijiWorkType : w.ZentaiKoshu;
    PricedJob out;
    out.Keihi = ComputeZuijiKeihi(alone.Keihi, rec, w, wholeKeihi.Keihi, GetKoshuRecord(mainType), state().Hosei,
                                  piled, IppanToYen());
    out.Record = WriteKeihiToJob(record, rec, out.Keihi.Keihi, piled, store);
    return out;
}

std::string MissingZentaiMessage(int32_t zentaiNo) {
    return "合算工事No " + std::to_string(zentaiNo) + " が登録されていません。" + "\r\n" +
           "この工事だけで間接工事費を計算します。";
}

PricedJob RecalcKojiKeihi(const KojiRecord& rec, int32_t record, const PiledUp& piled, KeihiStore store) {
    RequireReadableKeihiFields(rec, record);
    if (rec.ContractMode <= 0 || rec.ZentaiNo <= 0) return CalcKojiKeihi(rec, record, piled, store);
    // Read afresh by number into a local, so the results CalcZuijiKeihi puts into the whole work
    // are dropped on return.
    std::optional<ZentaiRecord> whole = GetZentaiByNumber(rec.ZentaiNo);
    if (!whole) {
        // A whole work deleted since: the job is priced alone rather than
        // keeping results of inputs that no longer exist.
        vb::MsgBox(MissingZentaiMessage(rec.ZentaiNo), vb::vbExclamation, kKeihiTitle);
        return CalcKojiKeihi(rec, record, piled, store);
    }
    // Any other positive mode is priced inside the whole work.
    if (rec.ContractMode == 2) return CalcZuijiKeihi(rec, record, *whole, piled, store);
    return CalcKojiKeihiInZentai(rec, record, *whole, piled, store);
}

bool SayComputationRefused(const vb::PlatformError& e, const std::string& title) {
    // The bound refusal is tested first, so it is reported here even if it also counts as a file
    // error. Other file errors give false without a message and are left to the caller; true means
    // the message has been handled.
    if (!store::IsPastBoundRefusal(e) && shell::IsFileError(e)) return false;
    shell::SayOnceOnRoad(shell::ErrorMessage(e), title);
    return true;
}

}  // namespace job
