#pragma once
// The job file N_KOJI.RDM (KojiRecord, 931 bytes) and the job index
// N_K-IXO.RDM (300-character records of 42 seven-digit slots: slot n holds the
// job number of job record n, "0000000" a blank record). GetKojiRecord reads
// a record as a value and the writes take the record to write; only
// ClearJobRecord, ReadKojiRecord and WriteKojiRecord work on the job shown
// (job/state.h), for the job form and its windows. Each call opens and closes
// the files it needs and lets file errors reach the caller.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "job/koji_record.h"
#include "job/number_index.h"
#include "store/job_files.h"
#include "store/slot_index.h"

namespace job {

inline constexpr store::SlotLayout kJobSlots{300, 7, '0'};
inline constexpr int32_t kMaxJobNo = 9999999;
// Record numbers are Integers: a data area holds at most this many jobs.
inline constexpr int32_t kMaxJobRecords = 32767;

// The job file and its index in data area `folder` (ending in "/"), and in
// the open area.
std::string jobFilePath(const std::string& folder);
std::string jobIndexPath(const std::string& folder);
std::string jobFilePath();
std::string jobIndexPath();
// What a command that changes the job shown and opens its breakdown uses
// in the open area: the job's own files, the job file and its index with
// the record of the job saved last, the piled-up names and the basic prices
// and sheets; looked at all before it writes (store/own_files.h).
std::vector<std::string> JobAndBreakdownPaths(const store::JobFiles& files);
// The job file and its index of data area `folder` as a pair whose index
// can be made again from the file (job/number_index.h).
NumberIndexFiles JobIndexFilesIn(const std::string& folder);

// Format(jobNo, "0000000").
std::string JobNumberText(int32_t jobNo);
// "n" & the seven-digit job number: the base name of the job's own files.
std::string FileBaseOf(int32_t jobNo);
// The files of job `jobNo` in data area `folder` (ending in "/"), and in the
// open area.
store::JobFiles JobFilesIn(const std::string& folder, int32_t jobNo);
store::JobFiles JobFilesOf(int32_t jobNo);
// The files of the job shown (CurrentJobNo) in the open area, none when no
// job is shown: what the windows of the job shown hand to the stores.
store::JobFiles ShownJobFiles();
// The files of the reference job picked for the copies between jobs
// (store::state().OtherJobNo), none when none is picked.
store::JobFiles ReferenceJobFiles();

// The job shown := a cleared record (numbers 0, texts blank, Reserved15 NUL).
void ClearJobRecord();
// Record r becomes the job shown: it is read, then CurrentJobRecord, the job
// shown and CurrentJobNo are set (a failed read changes none of them). The
// district is the caller's. Returns the job shown.
const KojiRecord& ShowStoredJob(int16_t r);
// The job shown takes `rewritten`, record r as another command just wrote
// it, when it is that job (the record shown and the same job number); any
// other record leaves it alone.
void FollowRewrittenJob(int32_t r, const KojiRecord& rewritten);
// Whole records of N_KOJI.RDM.
int32_t KojiRecordCount();
// Record r of the job file (of data area `folder`, else of the open area),
// shared state untouched. A record that is not wholly in the file raises 62.
KojiRecord GetKojiRecord(const std::string& folder, int32_t r);
KojiRecord GetKojiRecord(int32_t r);
// The job shown := record r (GetKojiRecord); a failed read leaves it as it was.
void ReadKojiRecord(int32_t r);
// The job shown written at record r (PutKojiRecord).
void WriteKojiRecord(int32_t r);
// `rec` written at record r (the index slot is not touched).
void PutKojiRecord(int32_t r, const KojiRecord& rec);
// `rec` stored at record r together with its index slot, as one
// step: the record first, then the slot, then `after` (a new job's counter).
// When a later write fails, what was written before is put back (the record's
// old bytes, or the job file cut back to its old length, and the old slot),
// so a failure, a full disk included, never leaves a record without its slot
// or a slot without its record; the error then reaches the caller.
void StoreKojiRecordWithSlot(int32_t r, const KojiRecord& rec, const std::function<void()>& after = {});
// Whether record r and its index slot already hold `rec` as
// StoreKojiRecordWithSlot would write it (false when record r is not there).
bool KojiRecordStoredAs(int32_t r, const KojiRecord& rec);
// Slot r of the index := `jobNo` (0 frees it); missing index records are
// created as "0" characters.
void WriteKojiIndexSlot(int32_t r, int32_t jobNo);
// The record whose slot holds `number` (lowest first), 0 when none; 0 finds
// the first blank record.
int16_t JobRecordOf(int32_t number);
// state().CurrentJobRecord := JobRecordOf(number).
void FindJobSlot(int32_t number);
// The record a new job takes: the first blank slot, else the record after the
// last one. 0 when that would pass kMaxJobRecords (no room for a new job).
int32_t RecordForNewJob();

// Rebuilds the whole index from the job file: blank and deleted records get
// "0000000". The new index is written to a temporary file and put in place
// only when complete, so a failure (raised to the caller) leaves the old
// index as it was. `remaining` is told the records still to do after each
// one. Afterwards the record CurrentJobRecord (when above 0) is read again
// as the job shown.
void RebuildKojiIndex(const std::function<void(int32_t remaining)>& remaining = {});

// Compares the job index with the job file itself: the slot of every record
// holds its job number ("0000000" for a blank or deleted record) and no slot
// past the last record holds a number. When they differ (an emptied, cut or
// overwritten index, or a record stored without its slot), the index is
// rebuilt from the job file, the user is told so, and true is returned.
// Called before a job number is given a new record, so that a damaged index
// never hands out a number or a record that a stored job already has.
bool RepairKojiIndexIfDamaged();

// Deletes the job shown (CurrentJobNo, CurrentJobRecord): blanks its record,
// frees its slot, then deletes every file of the data area named by its
// base (ShownJobFiles) & "." & any extension. A failure to blank the record or free
// the slot raises before any file is touched; files that cannot be deleted
// are returned (empty when all went). CurrentJobRecord and CurrentJobNo
// become 0. Nothing happens (empty result) when either is 0.
std::vector<std::string> DeleteJob();

}  // namespace job
