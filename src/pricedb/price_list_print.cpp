/*
 * Joins a title chosen per browser, the list's name and a fixed tail with the page codes into one
 * header string.
 */
#include "pricedb/price_list_print.h"

namespace pricedb {

std::string PriceListHeader(Browser b, int16_t searchMode, const std::string& nodeText, const std::string& searchText) {
    // This title stays for Published and for a value outside the four cases.
    const char* title = "/l 積算資料単価   ";
    switch (b) {
    case Browser::Published: break;
    case Browser::Construction: title = "/l 建設物価単価   "; break;
    case Browser::Rental: title = "/l 機械損料   "; break;
    case Browser::Reference: title = "/l 単価   "; break;
    }
    // The rental list is always named by its node.
    const bool bySearch = b != Browser::Rental && searchMode >= 1;
    return title + (bySearch ? "<<" + searchText + ">>" : nodeText) + "/r  Page. /p/n";
}

}  // namespace pricedb
