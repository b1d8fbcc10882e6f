/*
 * Turns a priced job into the rows of its cost statement, from the direct cost down to the
 * contract amount, with current and initial figures side by side. The builder takes row amounts
 * from the job record, subtotals and object amounts from the computation result, and item amounts
 * from the piled-up set, so all three must come from the same pricing. The rate functions rework
 * the applied rates from the stored ones with the same roundings as the pricing. Building also
 * changes the record given: it receives the current contract price.
 */
#include "job/keihi_statement.h"

#include "job/keihi_rates.h"
#include "job/keihi_results.h"
#include "job/state.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/math.h"
#include "shell/format.h"

namespace job {

std::string StatementRateText(double rate) { return shell::FormatFixedDecimals(rate, "####0", 2) + "%"; }

namespace {


// How the job was priced: alone, with its whole work's rates or as 随時契約.
bool pricedAlone(const KojiRecord& r) { return r.ContractMode <= 0 || r.ZentaiNo <= 0; }
// Mode 2 without a whole-work number counts as priced alone. A job with a number and another mode
// above 0 is neither, and its rates are corrected like those of a job alone except for the general
// administrative bias.
bool pricedAsShare(const KojiRecord& r) { return r.ContractMode == 2 && r.ZentaiNo > 0; }

// A share of a whole work shows its stored rate with no factor or adjustment. Otherwise, factor
// 1.05, rate 14.9 and adjustment 0.5 give 15.645, rounded to 15.65, then 16.15; with factor 0 the
// result is 14.9 + 0.5 = 15.4.
double effectiveRate(const KojiRecord& r, vb::Single base, vb::Single factor, vb::Single adjustment) {
    if (pricedAsShare(r)) return vb::ShownValue(base);
    return CorrectedRate(factor, base, adjustment).toDouble();
}

StatementRow row(std::string label, uint32_t colour, std::optional<double> amount, std::optional<double> amount0) {
    StatementRow r;
    r.Label = std::move(label);
    r.Colour = colour;
    r.Amount = amount;
    r.Amount0 = amount0;
    return r;
}

// An item row when the item has a current code; its initial amount when a
// change estimate has an initial code (with a row of its own if needed).
void itemRows(std::vector<StatementRow>& rows, int item, int32_t initialCode, int32_t currentCode, const Amount3& amounts,
              int16_t changeCount) {
    const std::string& name = state().TsumiageNames[static_cast<std::size_t>(item - 1)];
    if (currentCode > 0) rows.push_back(row(name, kStatementWhite, amounts[1], std::nullopt));
    if (initialCode > 0 && changeCount > 0) {
        // An item dropped by the change still needs its own row. Without this one, rows.back()
        // below would be the preceding row and its initial amount would be overwritten.
        if (currentCode <= 0) rows.push_back(row(name, kStatementWhite, std::nullopt, std::nullopt));
        rows.back().Amount0 = amounts[0];
    }
}

}  // namespace

double StatementKyotuRate(const KojiRecord& r, int c) {
    const auto i = static_cast<std::size_t>(c);
    return effectiveRate(r, r.KyotuRate[i], r.KyotuFactor[i], r.KyotuAddRate[i]);
}

double StatementKankyoRate(const KojiRecord& r, int c) {
    const auto i = static_cast<std::size_t>(c);
    if (pricedAsShare(r)) return vb::ShownValue(r.KankyoRate[i]);
    return (dec::Decimal::fromSingle(r.KankyoRate[i]) + dec::Decimal::fromSingle(r.ImageUpRate[i])).toDouble();
}

double StatementGenbaRate(const KojiRecord& r, int c) {
    const auto i = static_cast<std::size_t>(c);
    return effectiveRate(r, r.GenbaRate[i], r.GenbaFactor[i], r.GenbaAddRate[i]);
}

double StatementIppanRate(const KojiRecord& r, int c) {
    const auto i = static_cast<std::size_t>(c);
    if (pricedAsShare(r)) return vb::ShownValue(r.IppanRate[i]);
    const HoseiParameters& h = state().Hosei;
    // The bias decides values just under a half: 7.4749995 becomes 7.48 with 0.5001 but 7.47 with
    // 0.5.
    const double bias = pricedAlone(r) ? 0.5001 : 0.5;
    return IppanAppliedRate(GetMaeHoseiFactor(h, vb::Val(r.AdvanceClass[i])), r.IppanRate[i],
                            GetHoshoAddRate(h, vb::Val(r.GuaranteeClass[i])), r.IppanAddRate[i], bias)
        .toDouble();
}

KeihiStatement BuildKeihiStatement(KojiRecord& r, const JobKeihi& keihi, const PiledUp& piled) {
    const KeihiResults& k = keihi.Keihi;
    const TaishoAmounts& t = keihi.Taisho;
    KeihiStatement st;
    st.ObjectColumnShown = r.ContractMode != 2;
    // Without a current direct cost the statement has no rows, and the record's contract price is
    // left as it was.
    if (r.DirectCost[1] == 0) return st;
    st.Written = true;
    auto& rows = st.Rows;

    rows.push_back(row("直 接 工 事 費", kStatementYellow, r.DirectCost[1], r.DirectCost[0]));
    // The current class alone decides: a job with this cost only in its initial estimate gets no
    // row.
    if (r.EnvClass[1] == "1" || r.EnvClass[1] == "2") {
        StatementRow e = row("現場環境改善費(率)", kStatementWhite, r.KankyoAmount[1], r.KankyoAmount[0]);
        e.Rate = StatementRateText(vb::ShownValue(r.KankyoRate[1]));
        e.Rate0 = StatementRateText(vb::ShownValue(r.KankyoRate[0]));
        e.Taisho = t[1].toDouble();
        rows.push_back(e);
    }
    StatementRow kyotu = row("共 通 仮 設 費（率)", kStatementWhite, r.KyotuAmount[1], r.KyotuAmount[0]);
    kyotu.Rate = StatementRateText(StatementKyotuRate(r, 1));
    kyotu.Rate0 = StatementRateText(StatementKyotuRate(r, 0));
    kyotu.Taisho = t[0].toDouble();
    rows.push_back(kyotu);
    for (int i = 1; i <= 6; ++i) {
        const auto n = static_cast<std::size_t>(i - 1);
        itemRows(rows, i, r.TsumiageCodeOrig[n], r.TsumiageCodeCur[n], piled.TsumiageAmounts[n], r.ChangeCount);
    }
    rows.push_back(row("共　通　仮　設　費  計", kStatementYellow, k.KyotuTotal[1], k.KyotuTotal[0]));
    rows.push_back(row("純  工  事  費　計", kStatementYellow, k.JunKojihi[1], k.JunKojihi[0]));
    StatementRow genba = row("現 場 管 理 費", kStatementWhite, r.GenbaAmount[1], r.GenbaAmount[0]);
    genba.Rate = StatementRateText(StatementGenbaRate(r, 1));
    genba.Rate0 = StatementRateText(StatementGenbaRate(r, 0));
    genba.Taisho = t[2].toDouble();
    rows.push_back(genba);
    // Items 13 and 14 keep both codes in one array, initial at 0 and current at 1, unlike items 1
    // to 6 with their two arrays.
    itemRows(rows, 13, r.GenbaTsumiageCode[0], r.GenbaTsumiageCode[1], piled.GenbaTsumiageAmounts, r.ChangeCount);
    rows.push_back(row("工  事  原  価　計", kStatementYellow, k.KojiGenka[1], k.KojiGenka[0]));
    StatementRow ippan = row("一 般 管 理 費", kStatementWhite, r.IppanAmount[1], r.IppanAmount[0]);
    ippan.Rate = StatementRateText(StatementIppanRate(r, 1));
    ippan.Rate0 = StatementRateText(StatementIppanRate(r, 0));
    ippan.Taisho = t[3].toDouble();
    rows.push_back(ippan);
    itemRows(rows, 14, r.TsuikaCode[0], r.TsuikaCode[1], piled.TsuikaKomokuAmounts, r.ChangeCount);
    StatementRow kei = row("工　事　費　計", kStatementGreen, k.KojihiKei[1], k.KojihiKei[0]);
    kei.Rate = StatementRateText(vb::ShownValue(k.Ratio));
    rows.push_back(kei);
    // A current tax of 0 drops the contract amount row too, even if there was an initial tax.
    if (r.TaxAmount[1] != 0) {
        StatementRow tax = row("消 費 税 相 当 額", kStatementWhite, r.TaxAmount[1], r.TaxAmount[0]);
        tax.Rate = StatementRateText(r.JobTaxRate[1]);
        tax.Rate0 = StatementRateText(r.JobTaxRate[0]);
        rows.push_back(tax);
        rows.push_back(row("請　負　金　額", kStatementYellow, r.TaxAmount[1] + k.KojihiKei[1],
                           r.TaxAmount[0] + k.KojihiKei[0]));
    }
    r.ContractPrice[1] = k.KojihiKei[1];
    return st;
}

}  // namespace job
