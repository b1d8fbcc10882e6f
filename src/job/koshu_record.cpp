/*
 * Converts work-type records between their 64-byte disk form and values, and fills the shared list
 * of work-type names. Computations fetch a record through a call that also checks it, while the
 * settings form uses the unchecked read and write. The path is worked out on each call, so nothing
 * but the names is kept between calls.
 */
#include "job/koshu_record.h"

#include "job/file_names.h"
#include "job/record_checks.h"
#include "job/state.h"
#include "platform/vb/interaction.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/record_io.h"

namespace job {

using namespace store::codec;

// Offsets must follow on without gaps: 24 bytes of name, then two groups of 20 (two 2-byte limits
// and four 4-byte Singles), so 24 + 20 + 20 = 64. Widening one field moves all those after it.
const Table<KoshuRecord>& KoshuRecord::fields() {
    using R = KoshuRecord;
    static const Table<R> table{
        store::codec::text<&R::Name>("Name", 0, 24),
        number<&R::KyotuLow>("KyotuLow", 24),
        number<&R::KyotuHigh>("KyotuHigh", 26),
        number<&R::KyotuLowRate>("KyotuLowRate", 28),
        number<&R::KyotuA>("KyotuA", 32),
        number<&R::KyotuB>("KyotuB", 36),
        number<&R::KyotuHighRate>("KyotuHighRate", 40),
        number<&R::GenbaLow>("GenbaLow", 44),
        number<&R::GenbaHigh>("GenbaHigh", 46),
        number<&R::GenbaLowRate>("GenbaLowRate", 48),
        number<&R::GenbaA>("GenbaA", 52),
        number<&R::GenbaB>("GenbaB", 56),
        number<&R::GenbaHighRate>("GenbaHighRate", 60),
    };
    return table;
}

KoshuRecord::KoshuRecord() { blankTexts(fields(), *this); }

namespace {
std::string koshuPath() { return shell::dataFile(files::kKoshu); }
}  // namespace

void LoadKoshuNames() {
    auto& names = state().KoshuNames;
    names.fill(std::string());
    const vb::OpenRecordFile file(koshuPath(), KoshuRecord::kLength);
    const int32_t count = file.recordCount();
    // Names are stored under the work type itself, so element 0 stays blank. A longer file is read
    // only up to record 25.
    for (int32_t i = 1; i <= count && i <= kKoshuCount; ++i)
        names[static_cast<std::size_t>(i)] = KoshuRecord::decode(file.get(i)).Name;
    if (count == 0) vb::MsgBox("工種マスターが有りません", vb::vbOKOnly, "エラー");
}

KoshuRecord GetKoshuRecord(int n) {
    KoshuRecord k = store::readRecord<KoshuRecord>(koshuPath(), n);
    RequireReadableKoshuRecord(k, koshuPath(), n);
    return k;
}

KoshuRecord ReadKoshuRecord(int n) { return store::readRecord<KoshuRecord>(koshuPath(), n); }

void WriteKoshuRecord(int n, const KoshuRecord& k) { store::writeRecord(koshuPath(), n, k); }

}  // namespace job
