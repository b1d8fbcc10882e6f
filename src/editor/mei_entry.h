#pragma once
// The plain rules of the detail-sheet window of a job: what it keeps about
// its lines, committing a code, an alternative code, a quantity and a note of
// a line, and storing the header fields of the sheet. Every commit that
// changes the sheet's price recomputes it into its header (.RDM) through the
// sheet engine. Beeps and cursor moves are the window's: a refused entry
// returns false, sets EntryRejected and writes nothing.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/sheet_header.h"
#include "shell/print_handover.h"
#include "store/price_book.h"
#include "store/price_lookup.h"
#include "store/sheet_recompute.h"
#include "store/tanka_record_b.h"

namespace editor {

// Lines of one sheet at most (rows 1..300 of the row map).
inline constexpr int32_t kMaxMeiLines = 300;

// Which codes each sheet holds as lines: sheet code -> component codes.
using SheetParts = std::map<int32_t, std::vector<int32_t>>;
// True when `code` is one of `forbidden`, or a sheet that holds one of them
// through its lines at any depth (`parts`): taking it into one of those
// sheets would make a sheet part of itself, and its price would grow at
// every recomputation.
bool HoldsAnyOf(int32_t code, const std::set<int32_t>& forbidden, const SheetParts& parts);
// True when `code` is the sheet's own code (`sheetCode`), one of the sheets
// open around it (`slotCodes`), or a sheet of `book` that holds one of them
// through its lines at any depth: the code may not become a line of the sheet.
bool WouldNest(const store::PriceBook& book, const std::vector<int32_t>& slotCodes, int32_t sheetCode, int32_t code);

// The sums of the lines marked as the base of one rate group.
struct MeiBaseSums {
    double price = 0, niji = 0, budget = 0, initial = 0;
};

// What the last computation of a sheet leaves for the window: the per-unit
// prices (the initial one only shown, never stored) and the bases of the two
// rate groups (-4, -200..-210 and -2, -3, -5..-199) for the row display.
struct MeiTotals {
    double price = 0, initial = 0, niji = 0, budget = 0, shobun = 0, kanzai = 0;
    // The total before the miscellaneous-cost (諸雑費) rounding and what it added.
    double beforeSozappi = 0, sozappi = 0;
    MeiBaseSums group1, group2;
    // The rounding residual and its absorbing row, for the sheet's print.
    shell::SheetRounding residual;
};

struct MeiSheet {
    store::JobFiles Files;    // the files of the job the sheet belongs to
    int32_t SheetRecord = 0;  // .RDM record of the sheet's header
    int32_t SheetCode = 0;    // code of the sheet (the owner code of its lines)
    // The sheet's header as last read, stored or recomputed here, as it is
    // on disk: the header the window shows.
    store::TankaRecordB Header;
    // Codes of the sheets open in slots 1..SheetSlot: this sheet and the
    // sheets it is nested in. None of them may become a line of this sheet.
    std::vector<int32_t> SlotCodes;
    // SheetLineRecs[i] is the .REI record of grid row i (1..count()); element 0 unused.
    std::vector<int32_t> SheetLineRecs{0};
    int32_t LineCode = 0;
    int32_t LineTankaRec = 0;  // above 0 a .RDM record, below 0 minus an nM-DATA.mas record, 0 none
    int16_t EntryRejected = 0;
    MeiTotals Totals;  // of the last recomputation

