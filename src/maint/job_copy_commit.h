#pragma once
// A job copy put in place whole or not at all.
//
// The copied job is built in a folder of its own inside the target area
// (area_check::kJobCopyFolder, among the unfinished work that a backup
// leaves out: area_check/unfinished_work.h), under the target's file names,
// while the target area keeps what it had: an overwritten target keeps its
// old job until the new one is whole. Once every file is there, the record to register and a plan
// (the record number, the files built) are written beside them, and one
// store::WriteStep puts the job in place: the target's old files of that
// number set aside, the built ones moved in (a rename, needing no room on
// the disk), then the job record with its index slot, registered last. A
// failure part-way puts back every file and the record.
//
// A kill leaves the folder behind. The next opening of the area
// (FinishInterruptedJobCopy) finishes a copy whose plan was written, from
// where it stopped, and removes one that never got so far (the target is
// then as before the copy); either way a message says so. The folder and
// its plan are a maint::StagingFolder (maint/staging_folder.h): nothing
// else of the folder's name is followed or removed, and a plan is followed
// only when it reads whole.
#include <cstdint>
#include <string>

#include "job/koji_record.h"
#include "maint/job_copy.h"

namespace maint {

// The files of job `jobNo` as the copy into `area` builds them: the folder
// made anew and empty (75 when a planned copy or something that is not the
// program's folder stands there). With `keepExtensions`, the target's current job file
// of that number is copied in first (an overwrite keeps the records of its
// line extensions beyond the copied lines). The files are named from the
// area, their base leading into the folder ("JOBCOPY.TMP/N0000301"), so
// that the stores handed them read and write the built job together with
// the area's masters (the recalculation of a copy before it is put in
// place).
store::JobFiles BeginJobCopy(const std::string& area, int32_t jobNo, bool keepExtensions);

// Puts the built job in place with `record` at `targetRecord` (0: after the
// last record). Returns the record. A failure puts everything back, removes
// what was built and reaches the caller; a file that could not be put back
// leaves the plan for the next opening of the area to finish.
int32_t CommitJobCopy(const std::string& area, int32_t targetRecord, const job::KojiRecord& record);

// Removes what a copy that did not reach its commit built (nothing of the
// target changes); a planned copy stays for the next opening to finish.
void DiscardJobCopy(const std::string& area);

// Whether anything stands at the name of a copy's folder in `area`: the
// folder left by a kill or built by a copy under way in another program
// (which holds the area's lock), or something that is no such folder.
bool JobCopyLeftIn(const std::string& area);

enum class InterruptedJobCopy {
    None,       // nothing was left
    Finished,   // the copy was put in place to its end
    PutBack,    // the target is as it was before the copy (or, the folder
                // found empty, as the copy that left it made it)
    Stuck,      // neither could be done (said), or something that is not
                // the program's folder stands at its name (said by the
                // check of the area's own work, maint/area_work.h): the
                // folder stays as it is, and no job copy runs into the area
};
// A copy into `area` left by a kill is finished or put back, with a message.
// Its plan is followed only when it reads whole (maint/staging_folder.h);
// one that does not is said and left, with everything in the folder.
InterruptedJobCopy FinishInterruptedJobCopy(const std::string& area);

}  // namespace maint
