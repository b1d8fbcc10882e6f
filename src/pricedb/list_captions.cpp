#include "pricedb/list_captions.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace pricedb {

std::vector<std::string> ListCaptions(Browser b, int fieldCount, int16_t rentalLayout) {
    const int n = fieldCount;
    const int columns = b == Browser::Rental ? n + 1 : n;
    std::vector<std::string> out(static_cast<std::size_t>(std::max(columns, 0) + 1));
    const auto put = [&out, columns](int col, const char* caption) {
        if (col >= 1 && col <= columns) out[static_cast<std::size_t>(col)] = caption;
    };
    const auto putAll = [&put](std::initializer_list<std::pair<int, const char*>> list) {
        for (const auto& [col, caption] : list) put(col, caption);
    };
    switch (b) {
    case Browser::Published:
    case Browser::Construction:
        // The take-over's cells, the legend codes, and from the end the page
        // and the classification of a row (the right button's lists).
        putAll({{1, "コード"}, {4, "品名"}, {5, "規格"}, {6, "単位"}, {7, "単価"}, {8, "メモ"},
                {13, "流通段階"}, {14, "取引区分"}, {15, "荷渡"}});
        putAll({{n - 11, "掲載頁"}, {n - 3, "分類1"}, {n - 2, "分類2"}, {n - 1, "分類3"}});
        break;
    case Browser::Reference:
        putAll({{1, "番号"}, {3, "コード"}, {4, "品名"}, {5, "規格"}, {6, "単位"}, {7, "単価"}});
        break;
    case Browser::Rental:
        // The rates by the transfer choice they serve, and the computed column.
        putAll({{1, "コード"}, {9, "品名"}, {10, "規格"}, {32, "(11)欄"}, {n + 1, "運転時間"}});
        if (rentalLayout == 1)
            putAll({{34, "運転1時間当り"}, {36, "供用1日当り"}});
        else
            putAll({{41, "運転1時間当り"}, {44, "供用1日当り"}});
        break;
    }
    return out;
}

}  // namespace pricedb
