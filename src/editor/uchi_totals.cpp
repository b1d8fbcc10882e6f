#include "editor/uchi_totals.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "editor/amount_bound.h"
#include "editor/uchi_commit.h"
#include "platform/vb/record_file.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/vb/math.h"
#include "platform/vb/door.h"
#include "platform/vb/reset_registry.h"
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
#include "store/kept_sums.h"
#include "store/sheet_shapes_held.h"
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

// The three heading levels, 大計 (0), 中計 (1), 小計 (2), each as opened at
// a heading row (its id among the levels of the walk, -1 none).
struct Level {
    Sums sums;
    int32_t openRow = 0;
    int32_t id = -1;
};

// The sums of the rows added up in row order, as every run adds them.
struct Walk {
    Sums grand;
    std::vector<UchiLevelSums> levels;  // every level opened, by id
    // Each level with a heading record as it was closed, in that order.
    std::vector<HeadingSums> closed;
    // By grid row 0..n + 1: the levels that took the row's line (for a
    // heading row none; row n + 1 the levels open below the last line).
    std::vector<std::array<int32_t, 3>> rowLevels;
};

// Notes the level's sums for its open heading row, then opens the level at
// `row` with empty sums.
void closeLevel(const UchiLines& lines, Walk& w, Level& level, int32_t row) {
    if (level.openRow > 0 && level.id >= 0) {
        UchiLevelSums& l = w.levels[static_cast<size_t>(level.id)];
        l.sums = level.sums;
        if (l.record > 0) {
            l.closedAt = static_cast<int32_t>(w.closed.size());
            w.closed.push_back({l.record, level.sums});
        }
    }
    level.sums = {};
    level.openRow = row;
    level.id = -1;
    if (row > 0) {
        level.id = static_cast<int32_t>(w.levels.size());
        w.levels.push_back({lines.recordOf(row), {}, -1});
    }
}

// Levels closed by a heading row of `code`: itself and every lower level,
// lowest first, so that the higher level is written last.
void closeFor(const UchiLines& lines, Walk& w, std::array<Level, 3>& levels, int32_t code, int32_t row) {
    const int top = -code - 1;  // -1 → 0, -2 → 1, -3 → 2
    for (int k = 2; k >= top; --k) closeLevel(lines, w, levels[static_cast<size_t>(k)], row);
}

std::array<int32_t, 3> openLevels(const std::array<Level, 3>& levels) {
    std::array<int32_t, 3> ids{-1, -1, -1};
    for (size_t k = 0; k < levels.size(); ++k)
        if (levels[k].openRow > 0) ids[k] = levels[k].id;
    return ids;
}

