#include "job/zentai_store.h"

#include "job/file_names.h"
#include "job/koji_store.h"
#include "job/number_index.h"
#include "job/record_checks.h"
#include "job/state.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "shell/paths.h"
#include "store/damage.h"
#include "store/figure_bound.h"
#include "store/slot_index.h"
#include "store/write_step.h"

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
NumberIndexFiles zentaiIndexFiles() {
    return {zentaiFilePath(), ZentaiRecord::kLength, zentaiIndexPath(),
            [](const std::string& bytes) { return ZentaiRecord::decode(bytes).ZentaiNo; },
            [](const std::string& bytes) { return ZentaiRecordCannotBe(ZentaiRecord::decode(bytes)); }};
}
// True when record r of ZKOJI.RDM is there and holds `number` (0: a free
// record). A record the slot names that holds another number and values that
// cannot be is damage, not an index out of step: reported (62), so the index
// is not rebuilt from it.
bool recordHoldsZentai(int32_t r, int32_t number) {
    vb::RecordFile f(zentaiFilePath(), ZentaiRecord::kLength);
    if (r < 1 || r > f.recordCount()) return false;
    const ZentaiRecord rec = ZentaiRecord::decode(f.get(r));
    if (rec.ZentaiNo == number) return true;
    RequireReadableZentaiRecord(rec, r);
    return false;
}
}  // namespace

std::string zentaiFilePath() { return shell::dataFile(files::kZentai); }
std::string zentaiIndexPath() { return shell::dataFile(files::kZentaiIndex); }

int32_t ZentaiRecordOf(int32_t number) {
    int32_t r = zentaiIndex().findFirst(JobNumberText(number));
    // The index is trusted only as far as the whole-work file agrees: a slot
    // leading to another whole work or past the end, or no slot for a number
    // (or a free record) the file holds, repairs the index first.
    if (!recordHoldsZentai(r, number) && RepairZentaiIndexIfDamaged()) r = zentaiIndex().findFirst(JobNumberText(number));
    return r;
}

int32_t FindZentaiRecord(int32_t number) {
    const int32_t r = ZentaiRecordOf(number);
    state().CurrentZentaiRecord = r;
    return r;
}

int32_t ZentaiRecordCount() { return vb::RecordFile(zentaiFilePath(), ZentaiRecord::kLength).recordCount(); }

ZentaiRecord ReadZentaiRecord(int32_t r) {
    vb::RecordFile f(zentaiFilePath(), ZentaiRecord::kLength);
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    if (r > f.recordCount()) vb::raise(vb::err::InputPastEnd);
    ZentaiRecord rec = ZentaiRecord::decode(f.get(r));
    RequireReadableZentaiRecord(rec, r);
    return rec;
}

void WriteZentaiRecord(int32_t r, const ZentaiRecord& rec) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    const std::string path = zentaiFilePath();
    vb::RecordFile(path, ZentaiRecord::kLength).put(r, store::StorableBytes(rec, path, r));
}

void WriteZentaiIndexSlot(int32_t r, int32_t number) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    zentaiIndex().writeSlot(r, JobNumberText(number));
}

bool RepairZentaiIndexIfDamaged() {
    touchBoth();
    return RepairNumberIndexIfDamaged(zentaiIndexFiles(),
                                      "全体工事データの索引が壊れていたため、全体工事データから作り直しました。", "全体工事");
}

void StoreZentai(int32_t r, const ZentaiRecord& rec, bool newWork) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    // Sums of its jobs past what the record can hold would be read back as
    // damage: they are not stored, and the user is told.
    if (ZentaiAmountsCannotBe(rec)) {
        vb::MsgBox("全体工事の金額が " + vb::Format(store::kFigureBound, "0") +
                       " を超えるため、保存されている値のままです。",
                   vb::vbExclamation, std::string("全体工事"));
        return;
    }
    store::WriteStep step;
    const std::string path = zentaiFilePath();
    step.put(path, ZentaiRecord::kLength, r, store::StorableBytes(rec, path, r));
    step.writeSlot(zentaiIndex(), r, JobNumberText(rec.ZentaiNo));
    if (newWork)
        step.wholeFile(shell::dataFile(files::kLastZentaiNumber), [&rec] { WriteLastZentaiNo(rec.ZentaiNo); });
    step.done();
}

std::optional<ZentaiRecord> GetZentaiByNumber(int32_t number) {
    // 0 would find a free record, which is no whole work.
    if (number <= 0) return std::nullopt;
    const int32_t r = ZentaiRecordOf(number);
    if (r <= 0) return std::nullopt;
    return ReadZentaiRecord(r);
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

namespace job {

int32_t NextFreeZentaiNo() {
    State& s = state();
    // A damaged index must not offer the number or the record of a stored whole work.
    RepairZentaiIndexIfDamaged();
    constexpr int32_t kLast = 9999999;
    int32_t n = LastZentaiNo();
    if (n < 0 || n > kLast) n = 0;
    // Every number is tried once at most, so a full index ends the search.
    for (int32_t tried = 0; tried < kLast; ++tried) {
        n = n >= kLast ? 1 : n + 1;
        if (FindZentaiRecord(n) <= 0) {
            int32_t r = FindZentaiRecord(0);
            if (r <= 0) r = ZentaiRecordCount() + 1;
            s.CurrentZentaiNo = n;
            s.CurrentZentaiRecord = r;
            s.ZentaiRecordBuffer.ZentaiNo = n;
            return n;
        }
    }
    s.CurrentZentaiNo = 0;
    s.CurrentZentaiRecord = 0;
    vb::Beep();
    return 0;
}

namespace {
template <class F>
int forJobsOfZentai(int32_t number, F&& f) {
    if (number <= 0) return 0;
    vb::RecordFile file(jobFilePath(), KojiRecord::kLength);
    int count = 0;
    const int32_t n = file.recordCount();
    for (int32_t r = 1; r <= n; ++r) {
        KojiRecord rec = KojiRecord::decode(file.get(r));
        if (rec.JobNo <= 0 || rec.ZentaiNo != number) continue;
        ++count;
        f(file, r, rec);
    }
    return count;
}
}  // namespace

int CountJobsOfZentai(int32_t number) {
    return forJobsOfZentai(number, [](vb::RecordFile&, int32_t, KojiRecord&) {});
}

int DetachJobsFromZentai(int32_t number, const std::function<void(int32_t r, const KojiRecord&)>& detached) {
    return forJobsOfZentai(number, [&detached](vb::RecordFile& file, int32_t r, KojiRecord& rec) {
        rec.ContractMode = 0;
        rec.ZentaiNo = 0;
        file.put(r, store::StorableBytes(rec, file.path(), r));
        if (detached) detached(r, rec);
    });
}

}  // namespace job
