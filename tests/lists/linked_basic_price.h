#pragma once
// A basic price for the list and viewer tests, named 連結N so that one
// search finds them all.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "store/mei_line_record.h"
#include "store/mei_store_a.h"
#include "store/tanka_record_a.h"
#include "store/tanka_store_a.h"

namespace testsupport {

// Basic price `code` named 連結N: a sheet of these (component, quantity)
// lines when `lines` is not empty, else a plain price of 1,000 in every
// district. Returns its nM-DATA.mas record.
inline int32_t AppendLinkedBasicPrice(int32_t code, const std::vector<std::pair<int32_t, double>>& lines = {}) {
    store::TankaRecordA a;
    a.Code = code;
    a.Name = "連結" + std::to_string(code);
    a.Unit = "m";
    for (int d = 1; d <= 28; ++d) a.Price[d] = lines.empty() ? 1000 : 0;
    a.MeisaiMark = lines.empty() ? " " : "+";
    a.SheetQty = 1;
    const int32_t rec = store::AppendTankaA(a);
    for (auto [c, q] : lines) {
        store::MeiLineRecordA l;
        l.OwnerCode = code;
        l.ComponentCode = c;
        l.Quantity = q;
        store::AppendMeiLineA(l);
    }
    return rec;
}

}  // namespace testsupport