// Rows 1..n added up: each priced line into the grand sums and every open
// level, each heading row closing its levels.
Walk walkRows(const UchiLines& lines, const std::vector<UchiRowTotal>& rows, int32_t n) {
    Walk w;
    std::array<Level, 3> levels{};
    w.rowLevels.assign(static_cast<size_t>(n) + 2, {-1, -1, -1});
    for (int32_t i = 1; i <= n; ++i) {
        const UchiRowTotal& row = rows[static_cast<size_t>(i)];
        if (isHeadingCode(row.code)) {
            closeFor(lines, w, levels, row.code, i);
            continue;
        }
        w.rowLevels[static_cast<size_t>(i)] = openLevels(levels);
        if (row.code < 1 || !row.priced) continue;
        addLine(w.grand, row.k);
        for (auto& level : levels)
            if (level.openRow > 0) addLine(level.sums, row.k);
    }
    w.rowLevels[static_cast<size_t>(n) + 1] = openLevels(levels);
    closeFor(lines, w, levels, kDaikei, 0);
    return w;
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

// Whether the files hold the sums of a run already: every heading's sums
// `headings` in its row and the grand sums `grand` as the job record `rec`
// stores its totals.
bool storedSumsAre(const store::JobFiles& files, const std::vector<HeadingSums>& headings, const job::KojiRecord& rec,
                   const Sums& grand) {
    for (const HeadingSums& h : headings) {
        const store::UchiLine u = store::GetUchiLine(files, h.record);
        if (u.line.Amount[1] != h.sums.main || u.line.NijiAmount[1] != h.sums.niji ||
            u.line.BudgetAmount[1] != h.sums.budget || u.line.ShobunAmount != h.sums.shobun ||
            u.ext.KanzaiAmount[1] != h.sums.kanzai)
            return false;
    }
    int16_t rounding = rec.DirectRounding;
    // cut: the direct cost, as the run would store it
    return rec.DirectCost[1] == shell::RoundAmountBySetting(grand.main, rounding) &&
           rec.DirectCostNiji[1] == grand.niji && rec.DirectCostJikko[1] == grand.budget &&
           rec.DisposalInDirect[1] == grand.shobun && rec.PipeMaterialCost[1] == grand.kanzai;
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

// Whether a price a line takes passes the amount bound itself.
bool priceItselfPastBound(const store::JobComponent& c) {
    for (double v : {c.price, c.niji, c.budget, c.shobun, c.kanzai})
        if (!WithinAmountBound(v)) return true;
    return false;
}

// The row priced with component `c` at its quantity.
void priceWith(UchiRowTotal& row, const store::JobComponent& c) {
    row.priced = true;
    row.pricePastBound = priceItselfPastBound(c);
    row.k = store::ContributionOf(c, row.qty);
}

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
    row.qty = line.Quantity[1];
    priceWith(row, p.component(shell::state().CurrentDistrict));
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
    row.qty = q;
    priceWith(row, p.component(shell::state().CurrentDistrict));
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


// The figure a line past the bound is named by: the price it takes, by its
// code, when that price passes the bound itself, else the line's amount.
std::string lineWords(const UchiRowTotal& row) {
    return row.pricePastBound ? "単価コード " + std::to_string(row.code) + " の単価" : "行の金額";
}

std::string headingWords(const UchiLines& lines, int32_t record) {
    const std::string name = text::rtrimBlanks(store::GetUchiLine(lines.Files, record).line.HeadingName);
    return "見出し「" + name + "」の計";
}

// The name of the first figure of the walk of `rows` (1..n) that passes
// `bound` in size: a line's amount, a heading's sums (by the heading's name)
// or the job's direct cost; empty when none does.
std::string figurePastBound(const UchiLines& lines, const std::vector<UchiRowTotal>& rows, int32_t n, const Walk& w,
                            double bound) {
    for (int32_t i = 1; i <= n; ++i) {
        const UchiRowTotal& row = rows[static_cast<size_t>(i)];
        if (row.code >= 1 && row.priced && !withinBound(row.k, bound)) return lineWords(row);
    }
    for (const HeadingSums& h : w.closed)
        if (!withinBound(h.sums, bound)) return headingWords(lines, h.record);
    if (!withinBound(w.grand, bound)) return "直接工事費";
    return {};
}

store::LineContribution<double> gaveOf(const UchiRowTotal& row) {
    return row.code >= 1 && row.priced ? row.k : store::LineContribution<double>{};
}

// The sums `kept` with rows `now` (row → what it gives now) in place of what
// they gave: the levels that took them (by level id) and the job's sums,
// each moved by the difference. Every figure is a whole number of yen
// (floored products) far below 2^53, so a sum moved by differences is the
// sum a walk in row order gives, to the last bit.
struct MovedSums {
    std::map<int32_t, Sums> levels;
    Sums grand;
};
MovedSums moveSums(const UchiKeptTotals& kept, const std::vector<std::pair<int32_t, UchiRowTotal>>& now) {
    MovedSums m;
    m.grand = kept.grand;
    for (const auto& [r, row] : now) {
        // A row past the last line (a new line) gave nothing.
        const auto at = static_cast<size_t>(r);
        const store::LineContribution<double> is = gaveOf(row),
                                              was = at < kept.rows.size() ? gaveOf(kept.rows[at]) : gaveOf({});
        const store::LineContribution<double> d{is.amount - was.amount, is.niji - was.niji, is.budget - was.budget,
                                                is.shobun - was.shobun, is.kanzai - was.kanzai};
        addLine(m.grand, d);
        for (int32_t id : kept.rowLevels[at])
            if (id >= 0 && static_cast<size_t>(id) < kept.levels.size())
                addLine(m.levels.try_emplace(id, kept.levels[static_cast<size_t>(id)].sums).first->second, d);
    }
    return m;
}

// The one check of the bound from sums held, for every commit that moves
// them (the breakdown's own, lines deleted, a sheet's change): the first
// figure of the moved sums past `bound`, in the order a full walk says it:
// a line's amount, a heading's sums in the order the walk closed them, the
// direct cost; empty when none is.
std::string movedPastBound(const UchiLines& lines, const UchiKeptTotals& kept,
                           const std::vector<std::pair<int32_t, UchiRowTotal>>& now, const MovedSums& m, double bound) {
    for (const auto& [r, row] : now)
        if (!withinBound(gaveOf(row), bound)) return lineWords(row);
    std::vector<std::pair<int32_t, int32_t>> closed;  // (closedAt, level id)
    for (const auto& [id, sums] : m.levels)
        if (kept.levels[static_cast<size_t>(id)].record > 0)
            closed.emplace_back(kept.levels[static_cast<size_t>(id)].closedAt, id);
    std::sort(closed.begin(), closed.end());
    for (const auto& [at, id] : closed)
        if (!withinBound(m.levels.at(id), bound)) return headingWords(lines, kept.levels[static_cast<size_t>(id)].record);
    if (!withinBound(m.grand, bound)) return "直接工事費";
    return {};
}

// The same for a commit that gives row r the contribution of `now`, told
// from the sums the last run kept (`kept`, which still holds): the row's
// line, the levels that took it and the grand sums, each less what the row
// gave then and plus what it gives now; the other rows stay as the run added
// them. Nothing when the sums kept cannot tell: a heading row is changed or
// made, or the row map is not the one the run walked.
std::optional<std::string> keptFigurePastBound(const UchiLines& lines, const UchiKeptTotals& kept, int32_t r,
                                               const UchiRowTotal& now, double bound) {
    const int32_t n = lines.count();
    if (!kept.valid || kept.rows.size() != static_cast<size_t>(n) + 1 ||
        kept.rowLevels.size() != static_cast<size_t>(n) + 2 || r < 1 || r > n + 1 || isHeadingCode(now.code))
        return std::nullopt;
    if (r <= n) {
        const UchiRowTotal& before = kept.rows[static_cast<size_t>(r)];
        if (before.record != lines.recordOf(r) || isHeadingCode(before.code)) return std::nullopt;
    }
    const std::vector<std::pair<int32_t, UchiRowTotal>> moved{{r, now}};
    return movedPastBound(lines, kept, moved, moveSums(kept, moved), bound);
}

// ---- the breakdown's sums held for the sheets' commits ----

// What the last pricing of a job's whole breakdown found (its totals run, or
// the first sheet commit that had to price it), with the rows of each code,
// so that a change of a few prices is checked against the bound from the
// sums held: the rows of those codes priced again, and the levels that took
// them and the job's sums moved by the difference. Held only while it
// describes the files (UchiKeptTotalsHold) and only for a breakdown whose
// figures all lie within the bound; a write of prices made while they were
// held carries them over (BreakdownPricesWritten). The sums are moved by
// movedPastBound, as the breakdown's own commit moves those its run kept.
struct HeldSums {
    UchiLines lines;  // the job's files and the row map
    UchiKeptTotals kept;
    std::unordered_map<int32_t, std::vector<int32_t>> rowsOf;  // code → the rows that use it
    // The components the lines of the job's sheets take, resolved from the
    // same files the sums are priced from (SheetLineComponentsHeld).
    SheetLineComponents components;
};

// One per program: the breakdown priced last. It checks itself against the
// files' stamps; a program started afresh holds nothing.
HeldSums& heldSums() {
    static HeldSums held;
    return held;
}
const vb::ResetRegistration resetHeldSums{[] { heldSums() = HeldSums{}; }};

void holdSums(const UchiLines& lines, const UchiKeptTotals& kept) {
    HeldSums& h = heldSums();
    h.lines = UchiLines{};
    h.lines.Files = lines.Files;
    h.lines.LineRecs = lines.LineRecs;
    h.kept = kept;
    h.rowsOf.clear();
    h.components = SheetLineComponents{};
    for (std::size_t i = 1; i < h.kept.rows.size(); ++i)
        if (h.kept.rows[i].code >= 1) h.rowsOf[h.kept.rows[i].code].push_back(static_cast<int32_t>(i));
}

bool sumsHeldFor(const store::JobFiles& files) {
    const HeldSums& h = heldSums();
    return h.kept.valid && h.lines.Files == files && UchiKeptTotalsHold(h.kept, files);
}

// The whole breakdown of `files` priced and held, unless a line cannot be
// read or a figure already lies past the bound (nothing is held then).
void holdBreakdownOf(const store::JobFiles& files) {
    heldSums().kept.valid = false;
    const UchiLines lines = LoadUchiLines(files);
    const int32_t n = lines.count();
    const int64_t damageBefore = store::DamageNoteCount();
    store::JobPriceLookups prices(files);
    std::vector<UchiRowTotal> rows(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) rows[static_cast<size_t>(i)] = priceRow(lines, i, prices);
    if (store::DamageNoteCount() != damageBefore) return;
    Walk w = walkRows(lines, rows, n);
    if (!figurePastBound(lines, rows, n, w, store::kAmountBound).empty()) return;
    UchiKeptTotals kept;
    kept.rows = std::move(rows);
    kept.grand = w.grand;
    kept.levels = std::move(w.levels);
    kept.rowLevels = std::move(w.rowLevels);
    TakeUchiPricingStamps(kept, files);
    kept.valid = true;
    holdSums(lines, kept);
}

// The rows of the codes of `changed` as they would be with those prices.
std::vector<std::pair<int32_t, UchiRowTotal>> rowsWith(const HeldSums& h, const store::ComponentOverrides& changed) {
    std::vector<std::pair<int32_t, UchiRowTotal>> now;
    for (const auto& [code, component] : changed) {
        const auto it = h.rowsOf.find(code);
        if (it == h.rowsOf.end()) continue;
        for (int32_t r : it->second) {
            UchiRowTotal row = h.kept.rows[static_cast<size_t>(r)];
            priceWith(row, component);
            now.emplace_back(r, row);
        }
    }
    return now;
}

// The same priced whole: every line read, those of the changed codes at
// their new prices, the others as the files price them (the breakdown
// holds a figure past the bound already, or a line cannot be read).
std::string wholeBreakdownPastBoundWith(const store::JobFiles& files, const store::ComponentOverrides& changed) {
    const UchiLines lines = LoadUchiLines(files);
    const int32_t n = lines.count();
    // The lines' codes first: a breakdown that uses none of the prices is
    // not priced at all.
    std::vector<std::optional<store::UchiRecord>> read(static_cast<size_t>(n) + 1);
    bool uses = false;
    for (int32_t i = 1; i <= n; ++i) {
        read[static_cast<size_t>(i)] = readableLine(files, lines.recordOf(i));
        if (const auto& l = read[static_cast<size_t>(i)]; l && changed.count(l->Code) != 0) uses = true;
    }
    if (!uses) return {};
    store::JobPriceLookups prices(files);
    std::vector<UchiRowTotal> rows(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        const auto& l = read[static_cast<size_t>(i)];
        UchiRowTotal& row = rows[static_cast<size_t>(i)];
        row.record = lines.recordOf(i);
        if (!l) continue;
        if (const auto c = changed.find(l->Code); c != changed.end()) {
            row.code = l->Code;
            row.qty = l->Quantity[1];
            priceWith(row, c->second);
            continue;
        }
        row = priceRow(lines, i, prices);
    }
    return figurePastBound(lines, rows, n, walkRows(lines, rows, n), store::kAmountBound);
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

    double dewaterSum = 0;
    std::vector<int32_t> codes(static_cast<size_t>(n) + 1, 0);  // of each row, for the ratios
    for (int32_t i = 1; i <= n; ++i) {
        const UchiRowTotal& row = rows[static_cast<size_t>(i)];
        codes[static_cast<size_t>(i)] = row.code;
        if (row.code < 1) continue;
        lines.LineCode = row.code;
        lines.LineTankaRec = row.priceRecord;
        if (!row.priced) continue;
        figures.Amounts[static_cast<size_t>(i)] = row.k.amount;
        if (row.dewater) dewaterSum += row.k.amount;
    }
    Walk walk = walkRows(lines, rows, n);
    const Sums& grand = walk.grand;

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
    // Sums past the amount bound (a price raised in the master under lines
    // typed before, a recalculation that brought it into the job's sheets)
    // are not stored: no input may make them, and the indirect costs worked
    // from them would leave the range they are worked in. The user is told,
    // and the stored totals stay as they were.
    // In an area opened for reading only the sums are shown as computed and
    // neither the headings nor the job record (nor the job's note of kept
    // sums) are written.
    const bool readOnly = vb::door::inReadOnlyArea(lines.Files.path(store::files::kJobUchi));
    // What the job form, the lists, the indirect costs and the prints cannot
    // know without pricing the job again is noted beside its files.
    // A job an older build stored past the bound, whose stored totals are
    // the sums of its lines, is not noted: what it shows adds up.
    if (const std::string past = figurePastBound(lines, rows, n, walk, store::kAmountBound); !past.empty()) {
        if (!readOnly) {
            if (storedSumsAre(lines.Files, lastSumsOfEachHeading(walk.closed), rec, grand))
                store::ClearKeptSums(lines.Files);
            else
                store::MarkKeptSums(lines.Files, past);
        }
        return totalsOf(rec, dewaterSum, std::move(figures), true, FigureBoundKept(past));
    }
    // A heading row closed more than once (a higher level opens the lower
    // ones at its own row) keeps the sums closed last, the higher level's:
    // each is written once with those. One whose sums the files hold already
    // (the kept run left them and nobody wrote since) is not written again.
    std::vector<HeadingSums> headings = lastSumsOfEachHeading(walk.closed);
    auto unchanged = [&kept](const HeadingSums& h) {
        for (const HeadingSums& k : kept.headings)
            if (k.record == h.record) return SameUchiSums(k.sums, h.sums);
        return false;
    };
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
    if (!readOnly) {
        job::PutKojiRecord(js.CurrentJobRecord, rec);
        store::ClearKeptSums(lines.Files);
    }

    // Kept for the next commit: what each row gave and the heading sums now
    // in the files, with the stamps of the files as this run leaves them.
    kept.rows = std::move(rows);
    kept.headings = std::move(headings);
    kept.grand = walk.grand;
    kept.levels = std::move(walk.levels);
    kept.rowLevels = std::move(walk.rowLevels);
    TakeUchiPricingStamps(kept, lines.Files);
    kept.valid = true;
    lines.kept = std::move(kept);
    holdSums(lines, lines.kept);
    return totalsOf(rec, dewaterSum, std::move(figures), false);
}

}  // namespace

std::string UchiCommitPastBound(const UchiLines& lines, int32_t r, int32_t code, double qty, bool keptHold) {
    const vb::FileRun files;
    store::JobPriceLookups prices(lines.Files);
    const UchiRowTotal now = priceCode(lines, code, qty, prices);
    // While the last run's results hold, the sums it kept tell: the other
    // rows are neither read nor priced again.
    if (keptHold)
        if (const std::optional<std::string> past = keptFigurePastBound(lines, lines.kept, r, now, store::kAmountBound))
            return past->empty() ? *past : AmountBoundRefusal(*past);
    const int32_t n = std::max(lines.count(), r);
    const UchiKeptTotals& kept = lines.kept;
    std::vector<UchiRowTotal> rows(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        const auto at = static_cast<size_t>(i);
        if (i == r) {
            rows[at] = now;
            continue;
        }
        const bool reuse = keptHold && kept.valid && at < kept.rows.size() && kept.rows[at].record == lines.recordOf(i);
        rows[at] = reuse ? kept.rows[at] : priceRow(lines, i, prices);
    }
    const std::string past = figurePastBound(lines, rows, n, walkRows(lines, rows, n), store::kAmountBound);
    return past.empty() ? past : AmountBoundRefusal(past);
}

std::string UchiDeletePastBound(const UchiLines& lines, int32_t first, int32_t last, bool keptHold) {
    const vb::FileRun files;
    store::JobPriceLookups prices(lines.Files);
    const UchiKeptTotals& kept = lines.kept;
    // Lines alone deleted, while the last run's results hold: the sums it
    // kept less what those lines gave tell (the other rows keep their levels).
    if (keptHold && kept.valid && kept.rows.size() == static_cast<size_t>(lines.count()) + 1 &&
        kept.rowLevels.size() == static_cast<size_t>(lines.count()) + 2 && first >= 1 && last <= lines.count()) {
        std::vector<std::pair<int32_t, UchiRowTotal>> gone;
        for (int32_t i = first; i <= last; ++i) {
            const UchiRowTotal& was = kept.rows[static_cast<size_t>(i)];
            if (was.record != lines.recordOf(i) || isHeadingCode(was.code)) {
                gone.clear();
                break;
            }
            UchiRowTotal none;
            none.record = was.record;
            gone.emplace_back(i, none);
        }
        if (!gone.empty()) {
            const std::string past = movedPastBound(lines, kept, gone, moveSums(kept, gone), store::kAmountBound);
            return past.empty() ? past : AmountBoundRefusal(past);
        }
    }
    // The rows left, in their order, as the run after the delete walks them.
    UchiLines left;
    left.Files = lines.Files;
    std::vector<UchiRowTotal> rows(1);
    for (int32_t i = 1; i <= lines.count(); ++i) {
        if (i >= first && i <= last) continue;
        const auto at = static_cast<size_t>(i);
        const bool reuse = keptHold && kept.valid && at < kept.rows.size() && kept.rows[at].record == lines.recordOf(i);
        rows.push_back(reuse ? kept.rows[at] : priceRow(lines, i, prices));
        left.LineRecs.push_back(lines.recordOf(i));
    }
    const int32_t n = left.count();
    const std::string past = figurePastBound(left, rows, n, walkRows(left, rows, n), store::kAmountBound);
    return past.empty() ? past : AmountBoundRefusal(past);
}

std::string BreakdownPastBoundWith(const store::JobFiles& files, const store::ComponentOverrides& changed) {
    if (changed.empty()) return {};
    const vb::FileRun run;
    // From the sums held (priced whole once when nothing holds them): only
    // the rows that use a changed price are priced again.
    HoldBreakdownSums(files);
    std::string past;
    if (sumsHeldFor(files)) {
        const HeldSums& h = heldSums();
        const std::vector<std::pair<int32_t, UchiRowTotal>> now = rowsWith(h, changed);
        if (now.empty()) return {};
        past = movedPastBound(h.lines, h.kept, now, moveSums(h.kept, now), store::kAmountBound);
    } else {
        past = wholeBreakdownPastBoundWith(files, changed);
    }
    if (past.empty()) return past;
    // Said from another window: the figure is named as the breakdown's
    // (a price by its code is named as it is).
    const bool ownName = past == "直接工事費" || past.rfind("単価コード ", 0) == 0;
    return AmountBoundRefusal(ownName ? past : "内訳表の" + past);
}

void SheetLineComponents::written(int32_t code) {
    if (code != aboveBounds.code) aboveBounds = AboveBounds{};
    const auto it = byCode.find(code);
    if (it == byCode.end()) return;
    if (!it->second || !it->second->composed) {
        splits.clear();
        aboveBounds = AboveBounds{};
    }
    byCode.erase(it);
}

void HoldBreakdownSums(const store::JobFiles& files) {
    const vb::FileRun run;
    if (!sumsHeldFor(files)) holdBreakdownOf(files);
}

SheetLineComponents* SheetLineComponentsHeld(const store::JobFiles& files, int district) {
    const vb::FileRun run;
    if (!sumsHeldFor(files) || heldSums().kept.district != district) return nullptr;
    return &heldSums().components;
}

HeldBeforeWrite BreakdownSumsHeld(const store::JobFiles& files) {
    const vb::FileRun run;
    return {sumsHeldFor(files), store::JobSheetShapesHeld(files)};
}

std::optional<BreakdownMoves> BreakdownMovesOf(const store::JobFiles& files,
                                               const std::unordered_map<int32_t, double>& sizes) {
    if (!sumsHeldFor(files)) return std::nullopt;
    const HeldSums& h = heldSums();
    BreakdownMoves m;
    for (const auto& [code, size] : sizes) {
        const auto it = h.rowsOf.find(code);
        if (it == h.rowsOf.end()) continue;
        for (int32_t r : it->second) {
            const UchiRowTotal& row = h.kept.rows[static_cast<size_t>(r)];
            const double may = std::fabs(row.qty) * size + 1;  // each figure a floored product
            if (!(may <= store::kAmountBound)) return std::nullopt;
            const store::LineContribution<double> was = gaveOf(row);
            double gave = 0;
            for (double v : {was.amount, was.niji, was.budget, was.shobun, was.kanzai}) gave = std::fmax(gave, std::fabs(v));
            m.grand += may + gave;
            for (int32_t id : h.kept.rowLevels[static_cast<size_t>(r)])
                if (id >= 0 && static_cast<size_t>(id) < h.kept.levels.size()) m.levels[id] += may + gave;
        }
    }
    return m;
}

bool BreakdownMovesWithin(const store::JobFiles& files, const BreakdownMoves& a, const BreakdownMoves& b) {
    if (!sumsHeldFor(files)) return false;
    const HeldSums& h = heldSums();
    const auto within = [](const Sums& s, double move) {
        for (double v : {s.main, s.niji, s.budget, s.shobun, s.kanzai})
            if (!(std::fabs(v) + move <= store::kAmountBound)) return false;
        return true;
    };
    const auto moveOf = [](const BreakdownMoves& m, int32_t id) {
        const auto it = m.levels.find(id);
        return it == m.levels.end() ? 0.0 : it->second;
    };
    for (const auto& [id, move] : a.levels)
        if (!within(h.kept.levels[static_cast<size_t>(id)].sums, move + moveOf(b, id))) return false;
    for (const auto& [id, move] : b.levels)
        if (a.levels.count(id) == 0 && !within(h.kept.levels[static_cast<size_t>(id)].sums, move)) return false;
    return within(h.kept.grand, a.grand + b.grand);
}

bool BreakdownCertainlyWithin(const store::JobFiles& files, const std::unordered_map<int32_t, double>& sizes) {
    const std::optional<BreakdownMoves> m = BreakdownMovesOf(files, sizes);
    return m && BreakdownMovesWithin(files, *m, {});
}

void BreakdownPricesWritten(const store::JobFiles& files, const std::vector<int32_t>& codes,
                            HeldBeforeWrite heldBefore) {
    store::JobSheetPricesWritten(files, codes, heldBefore.sheetShapes);
    HeldSums& h = heldSums();
    // The prices written are resolved again when a sheet's line next takes one.
    for (int32_t code : codes) h.components.written(code);
    if (!heldBefore.sums || !h.kept.valid || !(h.lines.Files == files)) return;
    h.kept.valid = false;
    const vb::FileRun run;
    store::JobPriceLookups prices(files);
    std::vector<std::pair<int32_t, UchiRowTotal>> now;
    for (int32_t code : codes) {
        const auto it = h.rowsOf.find(code);
        if (it == h.rowsOf.end()) continue;
        const store::ResolvedPrice p = store::ResolvePrice(files, code, &prices);
        for (int32_t r : it->second) {
            UchiRowTotal row = h.kept.rows[static_cast<size_t>(r)];
            row.priceRecord = p.record;
            row.priced = false;
            row.pricePastBound = false;
            row.k = {};
            if (p && p.code() > 0) priceWith(row, p.component(shell::state().CurrentDistrict));
            now.emplace_back(r, row);
        }
    }
    const MovedSums m = moveSums(h.kept, now);
    // Sums past the bound are not held (a full pricing tells them).
    if (!movedPastBound(h.lines, h.kept, now, m, store::kAmountBound).empty()) return;
    for (const auto& [r, row] : now) h.kept.rows[static_cast<size_t>(r)] = row;
    for (const auto& [id, sums] : m.levels) h.kept.levels[static_cast<size_t>(id)].sums = sums;
    h.kept.grand = m.grand;
    TakeUchiPricingStamps(h.kept, files);
    h.kept.valid = true;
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
