#pragma once
// The basic unit-price list (tanka_d) and the where-used list of a basic
// price (tanka_d2): which records they list, their pages, filter, sort keys,
// captions and the texts of their grid rows. The windows draw what these
// return; prices are read as values.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/list_keys.h"
#include "store/tanka_record_a.h"

namespace lists {

inline constexpr int32_t kPricePageSize = 100;
inline constexpr int32_t kFirstPriceCode = 1;
inline constexpr int32_t kLastPriceCode = 99999;
// The list holds at most this many entries; further codes are not listed.
inline constexpr int32_t kMaxListedPrices = 99999;

// The loaded list and the code range it was loaded for.
struct PriceList {
    int32_t from = kFirstPriceCode;
    int32_t to = kLastPriceCode;
    RecordList entries;
};

// Every slot of the code index nM-IXO.mas whose code lies in from..to, in
// record order (登録順).
PriceList LoadPriceList(int32_t from, int32_t to);
// "基本単価一覧 : " & count & " 件登録".
std::string PriceListCaption(int32_t count);

// ---- paging: the list position the next page starts from ---------------------
int32_t FirstPageStart();
int32_t PreviousPageStart(int32_t count, int32_t start);  // "-100"
int32_t NextPageStart(int32_t count, int32_t start);      // "+100"
int32_t LastPageStart(int32_t count);                     // "最終"

// ---- one page ----------------------------------------------------------------------
enum class PriceFilter { All, Plain, Composed };  // 全表示, 基本単価, 代価表

struct PricePage {
    std::vector<int32_t> positions;  // list position of each shown row
    std::vector<int32_t> records;    // nM-DATA.mas record of each shown row
    int nameWidth = 6;               // widths of columns 3 and 4 (0 hides 4)
    int specWidth = 0;
};
// From list position `start`, the entries that pass the filter until a page
// is full or the list ends.
PricePage ShowPricePage(const RecordList& list, int32_t start, PriceFilter filter);

// ---- sorting ---------------------------------------------------------------------------
// The sort items in menu order; the where-used list has the first six.
enum class PriceSort : int { Code = 0, Name, Class, Record, Code2, Code3, CodeField };
std::vector<ListKey> PriceSortKeys(PriceSort sort, const RecordList& list);

// ---- row texts --------------------------------------------------------------------------
enum PriceListCol : int {
    kPosCol = 0, kSheetCol, kCodeCol, kNameCol, kSpecCol, kUnitCol, kPriceCol, kNijiCol, kBudgetCol,
    kClassCol, kCode2Col, kCode3Col, kCodeFieldCol, kMemoCol, kStampCol,
};
inline constexpr int kPriceListCols = 15;
// Columns 0-14 of the unit-price list; prices at `district`.
std::array<std::string, kPriceListCols> PriceRowTexts(int32_t position, const store::TankaRecordA& p, int district);
// The where-used list's 14 columns: the same without the CODE column.
std::array<std::string, kPriceListCols - 1> WhereUsedRowTexts(int32_t position, const store::TankaRecordA& p,
                                                             int district);
// Column 9 of the lists: each class number as Str cut to its last two
// characters, joined by "-" (" 3- 1-12").
std::string ClassCellText(const std::array<uint8_t, 3>& code);
// An amount with two decimals when it has a fraction, else none.
std::string PriceAmountText(double value);

// ---- the where-used list -------------------------------------------------------------------
// Every line of the basic sheets whose component slot in nMEIXo.MAS holds
// `code` (a five-digit match counts only at a slot start) and whose owner
// lies in from..to and is registered: the owner's record, once per line, in
// line order; keys the owners' codes. A code of 0 or below lists nothing.
struct WhereUsedList {
    RecordList entries;
    std::vector<ListKey> keys{ListKey{}};
};
WhereUsedList ScanWhereUsed(int32_t code, double from, int32_t to);
// " [ No." & code text & " ] 使用明細一覧 : " & Str(count) & " 件".
std::string WhereUsedCaption(std::string_view codeText, int32_t count);

}  // namespace lists
