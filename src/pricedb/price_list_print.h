#pragma once
// The page header of a printed price list: the browser's title, the list's
// name (the selected node's text, or the search text between << and >>
// after a search) and the page number on the right, in the grid print's
// header codes.
#include <cstdint>
#include <string>

#include "pricedb/browser_kind.h"

namespace pricedb {

std::string PriceListHeader(Browser b, int16_t searchMode, const std::string& nodeText, const std::string& searchText);

// The print settings every price list takes (margins in twips).
inline constexpr const char* kPriceListJobName = "スプレッドシート";
inline constexpr const char* kPriceListProgress = "印 刷 中";
inline constexpr double kPriceListMarginTop = 540, kPriceListMarginBottom = 200, kPriceListMarginLeft = 720,
                        kPriceListMarginRight = 135;

}  // namespace pricedb
