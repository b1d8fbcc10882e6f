#pragma once
// The plain rules of the basic detail-sheet window MEI_MAS: what it keeps
// about the lines of one basic sheet (nMEI.mas) and its own price
// (nM-DATA.mas), the recomputation of the sheet for all 28 districts, line
// entry by code, quantities, notes and base marks, insertion, deletion and
// stepping through the master, and the header fields. Every change is
// written through at once; every change that can move the price recomputes
// the sheet into its own record through the one sheet engine. Beeps, cursor
// moves and questions are the window's.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/mei_entry.h"
#include "editor/uchi_rows.h"
#include "store/line_contribution.h"
#include "store/sheet_recompute.h"

namespace editor {

// What the last recomputation of a basic sheet leaves for the window: the
// bases of the rate lines and the totals of the current district.
struct MeiMasTotals {
    // Base A: lines marked InBaseA (the rate lines -2, -3, -5..-199 take it);
    // base B: lines marked InBaseB (-4, -200..-210).
    double BaseAPrice = 0, BaseANiji = 0, BaseABudget = 0;
    double BaseBPrice = 0, BaseBNiji = 0, BaseBBudget = 0;
    double beforeSozappi = 0, sozappi = 0;
    bool hasSozappi = false;
    // The rounding residual and its absorbing row, for the sheet's print.
    shell::SheetRounding residual;
};

struct MeiMasSheet {
    int32_t SheetRecord = 0;  // nM-DATA.mas record of the sheet's own price
    int32_t SheetCode = 0;    // its code, the owner code of every line
    // Codes of the sheets open in the slots below this one, outermost first,
    // and this sheet's own code last.
    std::vector<int32_t> SlotCodes;
    // Row r (1..count()) of the grid: its nMEI.mas record and the
    // nM-DATA.mas record of its component (0 = none). Element 0 unused.
    std::vector<int32_t> LineRecords{0};
    std::vector<int32_t> LinePriceRecords{0};
    int32_t EntryCode = 0;
    int32_t EntryPriceRecord = 0;
    int16_t EntryRefused = 0;
    MeiMasTotals Totals;

