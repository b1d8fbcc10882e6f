/*
 * Reads, writes, finds and deletes jobs by keeping two files in step: record r of the job file and
 * slot r of the index belong to the same job. A job number is turned into a record number through
 * the index, and the record is then fetched by that number. Saving a job goes through one write
 * step covering both files, while the single-sided writes leave the other file to the caller. The
 * shared state holds the job shown as three values, its record number, its job number and a
 * buffer, and not every function here sets all three.
 */
#include "job/koji_store.h"

#include <filesystem>

#include "job/file_names.h"
#include "job/number_index.h"
#include "job/state.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/figure_bound.h"
#include "store/own_files.h"
#include "store/state.h"
#include "store/write_step.h"

namespace job {

namespace {

// Only ASCII capitals change; any other byte, such as part of a Japanese file name, passes through
// as it is.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Made anew on each call, so it follows DataFolderPath when another data area is opened.
store::SlotIndex jobIndex() { return store::SlotIndex(jobIndexPath(), kJobSlots); }

NumberIndexFiles jobIndexFiles() { return JobIndexFilesIn(shell::state().DataFolderPath); }

}  // namespace

std::string jobFilePath(const std::string& folder) { return folder + std::string(files::kJobs); }
std::string jobIndexPath(const std::string& folder) { return folder + std::string(files::kJobIndex); }
std::string jobFilePath() { return jobFilePath(shell::state().DataFolderPath); }

NumberIndexFiles JobIndexFilesIn(const std::string& folder) {
    // The callback gets a job number out of raw record bytes, so the index code needs no knowledge
    // of KojiRecord.
    return {jobFilePath(folder), KojiRecord::kLength, jobIndexPath(folder),
            [](const std::string& bytes) { return KojiRecord::decode(bytes).JobNo; }, {}};
}
std::string jobIndexPath() { return jobIndexPath(shell::state().DataFolderPath); }

std::vector<std::string> JobAndBreakdownPaths(const store::JobFiles& files) {
    std::vector<std::string> paths = store::JobAndBasicPricePaths(files, shell::dataFile(""));
    for (std::string_view name : {files::kJobs, files::kJobIndex, files::kLastJobRecord, files::kTsumiageNames})
        paths.push_back(shell::dataFile(name));
    return paths;
}

// The seven digits fill one index slot exactly: 123 gives "0000123", and 0 gives "0000000", the
// text of a blank slot. Searching for job 0 therefore finds a free record.
std::string JobNumberText(int32_t jobNo) { return vb::Format(static_cast<double>(jobNo), "0000000"); }
std::string FileBaseOf(int32_t jobNo) { return "n" + JobNumberText(jobNo); }

store::JobFiles JobFilesIn(const std::string& folder, int32_t jobNo) { return {folder, FileBaseOf(jobNo)}; }

store::JobFiles JobFilesOf(int32_t jobNo) { return JobFilesIn(shell::state().DataFolderPath, jobNo); }

store::JobFiles ShownJobFiles() {
    const int32_t no = state().CurrentJobNo;
    // Number 0 must not reach JobFilesOf, which would return the base name "n0000000" instead of
    // an empty one.
    return no == 0 ? store::JobFiles{shell::state().DataFolderPath, {}} : JobFilesOf(no);
}

store::JobFiles ReferenceJobFiles() {
    const int32_t no = store::state().OtherJobNo;
    return no == 0 ? store::JobFiles{shell::state().DataFolderPath, {}} : JobFilesOf(no);
}

void ClearJobRecord() { state().JobRecordBuffer = KojiRecord(); }

// The reference returned is to the shared buffer, so a later read or clear changes what the caller
// sees through it.
const KojiRecord& ShowStoredJob(int16_t r) {
    KojiRecord rec = GetKojiRecord(r);
    State& s = state();
    s.CurrentJobRecord = r;
    s.CurrentJobNo = rec.JobNo;
    s.JobRecordBuffer = std::move(rec);
    return s.JobRecordBuffer;
}

void FollowRewrittenJob(int32_t r, const KojiRecord& rewritten) {
    State& s = state();
    // The job number is compared as well, because a freed record can be taken by a different job.
    if (r == s.CurrentJobRecord && s.JobRecordBuffer.JobNo == rewritten.JobNo) s.JobRecordBuffer = rewritten;
}

int32_t KojiRecordCount() { return vb::RecordFile(jobFilePath(), KojiRecord::kLength).recordCount(); }

namespace {

// Record r of the open job file; a record that is not wholly there raises 62.
KojiRecord recordAt(vb::RecordFile& f, int32_t r) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    // Only whole records count: a file of 1900 bytes has two (1862 bytes), so r = 3 raises
    // although 38 bytes follow.
    if (r > f.recordCount()) vb::raise(vb::err::InputPastEnd);
    return KojiRecord::decode(f.get(r));
}

}  // namespace

KojiRecord GetKojiRecord(const std::string& folder, int32_t r) {
    vb::RecordFile f(jobFilePath(folder), KojiRecord::kLength);
    return recordAt(f, r);
}

KojiRecord GetKojiRecord(int32_t r) { return GetKojiRecord(shell::state().DataFolderPath, r); }

