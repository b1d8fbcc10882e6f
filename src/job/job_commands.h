#pragma once
// The job commands of the job form without their window: opening a job by
// its number or starting a new one, 新規 numbering, stepping with 前, 次 and
// 直前ﾃﾞｰﾀ, and the design change. They work on the job shown in state()
// (CurrentJobNo, CurrentJobRecord and its record, whose number names its
// files) and the shell's CurrentDistrict; the form shows the outcome.
#include <cstdint>
#include <string_view>

#include "store/job_files.h"

namespace job {

// --- job number entry -------------------------------------------------------
enum class JobEntry {
    Refused,  // not a number 1..9999999: beep, nothing changes
    Opened,   // a stored job: its record is the job shown
    Created,  // a new job in the first free record (nothing written yet)
    NoRoom,   // a new job would need a record beyond the last one a data area holds
};
// Enter in the number box. A refused text leaves CurrentJobNo as it was; a
// file error (raised) leaves every value as it was before the entry.
JobEntry EnterJobNumber(std::string_view text, int16_t& newJobPending);

// 新規: the next number after the one in Kno.INI that no job has (wrapping
// from 9999999 to 1), the first free record and a cleared record with that
// number as the job shown. False (CurrentJobNo and CurrentJobRecord 0) when every
// number is taken or no record is left.
bool AssignNewJobNumber();

// --- stepping between stored jobs --------------------------------------------
enum class JobStep {
    Shown,     // another stored job is the job shown, to be shown
    Restored,  // none found: beep; the job started from is read again, to be shown
    NoJob,     // none found and no job was shown: beep, focus to the number box
    Unchanged, // nothing to do (次 past the end: beep; 直前ﾃﾞｰﾀ without a saved job: silent)
};
JobStep ShowPreviousJob();
JobStep ShowNextJob();
// The job saved last (N_kno.rdm). A missing file, an unreadable one or a
// record that cannot be read counts as no job saved last; a deleted one
// restores the job started from.
JobStep ShowLastSavedJob();

// --- design change -------------------------------------------------------------
// Reads the shown job's record again (unless it is a new job not yet
// stored, whose record starts blank) and returns the change about to be made
// (ChangeCount + 1), for the question "第n回目の変更をします".
int32_t PrepareDesignChange(bool newJobPending);
// Copies element 1 into element 0 throughout the job shown, whose files are
// `files`: the job record's pairs and piled-up codes, every breakdown line and extension, every detail
// sheet line, and in the job unit prices Price, NijiPrice and BudgetPrice
// only; then counts the change. Indexes are not touched. False, with nothing
// written, when ChangeCount cannot count another change (32767).
bool ApplyDesignChange(const store::JobFiles& files);

}  // namespace job
