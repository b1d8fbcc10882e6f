#pragma once
// What a recalculation reads of a line of a basic detail sheet (a record of
// nMEI.mas): its component's and its sheet's codes, its quantity and its base flags, decoded
// straight from the stored bytes and kept apart from whole lines (a fraction
// of their memory; the note is not read).
#include <cstdint>
#include <string_view>

#include "store/mei_line_record.h"

namespace store {

struct BasicLineParts {
    using Stored = MeiLineRecordA;
    static constexpr int kLength = MeiLineRecordA::kLength;

    int32_t ComponentCode = 0;
    int32_t OwnerCode = 0;
    double Quantity = 0;
    bool base1 = false;  // Base1Flag "1"
    bool base2 = false;  // Base2Flag "1"

    // From one stored line (59 when `bytes` is not one line long): the same
    // values as of() of the whole line decoded.
    static BasicLineParts decode(std::string_view bytes);
    static BasicLineParts of(const MeiLineRecordA& line);
};

}  // namespace store
