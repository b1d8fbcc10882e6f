#pragma once
// One line of a job's breakdown statement (.UCH, 104 bytes) and its extension
// (.UC2, 316 bytes; record n extends line n).
#include <cstdint>
#include <string>
#include <vector>

#include "store/record_codec.h"

namespace store {

// Codes of the heading rows of a breakdown.
inline constexpr int32_t kDaikei = -1;   // 大計
inline constexpr int32_t kChukei = -2;   // 中計
inline constexpr int32_t kShokei = -3;   // 小計

inline bool isHeadingCode(int32_t code) { return code <= -1 && code >= -3; }

struct UchiRecord : Record<UchiRecord> {
    static constexpr int kLength = 104;

    int32_t Code = 0;          // unit-price code; -1 大計, -2 中計, -3 小計 rows; 0 = empty line
    Pair Quantity{};           // 当初数量 / 変更数量
    Pair Amount{};             // heading rows: subtotal amounts
    Pair NijiAmount{};         // heading rows: secondary-product subtotals
    Pair BudgetAmount{};       // heading rows: execution-budget subtotals
    std::string HeadingName;   // heading rows: the subtotal name (24)
    std::string DewaterMark;   // "1" = counts toward the dewatering amount (1)
    std::string PrintMark;     // "1" = marked in the column "印刷" (1)
    double ShobunAmount = 0;   // heading rows: disposal subtotal
    Bytes<2> Reserved102{};    // zero bytes

    UchiRecord();
    static const codec::Table<UchiRecord>& fields();
    // The fields its writers hold to a bound of their own (store/figure_bound.h).
    static const std::vector<BoundedField>& boundedFields();
    bool operator==(const UchiRecord&) const = default;
};

struct UchiExtRecord : Record<UchiExtRecord> {
    static constexpr int kLength = 316;

    Pair KanzaiAmount{};       // heading rows: pipe-material subtotals
    Bytes<300> Reserved16{};   // zero bytes

    static const codec::Table<UchiExtRecord>& fields();
    // The fields its writers hold to a bound of their own (store/figure_bound.h).
    static const std::vector<BoundedField>& boundedFields();
    bool operator==(const UchiExtRecord&) const = default;
};

}  // namespace store
