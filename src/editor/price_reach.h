#pragma once
// What a change of one of a job's prices does where the job uses it: every
// sheet of the job that holds the price as a line, at any depth, priced
// again with it as its window or a recalculation will price it, and the
// job's breakdown added up with the prices so changed. A change that would
// take one of those figures past the amount bound is refused before
// anything is written, in the words of the figure it would take past it.
#include <string>
#include <vector>

#include "store/job_files.h"
#include "store/sheet_compute.h"
#include "store/sheet_recompute.h"

namespace editor {

// Whether a sheet computation gives a price, a part of it or its total
// before the miscellaneous-cost rounding past the amount bound.
bool SheetFiguresPastBound(const store::JobSheetResult& r);

// The components the priced lines of `lines` take in the job of `files`
// (basic prices at those of `district`), from those held with the
// breakdown's sums, for a sheet's pricing to take in place of resolving each
// line's code again; empty when nothing is held (the engine resolves them).
store::ComponentOverrides HeldLineComponents(const store::JobFiles& files, int district,
                                             const std::vector<store::JobLineFigures>& lines);

// The refusal of the prices `changed` (code → the component a line of that
// code takes, as the job resolves it) in the job of `files`, basic prices
// at those of `district`: "明細 2013 の単価は …" for a composed price of
// the job above them, "内訳表の行の金額は …", "内訳表の見出し「擁壁工」の計は
// …" or "直接工事費は …" for the breakdown (the range said as an input's);
// empty when every figure stays within the bound. Reads, writes nothing.
std::string PriceChangesPastBound(const store::JobFiles& files, int district, store::ComponentOverrides changed);

// Whether a basic sheet's computation gives a price of some district, a part
// of it or its total past the amount bound.
bool BasicFiguresPastBound(const store::BasicSheetResult& r);

// The refusal of the basic prices `changed` (code → its 28 districts) in the
// open area's master: a composed basic price above them ("明細 5201 の単価は
// …"), priced again as the master's recalculation prices it, or, in the job
// shown, a sheet or the breakdown (PriceChangesPastBound, at the prices of
// the current district, for the codes the job takes from the master); empty
// when every figure stays within the bound. Reads, writes nothing.
std::string BasicPriceChangesPastBound(store::BasicOverrides changed);

}  // namespace editor
