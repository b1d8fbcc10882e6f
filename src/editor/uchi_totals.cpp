#include "editor/uchi_totals.h"

#include <array>

#include "editor/state.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/rounding.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

// One set of sums: the grand sums or those of one heading level.
struct Sums {
    double main = 0, niji = 0, jikko = 0, shobun = 0, kanzai = 0;
};

// What a line's unit price gives to the sums.
struct LinePrice {
    bool priced = false;
    double main = 0, niji = 0, jikko = 0;  // unit prices
    bool composed = false;
    bool disposalKind = false;  // kind "1"
    bool pipeFlag = false;      // pipe-material flag "1"
    double shobunPart = 0, kanzaiPart = 0;
};

LinePrice readPrice(int32_t tankaRec) {
    LinePrice p;
    auto& st = store::state();
    if (tankaRec > 0) {
        store::BlankTankaStringsB();
        store::ReadTankaB(tankaRec);
        const auto& b = st.TankaBufferB;
        if (b.Code <= 0) return p;
        p = {true, b.Price[1], b.NijiPrice[1], b.BudgetPrice[1], b.MeisaiMark == "+",
             b.PriceKind == "1", b.KanzaiFlag == "1", b.ShobunAmount[1], b.KanzaiAmount[1]};
    } else if (tankaRec < 0) {
        store::BlankTankaStringsA();
        store::ReadTankaA(-tankaRec);
        const auto& a = st.TankaBufferA;
        if (a.Code <= 0) return p;
        const int d = shell::state().CurrentDistrict;
        p = {true, a.Price[d], a.NijiPrice[d], a.BudgetPrice, a.MeisaiMark == "+",
             a.PriceKind == "1", a.KanzaiFlag == "1", a.ShobunAmount, a.KanzaiAmount};
    }
    return p;
}

// The line's amounts at quantity q added to `s`: disposal counts a plain
// price of kind "1" only when positive, a composed price by its own part.
void addLine(Sums& s, const LinePrice& p, double q) {
    const double amount = store::AmountOf(q, p.main);
    s.main += amount;
    s.niji += store::AmountOf(q, p.niji);
    s.jikko += store::AmountOf(q, p.jikko);
    if (!p.composed && p.disposalKind) {
        if (amount > 0) s.shobun += amount;
    } else if (p.composed) {
        s.shobun += store::AmountOf(q, p.shobunPart);
    }
    if (!p.composed && p.pipeFlag) {
        s.kanzai += amount;
    } else if (p.composed) {
        s.kanzai += store::AmountOf(q, p.kanzaiPart);
    }
}

// The three heading levels, 大計 (0), 中計 (1), 小計 (2).
struct Level {
    Sums sums;
    int32_t openRow = 0;
};

void readRow(const UchiLines& lines, int32_t row) {
    store::ClearUchiRecord();
    store::ReadUchiLine(lines.recordOf(row));
}

// Writes the level's sums into its open heading row, then opens the level at
// `row` with empty sums.
void closeLevel(const UchiLines& lines, Level& level, int32_t row) {
    if (level.openRow > 0 && lines.recordOf(level.openRow) > 0) {
        readRow(lines, level.openRow);
        auto& st = store::state();
        st.UchiLineBuffer.Amount[1] = level.sums.main;
        st.UchiLineBuffer.NijiAmount[1] = level.sums.niji;
        st.UchiLineBuffer.BudgetAmount[1] = level.sums.jikko;
        st.UchiLineBuffer.ShobunAmount = level.sums.shobun;
        st.UchiExtBuffer.KanzaiAmount[1] = level.sums.kanzai;
        store::WriteUchiLine(lines.recordOf(level.openRow));
    }
    level.sums = {};
    level.openRow = row;
}

// Levels closed by a heading row of `code`: itself and every lower level,
// lowest first, so that the higher level is written last.
void closeFor(const UchiLines& lines, std::array<Level, 3>& levels, int32_t code, int32_t row) {
    const int top = -code - 1;  // -1 → 0, -2 → 1, -3 → 2
    for (int k = 2; k >= top; --k) closeLevel(lines, levels[static_cast<size_t>(k)], row);
}

int32_t codeOfRow(const UchiLines& lines, int32_t row) {
    if (lines.recordOf(row) <= 0) return 0;
    readRow(lines, row);
    return store::state().UchiLineBuffer.Code;
}

