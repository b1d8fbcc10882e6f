#pragma once
// A sheet's lines written anew as part of a write step: the records the sheet
// owns (`owned`, in record order: as its owner index lists them, or as a scan
// of the line file found them) are written again in that order, lines beyond
// them appended, owned records left over cleared (codes 0), each with its two
// index slots. Every line is owned by `sheetCode` whatever its OwnerCode
// says. Writing the same lines again changes nothing, so a step repeated
// after a failure or a kill never lists a line twice.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "store/record_io.h"
#include "store/sheet_line_files.h"
#include "store/write_step.h"

namespace store {

template <class Line>
void ReplaceOwnedLines(const SheetLineFiles& f, WriteStep& step, int32_t sheetCode, const std::vector<int32_t>& owned,
                       std::vector<Line> lines) {
    int32_t next = recordCount<Line>(f.lines) + 1;
    for (std::size_t i = 0; i < std::max(owned.size(), lines.size()); ++i) {
        const bool reused = i < owned.size();
        const int32_t r = reused ? owned[i] : next++;
        Line rec;
        if (i < lines.size()) {
            rec = lines[i];
            rec.OwnerCode = sheetCode;
        }
        f.write(step, r, rec);
    }
}

}  // namespace store
