/*
 * Works out how much of a whole work's costs counts towards the two low-bid prices and lays the
 * result out as the lines of a sheet. CalcKijunPrices drives one run: it loads the rule, has
 * ComputeKijunAmounts do the arithmetic, and passes rule and amounts to BuildKijunSheet. The
 * arithmetic uses its arguments alone, while the run also takes item names, and the sheet its
 * correction parameters, from the shared state. Index c selects the price throughout, and on a
 * sheet line it owns the zero-based cells 3c+4 to 3c+6: rate, amount, and amount cut to thousands.
 */
#include "job/kijun_sheet.h"

#include "job/keihi_rates.h"
#include "job/state.h"
#include "job/zentai_keihi.h"
#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/rounding.h"

namespace job {

namespace {

// cut: a low-bid price, a sum of whole-yen amounts, cut by the shared rule, to thousands
double cut(double x) { return shell::RoundDownDigits(x, -3); }

// A limit kept in tenths of the work price, as the percentage it stands for.
double tenfold(vb::Single l) { return (dec::Decimal::fromSingle(l) * dec::Decimal::fromInt(10)).toDouble(); }

KijunCell amount(double v, bool red = false) { return {true, v, {}, red}; }
KijunCell textCell(std::string t) { return {false, 0, std::move(t), false}; }
// A text cell with no text, which shows as blank; an amount of 0 would show as "0".
KijunCell empty() { return {}; }

}  // namespace

// Worked in decimals so that no binary remainder decides which yen is cut: 95 % of 1,234,567 is
// 1,172,838.65 and gives 1,172,838.
double KijunPart(double p, double a) {
    const dec::Decimal part = dec::Decimal::fromDouble(p) * dec::Decimal::fromDouble(a) / dec::Decimal::fromInt(100);
    return dec::cut(part, 0, dec::Cut::intPlus("0.001")).toDouble();
}

std::string KijunPct(double v, int d) { return shell::FormatFixedDecimals(v, "####0", d) + "%"; }

std::string KijunCell::shown() const {
    if (!numeric) return text;
    return vb::Format(value, "#,##0");
}

KijunAmounts ComputeKijunAmounts(const KijunRule& rule, const ZentaiRecord& w, const ZentaiKeihiResults& z) {
    KijunAmounts a;
    for (std::size_t c = 0; c < 2; ++c) {
        a.ChokkoPart[c] = KijunPart(rule.RateChoku[c], w.ZentaiChokko);
        a.KyotuTotal[c] = 0;
        // Each item is cut to whole yen before it is added, so the total matches the parts on the
        // sheet. Two items of 1,005 at 90 % give 904 + 904 = 1,808, not the 1,809 that 90 % of
        // their sum would give.
        for (std::size_t k = 0; k < 6; ++k) {
            a.TsumiagePart[c][k] = KijunPart(rule.RateKyotu[c], w.ZentaiTsumiage[k]);
            a.KyotuTotal[c] += a.TsumiagePart[c][k];
        }
        a.KankyoPart[c] = KijunPart(rule.RateKyotu[c], z.KankyoAmount);
        a.KyotuTotal[c] += a.KankyoPart[c];
        a.KyotuPart[c] = KijunPart(rule.RateKyotu[c], z.KyotuAmount);
        a.KyotuTotal[c] += a.KyotuPart[c];
        // Needs the finished KyotuTotal, so it has to follow the additions of the six items, the
        // site-environment part and the rate-based part.
        a.JunKojihi[c] = a.ChokkoPart[c] + a.KyotuTotal[c];
        a.GenbaPart[c] = KijunPart(rule.RateGenba[c], z.GenbaAmount);
        // The piled-up site management cost and the additional items count in
        // a column that has any part of its own in this run, so the same
        // inputs always give the same prices.
        a.GenbaTsumiagePart[c] = 0;
        a.TsuikaPart[c] = 0;
        // With no rule all rates are 0 and this test fails. Without it the additional items, which
        // count in full and not by a percentage, would alone produce a price.
        if (a.ChokkoPart[c] != 0 || a.KyotuTotal[c] != 0 || a.GenbaPart[c] + a.JunKojihi[c] != 0) {
            a.GenbaTsumiagePart[c] = KijunPart(rule.RateGenba[c], w.ZentaiGenbaTsumiage);
            a.TsuikaPart[c] = w.ZentaiTsuika;
        }
        a.Genka[c] = a.GenbaPart[c] + a.JunKojihi[c] + a.GenbaTsumiagePart[c];
        a.IppanPart[c] = KijunPart(rule.RateIppan[c], z.IppanAmount);
        a.Price[c] = a.IppanPart[c] + a.Genka[c] + a.TsuikaPart[c];
        // Only the finished price is cut to thousands; the parts keep their yen, so no cutting
        // loss adds up across them.
        a.PriceCut[c] = cut(a.Price[c]);
    }
    // The ratios (tenths of the work price) enter as the decimals they show:
    // 9.2 is 9.2, so 92 % of 140,000,000 is 128,800,000 and not a thousand
    // yen short after the cut.
    const auto limit = [&z](vb::Single l, double& v, double& vc) {
        // A limit of 0 leaves both results at the 0 they were initialised with, which the sheet
        // reads as no limit.
        if (l > 0) {
            const dec::Decimal x =
                dec::Decimal::fromSingle(l) * dec::Decimal::fromDouble(z.KojihiKei) / dec::Decimal::fromInt(10);
            // Cut twice, first to yen and then to thousands: a limit of 7.5 on 10,001,234 is
            // 7,500,925.5, giving 7,500,925 and then 7,500,000.
            v = dec::cut(x, 0, dec::Cut::intPlus("0.001")).toDouble();
            vc = cut(v);
        }
    };
    // The indexing turns round here: the rule holds upper and lower within each price, the amounts
    // hold both prices within upper and within lower.
    limit(rule.ChosaLimits[0], a.Upper[0], a.UpperCut[0]);
    limit(rule.ChosaLimits[1], a.Lower[0], a.LowerCut[0]);
    limit(rule.SaiteiLimits[0], a.Upper[1], a.UpperCut[1]);
    limit(rule.SaiteiLimits[1], a.Lower[1], a.LowerCut[1]);
    return a;
}

KijunSheet BuildKijunSheet(const KijunRule& rule, const KijunAmounts& a, const ZentaiRecord& w,
                           const ZentaiKeihiResults& z, const TaishoAmounts& taisho,
                           const std::array<std::string, 14>& names) {
    KijunSheet s;
    {
        KijunLine t;
        t.back = KijunBack::Title;
        const char* titles[] = {"摘要", "金額", "率", "対象金額", "率", "調査基準価格", "千円未満切捨", "率", "最低制限価格", "千円未満切捨"};
        for (int i = 0; i < kKijunSheetCols; ++i) t.cells[static_cast<std::size_t>(i)] = textCell(titles[i]);
        s.lines.push_back(t);
    }
    // A component line: caption, 金額, 率, 対象金額, and per column the rule
    // rate text (none = not written) and the part (shown in both cells).
    const auto line = [&s](KijunBack back, std::string caption, KijunCell amt, KijunCell rate, KijunCell obj) -> KijunLine& {
        KijunLine l;
        l.back = back;
        l.cells[0] = textCell(std::move(caption));
        l.cells[1] = amt;
        l.cells[2] = rate;
        l.cells[3] = obj;
        s.lines.push_back(l);
        // The reference points into the vector and holds only until the next line is added, so a
        // caller must fill its cells before calling this again.
        return s.lines.back();
    };
    // Passing no rates leaves the rate cells blank, as the subtotal lines need, since they mix
    // costs counted at different percentages.
    const auto cols = [](KijunLine& l, const std::array<int16_t, 2>* rates, const KijunAmounts::Col& part) {
        for (std::size_t c = 0; c < 2; ++c) {
            if (rates) l.cells[3 * c + 4] = textCell(KijunPct((*rates)[c], 0));
            l.cells[3 * c + 5] = amount(part[c]);
            l.cells[3 * c + 6] = amount(part[c]);
        }
    };
    // The index follows the order of `taisho`, not that of the lines: 0 is the common temporary
    // cost, 1 the site environment, 2 site management, 3 general administration.
    const auto taishoCell = [&taisho](int i) { return amount(taisho[static_cast<std::size_t>(i)].toDouble()); };
    const HoseiParameters& h = state().Hosei;

    cols(line(KijunBack::Yellow, "直 接 工 事 費", amount(w.ZentaiChokko), empty(), empty()), &rule.RateChoku, a.ChokkoPart);
    if (w.ZentaiKankyoKind == "1" || w.ZentaiKankyoKind == "2")
        cols(line(KijunBack::White, "現場環境改善費(率)", amount(z.KankyoAmount),
                  textCell(KijunPct(vb::ShownValue(z.KankyoRate), 2)), taishoCell(1)),
             &rule.RateKyotu, a.KankyoPart);
    // Reworked for display only; the amount beside it is taken from the results as computed.
    const double kyotuRate = ZentaiCorrectedRate(w.ZentaiHoseiKyotu, z.KyotuRate, w.ZentaiShukyu, 3).toDouble();
    cols(line(KijunBack::White, "共 通 仮 設 費（率)", amount(z.KyotuAmount), textCell(KijunPct(kyotuRate, 2)), taishoCell(0)),
         &rule.RateKyotu, a.KyotuPart);
    for (std::size_t k = 0; k < 6; ++k) {
        if (!(w.ZentaiTsumiage[k] > 0)) continue;
        // TsumiagePart is indexed by price first and item second, so the two figures of one item
        // have to be gathered for `cols`.
        const KijunAmounts::Col part{a.TsumiagePart[0][k], a.TsumiagePart[1][k]};
        cols(line(KijunBack::White, names[k], amount(w.ZentaiTsumiage[k]), empty(), empty()), &rule.RateKyotu, part);
    }
    cols(line(KijunBack::Yellow, "共 通 仮 設 費  計", amount(z.KyotuTotal), empty(), empty()), nullptr, a.KyotuTotal);
    for (std::size_t c = 0; c < 2; ++c) s.lines.back().cells[3 * c + 4] = empty();
    cols(line(KijunBack::Yellow, "純  工  事  費　計", amount(z.JunKojihi), empty(), empty()), nullptr, a.JunKojihi);
    for (std::size_t c = 0; c < 2; ++c) s.lines.back().cells[3 * c + 4] = empty();
    const double genbaRate = ZentaiCorrectedRate(w.ZentaiHoseiGenba, z.GenbaRate, w.ZentaiShukyu, 4).toDouble();
    cols(line(KijunBack::White, "現 場 管 理 費", amount(z.GenbaAmount), textCell(KijunPct(genbaRate, 2)), taishoCell(2)),
         &rule.RateGenba, a.GenbaPart);
    if (w.ZentaiGenbaTsumiage != 0) {
        KijunLine& l = line(KijunBack::White, names[12], amount(w.ZentaiGenbaTsumiage), empty(), empty());
        for (std::size_t c = 0; c < 2; ++c) {
            // A price in which this cost does not count keeps its three cells blank, where `cols`
            // would write a percentage and zeros.
            if (a.GenbaTsumiagePart[c] == 0) continue;
            l.cells[3 * c + 4] = textCell(KijunPct(rule.RateGenba[c], 0));
            l.cells[3 * c + 5] = amount(a.GenbaTsumiagePart[c]);
            l.cells[3 * c + 6] = amount(a.GenbaTsumiagePart[c]);
        }
    }
    cols(line(KijunBack::Yellow, "工  事  原  価　計", amount(z.KojiGenka), empty(), empty()), nullptr, a.Genka);
    for (std::size_t c = 0; c < 2; ++c) s.lines.back().cells[3 * c + 4] = empty();
    // The advance-payment factor and the guarantee add-on are looked up from the classes stored in
    // the whole work, so the line shows the rate as applied, not the bare one.
    const double ippanRate =
        IppanAppliedRate(GetMaeHoseiFactor(h, vb::Val(w.ZentaiMae)), z.IppanRate, GetHoshoAddRate(h, vb::Val(w.ZentaiHosho)), 0, 0.5)
            .toDouble();
    cols(line(KijunBack::White, "一 般 管 理 費", amount(z.IppanAmount), textCell(KijunPct(ippanRate, 2)), taishoCell(3)),
         &rule.RateIppan, a.IppanPart);
    if (w.ZentaiTsuika != 0) {
        KijunLine& l = line(KijunBack::White, names[13], amount(w.ZentaiTsuika), empty(), empty());
        for (std::size_t c = 0; c < 2; ++c) {
            // No rate cell is written, because these items enter the price in full.
            if (a.TsuikaPart[c] == 0) continue;
            l.cells[3 * c + 5] = amount(a.TsuikaPart[c]);
            l.cells[3 * c + 6] = amount(a.TsuikaPart[c]);
        }
    }
    {
        KijunLine& l = line(KijunBack::Green, "工　事　費　計", amount(z.KojihiKei),
                            textCell(KijunPct(vb::ShownValue(z.Ratio), 2)), empty());
        // The work price is the divisor below; when it is not above 0 the line keeps only its own
        // amount and ratio.
        if (z.KojihiKei > 0) {
            for (std::size_t c = 0; c < 2; ++c) {
                // The price as a share of the work price: 128,800,000 of 140,000,000 shows as
                // 92.00%.
                const dec::Decimal share = dec::Decimal::fromDouble(a.Price[c]) * dec::Decimal::fromInt(100) /
                                           dec::Decimal::fromDouble(z.KojihiKei);
                l.cells[3 * c + 4] = textCell(shell::FormatFixedDecimals(share.toDouble(), "###0", 2) + "%");
                // Red marks a price inside its range, both ends included. The next cell compares
                // cut figures with cut limits, so the two can differ: 9,200,400 is below a lower
                // limit of 9,200,700, yet both cut to 9,200,000 and pass.
                l.cells[3 * c + 5] = amount(a.Price[c], a.Lower[c] <= a.Price[c] && a.Price[c] <= a.Upper[c]);
                l.cells[3 * c + 6] = amount(a.PriceCut[c], a.LowerCut[c] <= a.PriceCut[c] && a.PriceCut[c] <= a.UpperCut[c]);
            }
        }
    }
    // One limit in either price is enough to bring in both lines; the cells of limits that are not
    // set stay blank.
    if (a.Upper[0] != 0 || a.Lower[0] != 0 || a.Upper[1] != 0 || a.Lower[1] != 0) {
        const std::array<const std::array<vb::Single, 2>*, 2> limits{&rule.ChosaLimits, &rule.SaiteiLimits};
        KijunLine& up = line(KijunBack::White, "　　上　　限", empty(), empty(), empty());
        up.greyLimitCells = true;
        for (std::size_t c = 0; c < 2; ++c) {
            const vb::Single l = (*limits[c])[0];
            if (l != 0) up.cells[3 * c + 4] = textCell(KijunPct(tenfold(l), 0));
            // Red passes from the price to the limit it breaks: a price of 9,350,000 over an upper
            // limit of 9,200,000 turns this cell red and leaves the price plain. The lower line
            // does the same for a price below it.
            if (a.Upper[c] != 0) up.cells[3 * c + 5] = amount(a.Upper[c], a.Price[c] > 0 && a.Upper[c] < a.Price[c]);
            if (a.UpperCut[c] != 0)
                up.cells[3 * c + 6] = amount(a.UpperCut[c], a.PriceCut[c] > 0 && a.UpperCut[c] < a.PriceCut[c]);
        }
        KijunLine& lo = line(KijunBack::White, "　　下　　限", empty(), empty(), empty());
        lo.greyLimitCells = true;
        for (std::size_t c = 0; c < 2; ++c) {
            const vb::Single l = (*limits[c])[1];
            if (l > 0) lo.cells[3 * c + 4] = textCell(KijunPct(tenfold(l), 0));
            if (a.Lower[c] != 0) lo.cells[3 * c + 5] = amount(a.Lower[c], a.Price[c] > 0 && a.Lower[c] > a.Price[c]);
            if (a.LowerCut[c] != 0)
                lo.cells[3 * c + 6] = amount(a.LowerCut[c], a.PriceCut[c] > 0 && a.LowerCut[c] > a.PriceCut[c]);
        }
    }
    if (w.ZentaiZeiAmount != 0) {
        line(KijunBack::White, "消 費 税 相 当 額", amount(w.ZentaiZeiAmount), textCell(KijunPct(w.ZentaiZeiRate, 2)), empty());
        line(KijunBack::Yellow, "請　負　金　額", amount(w.ZentaiZeiAmount + z.KojihiKei), empty(), empty());
    }
    // Item 7 is the disposal cost contained in the direct cost, which is why the loops over the
    // first six items pass it by. Equal amounts give no warning.
    s.disposalWarning = w.ZentaiChokko < w.ZentaiTsumiage[6] && w.ZentaiTsumiage[6] > 0;
    return s;
}

KijunSheet CalcKijunPrices(int ruleNo, ZentaiRecord& w, const WholeWorkKeihi& z, KijunAmounts* amounts) {
    // A number without a usable rule gives zero rates, and the sheet is still built with the whole
    // work's own costs.
    const KijunRule rule = LoadKijunRule(ruleNo);
    const KijunAmounts a = ComputeKijunAmounts(rule, w, z.Keihi);
    KijunSheet s = BuildKijunSheet(rule, a, w, z.Keihi, z.Taisho, state().TsumiageNames);
    w.ZentaiKojihi = z.Keihi.KojihiKei;
    if (amounts) *amounts = a;
    // Shown last, so the work price and the caller's amounts are already in place while the
    // message waits for an answer.
    if (s.disposalWarning) vb::MsgBox(kDisposalWarning, vb::vbExclamation, "");
    return s;
}

}  // namespace job
