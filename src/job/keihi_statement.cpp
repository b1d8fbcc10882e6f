#include "job/keihi_statement.h"

#include "job/keihi_rates.h"
#include "job/state.h"
#include "platform/vb/math.h"
#include "shell/format.h"

namespace job {

std::string StatementRateText(double rate) { return shell::FormatFixedDecimals(rate, "####0", 2) + "%"; }

namespace {

// Common temporary and site management rates with their correction.
double effectiveRate(float base, float factor, float adjustment) {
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
        if (currentCode <= 0) rows.push_back(row(name, kStatementWhite, std::nullopt, std::nullopt));
        rows.back().Amount0 = amounts[0];
    }
}

}  // namespace

KeihiStatement BuildKeihiStatement() {
    State& s = state();
    KojiRecord& r = s.JobRecordBuffer;
    const KeihiResults& k = s.Keihi;
    const TaishoAmounts& t = s.KeihiTaishoAmounts;
    KeihiStatement st;
    st.ObjectColumnShown = r.ContractMode != 2;
    if (r.DirectCost[1] == 0) return st;
    st.Written = true;
    auto& rows = st.Rows;

    rows.push_back(row("直 接 工 事 費", kStatementYellow, r.DirectCost[1], r.DirectCost[0]));
    if (r.EnvClass[1] == "1" || r.EnvClass[1] == "2") {
        StatementRow e = row("現場環境改善費(率)", kStatementWhite, r.KankyoAmount[1], r.KankyoAmount[0]);
        e.Rate = StatementRateText(r.KankyoRate[1]);
        e.Rate0 = StatementRateText(r.KankyoRate[0]);
        e.Taisho = t[1].toDouble();
        rows.push_back(e);
    }
    StatementRow kyotu = row("共 通 仮 設 費（率)", kStatementWhite, r.KyotuAmount[1], r.KyotuAmount[0]);
    kyotu.Rate = StatementRateText(effectiveRate(r.KyotuRate[1], r.KyotuFactor[1], r.KyotuAddRate[1]));
    kyotu.Rate0 = StatementRateText(effectiveRate(r.KyotuRate[0], r.KyotuFactor[0], r.KyotuAddRate[0]));
    kyotu.Taisho = t[0].toDouble();
    rows.push_back(kyotu);
    for (int i = 1; i <= 6; ++i) {
        const auto n = static_cast<std::size_t>(i - 1);
        itemRows(rows, i, r.TsumiageCodeOrig[n], r.TsumiageCodeCur[n], s.TsumiageAmounts[n], r.ChangeCount);
    }
    rows.push_back(row("共　通　仮　設　費  計", kStatementYellow, k.KyotuTotal[1], k.KyotuTotal[0]));
    rows.push_back(row("純  工  事  費　計", kStatementYellow, k.JunKojihi[1], k.JunKojihi[0]));
    StatementRow genba = row("現 場 管 理 費", kStatementWhite, r.GenbaAmount[1], r.GenbaAmount[0]);
    genba.Rate = StatementRateText(effectiveRate(r.GenbaRate[1], r.GenbaFactor[1], r.GenbaAddRate[1]));
    genba.Rate0 = StatementRateText(effectiveRate(r.GenbaRate[0], r.GenbaFactor[0], r.GenbaAddRate[0]));
    genba.Taisho = t[2].toDouble();
    rows.push_back(genba);
    itemRows(rows, 13, r.GenbaTsumiageCode[0], r.GenbaTsumiageCode[1], s.GenbaTsumiageAmounts, r.ChangeCount);
    rows.push_back(row("工  事  原  価　計", kStatementYellow, k.KojiGenka[1], k.KojiGenka[0]));
    StatementRow ippan = row("一 般 管 理 費", kStatementWhite, r.IppanAmount[1], r.IppanAmount[0]);
    const auto ippanRate = [&](int c) -> double {
        const auto i = static_cast<std::size_t>(c);
        if (r.ContractMode == 2) return r.IppanRate[i];
        return IppanAppliedRate(GetMaeHoseiFactor(s.Hosei, vb::Val(r.AdvanceClass[i])), r.IppanRate[i],
                                GetHoshoAddRate(s.Hosei, vb::Val(r.GuaranteeClass[i])), r.IppanAddRate[i], 0.5)
            .toDouble();
    };
    ippan.Rate = StatementRateText(ippanRate(1));
    ippan.Rate0 = StatementRateText(ippanRate(0));
    ippan.Taisho = t[3].toDouble();
    rows.push_back(ippan);
    itemRows(rows, 14, r.TsuikaCode[0], r.TsuikaCode[1], s.TsuikaKomokuAmounts, r.ChangeCount);
    StatementRow kei = row("工　事　費　計", kStatementGreen, k.KojihiKei[1], k.KojihiKei[0]);
    kei.Rate = StatementRateText(k.Ratio);
    rows.push_back(kei);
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
