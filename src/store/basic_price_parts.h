#pragma once
// What a sheet computation and a code look-up read of a basic unit price (a
// record of nM-DATA.mas): its code and its component for the 28 districts,
// decoded straight from the stored bytes. A recalculation keeps these for
// the plain prices its lines use instead of whole records: a fifth of the
// memory (the district prices kept as DistrictPrices), and no texts to
// decode.
#include <cstdint>
#include <string_view>

#include "store/basic_sheet_header.h"
#include "store/district_prices.h"
#include "store/line_contribution.h"
#include "store/tanka_record_a.h"

namespace store {

struct BasicPriceParts {
    // The record the parts are read from (its layout, its number check).
    using Stored = TankaRecordA;
    // A composed price's header, when kept, holds them too.
    using AlsoFrom = BasicSheetHeader;
    static constexpr int kLength = TankaRecordA::kLength;
    // Kept by the thousand in a run, never handed out shared: kept in place.
    static constexpr bool kKeptInPlace = true;

    int32_t Code = 0;
    bool composed = false;
    char priceKind = ' ', kanzaiFlag = ' ';
    double budget = 0, shobun = 0, kanzai = 0;
    DistrictPrices prices;

    // A composed price is kept as its sheet header (AlsoFrom), which its
    // sheet's computation reads next: the record is read and kept once.
    static bool keptAsAlsoFrom(const BasicPriceParts& p) { return p.composed; }

    // The component as DistrictComponentOf gives it for the whole record.
    BasicComponent component() const;

    // From one stored record (59, bad record length, when `bytes` is not one
    // record long): the same values as decoding the whole record and taking
    // of() of it.
    static BasicPriceParts decode(std::string_view bytes);
    static BasicPriceParts of(const TankaRecordA& record);
    static BasicPriceParts of(const BasicSheetHeader& header);
};

}  // namespace store
