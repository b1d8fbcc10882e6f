#include "editor/uchi_totals.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <optional>
#include <vector>

#include "editor/amount_bound.h"
#include "editor/uchi_commit.h"
#include "platform/vb/record_file.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/vb/math.h"
#include "platform/vb/door.h"
#include "shell/format.h"
#include "shell/paths.h"
#include "shell/rounding.h"
#include "shell/state.h"
#include "platform/text/fixed_field.h"
#include "store/breakdown_figures.h"
#include "store/line_contribution.h"
#include "store/price_lookup.h"
#include "store/uchi_store.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/job_files.h"
#include "store/state.h"
#include "platform/vb/error.h"

namespace editor {

namespace {

using Sums = UchiSums;
using HeadingSums = UchiHeadingSums;

// The line's contribution at quantity q added to `s`.
void addLine(Sums& s, const store::LineContribution<double>& k) {
    s.main += k.amount;
    s.niji += k.niji;
    s.budget += k.budget;
    s.shobun += k.shobun;
    s.kanzai += k.kanzai;
}

// The three heading levels, 大計 (0), 中計 (1), 小計 (2).
struct Level {
    Sums sums;
    int32_t openRow = 0;
};

// Notes the level's sums for its open heading row, then opens the level at
// `row` with empty sums.
void closeLevel(const UchiLines& lines, Level& level, int32_t row, std::vector<HeadingSums>& headings) {
    if (const int32_t rec = lines.recordOf(level.openRow); level.openRow > 0 && rec > 0)
        headings.push_back({rec, level.sums});
    level.sums = {};
    level.openRow = row;
}

// Levels closed by a heading row of `code`: itself and every lower level,
// lowest first, so that the higher level is written last.
void closeFor(const UchiLines& lines, std::array<Level, 3>& levels, int32_t code, int32_t row,
              std::vector<HeadingSums>& headings) {
    const int top = -code - 1;  // -1 → 0, -2 → 1, -3 → 2
    for (int k = 2; k >= top; --k) closeLevel(lines, levels[static_cast<size_t>(k)], row, headings);
}

// The sums each heading record is left with: the last closed for it, in the
// order of those last closings.
std::vector<HeadingSums> lastSumsOfEachHeading(std::vector<HeadingSums> closed) {
    std::vector<HeadingSums> out;
    for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
        const int32_t r = it->record;
        if (std::none_of(out.begin(), out.end(), [r](const HeadingSums& h) { return h.record == r; })) out.push_back(*it);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

void writeHeading(const store::JobFiles& files, const HeadingSums& h) {
    store::UchiLine u = store::GetUchiLine(files, h.record);
    u.line.Amount[1] = h.sums.main;
    u.line.NijiAmount[1] = h.sums.niji;
    u.line.BudgetAmount[1] = h.sums.budget;
    u.line.ShobunAmount = h.sums.shobun;
    u.ext.KanzaiAmount[1] = h.sums.kanzai;
    store::WriteUchiLine(files, h.record, u);
}

// Line n of the job, or nothing (noted as damage) when it cannot be read:
// cut short, a number that cannot be, or a code no row can hold.
std::optional<store::UchiRecord> readableLine(const store::JobFiles& files, int32_t n) {
    const std::string path = files.path(store::files::kJobUchi);
    try {
        const store::UchiLine u = store::GetUchiLine(files, n);
        if (store::HasUnreadableNumber(u.line) || store::HasUnreadableNumber(u.ext) || !UchiCodeInRange(u.line.Code)) {
            store::NoteUnreadableRecord(path, n);
            return std::nullopt;
        }
        return u.line;
    } catch (const vb::PlatformError& e) {
        if (e.number() != vb::err::InputPastEnd) throw;
        store::NoteUnreadableRecord(path, n);
        return std::nullopt;
    }
}

std::string amountText(double v) { return shell::FormatAligned(v, "###,###,###,##0", 0); }

// The totals with their labels as the job record holds them.
UchiTotals totalsOf(const job::KojiRecord& rec, double dewaterSum, UchiRowFigures rows, bool kept,
                    std::string pastBound = {}) {
    UchiTotals out;
    out.PastBound = std::move(pastBound);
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
    out.Job = rec;
    out.Rows = std::move(rows);
    out.Kept = kept;
    return out;
}

}  // namespace

namespace {

// Row i of the lines read and priced: job prices first, then the basic
// master in the current district. A line that cannot be read (noted as
// damage) gives code 0.
UchiRowTotal priceRow(const UchiLines& lines, int32_t i, store::JobPriceLookups& prices) {
    UchiRowTotal row;
    row.record = lines.recordOf(i);
    // A row without a line (never left by the line operations) adds nothing.
    if (row.record <= 0) return row;
    const std::optional<store::UchiRecord> read = readableLine(lines.Files, row.record);
    if (!read) return row;
    const store::UchiRecord& line = *read;
    row.code = line.Code;
    if (row.code < 1) return row;
    const store::ResolvedPrice p = store::ResolvePrice(lines.Files, row.code, &prices);
    row.priceRecord = p.record;
    if (!p || p.code() <= 0) return row;
    row.priced = true;
    row.k = store::ContributionOf(p.component(shell::state().CurrentDistrict), line.Quantity[1]);
    row.dewater = line.DewaterMark == "1";
    return row;
}

// A code of 1 or more priced at quantity q as a line of the breakdown.
UchiRowTotal priceCode(const UchiLines& lines, int32_t code, double q, store::JobPriceLookups& prices) {
    UchiRowTotal row;
    row.code = code;
    if (code < 1) return row;
    const store::ResolvedPrice p = store::ResolvePrice(lines.Files, code, &prices);
    row.priceRecord = p.record;
    if (!p || p.code() <= 0) return row;
    row.priced = true;
    row.k = store::ContributionOf(p.component(shell::state().CurrentDistrict), q);
    return row;
}

// Whether every figure of the sums stays within `bound` in size.
bool withinBound(const Sums& s, double bound) {
    for (double v : {s.main, s.niji, s.budget, s.shobun, s.kanzai})
        if (!(std::fabs(v) <= bound)) return false;
    return true;
}
bool withinBound(const store::LineContribution<double>& k, double bound) {
    return withinBound(Sums{k.amount, k.niji, k.budget, k.shobun, k.kanzai}, bound);
}


// The name of the first figure of `rows` (1..n) that passes `bound` in
// size: a line's amount, a heading's sums (by the heading's name) or the
// job's direct cost; empty when none does.
std::string figurePastBound(const UchiLines& lines, const std::vector<UchiRowTotal>& rows, int32_t n, double bound) {
    Sums grand;
    std::array<Level, 3> levels{};
    std::vector<HeadingSums> headings;
    for (int32_t i = 1; i <= n; ++i) {
        const UchiRowTotal& row = rows[static_cast<size_t>(i)];
        if (row.code >= 1) {
            if (!row.priced) continue;
            if (!withinBound(row.k, bound)) return "行の金額";
            addLine(grand, row.k);
            for (auto& level : levels)
                if (level.openRow > 0) addLine(level.sums, row.k);
        } else if (isHeadingCode(row.code)) {
            closeFor(lines, levels, row.code, i, headings);
        }
    }
    closeFor(lines, levels, kDaikei, 0, headings);
    for (const HeadingSums& h : headings) {
        if (withinBound(h.sums, bound)) continue;
        const std::string name = text::rtrimBlanks(store::GetUchiLine(lines.Files, h.record).line.HeadingName);
        return "見出し「" + name + "」の計";
    }
    if (!withinBound(grand, bound)) return "直接工事費";
    return {};
}

// Prices the rows (again only row `changedRow` and rows whose line record
// moved, when the kept results of the last run still hold) and writes the
// results through.
UchiTotals totalsRun(UchiLines& lines, int32_t changedRow, bool keptHold) {
    // One run over the files: every line, price and index is looked at once
    // and read from memory after the first time.
    const vb::FileRun files;
    UchiRowFigures figures;
    const int32_t n = lines.count();
    UchiKeptTotals kept = std::move(lines.kept);
    lines.kept = {};
    if (!keptHold) kept = {};
    figures.Amounts.assign(static_cast<size_t>(n) + 2, 0.0);
    figures.LineRatios.assign(static_cast<size_t>(n) + 2, 0.0f);
    figures.CostRatios.assign(static_cast<size_t>(n) + 2, 0.0f);

    store::OpenUchiFiles(lines.Files);
    // Damage met on the way (a line, a price or an index that cannot be read)
    // makes every sum of this run doubtful.
    const int64_t damageBefore = store::DamageNoteCount();

    std::vector<UchiRowTotal> rows(static_cast<size_t>(n) + 1);
    store::JobPriceLookups prices(lines.Files);  // nothing writes the job's prices meanwhile
    for (int32_t i = 1; i <= n; ++i) {
        const auto at = static_cast<size_t>(i);
        const bool reuse = kept.valid && i != changedRow && at < kept.rows.size() &&
                           kept.rows[at].record == lines.recordOf(i);
        rows[at] = reuse ? kept.rows[at] : priceRow(lines, i, prices);
    }

    Sums grand;
    double dewaterSum = 0;
    std::array<Level, 3> levels{};
    std::vector<HeadingSums> headings;
    std::vector<int32_t> codes(static_cast<size_t>(n) + 1, 0);  // of each row, for the ratios
    for (int32_t i = 1; i <= n; ++i) {
        const UchiRowTotal& row = rows[static_cast<size_t>(i)];
        const int32_t code = row.code;
        codes[static_cast<size_t>(i)] = code;
        if (code >= 1) {
            lines.LineCode = code;
            lines.LineTankaRec = row.priceRecord;
            if (!row.priced) continue;
            addLine(grand, row.k);
            figures.Amounts[static_cast<size_t>(i)] = row.k.amount;
            if (row.dewater) dewaterSum += row.k.amount;
            for (auto& level : levels)
                if (level.openRow > 0) addLine(level.sums, row.k);
        } else if (isHeadingCode(code)) {
            closeFor(lines, levels, code, i, headings);
        }
    }
    closeFor(lines, levels, kDaikei, 0, headings);

    auto& js = job::state();
    job::KojiRecord rec = job::GetKojiRecord(js.CurrentJobRecord);
    // The cost ratios are shares of the work price the job holds now.
    lines.WorkPrice = rec.ContractPrice[1];
    if (grand.main > 0) {
        store::ComputeBreakdownRatios(figures, codes, grand.main, lines.WorkPrice);
    }

    // No line at all beside stored totals: the lines were lost (an emptied
    // line file), not deleted (deleting the breakdown stores 0 at once).
    if (n == 0 && !lines.DeletedWhole && store::UchiLineCount(lines.Files) == 0 && rec.DirectCost[1] != 0)
        store::NoteDamage(shell::FileNamePart(lines.Files.path(store::files::kJobUchi)) +
                          " に内訳の行がありません。");
    if (store::DamageNoteCount() != damageBefore) return totalsOf(rec, dewaterSum, std::move(figures), true);
    // Sums past what a record holds (a price raised under a line after its
    // quantity was typed) are not stored: they would be read back as
    // damage. The user is told, and the stored totals stay as they were.
    if (const std::string past = figurePastBound(lines, rows, n, store::kFigureBound); !past.empty())
        return totalsOf(rec, dewaterSum, std::move(figures), true, FigureBoundKept(past));
    // A heading row closed more than once (a higher level opens the lower
    // ones at its own row) keeps the sums closed last, the higher level's:
    // each is written once with those. One whose sums the files hold already
    // (the kept run left them and nobody wrote since) is not written again.
    headings = lastSumsOfEachHeading(std::move(headings));
    auto unchanged = [&kept](const HeadingSums& h) {
        for (const HeadingSums& k : kept.headings)
            if (k.record == h.record) return SameUchiSums(k.sums, h.sums);
        return false;
    };
    // In an area opened for reading only the sums are shown as computed and
    // neither the headings nor the job record are written.
    const bool readOnly = vb::door::inReadOnlyArea(lines.Files.path(store::files::kJobUchi));
    for (const HeadingSums& h : headings)
        if (!readOnly && (!kept.valid || !unchanged(h))) writeHeading(lines.Files, h);
    // cut: the direct cost, a sum of whole-yen amounts, cut by the shared rule
    rec.DirectCost[1] = shell::RoundAmountBySetting(grand.main, rec.DirectRounding);
    rec.DirectCostNiji[1] = grand.niji;
    rec.DirectCostJikko[1] = grand.budget;
    rec.DisposalInDirect[1] = grand.shobun;
    rec.PipeMaterialCost[1] = grand.kanzai;
    const int16_t days = dewaterSum == 0 ? int16_t{0} : static_cast<int16_t>(store::DewateringDays(dewaterSum));
    rec.JobDewateringDays[1] = days;
    if (!readOnly) job::PutKojiRecord(js.CurrentJobRecord, rec);

    // Kept for the next commit: what each row gave and the heading sums now
    // in the files, with the stamps of the files as this run leaves them.
    kept.rows = std::move(rows);
    kept.headings = std::move(headings);
    TakeUchiPricingStamps(kept, lines.Files);
    kept.valid = true;
    lines.kept = std::move(kept);
    return totalsOf(rec, dewaterSum, std::move(figures), false);
}

}  // namespace

std::string UchiCommitPastBound(const UchiLines& lines, int32_t r, int32_t code, double qty, bool keptHold) {
    const vb::FileRun files;
    const int32_t n = std::max(lines.count(), r);
    const UchiKeptTotals& kept = lines.kept;
    std::vector<UchiRowTotal> rows(static_cast<size_t>(n) + 1);
    store::JobPriceLookups prices(lines.Files);
    for (int32_t i = 1; i <= n; ++i) {
        const auto at = static_cast<size_t>(i);
        if (i == r) {
            rows[at] = priceCode(lines, code, qty, prices);
            continue;
        }
        const bool reuse = keptHold && kept.valid && at < kept.rows.size() && kept.rows[at].record == lines.recordOf(i);
        rows[at] = reuse ? kept.rows[at] : priceRow(lines, i, prices);
    }
    const std::string past = figurePastBound(lines, rows, n, store::kAmountBound);
    return past.empty() ? past : AmountBoundRefusal(past);
}

UchiTotals ComputeUchiTotals(UchiLines& lines) { return totalsRun(lines, 0, false); }

bool UchiTotalsKeptHold(const UchiLines& lines) { return UchiKeptTotalsHold(lines.kept, lines.Files); }

UchiTotals UchiTotalsAgain(UchiLines& lines) { return totalsRun(lines, 0, UchiTotalsKeptHold(lines)); }

UchiTotals UchiTotalsAfterLineWrite(UchiLines& lines, int32_t row, bool keptHeld) {
    return totalsRun(lines, row, keptHeld);
}

UchiTotals StoreDirectRounding(UchiLines& lines, int selectedIndex) {
    const int16_t r = job::state().CurrentJobRecord;
    job::KojiRecord rec = job::GetKojiRecord(r);
    rec.DirectRounding = static_cast<int16_t>(selectedIndex < 0 ? 0 : selectedIndex);
    job::PutKojiRecord(r, rec);
    return ComputeUchiTotals(lines);
}

}  // namespace editor
