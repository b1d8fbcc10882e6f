#include "job/zentai_store.h"

#include "job/file_names.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/vb/error.h"
#include "platform/vb/skip.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "shell/paths.h"
#include "store/slot_index.h"

namespace job {

namespace {
// Both files exist after any operation, as the opening of the pair creates them.
void touchBoth() {
    vb::RecordFile(zentaiFilePath(), ZentaiRecord::kLength);
    vb::RecordFile(zentaiIndexPath(), kJobSlots.blockLength);
}
store::SlotIndex zentaiIndex() {
    touchBoth();
    return store::SlotIndex(zentaiIndexPath(), kJobSlots);
}
}  // namespace

std::string zentaiFilePath() { return shell::dataFile(files::kZentai); }
std::string zentaiIndexPath() { return shell::dataFile(files::kZentaiIndex); }

int32_t FindZentaiRecord(int32_t number) {
    const int32_t r = zentaiIndex().findFirst(JobNumberText(number));
    state().CurrentZentaiRecord = r;
    return r;
}

int32_t ZentaiRecordCount() { return vb::RecordFile(zentaiFilePath(), ZentaiRecord::kLength).recordCount(); }

ZentaiRecord ReadZentaiRecord(int32_t r) {
    vb::RecordFile f(zentaiFilePath(), ZentaiRecord::kLength);
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    if (r > f.recordCount()) vb::raise(vb::err::InputPastEnd);
    return ZentaiRecord::decode(f.get(r));
}

void WriteZentaiRecord(int32_t r, const ZentaiRecord& rec) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    vb::RecordFile(zentaiFilePath(), ZentaiRecord::kLength).put(r, rec.encode());
}

void WriteZentaiIndexSlot(int32_t r, int32_t number) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    zentaiIndex().writeSlot(r, JobNumberText(number));
}

bool LoadZentaiByNumber(int32_t number) {
    State& s = state();
    s.CurrentZentaiNo = number;
    const int32_t r = FindZentaiRecord(number);
    if (r <= 0) return false;
    s.ZentaiRecordBuffer = ReadZentaiRecord(r);
    return true;
}

int32_t LastZentaiNo() {
    int32_t value = 0;
    if (!vb::trySkip([&] { value = vb::SettingsReader(shell::dataFile(files::kLastZentaiNumber)).readLong(); }))
        value = 0;
    return value;
}

void WriteLastZentaiNo(int32_t number) {
    vb::SettingsWriter w(shell::dataFile(files::kLastZentaiNumber));
    w.writeNumber(number);
    w.close();
}

}  // namespace job