    int32_t count() const { return static_cast<int32_t>(SheetLineRecs.size()) - 1; }
    int32_t recordOf(int32_t row) const {
        return row >= 1 && row <= count() ? SheetLineRecs[static_cast<std::size_t>(row)] : 0;
    }
};

// The sheet of the job of `files` whose header is .RDM record sheetRecord,
// with its lines in row order; slotCodes are the codes of the sheets it is
// opened from (outermost first), its own code is added at the end.
MeiSheet LoadMeiSheet(const store::JobFiles& files, int32_t sheetRecord, std::vector<int32_t> slotCodes = {});

// LineCode looked up among the job's own prices first, then in the basic
// master: LineTankaRec is set and the price found returned.
store::ResolvedPrice ResolveMeiCode(MeiSheet& sheet);

// Recomputes the sheet from its lines into its header (written through)
// and keeps the result in sheet.Totals.
const MeiTotals& RecomputeMeiSheet(MeiSheet& sheet);

// The code typed into column 2 of row r. Refused: a value outside
// -210..99999, 0 and -1, a code registered nowhere, the code of a sheet that
// is open around this one or that contains one of them through its lines, a
// rate code whose group the row's line is a base of, a new line beyond
// kMaxMeiLines, and a code that would take a figure past the amount bound
// (SheetChangePastBound, said under kMeiTitle). A row past the last line
// adds a line.
bool CommitMeiCode(MeiSheet& sheet, int32_t r, double cellValue);

// A code 2 (code 3 when CodeKind is 2) typed into column 3 of row r; a rate
// code typed there is taken as such. Refused: an empty key, a key found
// nowhere, and the refusals of CommitMeiCode.
bool CommitMeiAltCode(MeiSheet& sheet, int32_t r, const std::string& cellText, double cellValue);

// The current quantity of row r's line; the empty row stores nothing
// (false), nor does a quantity that would take a figure past the amount
// bound (SheetChangePastBound, said under kMeiTitle).
bool CommitMeiQty(MeiSheet& sheet, int32_t r, double cellValue);

// The note of row r's line, trimmed; nothing is recomputed. False for the
// empty row (the window empties the cell).
bool CommitMeiNote(MeiSheet& sheet, int32_t r, const std::string& cellText);

// Turns the base mark of rate group 1 (column 12) or 2 (column 11) of row
// r's line on or off and recomputes the sheet. Refused (false, nothing
// written): the empty row, and a rate line of that group, which cannot be
// part of its own base, and a mark that would take a figure past the amount
// bound (said).
bool ToggleMeiBaseFlag(MeiSheet& sheet, int32_t r, int group);

// ---- Header fields ---------------------------------------------------------
// The job's book of the rules in editor/sheet_header.h; the header read or
// written is kept in the sheet's Header.

// Stores a text box into the header, fitted to its field; every field but
// the memo renews the header's year and month.
void StoreMeiHeaderText(MeiSheet& sheet, MeiHeaderText field, const std::string& text);

// The job sheet window's caption, and the title of what it says.
inline constexpr const char* kMeiTitle = "明細表";

// Stores a number box into the header and returns the figure stored (the box
// shows it): sheet quantity rounded half to even when above 0, else 1;
// conversion the value when above 0, else 1; multiplier the Single when not
// 0, else 1; work quantity the Single when above 0, else 0; budget price the
// value. The first three recompute the sheet. One of the first three that
// would take the sheet's price, a sheet above it or the breakdown past the
// amount bound (SheetChangePastBound) is refused with the range said under
// kMeiTitle: nothing is written, and the figure returned is the one stored
// before.
HeaderFigure StoreMeiHeaderNumber(MeiSheet& sheet, MeiHeaderNumber field, const HeaderFigure& figure);

// The refusal of the sheet taking `header` and `lines` (a change about to
// be written): its price, a part of it or its line total past the amount
// bound ("明細の単価は -100000000000000～100000000000000 の範囲で設定してく
// ださい"), or a sheet above it or the job's breakdown taken past it
// (editor/price_reach.h); empty when every figure stays within. Every
// change of a sheet's lines or of the header fields that price it is
// checked here before it is written. Writes nothing.
std::string SheetChangePastBound(const MeiSheet& sheet, const store::TankaRecordB& header,
                                 const std::vector<store::JobLineFigures>& lines);

// Stores the boxes into the sheet's header (with the rules of
// StoreMeiHeaderNumber) and rewrites its index slots; a header whose code is
// not above 0 (a freed record) is left alone.
void SaveMeiHeader(MeiSheet& sheet, const MeiHeaderBoxes& boxes);

}  // namespace editor
