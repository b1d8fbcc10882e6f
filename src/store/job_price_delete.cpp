#include "store/job_price_delete.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/vb/record_file.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/pack_record.h"
#include "store/slot_index.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_b.h"
#include "store/write_step.h"

namespace store {

namespace {

int lineFieldAt(std::string_view field) {
    for (const auto& f : MeiLineRecord::fields())
        if (field == f.name) return f.offset;
    return -1;
}

int32_t longAt(const std::string& bytes, int at) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

// The lines of the job's sheets owned by `code`, read as stored (a line
// damaged elsewhere in its record is still found by its owner).
std::vector<int32_t> ownLinesOf(const JobFiles& job, int32_t code) {
    std::vector<int32_t> out;
    const std::string path = job.path(files::kJobMeiLines);
    if (code <= 0 || !vb::fileExists(path)) return out;
    const std::string all = vb::BinaryFile::readAll(path);
    const int owner = lineFieldAt("OwnerCode");
    const auto length = static_cast<std::size_t>(MeiLineRecord::kLength);
    int32_t k = 0;
    for (std::size_t at = 0; at + length <= all.size(); at += length) {
        ++k;
        if (longAt(all.substr(at, length), owner) == code) out.push_back(k);
    }
    return out;
}

}  // namespace

void DeleteJobPriceFiles(const JobFiles& job, int32_t recordNo) {
    // The lines of the price's own sheet are freed with it: a later price
    // with the same code starts with an empty sheet.
    const std::vector<int32_t> ownLines = ownLinesOf(job, GetTankaB(job, recordNo).Code);
    WriteStep step;
    const TankaRecordB cleared;
    step.put(job.path(files::kJobTankaData), TankaRecordB::kLength, recordNo, cleared.encode());
    for (const IndexSlot& slot : TankaIndexSlotsB(job, cleared))
        step.writeSlot(SlotIndex(slot.path, slot.layout), recordNo, slot.text);
    step.put(PackFilePath(job), kPackRecordLength, recordNo, ClearedPackRecord().encode());
    const MeiLineRecord freeLine;
    const std::string freeBytes = freeLine.encode();
    const std::string freeSlot = codeSlotText(0);
    for (int32_t k : ownLines) {
        step.put(job.path(files::kJobMeiLines), MeiLineRecord::kLength, k, freeBytes);
        step.writeSlot(SlotIndex(job.path(files::kJobMeiComponentIndex), kCodeSlots), k, freeSlot);
        step.writeSlot(SlotIndex(job.path(files::kJobMeiOwnerIndex), kCodeSlots), k, freeSlot);
    }
    step.done();
}

}  // namespace store
