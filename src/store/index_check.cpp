#include "store/index_check.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>

#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/record_codec.h"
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

void note(std::vector<std::string>& list, const std::string& path) {
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}

// The stored bytes of the index files a check compares with, each read
// whole once (a missing file holds no slots).
class IndexFiles {
public:
    const std::string& bytesOf(const std::string& path) {
        auto it = bytes_.find(path);
        if (it == bytes_.end()) it = bytes_.emplace(path, exists(path) ? vb::BinaryFile::readAll(path) : std::string()).first;
        return it->second;
    }

    // The slot of record r in stored bytes `b` of an index of layout l; fill
    // bytes beyond the last whole block.
    std::string_view slot(const std::string& b, SlotLayout l, int32_t r) {
        const auto width = static_cast<std::size_t>(l.slotWidth);
        const auto perBlock = static_cast<std::size_t>(l.slotsPerBlock());
        const auto index = static_cast<std::size_t>(r - 1);
        const std::size_t block = index / perBlock;  // 0-based
        if (block >= b.size() / static_cast<std::size_t>(l.blockLength)) {
            fill_.assign(width, l.fill);
            return fill_;
        }
        const std::size_t at = block * static_cast<std::size_t>(l.blockLength) + (index - block * perBlock) * width;
        return std::string_view(b).substr(at, width);
    }

private:
    std::map<std::string, std::string> bytes_;
    std::string fill_;
};

// Whether `slot` begins with `text` (a few bytes: compared in place).
bool startsWith(std::string_view slot, std::string_view text) {
    if (slot.size() < text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (slot[i] != text[i]) return false;
    return true;
}

// Whether index bytes `b` of layout l reach the slot of the last of `count`
// records.
bool reachesTheLastRecord(const std::string& b, SlotLayout l, int32_t count) {
    return count == 0 || static_cast<int32_t>(b.size() / static_cast<std::size_t>(l.blockLength)) >= l.blockOf(count);
}

// Whether index bytes `b` of layout l hold nothing but the fill past the slot
// of the last of `count` records.
bool onlyFillPastTheLastRecord(const std::string& b, SlotLayout l, int32_t count) {
    const auto blockLength = static_cast<std::size_t>(l.blockLength);
    const std::size_t whole = b.size() / blockLength * blockLength;
    const std::size_t past = count > 0 ? static_cast<std::size_t>(l.blockOf(count) - 1) * blockLength +
                                             static_cast<std::size_t>(l.positionOf(count) - 1 + l.slotWidth)
                                       : 0;
    for (std::size_t at = past; at < whole; ++at)
        if (b[at] != l.fill) return false;
    return true;
}

// Records read at once while a data file is compared with its indexes.
constexpr int32_t kRecordsPerRead = 64;

// Where one index slot of a record comes from in the record's stored bytes,
// so that a check compares bytes with bytes and decodes no record: a code
// (a Long, written as its five digits; a code that does not fit its slot is
// indexed as 0, as the rebuilds do), raw
// bytes (the class numbers) or a text field, whose CP932 bytes are the
// slot's as they stand when they are plain ASCII (the stores write a text's
// slot as the text's own CP932 bytes, cut or padded to the field's width).
struct StoredSlot {
    enum class Kind { Code, Raw, Text };
    IndexSlot index;  // the index file and its layout (its text is unused)
    Kind kind = Kind::Raw;
    int offset = 0;      // of the field in the record
    int width = 0;       // of the field in bytes
    int32_t lowest = 0;  // Code: the lowest code the slot takes

    // Whether `slot` (the index's slot for record `bytes`) begins with the
    // text the record has in this index. A code of 0..99999 is compared
    // digit by digit with the slot, without making its text.
    bool inSlot(std::string_view bytes, std::string_view slot, std::string& scratch) const {
        if (kind == Kind::Code) {
            auto code = codec::storedNumber<int32_t>(bytes.data() + offset);
            if (!slotCodeFits(code, lowest)) code = 0;
            if (code >= 0) {
                if (slot.size() < 5) return false;
                for (int i = 4; i >= 0; --i, code /= 10)
                    if (slot[static_cast<std::size_t>(i)] != static_cast<char>('0' + code % 10)) return false;
                return true;
            }
        }
        return startsWith(slot, textOf(bytes, scratch));
    }

    // The slot text record `bytes` has in this index (`scratch` holds it
    // when it is not the stored bytes themselves).
    std::string_view textOf(std::string_view bytes, std::string& scratch) const {
        const std::string_view field = bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
        switch (kind) {
        case Kind::Code: {
            const auto code = codec::storedNumber<int32_t>(field.data());
            scratch = codeSlotText(slotCodeFits(code, lowest) ? code : 0);
            return scratch;
        }
        case Kind::Raw: return field;
        case Kind::Text:
            if (text::isAscii(field)) return field;
            scratch = text::fitBytes(text::fieldText(field), width);
            return scratch;
        }
        return field;
    }
};

template <class R>
StoredSlot codeSlot(IndexSlot index, std::string_view field, int32_t lowest) {
    return {std::move(index), StoredSlot::Kind::Code, R::offset(field), R::width(field), lowest};
}
template <class R>
StoredSlot bytesSlot(IndexSlot index, std::string_view field, StoredSlot::Kind kind) {
    for (const auto& f : R::fields())
        if (field == f.name) return {std::move(index), kind, f.offset, f.size(), 0};
    throw std::logic_error("no field " + std::string(field) + " in the record table");
}

// Every record of `data` against its slots in `slots`. The file is read in
// large parts and nothing read is kept: a check of a large master would
// otherwise fill the layer's memory with records no window asked for.
template <class R>
void checkFile(const std::string& data, const std::vector<StoredSlot>& slots, IndexCheck& out) {
    if (!exists(data)) return;
    const vb::OpenRecordFile file(data, R::kLength);
    const int64_t length = file.length();
    if (length % R::kLength != 0) note(out.cutFiles, data);
    const auto count = static_cast<int32_t>(length / R::kLength);
    IndexFiles indexes;
    std::vector<bool> stillInStep(slots.size(), true);
    std::vector<const std::string*> stored;
    for (const StoredSlot& s : slots) stored.push_back(&indexes.bytesOf(s.index.path));
    std::string part, scratch;
    std::vector<int32_t> unreadable;
    for (int32_t first = 1; first <= count; first += kRecordsPerRead) {
        const int32_t n = std::min(kRecordsPerRead, count - first + 1);
        file.getMany(first, n, part);
        if (part.size() < static_cast<std::size_t>(n) * R::kLength) vb::raise(vb::err::InputPastEnd);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t r = first + i;
            const std::string_view bytes = std::string_view(part).substr(static_cast<std::size_t>(i) * R::kLength, R::kLength);
            if (HasUnreadableNumberStored<R>(bytes)) unreadable.push_back(r);
            for (std::size_t k = 0; k < slots.size(); ++k) {
                if (!stillInStep[k]) continue;
                if (!slots[k].inSlot(bytes, indexes.slot(*stored[k], slots[k].index.layout, r), scratch)) {
                    stillInStep[k] = false;
                    note(out.outOfStep, slots[k].index.path);
                }
            }
        }
    }
    // Every record has its slot in the file: an index a block short of the
    // last record does not mirror it. Slots past the last record are kept
    // apart: in an area they are what is left of records a cut master lost
    // (a look-up meeting one notes the damage), not a tear to rebuild.
    for (std::size_t k = 0; k < slots.size(); ++k) {
        if (stillInStep[k] && !reachesTheLastRecord(*stored[k], slots[k].index.layout, count))
            note(out.outOfStep, slots[k].index.path);
        if (!onlyFillPastTheLastRecord(*stored[k], slots[k].index.layout, count))
            note(out.pastTheEnd, slots[k].index.path);
    }
    KeepDamagedRecords(data, std::move(unreadable));
}

