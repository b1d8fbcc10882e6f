#pragma once
// Whether the index files mirror their records: slot r of each index holds
// what record r of its data file gives it, for every record. A store writes
// the record first and its slots after it (one step, see write_step.h); a
// process killed between the two leaves a record without its slots, which a
// look-up cannot find. This check finds such a pair on the next use; the
// repair rebuilds the indexes from the records.
#include <string>
#include <vector>

#include "store/job_files.h"

namespace store {

struct IndexCheck {
    std::vector<std::string> outOfStep;  // index files (paths) that do not mirror their records
    std::vector<std::string> cutFiles;   // data files whose last record is cut short
    bool ok() const { return outOfStep.empty() && cutFiles.empty(); }
    std::string describe() const;  // "" when ok
};

// The area's unit prices (nM-DATA.mas and its six indexes) and basic detail
// sheet lines (nMEI.mas and its two indexes). Missing files are not made.
IndexCheck CheckBasicIndexes();
// The job's prices (.RDM: .RX, .RX2, .RX3) and sheet lines (.REI: .REO,
// .REM); its breakdown lines (.UCH) against their extension (.UC2) by count.
// Nothing for no job.
IndexCheck CheckJobIndexes(const JobFiles& job);

}  // namespace store
