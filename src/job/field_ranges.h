#pragma once
// The range of each rate, factor, tax rate and master coefficient the job's
// files keep: the range every reader of the field takes (the record checks
// that tell a sound record from damage, the indirect costs, the whole work,
// the prints), and so the range every box that writes the field takes,
// refusing past it in the box's own words (shell/value_range.h). One entry
// per stored field; the checks and the boxes both read it from here.
#include <string_view>
#include <vector>

#include "platform/vb/single.h"
#include "shell/value_range.h"

namespace job {

// Correction factors (共通仮設費補正, 現場管理費補正) and the image-up add-on.
inline constexpr shell::ValueRange kFactorRange{-9.9, 9.9};
// Points added to the indirect costs' rates (率調整).
inline constexpr shell::ValueRange kAddRateRange{-99.999, 99.999};
// A consumption-tax rate in whole percent.
inline constexpr shell::ValueRange kTaxRateRange{0, 100};
// The work-type master: the amount limits (millions of yen, an Integer; the
// lower never above the upper, so they are no entries of the table below),
// the rates below and above them in percent, the coefficient A and the
// exponent b.
inline constexpr shell::ValueRange kKoshuLimitRange{0, 32767};
inline constexpr shell::ValueRange kKoshuRateRange{0, 100};
inline constexpr shell::ValueRange kKoshuARange{0, 100000};
inline constexpr shell::ValueRange kKoshuBRange{-1, 1};

struct FieldRange {
    std::string_view file;   // the file's name (job/file_names.h)
    std::string_view field;  // the field's name in the record's field table
    shell::ValueRange range;
};

// Every ranged field of the job's files.
const std::vector<FieldRange>& FieldRanges();
// The range of `field` of `file`; null when the field has none here.
const shell::ValueRange* FieldRangeOf(std::string_view file, std::string_view field);

// Whether a stored figure lies within `r` as its readers take it. A Single is
// taken as the decimal it shows, so 9.9f (a little above 9.9) is within
// -9.9～9.9; infinities and NaN never are.
bool StoredWithin(vb::Single v, const shell::ValueRange& r);
bool StoredWithin(double v, const shell::ValueRange& r);

}  // namespace job
