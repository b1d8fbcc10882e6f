#pragma once
// Where the code of a breakdown or sheet line resolves: among the job's own
// unit prices first, then in the basic master of the job's area. The price found is the
// record as the layer keeps it decoded, shared (it stays as found whatever
// happens to the file later); nothing shared changes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/job_files.h"
#include "store/line_contribution.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace store {

struct ResolvedPrice {
    // Above 0 a record of the job's .RDM, below 0 minus a record of
    // nM-DATA.mas, 0 registered nowhere.
    int32_t record = 0;
    std::shared_ptr<const TankaRecordB> jobFound;    // record above 0
    std::shared_ptr<const TankaRecordA> basicFound;  // record below 0

    // The job price found, the basic price found (a blank record when the
    // code resolved elsewhere or nowhere).
    const TankaRecordB& job() const;
    const TankaRecordA& basic() const;

    bool isJob() const { return record > 0; }
    bool isBasic() const { return record < 0; }
    explicit operator bool() const { return record != 0; }
    int32_t code() const { return isJob() ? job().Code : isBasic() ? basic().Code : 0; }
    // A composed price (one with a detail sheet).
    bool composed() const;
    // What a line of this price uses: a job price's current and initial
    // prices, a basic price's in the given district (1..28).
    JobComponent component(int district) const;
};

// Look-ups of many codes among one job's own prices while nothing writes
// those prices or their code index. A code that the index does not hold is
// looked up (the index checked as verified_lookup.h checks a miss) until one
// such look-up met no damage; from then on, while no damage is noted, it is
// known missing at once: what a miss is checked by (the index reaching the
// last record, the file's known damaged records, the last record's slot)
// does not depend on the code, and the file's known damaged records are
// still noted as the look-up notes them. The index is taken once a miss is
// known sound.
class JobPriceLookups {
public:
    explicit JobPriceLookups(JobFiles job) : job_(std::move(job)) {}
    const JobFiles& job() const { return job_; }
    // What ShareTankaB(job(), code) finds.
    SharedFound<TankaRecordB> share(int32_t code);

private:
    JobFiles job_;
    std::vector<int32_t> index_;  // the record of each code 0..99999, 0 when none; taken when needed
    std::string data_;            // the job's price file
    int64_t soundAt_ = -1;        // the damage count at the last miss that met no damage
};

// Codes below 1 name no price and resolve to nothing. The job's own prices
// are looked up through `lookups` when it serves this job.
ResolvedPrice ResolvePrice(const JobFiles& job, int32_t code, JobPriceLookups* lookups = nullptr);

// Where a code resolves (ResolvedPrice::record) and whether the price found
// is composed, reading of a basic price only the parts a computation reads
// (a recalculation resolves thousands of codes).
struct ResolvedRecord {
    int32_t record = 0;
    bool composed = false;
};
ResolvedRecord ResolvePriceRecord(const JobFiles& job, int32_t code);
// What ResolvePriceRecord answers for a code that is none of the job's own
// prices, given the record of the area's basic master that its code index
// led to (0: none).
ResolvedRecord BasicResolvedRecord(const Area& area, int32_t basicRecord);

// Whether codes resolve in a job (its own prices, then its area's basic
// prices), answered by the two code indexes alone: a code whose slot names a
// record within its data file counts as registered, and no price is read.
// For a question about thousands of codes that only wants yes or no: the
// indexes are taken as they are when it is made, each code's record kept
// by its code, so a question is one look into memory. Reads only: a missing
// file of the job is not made.
class PriceIndexes {
public:
    explicit PriceIndexes(const JobFiles& job);
    bool registered(int32_t code) const;

private:
    struct Index {
        std::optional<SlotIndex> codes;  // none: no index or no data file
        int32_t records = 0;             // of the data file it indexes
        std::vector<int32_t> byCode;     // findFirst of each five-digit code
        bool holds(int32_t code) const;
    };
    Index job_, basic_;
};

}  // namespace store
