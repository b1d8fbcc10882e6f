#include "store/pack_record.h"

#include "platform/vb/record_file.h"
#include "store/file_names.h"
#include "store/paths.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace store {

std::string PackFilePath() { return jobPath(state().JobFileBase, files::kJobPackData); }

std::string ClearedPackRecord() {
    std::string r(static_cast<std::size_t>(kPackRecordLength), '\0');
    // The texts: the condition names and titles (three arrays of ten
    // 50-byte texts), the four item names of each group, the supplied marks.
    r.replace(22, 1500, 1500, ' ');
    r.replace(2182, 800, 800, ' ');
    r.replace(3062, 4, 4, ' ');
    return r;
}

std::string ReadPackRecord(int32_t r) {
    const vb::RecordFile f(PackFilePath(), kPackRecordLength);
    if (r < 1 || r > f.recordCount()) return ClearedPackRecord();
    return f.get(r);
}

void PadPackRecords() {
    vb::RecordFile f(PackFilePath(), kPackRecordLength);
    const int32_t prices = TankaRecordCountB();
    const std::string cleared = ClearedPackRecord();
    for (int32_t r = f.recordCount() + 1; r <= prices; ++r) f.put(r, cleared);
}

}  // namespace store
