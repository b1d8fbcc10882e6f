#pragma once
// The money of a breakdown: every unit-price line priced, the section sums
// written into the heading rows (大計, 中計, 小計), the direct-cost totals and
// dewatering days written into the current job's record, and the per-row
// amounts and ratios returned with the totals.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/uchi_lines.h"
#include "editor/uchi_row_figures.h"
#include "job/koji_record.h"
#include "store/sheet_figures_bound.h"
#include "store/sheet_recompute.h"

namespace editor {

// What one totals run returns: the texts of the total labels under the
// breakdown grid, the job record, and the figures of each row.
struct UchiTotals {
    std::string DirectCost1, DirectCost0;  // Labelkei(1), Labelkei(0)
    std::string Niji1, Niji0;              // LabelNIJI(1), LabelNIJI(0)
    std::string Jikko1, Jikko0;            // LabelJIKO(1), LabelJIKO(0)
    std::string Shobun;                    // Labelkei(2)
    std::string Kanzai;                    // Labelkei(3)
    std::string DewaterTarget;             // Label1TAISHOU (this run only, not stored)
    std::string DewaterDays;               // LabelNISU: days followed by "日"
    // The job record the labels come from, as the run left it on disk: the
    // breakdown hands it on as the job shown.
    job::KojiRecord Job;
    UchiRowFigures Rows;
    // The run met damage and left the job's stored totals as they were; the
    // indirect costs computed from them are kept as well.
    bool Kept = false;
    // Why the run kept the stored totals when a sum passed the amount bound
    // (store/damage.h: kAmountBound), in the words of an input's refusal;
    // empty otherwise.
    std::string PastBound;
};

// The items of the direct-cost rounding list; the index is the stored choice.
inline constexpr const char* kDirectRoundingItems[3] = {
    "直工金額：    端数切捨なし",
    "直工金額：   100円未満切捨",
    "直工金額： 1,000円未満切捨",
};

// Prices the rows of `lines` and writes every result through (heading rows,
// job record at job CurrentJobRecord); the totals carry the job record as
// written and the figures of each row. A run that met a line, a price or an
// index it could not read (noted in store/damage.h) writes nothing (Kept):
// the heading rows and the job record keep their stored totals, which the
// labels then show. Other file errors reach the caller.
UchiTotals ComputeUchiTotals(UchiLines& lines);

// The refusal of a commit that would give row r of `lines` the code `code`
// at quantity `qty` (r one beyond the last row: a new line): the words of the
// first figure that would pass store::kAmountBound, a line's amount, a
// heading's sums or the direct cost ("行の金額は -100000000000000～
// 100000000000000 の範囲で設定してください"), or empty when every figure stays
// within. The other rows are taken from the last run while its kept results
// hold (`keptHold`), else read and priced. Writes nothing.
std::string UchiCommitPastBound(const UchiLines& lines, int32_t r, int32_t code, double qty, bool keptHold);

// The refusal of deleting rows first..last of `lines` (within the lines)
// when a heading's sums or the direct cost of the rows left would pass the
// amount bound (a line of a negative amount taken away, two headings'
// lines joined under one), in the words of UchiCommitPastBound; empty when
// every figure stays within. While its kept results hold (`keptHold`) and
// no heading row is among those deleted, the sums it kept less what the
// lines gave tell; otherwise the rows left are walked, taken from the last
// run while its results hold, else read and priced. Writes nothing.
std::string UchiDeletePastBound(const UchiLines& lines, int32_t first, int32_t last, bool keptHold);

// The words of the first figure of the breakdown of the job of `files` that
// would pass the amount bound if the prices of `changed` (code → the
// component a line of that code takes) stood in place of those the files
// hold: a line's amount, a heading's sums or the direct cost (said as
// UchiCommitPastBound says it); empty when none would, and at once when no
// line uses a code of `changed`. Writes nothing.
// The figures are told from the sums of the breakdown held since it was
// last priced whole (by its totals run, or here when nothing holds them):
// only the lines of the changed codes are priced again, so the check takes
// the same time whatever the breakdown's size.
std::string BreakdownPastBoundWith(const store::JobFiles& files, const store::ComponentOverrides& changed);

// The breakdown of `files` priced whole and its sums held, unless they are
// held already (or a line cannot be read or a figure lies past the bound:
// nothing is held then). Writes nothing.
void HoldBreakdownSums(const store::JobFiles& files);

// What lines of the breakdown may move the heading levels they are in and
// the job's sums by (BreakdownMovesOf).
struct BreakdownMoves {
    std::unordered_map<int32_t, double> levels;  // level → the move
    double grand = 0;
};

// The components lines of the job's sheets take by code, as the sheet
// engine takes them (nothing where the engine is left to resolve the code),
// and what is told from them for the bound of each sheet: the size its
// lines of plain prices give (their components change only with the files)
// and its lines of composed prices, whose sizes a check tells anew. A split
// is of one read of the sheet's shape (its generation).
struct SheetLineComponents {
    std::unordered_map<int32_t, std::optional<store::JobComponent>> byCode;
    struct Split {
        uint64_t generation = 0;
        double plainGiven = 0;
        std::vector<store::SheetBoundShape::Line> composed;
    };
    std::unordered_map<int32_t, Split> splits;  // by the sheet's code
    // The bounds of the sheets above one changed price (`code`) told at a
    // size of it: by the bound's rule they hold for every size up to that
    // one, while the shapes' epoch and everything else held stay the same.
    struct AboveBounds {
        int32_t code = 0;  // 0: none held
        uint64_t shapesEpoch = 0;
        double size = 0;
        std::unordered_map<int32_t, double> sizes;  // a sheet above → the bound of its figures
        BreakdownMoves moves;                        // what their lines may move the breakdown by
    };
    AboveBounds aboveBounds;
    // A price written: it is resolved again, and when the lines that took it
    // took it as a plain price no split holds any longer; the bounds above
    // another price than it no longer hold.
    void written(int32_t code);
};

// Those kept with the breakdown's sums held, while these hold for `files`
// and `district` (the prices of both are read from the same files, and a
// price written over them is dropped by BreakdownPricesWritten); null when
// the sums are not held. The pricing of the sheets above a changed price
// fills and reads them, so that a line's price is resolved once, not at
// every check.
SheetLineComponents* SheetLineComponentsHeld(const store::JobFiles& files, int district);

// What is held for the job of `files` as the files price it now, asked
// before a write of prices so that BreakdownPricesWritten may carry it over
// the write: the breakdown's sums, and the shapes of the job's sheets
// (store/sheet_shapes_held.h).
struct HeldBeforeWrite {
    bool sums = false;
    bool sheetShapes = false;
};
HeldBeforeWrite BreakdownSumsHeld(const store::JobFiles& files);

// After a write that changed the prices of `codes` and nothing else the
// breakdown is priced from (a sheet's recomputation): when the sums were held
// before it (`heldBefore`, BreakdownSumsHeld), the lines of those codes are
// priced again from the files and the sums held moved by the difference;
// otherwise nothing is held until the breakdown is priced whole again. The
// sheets' shapes are carried over the same way.
void BreakdownPricesWritten(const store::JobFiles& files, const std::vector<int32_t>& codes, HeldBeforeWrite heldBefore);

// Whether the breakdown of `files` certainly stays within the amount bound
// when the prices of the codes of `sizes` change to any of the sizes given
// (code → a bound on every figure of its price): told from the sums held,
// each line of those codes at its largest and the sums it is in moved by
// what it gave and what it may give. False when the sums are not held or a
// figure may pass the bound (BreakdownPastBoundWith then tells exactly).
bool BreakdownCertainlyWithin(const store::JobFiles& files, const std::unordered_map<int32_t, double>& sizes);

// The same in two parts, so that the part of prices whose sizes stay is
// told once: what the lines of the codes of `sizes` may move each heading
// level they are in and the job's sums by (what each gave and what it may
// give; nothing when the sums are not held or a line may pass the bound
// itself), and whether the sums held moved by two such stay within.
std::optional<BreakdownMoves> BreakdownMovesOf(const store::JobFiles& files,
                                               const std::unordered_map<int32_t, double>& sizes);
bool BreakdownMovesWithin(const store::JobFiles& files, const BreakdownMoves& a, const BreakdownMoves& b);

// Whether the results the last run kept in `lines` still describe the files
// (uchi_kept_totals.h). Taken by a commit before it writes its line.
bool UchiTotalsKeptHold(const UchiLines& lines);

// ComputeUchiTotals after a commit wrote the line of row `row` and nothing
// else: when the kept results held before that write (`keptHeld`), only that
// row and rows whose line record moved are read and priced again, the sums
// are added up again from the kept contributions and only heading rows whose
// sums changed are written; otherwise every row is priced. The figures and
// the files are those of ComputeUchiTotals either way.
UchiTotals UchiTotalsAfterLineWrite(UchiLines& lines, int32_t row, bool keptHeld);

// ComputeUchiTotals once more, the rows priced by the last run used again
// while its kept results still hold (nothing written since, same district):
// the sums are added up again and only heading rows whose sums changed are
// written. The figures and the files are those of ComputeUchiTotals.
UchiTotals UchiTotalsAgain(UchiLines& lines);

// Stores the chosen direct-cost rounding (the list's selected index, -1 for
// none gives 0) in the current job's record, then runs ComputeUchiTotals.
UchiTotals StoreDirectRounding(UchiLines& lines, int selectedIndex);

}  // namespace editor
