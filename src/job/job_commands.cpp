#include "job/job_commands.h"

#include <optional>
#include <utility>

#include "job/job_header.h"
#include "job/job_settings.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/vb/error.h"
#include "platform/vb/skip.h"
#include "shell/rollback.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/job_files.h"
#include "store/record_io.h"
#include "store/state.h"
#include "store/tanka_record_b.h"
#include "store/uchi_record.h"
#include "store/uchi_store.h"

namespace job {

namespace {

// The common end of 前, 次 and 直前ﾃﾞｰﾀ: record r, read as `rec`, becomes
// the job shown.
void takeStoredJob(int16_t r, KojiRecord rec) {
    State& s = state();
    s.CurrentJobRecord = r;
    s.CurrentJobNo = rec.JobNo;
    shell::state().CurrentDistrict = rec.District;
    s.JobRecordBuffer = std::move(rec);
}

// Record r; nothing when it cannot be read or is blank.
std::optional<KojiRecord> readLive(int32_t r) {
    KojiRecord rec;
    if (!vb::trySkip([&] { rec = GetKojiRecord(r); }) || rec.JobNo == 0) return std::nullopt;
    return rec;
}

// Back to the job started from, or to no job when there was none or it
// cannot be read again (a new job not yet stored has no record to show).
JobStep restore(int16_t start) {
    State& s = state();
    if (auto rec = start >= 1 ? readLive(start) : std::nullopt) {
        takeStoredJob(start, std::move(*rec));
        return JobStep::Restored;
    }
    s.CurrentJobRecord = 0;
    return JobStep::NoJob;
}

template <class R>
int32_t countOf(const std::string& path) {
    return store::recordCount<R>(path);
}

JobEntry enterJobNumber(int32_t number, int16_t& newJobPending);

}  // namespace

JobEntry EnterJobNumber(std::string_view text, int16_t& newJobPending) {
    const auto number = ParseJobNumber(text);
    if (!number) return JobEntry::Refused;
    State& s = state();
    // A file error leaves everything as it was before the entry.
    shell::Rollback kept(s.CurrentJobNo, s.CurrentJobRecord, s.JobRecordBuffer, shell::state().CurrentDistrict,
                         newJobPending);
    const JobEntry entry = enterJobNumber(*number, newJobPending);
    kept.commit();
    return entry;
}

namespace {

// True when record r of the job file is there and holds the job number.
bool recordHoldsJob(int32_t r, int32_t number) {
    if (r < 1 || r > KojiRecordCount()) return false;
    return GetKojiRecord(r).JobNo == number;
}

JobEntry enterJobNumber(int32_t number, int16_t& newJobPending) {
    State& s = state();
    s.CurrentJobNo = number;
    newJobPending = 0;
    FindJobSlot(s.CurrentJobNo);
    // The index is trusted only as far as the job file agrees: a slot leading
    // to another job or past the end, or no slot for a number the job file
    // holds, repairs the index before the number is opened or given a record.
    if (!recordHoldsJob(s.CurrentJobRecord, number) && RepairKojiIndexIfDamaged()) FindJobSlot(number);
    if (s.CurrentJobRecord != 0) {
        ReadKojiRecord(s.CurrentJobRecord);
        shell::state().CurrentDistrict = s.JobRecordBuffer.District;
        return JobEntry::Opened;
    }
    const int32_t r = RecordForNewJob();
    if (r == 0) {
        s.CurrentJobRecord = 0;
        return JobEntry::NoRoom;
    }
    newJobPending = 1;
    s.CurrentJobRecord = static_cast<int16_t>(r);
    ClearJobRecord();
    return JobEntry::Created;
}

}  // namespace

bool AssignNewJobNumber() {
    State& s = state();
    // A damaged index must not offer the number or the record of a stored job.
    RepairKojiIndexIfDamaged();
    ReadLastJobNumber();
    const int32_t start = s.CurrentJobNo;
    int32_t no = start;
    bool found = false;
    // Every number is tried at most once, whatever the start.
    for (int32_t tries = 0; tries < kMaxJobNo; ++tries) {
        ++no;
        if (no == start) break;
        if (no > kMaxJobNo || no < 1) no = 1;  // also a Kno.INI holding a negative number
        FindJobSlot(no);
        if (s.CurrentJobRecord == 0) {
            found = true;
            break;
        }
    }
    const int32_t r = found ? RecordForNewJob() : 0;
    if (r == 0) {
        s.CurrentJobNo = 0;
        s.CurrentJobRecord = 0;
        return false;
    }
    s.CurrentJobNo = no;
    s.CurrentJobRecord = static_cast<int16_t>(r);
    ClearJobRecord();
    s.JobRecordBuffer.JobNo = no;
    return true;
}

JobStep ShowPreviousJob() {
    State& s = state();
    const int16_t start = s.CurrentJobRecord;
    const int32_t n = KojiRecordCount();
    int32_t r = (start == 0 || start > n + 1) ? n + 1 : start;
    while (r > 1) {
        --r;
        if (KojiRecord rec = GetKojiRecord(r); rec.JobNo != 0) {
            takeStoredJob(static_cast<int16_t>(r), std::move(rec));
            return JobStep::Shown;
        }
    }
    return restore(start);
}

JobStep ShowNextJob() {
    State& s = state();
    const int32_t n = KojiRecordCount();
    const int16_t start = s.CurrentJobRecord;
    if (start > n) return JobStep::Unchanged;
    int32_t r = start;
    while (r < n) {
        ++r;
        if (KojiRecord rec = GetKojiRecord(r); rec.JobNo != 0) {
            takeStoredJob(static_cast<int16_t>(r), std::move(rec));
            return JobStep::Shown;
        }
    }
    return restore(start);
}

JobStep ShowLastSavedJob() {
    State& s = state();
    const int16_t start = s.CurrentJobRecord;
    int16_t last = 0;
    if (!vb::trySkip([&] { last = ReadLastJobRecord(); }) || last <= 0) return JobStep::Unchanged;
    if (auto rec = readLive(last)) {
        takeStoredJob(last, std::move(*rec));
        return JobStep::Shown;
    }
    return restore(start);
}

int32_t PrepareDesignChange(bool newJobPending) {
    State& s = state();
    if (!newJobPending) ReadKojiRecord(s.CurrentJobRecord);
    return s.JobRecordBuffer.ChangeCount + 1;
}

bool ApplyDesignChange(const store::JobFiles& files) {
    State& s = state();
    KojiRecord& job = s.JobRecordBuffer;
    if (job.ChangeCount >= INT16_MAX) return false;
    CopyCurrentToInitial(job);

    namespace f = store::files;

    // Breakdown lines and their extensions (same record numbers).
    store::OpenUchiFiles(files);  // also completes a short extension file
    const std::string uch = files.path(f::kJobUchi);
    const std::string uc2 = files.path(f::kJobUchiExt);
    const int32_t lines = countOf<store::UchiRecord>(uch);
    for (int32_t r = 1; r <= lines; ++r) {
        auto line = store::readRecord<store::UchiRecord>(uch, r);
        auto ext = store::readRecord<store::UchiExtRecord>(uc2, r);
        line.Quantity[0] = line.Quantity[1];
        line.Amount[0] = line.Amount[1];
        line.NijiAmount[0] = line.NijiAmount[1];
        line.BudgetAmount[0] = line.BudgetAmount[1];
        ext.KanzaiAmount[0] = ext.KanzaiAmount[1];
        store::writeRecord(uch, r, line);
        store::writeRecord(uc2, r, ext);
    }

    // Detail-sheet lines.
    const std::string rei = files.path(f::kJobMeiLines);
    const int32_t sheetLines = countOf<store::MeiLineRecord>(rei);
    for (int32_t r = 1; r <= sheetLines; ++r) {
        auto line = store::readRecord<store::MeiLineRecord>(rei, r);
        line.Quantity[0] = line.Quantity[1];
        store::writeRecord(rei, r, line);
    }

    // Job unit prices: the three prices only.
    const std::string rdm = files.path(f::kJobTankaData);
    const int32_t prices = countOf<store::TankaRecordB>(rdm);
    for (int32_t r = 1; r <= prices; ++r) {
        auto p = store::readRecord<store::TankaRecordB>(rdm, r);
        p.Price[0] = p.Price[1];
        p.NijiPrice[0] = p.NijiPrice[1];
        p.BudgetPrice[0] = p.BudgetPrice[1];
        store::writeRecord(rdm, r, p);
    }

    ++job.ChangeCount;
    return true;
}

}  // namespace job
