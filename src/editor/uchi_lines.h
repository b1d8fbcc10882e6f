#pragma once
// What the breakdown window keeps about its lines: the job's files, the row
// map from grid rows to records of the job's .UCH/.UC2 and the code being
// handled with its resolved unit price. The window owns one for the job it
// shows; the rules of the editor work on it and hand its files to the stores.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/uchi_kept_totals.h"
#include "store/job_files.h"
#include "store/price_lookup.h"
#include "store/uchi_record.h"

namespace editor {

// Lines of one breakdown at most (rows 1..999 of the row map).
inline constexpr int32_t kMaxUchiLines = 999;

// Codes of the heading rows (store/uchi_record.h).
using store::isHeadingCode;
using store::kChukei;
using store::kDaikei;
using store::kShokei;

struct UchiLines {
    // The files of the job whose breakdown this is.
    store::JobFiles Files;
    // LineRecs[i] is the record of grid row i (1..count()); element 0 unused.
    std::vector<int32_t> LineRecs{0};
    // The code being handled and its unit price: above 0 a record of the job's
    // .RDM, below 0 minus a record of nM-DATA.mas, 0 not registered.
    int32_t LineCode = 0;
    int32_t LineTankaRec = 0;
    int16_t CommitFailed = 0;  // 1 when the last code commit was refused
    // The breakdown was deleted whole by the user: no line is expected beside
    // the stored totals (else no line at all is lines lost to damage).
    bool DeletedWhole = false;
    // What the last totals run found in each row (uchi_kept_totals.h).
    UchiKeptTotals kept;
    // The job's current work price at the last totals run: the cost ratios
    // (経費率) are its shares and are shown only when it is above 0.
    double WorkPrice = 0;

    int32_t count() const { return static_cast<int32_t>(LineRecs.size()) - 1; }
    int32_t recordOf(int32_t row) const {
        return row >= 1 && row <= count() ? LineRecs[static_cast<std::size_t>(row)] : 0;
    }
};

// The row map of a freshly loaded breakdown of the job of `files`: the used
// lines in file order.
UchiLines LoadUchiLines(const store::JobFiles& files);

// The stored code of each row's line (element 0 unused; 0 for a row without
// a line): taken from what the last totals run kept while that still holds
// (uchi_kept_totals.h), else read from the line files.
std::vector<int32_t> StoredRowCodes(const UchiLines& lines);

// LineCode looked up among the job's own unit prices first, then in the
// basic master of its area: LineTankaRec is set and the price found returned.
store::ResolvedPrice ResolveUchiCode(UchiLines& lines);

}  // namespace editor
