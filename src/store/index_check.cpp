#include "store/index_check.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/damage.h"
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

// The stored bytes of the index files a check compares with, each read
// whole once (a missing file holds no slots).
class IndexFiles {
public:
    // The slot of record r as stored; fill bytes beyond the last whole block.
    std::string_view slot(const IndexSlot& s, int32_t r) {
        auto it = bytes_.find(s.path);
        if (it == bytes_.end())
            it = bytes_.emplace(s.path, exists(s.path) ? vb::BinaryFile::readAll(s.path) : std::string()).first;
        const std::string& b = it->second;
        const SlotLayout l = s.layout;
        const auto width = static_cast<std::size_t>(l.slotWidth);
        if (l.blockOf(r) > static_cast<int64_t>(b.size() / static_cast<std::size_t>(l.blockLength))) {
            fill_.assign(width, l.fill);
            return fill_;
        }
        const std::size_t at =
            static_cast<std::size_t>(l.blockOf(r) - 1) * static_cast<std::size_t>(l.blockLength) + l.positionOf(r) - 1;
        return std::string_view(b).substr(at, width);
    }

private:
    std::map<std::string, std::string> bytes_;
    std::string fill_;
};

// Records read at once while a data file is compared with its indexes.
constexpr int32_t kRecordsPerRead = 64;

// Every record of `data` against the slots `slotsOf` gives it. The file is
// read in large parts and nothing read is kept: a check of a large master
// would otherwise fill the layer's memory with records no window asked for.
template <class R>
void checkFile(const std::string& data, const std::function<std::vector<IndexSlot>(const R&)>& slotsOf,
               IndexCheck& out) {
    if (!exists(data)) return;
    const vb::OpenRecordFile file(data, R::kLength);
    const int64_t length = file.length();
    if (length % R::kLength != 0) note(out.cutFiles, data);
    const auto count = static_cast<int32_t>(length / R::kLength);
    IndexFiles indexes;
    std::string part;
    std::vector<int32_t> unreadable;
    for (int32_t first = 1; first <= count; first += kRecordsPerRead) {
        const int32_t n = std::min(kRecordsPerRead, count - first + 1);
        file.getMany(first, n, part);
        if (part.size() < static_cast<std::size_t>(n) * R::kLength) vb::raise(vb::err::InputPastEnd);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t r = first + i;
            const std::string_view bytes = std::string_view(part).substr(static_cast<std::size_t>(i) * R::kLength, R::kLength);
            if (HasUnreadableNumberStored<R>(bytes)) unreadable.push_back(r);
            const R record = R::decode(bytes);
            for (const IndexSlot& slot : slotsOf(record)) {
                if (std::find(out.outOfStep.begin(), out.outOfStep.end(), slot.path) != out.outOfStep.end()) continue;
                if (indexes.slot(slot, r).compare(0, slot.text.size(), slot.text) != 0) note(out.outOfStep, slot.path);
            }
        }
    }
    KeepDamagedRecords(data, std::move(unreadable));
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
