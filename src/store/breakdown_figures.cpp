#include "store/breakdown_figures.h"

#include <array>
#include <optional>

#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "store/line_contribution.h"
#include "store/price_lookup.h"
#include "store/uchi_store.h"

namespace store {

void ComputeBreakdownRatios(BreakdownFigures& figures, const std::vector<int32_t>& codes, double mainSum,
                            double workPrice) {
    const int32_t n = static_cast<int32_t>(codes.size()) - 1;
    float ratioSum = 0;
    int32_t largestRow = 0;
    float largest = 0;
    for (int32_t i = 1; i <= n; ++i) {
        if (codes[static_cast<size_t>(i)] < 1) continue;
        const double amount = figures.Amounts[static_cast<size_t>(i)];
        const float ratio = static_cast<float>(vb::Int(amount / mainSum * 1000 + 0.5001) / 10);
        figures.LineRatios[static_cast<size_t>(i)] = ratio;
        if (workPrice > 0)
            figures.CostRatios[static_cast<size_t>(i)] = static_cast<float>(vb::Int(amount / workPrice * 100 + 0.5001));
        ratioSum += ratio;
        if (ratio > largest) {
            largest = ratio;
            largestRow = i;
        }
    }
    figures.CostRatioTotal = 0;
    if (largestRow > 0) {
        vb::Single& r = figures.LineRatios[static_cast<size_t>(largestRow)];
        r = r.formulaFloat() + 100 - ratioSum;
    }

    struct RatioLevel {
        float ratio = 0, cost = 0;
        int32_t openRow = 0;
    };
    std::array<RatioLevel, 3> lv{};
    auto store = [&](RatioLevel& l) {
        if (l.openRow > 0) {
            figures.LineRatios[static_cast<size_t>(l.openRow)] = l.ratio;
            figures.CostRatios[static_cast<size_t>(l.openRow)] = l.cost;
        }
        l.ratio = l.cost = 0;
    };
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
            // The sums of the section and of the job as Singles.
            const float ratio = figures.LineRatios[static_cast<size_t>(i)].formulaFloat();
            const float cost = figures.CostRatios[static_cast<size_t>(i)].formulaFloat();
            figures.CostRatioTotal = figures.CostRatioTotal.formulaFloat() + cost;
            for (auto& l : lv) {
                if (l.openRow == 0) continue;
                l.ratio += ratio;
                l.cost += cost;
            }
        }
    }
    for (auto& l : lv) store(l);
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