template <class Line>
std::vector<StoredSlot> lineSlots(const std::string& components, const std::string& owners) {
    return {codeSlot<Line>({components, kCodeSlots, {}}, "ComponentCode", kLowestComponentCode),
            codeSlot<Line>({owners, kCodeSlots, {}}, "OwnerCode", 0)};
}

}  // namespace

std::string IndexCheck::describe() const {
    std::string text;
    for (const auto& p : cutFiles) text += std::filesystem::path(p).filename().string() + " ends in a cut record; ";
    for (const auto& p : outOfStep) text += std::filesystem::path(p).filename().string() + " out of step; ";
    return text;
}

IndexCheck CheckBasicIndexes() { return CheckBasicIndexes(OpenArea()); }

IndexCheck CheckBasicIndexes(const Area& area) {
    IndexCheck out;
    using A = TankaRecordA;
    using K = StoredSlot::Kind;
    // The indexes in the order the price's slots are listed.
    const std::vector<IndexSlot> a = TankaIndexSlotsA(area, A{});
    checkFile<A>(area.file(files::kTankaData),
                 {codeSlot<A>(a[0], "Code", 0), bytesSlot<A>(a[1], "ClassCode", K::Raw),
                  bytesSlot<A>(a[2], "Code2", K::Text), bytesSlot<A>(a[3], "Code3", K::Text),
                  bytesSlot<A>(a[4], "CodeB", K::Text), bytesSlot<A>(a[5], "Code12", K::Text)},
                 out);
    checkFile<MeiLineRecordA>(
        area.file(files::kMeiLinesA),
        lineSlots<MeiLineRecordA>(area.file(files::kMeiComponentIndexA), area.file(files::kMeiOwnerIndexA)), out);
    return out;
}

IndexCheck CheckJobIndexes(const JobFiles& job) {
    IndexCheck out;
    if (job.none()) return out;
    using B = TankaRecordB;
    using K = StoredSlot::Kind;
    const std::vector<IndexSlot> b = TankaIndexSlotsB(job, B{});
    checkFile<B>(job.path(files::kJobTankaData),
                 {codeSlot<B>(b[0], "Code", 0), bytesSlot<B>(b[1], "Code2", K::Text),
                  bytesSlot<B>(b[2], "Code3", K::Text)},
                 out);
    checkFile<MeiLineRecord>(job.path(files::kJobMeiLines),
                             lineSlots<MeiLineRecord>(job.path(files::kJobMeiComponentIndex),
                                                      job.path(files::kJobMeiOwnerIndex)),
                             out);
    const std::string lines = job.path(files::kJobUchi), ext = job.path(files::kJobUchiExt);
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
