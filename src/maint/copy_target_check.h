#pragma once
// The check both job-copy windows make before they copy: the job numbers
// typed, then (once the target area's job list proved sound) the source
// found and the target's number free, the same job, or another job to
// overwrite once the user agrees; and the same check made again by the copy
// once it holds the target area's lock.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace maint {

// The job number of a copy window's box text: a number from 1 to the
// highest job number; nullopt for a blank or out-of-range text.
std::optional<int32_t> CopyJobNo(const std::string& text);

enum class CopyTargetDecision {
    SourceMissing,  // the source number is not registered in its area
    NewJob,         // the target number is free: the copy is added
    SameJob,        // source and target are one job: refused
    AskOverwrite,   // another job has the target number: overwrite on Yes
};

// `sourceRecord` and `targetRecord` are the records the two numbers were
// found at (0: not registered), `sameArea` whether both are in one area.
CopyTargetDecision DecideCopyTarget(int32_t sourceRecord, int32_t targetRecord, bool sameArea);

// The target number looked up again in area `folder` while the copy holds
// the area's lock, before anything is written: the window decided before the
// lock was taken, and another program may have registered or deleted the
// number in between. `targetRecord` is the record decided on (0: a new job,
// above 0: the job the user agreed to overwrite); `sourceRecord` and
// `sameArea` are those of DecideCopyTarget. Where the number still is where
// it was, nothing is asked. Free now, the copy is added as a new job
// (targetRecord 0). Held now by another job, the overwrite question is asked
// again after a beep: Yes takes that job's record, No ends the copy (false).
// The source job itself is refused with a beep (false). File errors reach
// the caller.
bool RecheckCopyTarget(const std::string& folder, int32_t targetNo, int32_t sourceRecord, bool sameArea,
                       int32_t& targetRecord);

// The job list of area `folder` made ready for a job copy, under the area's
// lock (held by the caller): a copy a kill left there finished or put back
// first, then the job file and its index checked where the copy reads and
// writes them (CopyTargetSound, with the numbers it looks up there and the
// records it reads). False when refused, a message naming the damaged file.
bool JobListReadyForCopy(const std::string& folder, const std::vector<int32_t>& numbers,
                         const std::vector<int32_t>& records = {});

// The job list of area `folder` checked before a job copy looks `numbers`
// up or reads `records` there without holding the area's lock (a look-up
// makes no file, the lock's included): a copy a kill left there finished or
// put back first under the lock (JobListReadyForCopy), else the list checked
// where it is looked in (CopyTargetSound). False when refused, a message
// naming the damaged file.
bool JobListSoundToRead(const std::string& folder, const std::vector<int32_t>& numbers,
                        const std::vector<int32_t>& records = {});

// The records of a copy window's source and target numbers (0: not
// registered; the target is looked up only when the source is found). The
// target area's job list is checked first (CopyTargetSound, with the numbers
// looked up), so that a damaged one is refused naming the file rather than
// taken for a number that is missing or for another job; a copy a kill left
// there is finished or put back before, under the area's lock
// (JobListReadyForCopy). nullopt when refused (or when another program holds
// an area where a copy was left). Neither a look-up nor a refusal makes a
// file.
struct CopyJobRecords {
    int32_t source = 0;
    int32_t target = 0;
};
std::optional<CopyJobRecords> FindCopyJobs(const std::string& sourceFolder, int32_t sourceNo,
                                           const std::string& targetFolder, int32_t targetNo);

}  // namespace maint
