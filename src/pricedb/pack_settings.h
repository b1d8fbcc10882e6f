#pragma once
// The construction-package setting read at start-up: whether the quantity
// totals also count the estimated quantities of package items (pack_su.ini
// beside the program).
#include <cstdint>

namespace pricedb {

struct PackSettings {
    int16_t IncludePackQty = 0;  // 1: package quantities are counted
    void reset() { *this = PackSettings{}; }
};

PackSettings& packSettings();

// pack_su.ini -> IncludePackQty; 0 when anything fails.
void ReadPackQtySetting();
// IncludePackQty -> pack_su.ini; a failed write is not reported.
void WritePackQtySetting();

}  // namespace pricedb