// 構成比 and cost ratios of the unit-price rows, the residual to the row with
// the largest ratio, and the section sums of the heading rows.
void computeRatios(const UchiLines& lines, double mainSum, double workPrice) {
    auto& ed = state();
    const int32_t n = lines.count();
    std::vector<int32_t> codes(static_cast<size_t>(n) + 1, 0);
    float ratioSum = 0;
    int32_t largestRow = 0;
    float largest = 0;
    for (int32_t i = 1; i <= n; ++i) {
        codes[static_cast<size_t>(i)] = codeOfRow(lines, i);
        if (codes[static_cast<size_t>(i)] < 1) continue;
        const double amount = ed.UchiLineAmounts[static_cast<size_t>(i)];
        const float ratio = static_cast<float>(vb::Int(amount / mainSum * 1000 + 0.5001) / 10);
        ed.UchiLineRatios[static_cast<size_t>(i)] = ratio;
        if (workPrice > 0)
            ed.UchiCostRatios[static_cast<size_t>(i)] =
                static_cast<float>(vb::Int(amount / workPrice * 100 + 0.5001));
        ratioSum += ratio;
        if (ratio > largest) {
            largest = ratio;
            largestRow = i;
        }
    }
    ed.UchiCostRatioTotal = 0;
    if (largestRow > 0) {
        float& r = ed.UchiLineRatios[static_cast<size_t>(largestRow)];
        r = r + 100 - ratioSum;
    }

    struct RatioLevel {
        float ratio = 0, cost = 0;
        int32_t openRow = 0;
    };
    std::array<RatioLevel, 3> lv{};
    auto store = [&](RatioLevel& l) {
        if (l.openRow > 0) {
            ed.UchiLineRatios[static_cast<size_t>(l.openRow)] = l.ratio;
            ed.UchiCostRatios[static_cast<size_t>(l.openRow)] = l.cost;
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
            const float ratio = ed.UchiLineRatios[static_cast<size_t>(i)];
            const float cost = ed.UchiCostRatios[static_cast<size_t>(i)];
            ed.UchiCostRatioTotal += cost;
            for (auto& l : lv) {
                if (l.openRow == 0) continue;
                l.ratio += ratio;
                l.cost += cost;
            }
        }
    }
    for (auto& l : lv) store(l);
}

std::string amountText(double v) { return shell::FormatAligned(v, "###,###,###,##0", 0); }

}  // namespace

UchiTotalLabels ComputeUchiTotals(UchiLines& lines) {
    auto& ed = state();
    auto& st = store::state();
    const int32_t n = lines.count();
    ed.UchiLineAmounts.assign(static_cast<size_t>(n) + 2, 0.0);
    ed.UchiLineRatios.assign(static_cast<size_t>(n) + 2, 0.0f);
    ed.UchiCostRatios.assign(static_cast<size_t>(n) + 2, 0.0f);

    Sums grand;
    double dewaterSum = 0;
    std::array<Level, 3> levels{};
    store::OpenUchiFiles();

    for (int32_t i = 1; i <= n; ++i) {
        // A row without a line (never left by the line operations) adds nothing.
        if (lines.recordOf(i) <= 0) continue;
        readRow(lines, i);
        const int32_t code = st.UchiLineBuffer.Code;
        if (code >= 1) {
            const double q = st.UchiLineBuffer.Quantity[1];
            const bool dewater = st.UchiLineBuffer.DewaterMark == "1";
            lines.LineCode = code;
            ResolveUchiCode(lines);
            const LinePrice p = readPrice(lines.LineTankaRec);
            if (!p.priced) continue;
            addLine(grand, p, q);
            const double amount = store::AmountOf(q, p.main);
            ed.UchiLineAmounts[static_cast<size_t>(i)] = amount;
            if (dewater) dewaterSum += amount;
            for (auto& level : levels)
                if (level.openRow > 0) addLine(level.sums, p, q);
        } else if (isHeadingCode(code)) {
            closeFor(lines, levels, code, i);
        }
    }
    closeFor(lines, levels, kDaikei, 0);

    if (grand.main > 0) {
        computeRatios(lines, grand.main, job::state().JobRecordBuffer.ContractPrice[1]);
    } else {
        // Every cost ratio stays 0, so their total is 0 as well (not the total
        // of an earlier run, which would outlive the lines it was made of).
        ed.UchiCostRatioTotal = 0;
    }

    auto& js = job::state();
    job::ReadKojiRecord(js.CurrentJobRecord);
    auto& rec = js.JobRecordBuffer;
    rec.DirectCost[1] = shell::RoundAmountBySetting(grand.main, rec.DirectRounding);
    rec.DirectCostNiji[1] = grand.niji;
    rec.DirectCostJikko[1] = grand.jikko;
    rec.DisposalInDirect[1] = grand.shobun;
    rec.PipeMaterialCost[1] = grand.kanzai;
    if (rec.TsumiageCodeCur[6] == -1) js.TsumiageAmounts[6][1] = rec.DisposalInDirect[1];
    const int16_t days = dewaterSum == 0 ? int16_t{0} : static_cast<int16_t>(store::DewateringDays(dewaterSum));
    rec.JobDewateringDays[1] = days;
    job::WriteKojiRecord(js.CurrentJobRecord);

    UchiTotalLabels out;
    out.DirectCost1 = amountText(rec.DirectCost[1]);
    out.DirectCost0 = amountText(rec.DirectCost[0]);
    out.Niji1 = amountText(rec.DirectCostNiji[1]);
    out.Niji0 = amountText(rec.DirectCostNiji[0]);
    out.Jikko1 = amountText(rec.DirectCostJikko[1]);
    out.Jikko0 = amountText(rec.DirectCostJikko[0]);
    out.Shobun = shell::FormatAligned(rec.DisposalInDirect[1], "#,###,###,##0", 0);
    out.Kanzai = shell::FormatAligned(rec.PipeMaterialCost[1], "#,###,###,##0", 0);
    out.DewaterTarget = amountText(dewaterSum);
    out.DewaterDays = std::to_string(rec.JobDewateringDays[1]) + "日";
    return out;
}

UchiTotalLabels StoreDirectRounding(UchiLines& lines, int selectedIndex) {
    auto& js = job::state();
    job::ReadKojiRecord(js.CurrentJobRecord);
    js.JobRecordBuffer.DirectRounding = static_cast<int16_t>(selectedIndex < 0 ? 0 : selectedIndex);
    job::WriteKojiRecord(js.CurrentJobRecord);
    return ComputeUchiTotals(lines);
}

}  // namespace editor
