#pragma once
// The correction of basic unit prices by classification (TANKATEI) as plain
// code: the views over the listed prices, the values of one grid row with
// its reference-price differences, the store of one corrected cell with the
// rules of its column, the stamp text and the bulk commands over the listed
// rows. The list itself is store::CollectClassPrices; every write goes
// through store::WriteTankaA (the record and its index slots).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/single.h"
#include "store/tanka_record_a.h"

namespace master {

// Grid columns of the correction grid (0 is the row heading with the code).
namespace tcol {
inline constexpr int Code = 0, Sheet = 1, Name1 = 2, Name2 = 3, Unit = 4, District = 5, Price = 6, Niji = 7,
                     Unit8 = 8, UnitDiff = 9, UnitYm = 10, Keizai = 11, KeizaiDiff = 12, KeizaiYm = 13,
                     PriceB = 14, PriceBYm = 15, Average = 16, AverageDiff = 17, PriceG = 18, GDiff = 19,
                     GCode = 20, CodeB = 21, Budget = 22, Order = 23, Code2 = 24, Code3 = 25, CodeExt = 26,
                     Zappi = 27, SekouQty = 28, Kind = 29, Memo = 30, Stamp = 31;
inline constexpr int kCount = 32;
}  // namespace tcol

// The conversion factor a memo may begin with: "/n/" divides and "*n*"
// multiplies the reference prices 経済, 単価B and 単価G by n before they are
// compared. No prefix, a closing character right after the opening one, or
// n of 0 or below: no conversion.
enum class MemoConversion { None, Divide, Multiply };
struct MemoFactor {
    MemoConversion kind = MemoConversion::None;
    vb::Single n = 0;
};
MemoFactor ReadMemoFactor(std::string_view memo);

// One row of the correction grid as drawn from its record. Text cells hold
// their text; number cells hold a value or nothing (an empty cell).
struct CorrectionRow {
    std::array<std::string, tcol::kCount> text;
    std::array<std::optional<double>, tcol::kCount> number;
    bool allDistricts = false;  // 地区 button: "全" on dark blue, else no caption on cyan
    bool hasDecimals = false;   // a price, reference price or average with decimals
};
CorrectionRow MakeCorrectionRow(const store::TankaRecordA& t, int viewDistrict);

// Columns that hold numbers (the others hold text or a button).
bool IsCorrectionNumberColumn(int col);

// A basic price composed by a detail sheet.
bool IsComposedPrice(const store::TankaRecordA& t);

// ---- storing one cell ----------------------------------------------------------
enum class StoreOutcome {
    Nothing,            // column outside 2..30, or 諸雑費 of a plain price: nothing written
    Written,            // the record (and its index slots) written
    Refused,            // a price of a composed record: beep, nothing written
    DuplicateRefused,   // a ｺｰﾄﾞ2 or ｺｰﾄﾞ3 another price holds: message, nothing written
};
struct CellStoreResult {
    StoreOutcome outcome = StoreOutcome::Nothing;
    // The record as it is on disk afterwards; the row is drawn again from it
    // (a refused cell so shows the stored value again).
    store::TankaRecordA record;
};
// Stores the text of column `col` of the row showing record `recordNo`.
// Number columns read the text with vb::Val after dropping the thousands
// separators. `stamp` is year × 100 + month, written when a column 4 to 7 is
// stored. A duplicate code-B or CODE is reported and stored; a duplicate
// ｺｰﾄﾞ2 or ｺｰﾄﾞ3 is refused. Messages and beeps go through vb::MsgBox and vb::Beep.
CellStoreResult StoreCorrectedCell(int32_t recordNo, int col, const std::string& cellText, int viewDistrict,
                                   float stamp);

// A text cut to `width` CP932 bytes and padded with blanks to that width
// (kept in UTF-8), as a fixed-width field holds it.
std::string Padded(const std::string& s, int width);

// The number of a cell text ("1,500" is 1500, "" is 0).
double CellNumber(const std::string& cellText);

// ---- views and bulk commands -----------------------------------------------------
enum class CorrectionView { All, Plain, Composed };
// The entries of `all` that the view shows, in list order.
std::vector<int32_t> FilterCorrectionView(const std::vector<int32_t>& all, CorrectionView view);
// AllDistricts of every listed record set to "1" (全地区) or blank (各地区);
// nothing else changes.
void SetAllDistrictsMark(const std::vector<int32_t>& records, bool all);
// The secondary-product prices of all 28 districts of every listed record set
// to its prices (一括複写) or to 0 (一括クリア).
void CopyPricesToSecondary(const std::vector<int32_t>& records);
void ClearSecondaryPrices(const std::vector<int32_t>& records);

}  // namespace master
