#pragma once
// What a recomputation reads and writes of a basic sheet's header (a
// composed record of nM-DATA.mas), decoded straight from the stored bytes:
// its code, the settings the computation takes and, as stored, every field
// the recomputation writes. A run that computes the same values again leaves
// the record alone without decoding it whole.
#include <cstdint>
#include <string_view>

#include "platform/vb/single.h"
#include "store/district_prices.h"
#include "store/line_contribution.h"
#include "store/sheet_compute.h"
#include "store/tanka_record_a.h"

namespace store {

struct BasicSheetHeader {
    using Stored = TankaRecordA;
    static constexpr int kLength = TankaRecordA::kLength;
    // Kept by the thousand in a run, never handed out shared: kept in place.
    static constexpr bool kKeptInPlace = true;

    int32_t Code = 0;
    // The settings as the computation takes them (a sheet quantity below 1
    // taken as 1).
    SheetSettings settings;
    bool budgetManual = false;  // BudgetManual "1": the budget price is not computed

    // The written fields as stored.
    double unitBase = 1.0;
    vb::Single multiplier = 1.0f;
    int16_t sheetQty = 1;
    DistrictPrices prices;
    double kanzai = 0, shobun = 0, budget = 0;
    char rateFlag2 = ' ', rateFlag1 = ' ', meisaiMark = ' ';  // the stored bytes (0x80: not ASCII)
    // Read as a line's component reads them (BasicPriceParts can be made
    // from a kept header).
    char priceKind = ' ', kanzaiFlag = ' ';
    float regYearMonth = 0;
    // Encoding the record decoded from the stored bytes gives those bytes
    // back (false when not known): only then is a record whose written
    // fields would not change stored as it would be written.
    bool encodesAsStored = false;

    // From one stored record (59 when `bytes` is not one record long).
    static BasicSheetHeader decode(std::string_view bytes);
    // From the whole record as kept, with what is known of its encoding.
    static BasicSheetHeader of(const TankaRecordA& record, bool encodesAsStored = false);
};

// The settings a recomputation takes from a sheet's header (a sheet
// quantity below 1, of an older file, is taken and written back as 1).
template <class R>
SheetSettings SheetSettingsOf(const R& sheet) {
    SheetSettings s;
    s.zappiMode = sheet.ZappiMode.empty() ? ' ' : sheet.ZappiMode[0];
    s.UnitBase = sheet.UnitBase;
    s.Multiplier = sheet.Multiplier;
    s.SheetQty = sheet.SheetQty >= 1 ? sheet.SheetQty : int16_t{1};
    s.sig4Off = !sheet.Sig4Off.empty() && sheet.Sig4Off[0] == '1';
    return s;
}

}  // namespace store
