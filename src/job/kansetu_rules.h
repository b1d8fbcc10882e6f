#pragma once
// Plain rules of the indirect-cost window KANSETU: storing one condition of
// the job and recomputing, the piled-up item codes of its table, and the
// disposal amount of the preparation cost that follows item No6.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "job/keihi_compute.h"
#include "job/keihi_results.h"
#include "job/koji_record.h"
#include "job/zentai_record.h"
#include "store/job_files.h"

namespace job {

// Job record `record` read afresh, changed by `set`, written back (the
// window's every store); returns the record as written.
KojiRecord StoreJobField(int32_t record, const std::function<void(KojiRecord&)>& set);
// Recomputes job `r` stored at `record` by its contract mode with the whole
// work `whole` the window holds and the piled-up amounts `piled`:
// 1 CalcKojiKeihiInZentai, 2 CalcZuijiKeihi (which gives `whole` its own
// results), else CalcKojiKeihi. A job without a whole-work number, or whose
// number is not that of `whole`, is priced alone. Returns the job record as
// stored and the results (`store` as the computations take it: Given
// prices `r` itself and writes nothing).
PricedJob RecomputeByContractMode(const KojiRecord& r, int32_t record, ZentaiRecord& whole, const PiledUp& piled,
                                  KeihiStore store = KeihiStore::Write);

// The rounding choices of the work price (list position = stored value).
inline constexpr const char* kKojihiRoundingItems[7] = {
    "税抜計：    1,000円未満切捨", "税抜計：   10,000円未満切捨", "税抜計：  100,000円未満切捨",
    "税抜計：1,000,000円未満切捨", "税抜計：      100円未満切捨", "税抜計：       10円未満切捨",
    "税抜計：        1円未満切捨",
};

// --- piled-up items table (rows 1..14 = items No1..No14) -----------------------
int32_t& CurrentItemCode(KojiRecord& r, int row);
int32_t CurrentItemCode(const KojiRecord& r, int row);
int32_t& InitialItemCode(KojiRecord& r, int row);
int32_t InitialItemCode(const KojiRecord& r, int row);
Amount3& ItemAmounts(PiledUp& piled, int row);

// One row as the table shows it.
struct TsumiageRowView {
    std::string Mark;              // "+" for a composed price
    std::string Code;              // current code, "-1" for the record's disposal amount
    std::string Code2;             // code 2 (code 3 with CodeKind 2)
    std::optional<double> Amount;  // current price
    std::string Name;              // name and specification, blanks squeezed
    std::string Unit;
    std::string Memo;
    std::optional<double> Budget;
    int32_t InitialCode = 0;          // shown for a change estimate only
    std::optional<double> InitialAmount;
};
// Looks the row's codes of job `job` up among the job's unit prices (in its
// files `files`), sets the item's amounts in `piled` and returns what the
// row shows.
TsumiageRowView FillTsumiageRow(const store::JobFiles& files, const KojiRecord& job, PiledUp& piled, int row);

enum class CommitResult {
    Refused,     // the code is not taken (the grid gets the focus back)
    Stored,      // stored and recomputed
    AskNo8,      // stored; row 6 has disposal costs and No8 has no code
};
// Commits code `value` typed for the item of `row`: -1 only in rows 7 and 8
// (the disposal amount of the record), 0 clears the item, 1..99999 must be
// one of the job's unit prices (in its files `files`). Job record `record`
// is written and `job` becomes the record as written, the item's amounts in
// `piled` (and item No8's after No6) follow; the caller recomputes.
CommitResult CommitTsumiageCode(const store::JobFiles& files, KojiRecord& job, PiledUp& piled, int32_t record, int row,
                                double value);

// Item No6's price sets the disposal in the preparation cost (913): the
// disposal part of a composed price, or a plain price of the kind "1". Done
// on the buffer only; the caller writes.
void JunbiShobunFromNo6(const store::JobFiles& files, KojiRecord& r);

}  // namespace job
