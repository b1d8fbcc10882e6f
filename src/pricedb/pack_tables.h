#pragma once
// What the four package table editors store when Enter is pressed in one of
// their cells: which record and field a cell belongs to, how a new row gets
// its record, the derived values (the level TREE of a condition, the check
// columns of a composition row) and the group number ranges of the standard
// prices. Each step opens the table for one operation, writes the one field
// and closes it again; the windows only show what comes back.
//
// Keys: XID and ID2 are 16-bit (a NO above 32,767 is refused); IXNO is the
// table's own 32-bit row key.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pricedb/pack_db.h"

namespace db { class Connection; }

namespace pricedb {

// The outcome of one Enter.
struct CellStore {
    enum class Kind { Nothing, Beep, Message, Stored };
    Kind kind = Kind::Nothing;
    std::string message;   // Message: the text to show; nothing was stored
    bool announced = false;  // "新規追加" was to be shown before a record was added
    bool added = false;      // a record was added: the grid gets one more empty row
    int32_t key = 0;         // the row's record after the store (XID, ID2 or IXNO)
    std::string shown;       // the edited cell as stored ("" for Null and 0)
    std::optional<int16_t> tree;  // condition editor: the level after an option-number edit
};

inline const char* const kNewRecordNotice = "新規追加";

// A cell's text read as a number (Val), 0 when it is not one.
double CellNumber(const std::string& text);

// ---- 工種 (db_pkKSH) ----
inline constexpr int kWorkTypeCols = 13;
// The field of a column ("" for none).
std::string WorkTypeField(int col);
// Enter in column `col` of a row whose NO cell holds `noText`. `rowKey` is the
// XID the row already belongs to (0 for a row that has none yet). A NO not
// yet stored is stored first; an existing NO typed on a new row beeps.
CellStore StoreWorkTypeCell(const db::Connection& c, int32_t rowKey, const std::string& noText, int col,
                            const std::string& text);

// ---- 標準単価 (db_pkTNK) ----
inline constexpr int kStdPriceCols = 127;
struct PriceGroup {
    const char* entry;
    int16_t id1;    // PriceGroupId
    int16_t range;  // NumberRange: 0 below 1000, 1 from 1000 on
};
// The five entries of the group list, in list order.
const std::array<PriceGroup, 5>& PriceGroups();
// The message for a number outside the group's range, "" when it fits.
std::string NumberRangeMessage(int16_t range, double n);
// The item (1 to 25) a column 3..127 belongs to, and its number in the field
// names (1 to 24, 99).
int StdPriceItemOf(int col);
int StdPriceFieldNumber(int item);
// The field of a column ("" for the locked price, kind and unit columns).
std::string StdPriceField(int col);
// The ZET_NO column of the item under an active column (columns 1 to 7 give
// 5, ... 73 to 77 give 75), 0 beyond column 77.
int PickTargetColumn(int activeCol);
CellStore StoreStdPriceCell(const db::Connection& c, const PriceGroup& g, int32_t rowKey, const std::string& noText,
                            int col, const std::string& text);

// ---- nnn基準 (db_pkTAN) ----
inline constexpr int kCompositionCols = 52;
struct CompositionField {
    std::string name;
    int group = 0;  // item-number columns: the 標準単価 group they are looked up in
};
std::optional<CompositionField> CompositionFieldOf(int col);
// The check columns 44 to 51.
struct CompositionChecks {
    std::optional<double> k, r, z, total;  // none: the sums agree (empty cell)
    int kFlag = 0, rFlag = 0, zFlag = 0, sFlag = 0;  // 0: empty
};
CompositionChecks ChecksOf(const CompositionRow& row);
std::optional<CompositionRow> CompositionByKey(const db::Connection& c, int32_t xid, int32_t ixno);
// Enter in column `col` of a row whose IXNO cell holds `keyText`. An empty
// cell stores nothing; 0 in the ID column of a row without key adds nothing.
CellStore StoreCompositionCell(const db::Connection& c, int32_t xid, const std::string& keyText, int col,
                               const std::string& text);

// ---- nnn分類 (db_pkKJN) ----
inline constexpr int kConditionCols = 15;
std::string ConditionField(int col);
// The level of a row: the highest of the option-number cells 1 to 9 that
// holds a number above 0, none when no cell does.
std::optional<int16_t> ConditionDepth(const std::array<std::string, 9>& levelCells);
// Enter in column `col`; `levelCells` are columns 1 to 9 of the row as shown.
CellStore StoreConditionCell(const db::Connection& c, int32_t xid, const std::string& keyText, int col,
                             const std::string& text, const std::array<std::string, 9>& levelCells);

// ---- shared ----
// Deletes record `ixno` of `table`; false when there is none.
bool DeletePackRecord(const db::Connection& c, const std::string& table, int32_t ixno);
// 名称01 of a standard item, half-width; none when the item does not exist.
std::optional<std::string> StdItemName(const db::Connection& c, int group, int32_t number);
// 名称 of the first condition entry with this ID; "" when none or the table is missing.
std::string ConditionName(const db::Connection& c, int32_t xid, int32_t id);
// The work-type list of db_pkKJN and db_pkTAN: XID > 0, by 表示順.
struct WorkTypeEntry {
    int16_t xid = 0;
    std::string text;  // Format(表示順, "000") & ":" & the trimmed name
};
std::vector<WorkTypeEntry> WorkTypeEntries(const db::Connection& c);

// The page header of an editor's table print in the grid's header codes:
// title, the chosen list entry ("" for none) and the date.
std::string PackTablePrintHeader(const std::string& title, const std::string& choice, const std::string& date);
// The page label of the page view: "page/count".
std::string PageLabel(int page, int count);

}  // namespace pricedb
