#include "job/koji_store.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "job/file_names.h"
#include "job/state.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/write_step.h"

namespace job {

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

store::SlotIndex jobIndex() { return store::SlotIndex(jobIndexPath(), kJobSlots); }

// The slot text of a stored job number; a damaged number outside 0..9999999
// keeps the first seven characters, so the slot keeps its width.
std::string slotTextOf(int32_t jobNo) {
    return JobNumberText(jobNo).substr(0, static_cast<std::size_t>(kJobSlots.slotWidth));
}

// The index as it should be for the job file: one slot per record holding its
// job number, padded to whole blocks with blank slots.
std::string indexFromJobFile(const std::function<void(int32_t)>& remaining) {
    const int32_t n = KojiRecordCount();
    const int per = kJobSlots.slotsPerBlock();
    const int32_t blocks = (n + per - 1) / per;
    std::string index(static_cast<std::size_t>(blocks) * kJobSlots.blockLength, kJobSlots.fill);
    vb::RecordFile f(jobFilePath(), KojiRecord::kLength, vb::RecordFile::Access::Read);
    for (int32_t i = 1; i <= n; ++i) {
        const KojiRecord rec = KojiRecord::decode(f.get(i));
        const std::size_t at = static_cast<std::size_t>(kJobSlots.blockOf(i) - 1) * kJobSlots.blockLength +
                               static_cast<std::size_t>(kJobSlots.positionOf(i) - 1);
        index.replace(at, static_cast<std::size_t>(kJobSlots.slotWidth), slotTextOf(rec.JobNo));
        if (remaining) remaining(n - i);
    }
    return index;
}

// Writes a whole index beside the old one and renames it over it, so a
// failure leaves the old index as it was.
void replaceJobIndex(const std::string& index) {
    const std::string path = jobIndexPath();
    const std::string temp = vb::resolveExisting(path) + ".tmp" + std::to_string(::getpid());
    try {
        vb::BinaryFile::writeAll(temp, index);
    } catch (...) {
        std::remove(temp.c_str());
        throw;
    }
    if (std::rename(temp.c_str(), vb::resolveExisting(path).c_str()) != 0) {
        const int err = errno;
        std::remove(temp.c_str());
        vb::raiseErrno(err);
    }
    store::SlotIndex::forgetAll();
}

}  // namespace

std::string jobFilePath() { return shell::dataFile(files::kJobs); }
std::string jobIndexPath() { return shell::dataFile(files::kJobIndex); }

std::string JobNumberText(int32_t jobNo) { return vb::Format(static_cast<double>(jobNo), "0000000"); }
std::string JobFileBaseOf(int32_t jobNo) { return "n" + JobNumberText(jobNo); }
void SetJobFileBase() { store::state().JobFileBase = JobFileBaseOf(state().CurrentJobNo); }

void ClearJobRecord() { state().JobRecordBuffer = KojiRecord(); }

int32_t KojiRecordCount() { return vb::RecordFile(jobFilePath(), KojiRecord::kLength).recordCount(); }

void ReadKojiRecord(int32_t r) {
    vb::RecordFile f(jobFilePath(), KojiRecord::kLength);
    KojiRecord& buf = state().JobRecordBuffer;
    ClearKojiText(buf);
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    if (r > f.recordCount()) vb::raise(vb::err::InputPastEnd);
    buf = KojiRecord::decode(f.get(r));
}

void WriteKojiRecord(int32_t r) {
    vb::RecordFile(jobFilePath(), KojiRecord::kLength).put(r, state().JobRecordBuffer.encode());
}

void StoreKojiRecordWithSlot(int32_t r, const std::function<void()>& after) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    store::WriteStep step;
    step.put(jobFilePath(), KojiRecord::kLength, r, state().JobRecordBuffer.encode());
    step.writeSlot(jobIndex(), r, JobNumberText(state().JobRecordBuffer.JobNo));
    if (after) after();
    step.done();
}

void WriteKojiIndexSlot(int32_t r) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    jobIndex().writeSlot(r, JobNumberText(state().JobRecordBuffer.JobNo));
}

void FindJobSlot(int32_t number) {
    const int32_t r = jobIndex().findFirst(JobNumberText(number));
    // A slot beyond the records an Integer can address cannot be the job's.
    state().CurrentJobRecord = static_cast<int16_t>(r <= kMaxJobRecords ? r : 0);
}

int32_t RecordForNewJob() {
    FindJobSlot(0);
    int32_t r = state().CurrentJobRecord;
    if (r == 0) r = KojiRecordCount() + 1;
    return r <= kMaxJobRecords ? r : 0;
}

void RebuildKojiIndex(const std::function<void(int32_t)>& remaining) {
    State& s = state();
    const int16_t kept = s.CurrentJobRecord;
    replaceJobIndex(indexFromJobFile(remaining));
    if (kept > 0) {
        s.CurrentJobRecord = kept;
        ReadKojiRecord(kept);
    }
}

bool RepairKojiIndexIfDamaged() {
    const std::string wanted = indexFromJobFile({});
    const store::SlotIndex index = jobIndex();
    const int32_t blocks = index.blockCount();
    const int32_t wantedBlocks = static_cast<int32_t>(wanted.size()) / kJobSlots.blockLength;
    const int per = kJobSlots.slotsPerBlock();
    const auto width = static_cast<std::size_t>(kJobSlots.slotWidth);
    const std::string blank = JobNumberText(0);
    bool same = blocks >= wantedBlocks;
    for (int32_t e = 1; same && e <= blocks; ++e) {
        const std::string block = index.readBlock(e);
        for (int k = 0; same && k < per; ++k) {
            const std::size_t at = static_cast<std::size_t>(k) * width;
            // Slots of records the job file does not have must be blank.
            const std::string expected =
                e <= wantedBlocks
                    ? wanted.substr(static_cast<std::size_t>(e - 1) * kJobSlots.blockLength + at, width)
                    : blank;
            same = block.compare(at, width, expected) == 0;
        }
    }
    if (same) return false;
    replaceJobIndex(wanted);
    vb::MsgBox("工事データの索引が壊れていたため、工事データから作り直しました。", vb::vbExclamation, "工事データ");
    return true;
}

std::vector<std::string> DeleteJob() {
    State& s = state();
    std::vector<std::string> left;
    if (s.CurrentJobNo == 0 || s.CurrentJobRecord == 0) return left;
    SetJobFileBase();
    ClearJobRecord();
    WriteKojiRecord(s.CurrentJobRecord);
    WriteKojiIndexSlot(s.CurrentJobRecord);

    const std::string prefix = lower(store::state().JobFileBase) + ".";
    const std::filesystem::path folder = vb::resolveExisting(shell::state().DataFolderPath);
    std::error_code ec;
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (lower(name).rfind(prefix, 0) == 0 && entry.is_regular_file()) doomed.push_back(entry.path());
    }
    if (ec) vb::raiseErrno(ec.value());
    for (const auto& p : doomed) {
        std::error_code rm;
        if (!std::filesystem::remove(p, rm) || rm) left.push_back(p.filename().string());
    }
    s.CurrentJobRecord = 0;
    s.CurrentJobNo = 0;
    return left;
}

}  // namespace job
