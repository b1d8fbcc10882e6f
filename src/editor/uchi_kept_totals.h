#pragma once
// What the last totals run of a breakdown found in each row, kept with the
// row map so that a commit on one line prices that line alone and adds the
// sums up again from the kept contributions (in row order, as a full run
// adds them, so the figures are those of a full run to the last bit), and
// writes only the heading rows whose sums changed. The kept results hold
// only while the files they were priced from are as that run left them:
// the line files, the job's prices and the basic master with their code
// indexes (their stamps), the current district and the job.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/record_file.h"
#include "store/job_files.h"
#include "store/line_contribution.h"

namespace editor {

// One set of sums: the grand sums or those of one heading level.
struct UchiSums {
    double main = 0, niji = 0, budget = 0, shobun = 0, kanzai = 0;
};

// What one row gave the run.
struct UchiRowTotal {
    int32_t record = 0;       // the row's line record when the run read it (0: no line)
    int32_t code = 0;         // the line's code (0: no readable line)
    int32_t priceRecord = 0;  // where a code of 1 or more resolved (LineTankaRec)
    bool priced = false;      // the code resolved to a price with a code of its own
    bool dewater = false;
    double qty = 0;           // the line's quantity the contribution is of
    // The price the line takes lies past the amount bound itself (a stored
    // price no input makes): a refusal names the price by its code.
    bool pricePastBound = false;
    store::LineContribution<double> k;
};

// The sums a heading row was given.
struct UchiHeadingSums {
    int32_t record = 0;
    UchiSums sums;
};

// One heading level as the run opened it at a heading row and closed it:
// the heading's record, the sums the level added up, and when it was closed
// among the others (the order a full run says a sum past the bound in).
struct UchiLevelSums {
    int32_t record = 0;
    UchiSums sums;
    int32_t closedAt = 0;
};

struct UchiKeptTotals {
    bool valid = false;
    std::vector<UchiRowTotal> rows;         // by grid row, element 0 unused
    std::vector<UchiHeadingSums> headings;  // as the run left them in the files
    // What the run added up, so that a commit on one line checks the bound
    // from the sums held instead of pricing every row again: the grand sums,
    // every level the run opened, and for each grid row (0..count + 1, the
    // last the entry row below the lines) the levels that took its line
    // (indexes into levels, -1 none).
    UchiSums grand;
    std::vector<UchiLevelSums> levels;
    std::vector<std::array<int32_t, 3>> rowLevels;
    std::vector<vb::FileStamp> stamps;      // of UchiPricingFiles() after the run
    int district = 0;
    store::JobFiles job;
};

// The files a row's contribution to the breakdown of job `job` is read from.
std::vector<std::string> UchiPricingFiles(const store::JobFiles& job);
// Their stamps as they are now, with the district and the job.
void TakeUchiPricingStamps(UchiKeptTotals& kept, const store::JobFiles& job);
// The kept results still describe the files of job `job`: nobody wrote any
// of them, and the district and the job are the same.
bool UchiKeptTotalsHold(const UchiKeptTotals& kept, const store::JobFiles& job);

// The same sums to the last bit (a change of sign of zero included), so an
// unchanged heading row is not written again.
bool SameUchiSums(const UchiSums& a, const UchiSums& b);

}  // namespace editor
