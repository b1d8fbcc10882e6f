#pragma once
// The captions over the columns of a browser's price list. The list is the
// database's table as it stands, so its header would name the table's
// fields; the browser heads each column with what it holds instead, by its
// position, as the take-over, the lists and the searches read it. A column
// whose content the program does not know gets no caption.
#include <cstdint>
#include <string>
#include <vector>

#include "pricedb/browser_kind.h"

namespace pricedb {

// The captions of columns 1..columns (index 0 unused) of a list of
// `fieldCount` fields; the rental list has one column more, 運転時間, and
// its rates by `rentalLayout` (1: the edition with its 年度 table).
std::vector<std::string> ListCaptions(Browser b, int fieldCount, int16_t rentalLayout);

}  // namespace pricedb
