#pragma once
// What the viewer of a basic detail sheet shows: the sheet's header texts,
// one row of cells per line at the current district, and the totals of the
// sheet as computed from its lines without writing anything. The viewer
// draws these; the hand-overs and the print take the line lists and the
// rate bases from here as well.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/job_files.h"
#include "store/sheet_compute.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace lists {

// Grid columns of the viewer, 0 the row number.
inline constexpr int kSheetViewCols = 18;

struct SheetViewRow {
    using Cells = std::array<std::string, kSheetViewCols>;
    Cells cells;  // cells[0] unused
    bool composed = false;  // column 1 shows "+": the drill-down opens its sheet
    bool baseB = false;     // column 11: red star
    bool baseA = false;     // column 12: blue star
};

struct BasicSheetView {
    int32_t record = 0;          // the sheet's nM-DATA.mas record
    store::TankaRecordA stored;  // its header as stored
    std::vector<int32_t> lineRecs, priceRecs;  // row order, as ListSheetLinesA lists them
    store::BasicSheetResult result;

    // Header labels.
    std::string code, name, spec, unit, classNumbers, code2, code3, sheetQty, unitBase, multiplier, memo;
    double constructionQty = 0;  // shown only above 0
    // Totals: sheet total, 諸雑費 (empty without the option), per-unit
    // price, secondary-product price and budget price.
    std::string total, sozappi, perUnit, niji, budget;

    std::vector<SheetViewRow> rows;
};

// The sheet of nM-DATA.mas record `record` at the current district, for
// CodeKind `codeKind` (1 code 2, 2 code 3 in column 3). Nothing is written;
// the result keeps the rate bases and the residual for the print.
BasicSheetView ViewBasicSheet(int32_t record, int16_t codeKind);

struct JobSheetView {
    int32_t record = 0;          // the sheet's .RDM record
    store::TankaRecordB stored;  // its header as written back by the computation
    std::vector<int32_t> lineRecs;  // .REI records, row order
    store::JobSheetResult result;

    std::string code, name, spec, unit, code2, code3, sheetQty, unitBase, multiplier, memo;
    double constructionQty = 0;
    std::string total, sozappi, perUnit, niji, budget;

    std::vector<SheetViewRow> rows;
};

// The sheet of .RDM record `record` of the job of `files`: computed from its
// lines (initial price too) and its header written back with the result, as
// the sheet windows do; the rows show each line's component (column 1
// "B"/"Bp"/"A" with its sheet mark) at the current district.
JobSheetView ViewJobSheet(const store::JobFiles& files, int32_t record, int16_t codeKind);
// The same on a sheet of a reference job `other`, which is only read: the
// header as computed is shown, not written.
JobSheetView ViewOtherJobSheet(const store::JobFiles& other, int32_t record, int16_t codeKind);

// The three class numbers as " 1 2 3": each with a blank in front, cut to its
// last two characters.
std::string ViewClassNumbers(const std::array<uint8_t, 3>& classCode);

}  // namespace lists
