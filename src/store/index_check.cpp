#include "store/index_check.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/paths.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_record.h"

namespace store {

namespace {

bool exists(const std::string& path) { return vb::fileExists(path); }

int64_t fileLength(const std::string& path) { return vb::RecordFile(path, 1).length(); }

// A code that does not fit its slot is indexed as 0, as the rebuilds do.
int32_t fitting(int32_t code, int32_t lowest) {
    try {
        checkSlotCode(code, lowest);
        return code;
    } catch (const vb::PlatformError&) {
        return 0;
    }
}

void note(std::vector<std::string>& list, const std::string& path) {
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}

// Every record of `data` against the slots `slotsOf` gives it.
template <class R>
void checkFile(const std::string& data, const std::function<std::vector<IndexSlot>(const R&)>& slotsOf,
               IndexCheck& out) {
    if (!exists(data)) return;
    const int64_t length = fileLength(data);
    if (length % R::kLength != 0) note(out.cutFiles, data);
    const auto count = static_cast<int32_t>(length / R::kLength);
    for (int32_t r = 1; r <= count; ++r) {
        const R record = readRecord<R>(data, r);
        for (const IndexSlot& slot : slotsOf(record)) {
            if (std::find(out.outOfStep.begin(), out.outOfStep.end(), slot.path) != out.outOfStep.end()) continue;
            const SlotIndex index(slot.path, slot.layout);
            if (index.readSlot(r).compare(0, slot.text.size(), slot.text) != 0) note(out.outOfStep, slot.path);
        }
    }
}

template <class Line>
std::function<std::vector<IndexSlot>(const Line&)> lineSlots(std::string components, std::string owners) {
    return [components = std::move(components), owners = std::move(owners)](const Line& line) {
        return std::vector<IndexSlot>{{components, kCodeSlots, codeSlotText(fitting(line.ComponentCode, -210))},
                                      {owners, kCodeSlots, codeSlotText(fitting(line.OwnerCode, 0))}};
    };
}

}  // namespace

std::string IndexCheck::describe() const {
    std::string text;
    for (const auto& p : cutFiles) text += std::filesystem::path(p).filename().string() + " ends in a cut record; ";
    for (const auto& p : outOfStep) text += std::filesystem::path(p).filename().string() + " out of step; ";
    return text;
}

IndexCheck CheckBasicIndexes() {
    IndexCheck out;
    checkFile<TankaRecordA>(
        shell::dataFile(files::kTankaData),
        [](const TankaRecordA& price) {
            TankaRecordA indexed = price;
            indexed.Code = fitting(price.Code, 0);
            return TankaIndexSlotsA(indexed);
        },
        out);
    checkFile<MeiLineRecordA>(shell::dataFile(files::kMeiLinesA),
                              lineSlots<MeiLineRecordA>(shell::dataFile(files::kMeiComponentIndexA),
                                                        shell::dataFile(files::kMeiOwnerIndexA)),
                              out);
    return out;
}

IndexCheck CheckJobIndexes() {
    IndexCheck out;
    const std::string& base = state().JobFileBase;
    if (base.empty()) return out;
    checkFile<TankaRecordB>(
        jobPath(base, files::kJobTankaData),
        [](const TankaRecordB& price) {
            TankaRecordB indexed = price;
            indexed.Code = fitting(price.Code, 0);
            return TankaIndexSlotsB(indexed);
        },
        out);
    checkFile<MeiLineRecord>(jobPath(base, files::kJobMeiLines),
                             lineSlots<MeiLineRecord>(jobPath(base, files::kJobMeiComponentIndex),
                                                      jobPath(base, files::kJobMeiOwnerIndex)),
                             out);
    const std::string lines = jobPath(base, files::kJobUchi), ext = jobPath(base, files::kJobUchiExt);
    if (exists(lines)) {
        const int64_t l = fileLength(lines);
        if (l % UchiRecord::kLength != 0) note(out.cutFiles, lines);
        if (exists(ext)) {
            const int64_t e = fileLength(ext);
            if (e % UchiExtRecord::kLength != 0) note(out.cutFiles, ext);
            if (l / UchiRecord::kLength > e / UchiExtRecord::kLength) note(out.outOfStep, ext);
        }
    }
    return out;
}

}  // namespace store
