#pragma once
// What a recalculation reads of a detail-sheet line: its component's and its
// sheet's codes, its quantity and its base flags, decoded straight from the
// stored bytes and kept apart from whole lines (a fraction of their memory;
// the note is not read). BasicLineParts of a basic sheet's line (nMEI.mas),
// JobLineParts of a job sheet's line (.REI, with both quantities).
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "store/mei_line_record.h"
#include "store/record_codec.h"
#include "store/record_io.h"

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

struct JobLineParts {
    using Stored = MeiLineRecord;
    static constexpr int kLength = MeiLineRecord::kLength;

    int32_t ComponentCode = 0;
    int32_t OwnerCode = 0;
    Pair Quantity{};  // element 0 initial, element 1 current
    bool base1 = false;
    bool base2 = false;

    static JobLineParts decode(std::string_view bytes);
    static JobLineParts of(const MeiLineRecord& line);
};

// The component code of line r read through `lines` as a listing reads it:
// of its parts, or of the whole line when the line is to be copied into
// *last (the buffer forms keep the last line read).
template <class Line>
int32_t ListedComponentCode(const RecordReader<Line>& lines, int32_t r, Line* last) {
    using Parts = std::conditional_t<std::is_same_v<Line, MeiLineRecordA>, BasicLineParts, JobLineParts>;
    int32_t component = 0;
    if (last != nullptr)
        lines.with(r, [&](const Line& line) {
            *last = line;
            component = line.ComponentCode;
        });
    else
        lines.template withPart<Parts>(r, [&](const Parts& line) { component = line.ComponentCode; });
    return component;
}

}  // namespace store
