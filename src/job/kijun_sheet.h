#pragma once
// The low-bid investigation threshold price (調査基準価格) and the minimum
// limit price (最低制限価格) of a whole work, and the result sheet that shows
// them beside the whole work's own indirect costs. Column c = 0 is the
// investigation threshold, c = 1 the minimum limit.
#include <array>
#include <string>
#include <vector>

#include "job/keihi_results.h"
#include "job/kijun.h"
#include "job/zentai_keihi.h"
#include "job/zentai_record.h"

namespace job {

// p % of amount a, the fraction of a yen cut off: Int(p × a / 100 + 0.001).
double KijunPart(double p, double a);
// Text of a rate: FormatFixedDecimals(v, "####0", d) & "%".
std::string KijunPct(double v, int d);

struct KijunAmounts {
    using Col = std::array<double, 2>;
    Col ChokkoPart{}, KankyoPart{}, KyotuPart{}, KyotuTotal{}, JunKojihi{}, GenbaPart{}, GenbaTsumiagePart{},
        TsuikaPart{}, Genka{}, IppanPart{}, Price{}, PriceCut{};
    std::array<std::array<double, 6>, 2> TsumiagePart{};
    // Setting range in yen; 0 = no limit.
    Col Upper{}, Lower{}, UpperCut{}, LowerCut{};
};

// The parts of both columns from the rule, the whole work's amounts and its
// last computed indirect costs. Depends on nothing but its arguments.
KijunAmounts ComputeKijunAmounts(const KijunRule& rule, const ZentaiRecord& w, const ZentaiKeihiResults& z);

// --- the result sheet ------------------------------------------------------
inline constexpr int kKijunSheetRows = 30;
inline constexpr int kKijunSheetCols = 10;

enum class KijunBack { Title, Yellow, White, Green };

struct KijunCell {
    bool numeric = false;  // an amount, shown "#,##0"
    double value = 0;
    std::string text;      // the text of a text cell
    bool red = false;
    std::string shown() const;  // what the sheet shows and prints
};

struct KijunLine {
    KijunBack back = KijunBack::White;
    bool greyLimitCells = false;  // cells 6, 7, 9, 10 of the limit lines
    std::array<KijunCell, kKijunSheetCols> cells{};
};

struct KijunSheet {
    std::vector<KijunLine> lines;  // line 0 is the title row; at most 30
    bool disposalWarning = false;  // direct cost below the disposal cost it contains
};

// The sheet of one run, title row first, from the rule, the amounts and the
// whole work with its last results. `names` are the piled-up item names
// 1..14 (index 0..13).
KijunSheet BuildKijunSheet(const KijunRule& rule, const KijunAmounts& a, const ZentaiRecord& w,
                           const ZentaiKeihiResults& z, const TaishoAmounts& taisho,
                           const std::array<std::string, 14>& names);

inline constexpr const char* kDisposalWarning = "直接工事費が処分費の金額より少ないです。";

// The run after each computation `z` of the whole work `w` (CalcZentaiKeihi):
// rule `ruleNo` read afresh, the amounts, the sheet, w.ZentaiKojihi := the
// work price; then the disposal warning (vb::MsgBox) when it applies.
KijunSheet CalcKijunPrices(int ruleNo, ZentaiRecord& w, const WholeWorkKeihi& z, KijunAmounts* amounts = nullptr);

}  // namespace job