    int32_t count() const { return static_cast<int32_t>(LineRecords.size()) - 1; }
    int32_t recordOf(int32_t row) const {
        return row >= 1 && row <= count() ? LineRecords[static_cast<std::size_t>(row)] : 0;
    }
    int32_t priceOf(int32_t row) const {
        return row >= 1 && row <= count() ? LinePriceRecords[static_cast<std::size_t>(row)] : 0;
    }
};

// The basic sheet whose own price is nM-DATA.mas record `sheetRecord`, with
// its lines in row order; `slotCodes` are the codes of the sheets it is
// opened from (outermost first).
MeiMasSheet LoadMeiMasSheet(int32_t sheetRecord, std::vector<int32_t> slotCodes = {});

// Recomputes the sheet for all 28 districts from its rows and stores the
// result in its own record (prices, parts, budget unless typed by hand, rate
// flags, the sheet mark "+", the change month) and keeps the rate bases and
// the residual of the current district in its totals. Returns the record
// written.
store::TankaRecordA RecalcMeiSheetA(MeiMasSheet& sheet);

// The basic sheet window's caption, and the title of what it says.
inline constexpr const char* kMeiMasTitle = "共通基本明細表";

// The refusal of the sheet taking `header` and `lines` (a change about to be
// written): its price in some district, a part of it or its total past the
// amount bound ("明細の単価は -100000000000000～100000000000000 の範囲で設定
// してください"), or a basic sheet above it or what the job shown makes of it
// taken past it (editor/price_reach.h); empty when every figure stays
// within. Every change of the sheet's lines and of the header fields that
// price it is checked here before it is written, and refused under
// kMeiMasTitle with nothing written. Writes nothing.
std::string MeiMasChangePastBound(const MeiMasSheet& sheet, const store::TankaRecordA& header,
                                  const std::vector<store::BasicLineFigures>& lines);

// ---- lines -------------------------------------------------------------------

enum class MasEntry {
    Written,
    Refused,        // with a beep
    RefusedQuietly  // a code or key the master does not hold: no sound
};

// True when `code` may not become a line of the sheet: it is the sheet, one
// of the sheets it is opened from, or a sheet that holds one of those through
// its lines at any depth.
bool WouldContainItselfA(const MeiMasSheet& sheet, int32_t code);

// The code typed into column 2 of row r. Refused with a beep: a value outside
// -210..99999, 0 and -1, a code that would make the sheet contain itself, a
// rate code on a row that is a base of its own kind, a new line beyond
// kMaxMeiLines. Refused quietly: a code the master does not hold. A row past
// the last line adds a line; an existing line keeps its quantity, marks and note.
MasEntry CommitMeiMasCode(MeiMasSheet& sheet, int32_t r, double cellValue, const std::array<bool, 2>& rowMarks);
// The code 2 (code 3 when CodeKind is 2) typed into column 3 of row r; a rate
// code typed there is taken as such. rowMarks: column 11 (base A) and 12
// (base B) of the row show "*".
MasEntry CommitMeiMasAltCode(MeiMasSheet& sheet, int32_t r, const std::string& cellText,
                             const std::array<bool, 2>& rowMarks);
// The quantity of row r's line (false: the row holds no line).
bool CommitMeiMasQty(MeiMasSheet& sheet, int32_t r, double value);
// The note of row r's line, trimmed and cut to its 8 bytes; nothing recomputed.
bool CommitMeiMasNote(MeiMasSheet& sheet, int32_t r, const std::string& text);
// Turns the mark of base A (column 11) or base B (column 12) of row r on or
// off and recomputes. Refused: no line, or a rate line of the base's own kind.
bool ToggleMeiMasBase(MeiMasSheet& sheet, int32_t r, int column);

// A blank line before row r: the contents of rows r.. move down one record
// each, the last into a new record; row r's record is cleared. Refused (false)
// on the entry row and when the sheet already has kMaxMeiLines lines.
bool InsertMeiMasLine(MeiMasSheet& sheet, int32_t r);
// Deletes rows first..last (cut to the lines): the records owned by this
// sheet (or by none) are cleared, the rows after them move up; recomputes.
bool DeleteMeiMasLines(MeiMasSheet& sheet, int32_t first, int32_t last);

// 前 / 次: the record of the master before or after the one of `code` (record
// order, wrapping around), skipping deleted records and the sheet's own code.
// 0 when nothing usable is found; beep is set when the step is refused
// (a code above 99999, an empty master).
struct MasStep {
    int32_t code = 0;
    int32_t record = 0;
    bool beep = false;
};
MasStep StepMeiMasCode(const MeiMasSheet& sheet, double cellValue, bool next);

// ---- rows --------------------------------------------------------------------

struct MeiMasRowView {
    int32_t code = 0;
    bool found = true;  // false: the component is registered nowhere (未登録)
    std::array<UchiCell, 23> cells{};  // index = column; 0 unused
};
// What grid row r shows in the current district.
MeiMasRowView ShowMeiMasRow(const MeiMasSheet& sheet, int32_t r);

// ---- header --------------------------------------------------------------------

// Stores a text box (Name, Spec, Unit, Code2, Code3, Memo) into the sheet's
// own record; all but the memo stamp the change month. Code 2 and 3 also
// rewrite the record's index slots.
void StoreMeiMasText(const MeiMasSheet& sheet, MeiHeaderText field, const std::string& value);
// Stores a number box and returns the figure stored: the sheet quantity
// 1..32767 (half to even; anything else 1), the conversion value above 0
// (else 1), the multiplier not 0 (else 1), the work quantity above 0 (else
// 0), the budget price (PutHeaderNumber). All but the work quantity
// recompute the sheet.
HeaderFigure StoreMeiMasNumber(MeiMasSheet& sheet, MeiHeaderNumber field, const HeaderFigure& figure);
// The classification (large, middle, small) with the change month and the
// index slots of the record.
void StoreMeiMasClass(const MeiMasSheet& sheet, const std::array<uint8_t, 3>& cls);
// Every header box at once (with the rules of StoreMeiMasNumber), and the
// record's index slots; a record whose code is not above 0 is left alone.
void SaveMeiMasHeader(const MeiMasSheet& sheet, const MeiHeaderBoxes& boxes);

// The options of the sheet, each written only when it changes (the rounding
// mode always), recomputed where the price can change.
void SetMeiMasSozappiMode(MeiMasSheet& sheet, char mode);  // '1', '2' or ' '
void SetMeiMasFourDigits(MeiMasSheet& sheet, bool on);     // 有効数字4桁
// 実行予算: on = typed by hand (no recomputation); off = computed again.
void SetMeiMasBudgetManual(MeiMasSheet& sheet, bool on);
void SetMeiMasMemoPrint(const MeiMasSheet& sheet, bool on);
// 単価に変換: the price is no longer composed by its sheet (the lines stay).
void ConvertMeiMasToPrice(const MeiMasSheet& sheet);

}  // namespace editor
