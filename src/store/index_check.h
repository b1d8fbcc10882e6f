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
    // Index files holding slots past their data file's last record (a master
    // cut short: look-ups take them as damage). Not part of ok(): a rebuild
    // would lose what they say.
    std::vector<std::string> pastTheEnd;
    bool ok() const { return outOfStep.empty() && cutFiles.empty(); }
    std::string describe() const;  // "" when ok
};

// The area's unit prices (nM-DATA.mas and its six indexes) and basic detail
// sheet lines (nMEI.mas and its two indexes). Missing files are not made.
// An index mirrors its records when it reaches the slot of the last whole
// record; what it holds past that slot is told apart (pastTheEnd).
IndexCheck CheckBasicIndexes(const Area& area);
// The open area's (OpenArea()).
IndexCheck CheckBasicIndexes();
// The job's prices (.RDM: .RX, .RX2, .RX3) and sheet lines (.REI: .REO,
// .REM); its breakdown lines (.UCH) against their extension (.UC2) by count.
// Nothing for no job.
IndexCheck CheckJobIndexes(const JobFiles& job);

}  // namespace store