void ReadKojiRecord(int32_t r) { state().JobRecordBuffer = GetKojiRecord(r); }

void WriteKojiRecord(int32_t r) { PutKojiRecord(r, state().JobRecordBuffer); }

void PutKojiRecord(int32_t r, const KojiRecord& rec) {
    const std::string path = jobFilePath();
    // The bytes are made before put runs, so an error raised while making them leaves the record
    // unwritten.
    vb::RecordFile(path, KojiRecord::kLength).put(r, store::StorableBytes(rec, path, r));
}

void StoreKojiRecordWithSlot(int32_t r, const KojiRecord& rec, const std::function<void()>& after) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    store::WriteStep step;
    const std::string path = jobFilePath();
    step.put(path, KojiRecord::kLength, r, store::StorableBytes(rec, path, r));
    step.writeSlot(jobIndex(), r, JobNumberText(rec.JobNo));
    // Runs before done(), so an exception from it leaves the step unfinished and the record and
    // slot are put back.
    if (after) after();
    step.done();
}

bool KojiRecordStoredAs(int32_t r, const KojiRecord& rec) {
    if (r < 1) return false;
    vb::RecordFile f(jobFilePath(), KojiRecord::kLength);
    // The count is tested first so that get is not asked for a record past the end. The comparison
    // is on encoded bytes, the form in which the record lies on disk.
    if (r > f.recordCount() || f.get(r) != rec.encode()) return false;
    const std::string number = JobNumberText(rec.JobNo);
    return jobIndex().readSlot(r).starts_with(number);
}

void WriteKojiIndexSlot(int32_t r, int32_t jobNo) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    jobIndex().writeSlot(r, JobNumberText(jobNo));
}

// The limit is applied before narrowing: 32768 would become -32768 as an int16_t.
int16_t JobRecordOf(int32_t number) {
    const int32_t r = jobIndex().findFirst(JobNumberText(number));
    // A slot beyond the records an Integer can address cannot be the job's.
    return static_cast<int16_t>(r <= kMaxJobRecords ? r : 0);
}

void FindJobSlot(int32_t number) { state().CurrentJobRecord = JobRecordOf(number); }

// An index record has 42 slots, so with 10 jobs the zero-filled slot 11 can already be the blank
// one found. The count is needed when no slot is blank: 42 jobs in 42 slots give 43. A full area
// of 32767 records gives 32768, returned as 0.
int32_t RecordForNewJob() {
    int32_t r = JobRecordOf(0);
    if (r == 0) r = KojiRecordCount() + 1;
    return r <= kMaxJobRecords ? r : 0;
}

void RebuildKojiIndex(const std::function<void(int32_t)>& remaining) {
    State& s = state();
    // Noted before the rebuild and set again after it, so the same record stays selected. Only the
    // buffer is then read again; CurrentJobNo is not touched.
    const int16_t kept = s.CurrentJobRecord;
    ReplaceNumberIndex(jobIndexPath(), NumberIndexFromRecords(jobIndexFiles(), remaining));
    if (kept > 0) {
        s.CurrentJobRecord = kept;
        ReadKojiRecord(kept);
    }
}

bool RepairKojiIndexIfDamaged() {
    return RepairNumberIndexIfDamaged(jobIndexFiles(), "工事データの索引が壊れていたため、工事データから作り直しました。",
                                      "工事データ");
}

std::vector<std::string> DeleteJob() {
    State& s = state();
    std::vector<std::string> left;
    if (s.CurrentJobNo == 0 || s.CurrentJobRecord == 0) return left;
    // Taken while CurrentJobNo still names the job; at 0 the base would be empty and the prefix
    // below only ".".
    const store::JobFiles files = ShownJobFiles();
    ClearJobRecord();
    // The record is blanked before its slot is freed. In the other order, a failure in between
    // would offer a record still holding a job as free for a new one.
    PutKojiRecord(s.CurrentJobRecord, KojiRecord());
    WriteKojiIndexSlot(s.CurrentJobRecord, 0);

    // The dot ends the match, so for job 12 "N0000012.DAT" is taken but "n0000012a.dat" is not.
    const std::string prefix = lower(files.base) + ".";
    const std::filesystem::path folder = vb::resolveExisting(shell::state().DataFolderPath);
    std::error_code ec;
    // Paths are gathered first, since deleting files while the folder is being walked makes it
    // uncertain which entries the iterator still returns.
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (lower(name).rfind(prefix, 0) == 0 && entry.is_regular_file()) doomed.push_back(entry.path());
    }
    // A folder that cannot be opened yields no entries, so the loop is skipped and the error is
    // raised here.
    if (ec) vb::raiseErrno(ec.value());
    for (const auto& p : doomed) {
        // Caught for each file, so one that cannot be deleted does not keep the others from going.
        try {
            vb::kill(p.string());
        } catch (const vb::PlatformError&) {
            left.push_back(p.filename().string());
        }
    }
    // Reset last: if anything above raises, both numbers still name the job and the deletion can
    // be run again.
    s.CurrentJobRecord = 0;
    s.CurrentJobNo = 0;
    return left;
}

}  // namespace job
