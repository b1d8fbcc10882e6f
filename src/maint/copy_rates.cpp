/*
 * Turns typed rates or a target amount into exact decimal factors, and spreads rates per breakdown
 * line into the prices behind the lines. CollectRowRates walks the rows in order and sends
 * composed prices through a Spreader, which follows nested sheets and fills the shared
 * SpreadRates; its factor methods are read afterwards. Order decides conflicts, and a broken limit
 * throws CopyRefused out of the whole collection.
 */
#include "maint/copy_rates.h"

#include <algorithm>
#include <cmath>

#include "platform/decimal/cut.h"
#include "shell/format.h"
#include "store/mei_store.h"
#include "store/price_lookup.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace maint {

dec::Decimal FactorOfRate(const dec::Decimal& rate) {
    return dec::Decimal::fromInt(1) + rate / dec::Decimal::fromInt(100);
}

dec::Decimal FactorOfRate(double rate) { return FactorOfRate(dec::Decimal::fromDouble(rate)); }

// On refusal the other fields hold only defaults, so the caller must test `accepted` first. With a
// cost of 2,000,000, a rate of 5 gives 2,100,000 and factor 1.05; -100 is still allowed and gives
// 0.
RateChange RateEntered(double rate, double directCost) {
    RateChange c;
    if (std::fabs(rate) > 100) {
        c.beep = true;
        return c;
    }
    c.accepted = true;
    c.rate = rate;
    c.amount = (rate + 100) * directCost / 100;
    c.factor = FactorOfRate(rate);
    return c;
}

// Accepted in all cases, even with a beep. The zero test must precede the division.
RateChange AmountEntered(double amount, double directCost) {
    RateChange c;
    c.accepted = true;
    c.amount = amount;
    if (directCost == 0) return c;
    if (amount >= 0 && amount < 2 * directCost) {
        const dec::Decimal a = dec::Decimal::fromDouble(amount), d = dec::Decimal::fromDouble(directCost);
        // Only the shown rate is rounded: 3,100 against 3,000 shows 3.3, while the factor stays
        // 3,100 / 3,000 and so meets the target amount more closely than 1.033 would.
        c.rate = dec::cut((a - d) * dec::Decimal::fromInt(100) / d, 1, dec::Cut::halfUp()).toDouble();
        c.factor = a / d;
        return c;
    }
    c.beep = true;
    return c;
}

namespace {

vb::Single rateOf(const std::map<int32_t, vb::Single>& rates, int32_t record) {
    const auto it = rates.find(record);
    return it == rates.end() ? vb::Single(0.0f) : it->second;
}

dec::Decimal factorOf(vb::Single rate) {
    return rate != 0 ? FactorOfRate(dec::Decimal::fromSingle(rate)) : dec::Decimal::fromInt(1);
}

// The path holds only the sheets now open, from the row's own down. A sheet used twice side by
// side is therefore walked twice, and only one met inside itself is refused.
class Spreader {
public:
    Spreader(const store::JobFiles& files, SpreadRates& out) : files_(files), out_(out) {}

    // The sheet of composed job price `code` walked with the rate of a row.
    void spread(int32_t code, vb::Single rate) {
        if (std::find(path_.begin(), path_.end(), code) != path_.end())
            throw CopyRefused("明細 No " + shell::FormatAligned(code, "#####", 0) + " が自身を含んでいるためコピーできません。");
        // Tested before the push: nine open sheets are allowed, a tenth is refused.
        if (static_cast<int>(path_.size()) >= kMaxSheetLevels)
            throw CopyRefused("明細の階層が" + std::to_string(kMaxSheetLevels) + "段を超えるためコピーできません。");
        path_.push_back(code);
        const std::vector<int32_t> lines = store::SheetLinesOf(files_, code);
        if (static_cast<int32_t>(lines.size()) > kMaxSheetLines)
            throw CopyRefused("明細 No " + shell::FormatAligned(code, "#####", 0) + " の行数が" + std::to_string(kMaxSheetLines) +
                              "行を超えるためコピーできません。");
        for (int32_t r : lines) {
            const int32_t component = store::GetMeiLine(files_, r).ComponentCode;
            if (component <= 0) continue;
            const store::ResolvedPrice p = store::ResolvePrice(files_, component);
            if (p.isJob()) {
                // A nested composed price gets no rate of its own; the rate goes on to the prices
                // in its sheet. If rows at 5 and then 10 reach the same plain price through
                // sheets, it keeps 5.
                if (p.composed())
                    spread(p.job().Code, rate);
                else if (rateOf(out_.jobPriceRates, p.record) == 0)
                    out_.jobPriceRates[p.record] = rate;
            } else if (p.isBasic() && rateOf(out_.masterPriceRates, -p.record) == 0) {
                // Basic prices carry their record negated, so -12 is stored under key 12.
                out_.masterPriceRates[-p.record] = rate;
            }
        }
        path_.pop_back();
    }

private:
    const store::JobFiles& files_;
    SpreadRates& out_;
    std::vector<int32_t> path_;
};

}  // namespace

dec::Decimal SpreadRates::jobPriceFactor(int32_t record) const { return factorOf(rateOf(jobPriceRates, record)); }

dec::Decimal SpreadRates::rowFactor(int32_t row) const {
    // Row 0 and rows past the end count as having no rate, giving factor 1.
    if (row < 1 || row >= static_cast<int32_t>(rowRates.size())) return dec::Decimal::fromInt(1);
    return factorOf(rowRates[static_cast<std::size_t>(row)]);
}

dec::Decimal SpreadRates::masterFactor(int32_t record) const { return factorOf(rateOf(masterPriceRates, record)); }

SpreadRates CollectRowRates(const store::JobFiles& files, const std::vector<RowRate>& rows) {
    if (static_cast<int32_t>(rows.size()) > kMaxRateRows)
        throw CopyRefused("内訳表の行数が" + std::to_string(kMaxRateRows) + "行を超えるためコピーできません。");
    SpreadRates out;
    // One extra element lets grid row 1 use index 1.
    out.rowRates.assign(rows.size() + 1, 0.0f);
    Spreader spreader(files, out);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowRate& row = rows[i];
        if (row.rate == 0) continue;
        const store::UchiLine line = store::GetUchiLine(files, row.lineRecord);
        if (line.line.Code <= 0) continue;
        const vb::Single rate = static_cast<float>(row.rate);  // cut: a rate into its Single field
        // Set before the price is resolved, so a line with a master price keeps its row rate too,
        // though nothing is entered for that price here.
        out.rowRates[i + 1] = rate;
        const store::ResolvedPrice p = store::ResolvePrice(files, line.line.Code);
        if (!p.isJob()) continue;
        // A plain assignment, unlike the sheet walk: a row naming the price directly replaces a
        // rate that an earlier row or sheet gave it.
        out.jobPriceRates[p.record] = rate;
        if (p.composed()) spreader.spread(p.job().Code, rate);
    }
    return out;
}

}  // namespace maint
