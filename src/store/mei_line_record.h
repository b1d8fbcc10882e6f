#pragma once
// One line of a detail sheet: MeiLineRecordA of the basic sheets (nMEI.mas,
// 28 bytes) and MeiLineRecord of a job's sheets (.REI, 76 bytes, with an
// initial and a current quantity).
#include <cstdint>
#include <string>
#include <vector>

#include "store/record_codec.h"

namespace store {

// The lowest component code a line holds (the rate lines go down to -210);
// its index slot takes codes from here to 99999.
inline constexpr int32_t kLowestComponentCode = -210;

struct MeiLineRecordA : Record<MeiLineRecordA> {
    static constexpr int kLength = 28;

    int32_t ComponentCode = 0;  // unit price used; -2..-210 rate line; 0 = empty (deleted) line
    int32_t OwnerCode = 0;      // code of the unit price whose sheet holds the line
    double Quantity = 0;        // per sheet; the percentage of a rate line
    std::string Base1Flag;      // "1" = counts into percentage base 1 (1)
    std::string Base2Flag;      // "1" = counts into percentage base 2 (1)
    std::string LineNote;       // short text of the line (8)
    Bytes<2> LineReserved{};    // NUL bytes

    MeiLineRecordA();
    static const codec::Table<MeiLineRecordA>& fields();
    // The fields its writers hold to a bound of their own (store/figure_bound.h).
    static const std::vector<BoundedField>& boundedFields();
    bool operator==(const MeiLineRecordA&) const = default;
};

struct MeiLineRecord : Record<MeiLineRecord> {
    static constexpr int kLength = 76;

    int32_t ComponentCode = 0;
    int32_t OwnerCode = 0;
    Pair Quantity{};            // element 0 initial, element 1 current (used by the amounts)
    std::string Base1Flag;      // (1)
    std::string Base2Flag;      // (1)
    std::string LineNote;       // (8)
    Bytes<42> LineReserved{};   // NUL bytes

    MeiLineRecord();
    static const codec::Table<MeiLineRecord>& fields();
    // The fields its writers hold to a bound of their own (store/figure_bound.h).
    static const std::vector<BoundedField>& boundedFields();
    bool operator==(const MeiLineRecord&) const = default;
};

}  // namespace store
