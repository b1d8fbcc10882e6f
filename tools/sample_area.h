#pragma once
// The sample data area shipped with the program: district names, basic unit
// prices of common civil-engineering labour, materials and machines (their
// prices differing per district), composed prices whose detail sheets nest
// up to three levels deep with 諸雑費 rate lines and both rounding options,
// the classification master with every price classified, the rate-line
// names, the work-type master and the calculation files. Everything is
// written through the record stores. The sample job is sample_job.h.
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

// The prices the masters are written with. The sample area's own prices
// carry user codes (1 to 9999: the prices a user registered); a release of
// the publisher carries the same book under publisher codes (from 10000:
// each code, and each component of a sheet, plus 10000) at a later price
// level, so that a transfer installs the release's prices beside the
// user's own.
struct PriceBook {
    int32_t codeBase = 0;
    double level = 1.0;             // applied to every base price
    int32_t regYearMonth = 201910;  // 登録年月 of every price
};
inline constexpr PriceBook kSamplePriceBook{};
inline constexpr PriceBook kReleasePriceBook{10000, 1.02, 202003};

// The names of the sample's classes, large, middle and small, as written.
std::vector<std::string> ClassNames();

// Writes the masters of a data area into `folder` (created when missing):
// district names, work types, classes, the basic prices of `book` with their
// detail sheets priced, and the rate-line names. The files it writes are
// replaced; other files in the folder are left alone. The shared state of
// the shell and the stores is restored afterwards.
void writeMasters(const std::string& folder, const PriceBook& book);

// Writes the sample's classes, large, middle and small (ClassNames), into
// the classification master of the current data folder (shell::state()).
void writeClasses();

// Writes the sample area into `folder`: the masters of kSamplePriceBook
// (writeMasters) and the calculation files.
void writeSampleArea(const std::string& folder);

}  // namespace sample
