#pragma once
// The two commands of the unit-price list that act on every listed price at
// once: 一括削除 and 分類設定. Both refuse a list of 100 entries or more.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "lists/price_list.h"

namespace lists {

inline constexpr int32_t kBulkLimit = 100;

struct BulkDeleteResult {
    bool ran = false;     // false: empty list, refused, or No to the question
    int32_t kept = 0;     // prices a basic sheet still uses
    int32_t deleted = 0;
};

// Deletes every listed price (in list order, whatever the page shows) that
// no basic sheet uses: a composed price's own sheet lines are freed first,
// then the price becomes a free record with its six index slots. Asks first,
// tells the counts afterwards. The caller reloads the list.
BulkDeleteResult BulkDeletePrices(const PriceList& list);

// The codes a range classification files under a class.
struct ClassifiedRange {
    int32_t from = 0, to = 0;
};
// 分類設定: refused (beep and message, none) for 100 entries or more,
// none for an empty list. Otherwise the range to file is the range the
// list was loaded for, so exactly the listed range is classified even when a
// new first code was confirmed but not yet loaded; the caller then opens the
// class picker for a range classification of it.
std::optional<ClassifiedRange> BeginBulkClassification(const PriceList& list);
// What the picker appends to its caption for that range.
std::string ClassificationRangeCaption(int32_t from, int32_t to);

// BUNSETEI's range label: "設定範囲：" & Str(from) & "  ～  " & Str(to).
std::string ClassRangeLabel(int32_t from, int32_t to);

}  // namespace lists
