#include "store/breakdown_figures.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/line_contribution.h"
#include "store/price_lookup.h"
#include "store/uchi_store.h"

namespace store {

namespace {

// A ratio as the Single the row keeps.
// cut: a ratio cut exactly, into its Single field
vb::Single singleOf(const dec::Decimal& ratio) { return vb::Single(static_cast<float>(ratio.toDouble())); }

// A row's share of a total in percent, cut at `decimals` as the rule cuts
// it: Int(amount × 100 / total × 10^decimals + 0.5001) / 10^decimals, on
// the exact quotient.
class Share {
public:
    Share(double total, int decimals)
        : total_(total), decimals_(decimals), exactTotal_(dec::Decimal::fromDouble(total)) {
        wholeTotal_ = total > 0 && total < kWhole && total == std::trunc(total);  // cut: a test whether the total is whole
    }

    dec::Decimal of(double amount) const {
        // Whole amounts of a whole total (the breakdown's yen) in integers:
        // the quotient's distance from a step of the cut, where it is not on
        // one, is at least 1 / (total × 10^4), far above what the decimal
        // quotient's 28 digits leave out while the share stays below
        // 10,000 %, so both ways cut alike.
        if (wholeTotal_ && std::fabs(amount) < kWhole && amount == std::trunc(amount)) {  // cut: a test whether the amount is whole
            const auto a = static_cast<__int128>(static_cast<int64_t>(amount));
            const auto t = static_cast<__int128>(static_cast<int64_t>(total_));
            if ((a < 0 ? -a : a) < 100 * t) {
                const __int128 steps = decimals_ == 0 ? 1 : 10;
                const __int128 numerator = a * 100 * steps * 10000 + 5001 * t;
                const __int128 denominator = t * 10000;
                __int128 k = numerator / denominator;
                if (numerator % denominator != 0 && numerator < 0) --k;
                const dec::Decimal whole = dec::Decimal::fromInt(static_cast<int64_t>(k));
                return decimals_ == 0 ? whole : whole * tenth();
            }
        }
        return dec::cut(dec::Decimal::fromDouble(amount) * hundred() / exactTotal_, decimals_, bias());
    }

private:
    static constexpr double kWhole = 9007199254740992.0;  // 2^53
    static const dec::Decimal& hundred() {
        static const dec::Decimal h = dec::Decimal::fromInt(100);
        return h;
    }
    static const dec::Decimal& tenth() {
        static const dec::Decimal t = dec::Decimal::fromString("0.1");
        return t;
    }
    static const dec::Cut& bias() {
        static const dec::Cut c = dec::Cut::intPlus("0.5001");
        return c;
    }
    double total_;
    int decimals_;
    dec::Decimal exactTotal_;
    bool wholeTotal_ = false;
};

}  // namespace

void ComputeBreakdownRatios(BreakdownFigures& figures, const std::vector<int32_t>& codes, double mainSum,
                            double workPrice) {
    // Shares of whole amounts, taken on the exact quotients so that a share
    // of exactly x.x5 % goes up as the rule's bias says.
    const dec::Decimal hundred = dec::Decimal::fromInt(100);
    const Share share(mainSum, 1);
    const std::optional<Share> work = workPrice > 0 ? std::optional<Share>(std::in_place, workPrice, 0) : std::nullopt;
    const int32_t n = static_cast<int32_t>(codes.size()) - 1;
    // Each row's share and cost share as cut, index = row.
    std::vector<dec::Decimal> ratios(codes.size()), costs(codes.size());
    dec::Decimal ratioSum;
    int32_t largestRow = 0;
    dec::Decimal largest;
    for (int32_t i = 1; i <= n; ++i) {
        if (codes[static_cast<size_t>(i)] < 1) continue;
        const double amount = figures.Amounts[static_cast<size_t>(i)];
        const dec::Decimal ratio = share.of(amount);
        ratios[static_cast<size_t>(i)] = ratio;
        if (work) costs[static_cast<size_t>(i)] = work->of(amount);
        ratioSum += ratio;
        if (ratio > largest) {
            largest = ratio;
            largestRow = i;
        }
    }
    // The residual of the rounding goes to the largest share, so that the
    // shares make 100 exactly.
    if (largestRow > 0) ratios[static_cast<size_t>(largestRow)] = largest + hundred - ratioSum;
    for (int32_t i = 1; i <= n; ++i) {
        if (codes[static_cast<size_t>(i)] < 1) continue;
        figures.LineRatios[static_cast<size_t>(i)] = singleOf(ratios[static_cast<size_t>(i)]);
        if (work) figures.CostRatios[static_cast<size_t>(i)] = singleOf(costs[static_cast<size_t>(i)]);
    }

    // The sections' sums of the shares the rows show.
    struct RatioLevel {
        dec::Decimal ratio, cost;
        int32_t openRow = 0;
    };
    std::array<RatioLevel, 3> lv{};
    auto store = [&](RatioLevel& l) {
        if (l.openRow > 0) {
            figures.LineRatios[static_cast<size_t>(l.openRow)] = singleOf(l.ratio);
            figures.CostRatios[static_cast<size_t>(l.openRow)] = singleOf(l.cost);
        }
        l.ratio = l.cost = dec::Decimal();
    };
    dec::Decimal costTotal;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t code = codes[static_cast<size_t>(i)];
        if (isHeadingCode(code)) {
            const int top = -code - 1;
            store(lv[static_cast<size_t>(top)]);
            lv[static_cast<size_t>(top)].openRow = i;
            for (int k = top + 1; k < 3; ++k) {
                store(lv[static_cast<size_t>(k)]);
                lv[static_cast<size_t>(k)].openRow = 0;
            }
        } else if (code >= 1) {
            const dec::Decimal& ratio = ratios[static_cast<size_t>(i)];
            const dec::Decimal& cost = costs[static_cast<size_t>(i)];
            costTotal += cost;
            for (auto& l : lv) {
                if (l.openRow == 0) continue;
                l.ratio += ratio;
                l.cost += cost;
            }
        }
    }
    for (auto& l : lv) store(l);
    figures.CostRatioTotal = singleOf(costTotal);
}

