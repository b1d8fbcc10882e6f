#pragma once
// The list of the open job's prices that TANKA_DB shows: which records it
// lists and in what order, what each of its 15 columns shows, and what a
// confirmed cell or a print-flag click writes. The window puts the texts
// into its grid and reads the typed cells; every write goes to the price's
// record at once.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/job_files.h"
#include "store/tanka_record_b.h"

namespace master {

// Columns of the list (column 0 is the row header with the code).
enum TankaListCol : int {
    kListNewCode = 1, kListSheet, kListName1, kListName2, kListUnit, kListPrice, kListNiji, kListBudget,
    kListCode2, kListCode3, kListMemo, kListSekouQty, kListKind, kListMonth, kListSheetPrint,
};
inline constexpr int kListCols = 15;

struct TankaListEntry {
    int32_t record = 0;
    int32_t code = 0;
};

// Every price of the job of `files` (code above 0) in ascending order of
// code. The functions below work on that job alike.
std::vector<TankaListEntry> LoadTankaList(const store::JobFiles& files);

// The texts of columns 0 and 2..15 for a price (index = column; column 1
// stays empty). Prices show two decimals only when they have a fraction.
std::array<std::string, kListCols + 1> TankaListRowTexts(const store::TankaRecordB& p);
// Whether a price column shows decimals (the value differs from its whole part).
bool HasFraction(double v);

// "yyyy/ m": the year in four cells and the month in two, both right-aligned.
std::string ListMonthText(float changeMonth);

// What confirming a cell did.
struct ListCellResult {
    bool written = false;     // the record was written
    bool refused = false;     // beeped: the stored value came back
    bool duplicate = false;   // code 2 or 3 held by another price (message shown)
    bool priceChanged = false;  // a price of column 6, 7 or 8 now differs
    std::string cellText;     // what the cell shows afterwards
};

// SaveTankaListCell: the typed text of column `col` of the price at
// `record`, stored into its field with the month of today; a composed price
// refuses its prices (and its budget unless entered by hand), a code 2 or 3
// that another price holds is refused with its message, a price kind outside
// the list leaves the kind as it was. Columns 3..13 only.
ListCellResult SaveTankaListCell(const store::JobFiles& files, int32_t record, int col, const std::string& typed);

// ToggleSheetPrint: a composed price's continuous-print flag flipped; the
// new text of column 15 ("*" printed, "" not), nullopt for a plain price.
std::optional<std::string> ToggleSheetPrint(const store::JobFiles& files, int32_t record);
// The flags of every composed price among `records` set to printed or not;
// the records whose flag was written.
std::vector<int32_t> SetSheetPrint(const store::JobFiles& files, const std::vector<int32_t>& records, bool print);

}  // namespace master