namespace {

// Line `record` of the job, or nothing for a row without one.
std::optional<UchiRecord> lineAt(const JobFiles& files, int32_t record) {
    if (record < 1) return std::nullopt;
    try {
        return GetUchiLine(files, record).line;
    } catch (const vb::PlatformError& e) {
        if (e.number() != vb::err::InputPastEnd) throw;
        return std::nullopt;
    }
}

}  // namespace

BreakdownFigures PriceBreakdownFigures(const JobFiles& files, const std::vector<int32_t>& records, int district,
                                       double workPrice) {
    // One run over the files: every line and price is read once.
    const vb::FileRun run;
    const std::size_t n = records.empty() ? 0 : records.size() - 1;
    BreakdownFigures figures;
    figures.Amounts.assign(n + 1, 0.0);
    figures.LineRatios.assign(n + 1, 0.0f);
    figures.CostRatios.assign(n + 1, 0.0f);
    std::vector<int32_t> codes(n + 1, 0);
    double mainSum = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        const std::optional<UchiRecord> line = lineAt(files, records[i]);
        if (!line) continue;
        codes[i] = line->Code;
        if (line->Code < 1) continue;
        const ResolvedPrice p = ResolvePrice(files, line->Code);
        if (!p || p.code() <= 0) continue;
        const double amount = ContributionOf(p.component(district), line->Quantity[1]).amount;
        figures.Amounts[i] = amount;
        mainSum += amount;
    }
    if (mainSum > 0) ComputeBreakdownRatios(figures, codes, mainSum, workPrice);
    return figures;
}

}  // namespace store
