#include "transfer/merge.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "store/bunrui_records.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/record_io.h"
#include "store/sheet_line_files.h"
#include "store/sheet_line_replace.h"
#include "store/slot_index.h"
#include "store/tanka_record_a.h"
#include "store/tanka_store_a.h"
#include "store/write_step.h"
#include "transfer/user_records.h"

namespace transfer {

namespace {

std::string in(const std::string& folder, std::string_view name) { return vb::joinPath(folder, name); }

// A little-endian Long at `at` of raw record bytes.
int32_t longAt(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return static_cast<int32_t>(v);
}

// The target's records found by reading the data file itself, not its
// index: a step that a kill cut short may have left a record without its
// slots, and the merge must find that record all the same (and writing it
// again writes its slots too).
std::string wholeFile(const std::string& path) {
    return vb::fileExists(path) ? vb::BinaryFile::readAll(path) : std::string();
}

// The first record of each code in the target's prices.
std::unordered_map<int32_t, int32_t> recordsByCode(const std::string& data) {
    const std::string bytes = wholeFile(data);
    std::unordered_map<int32_t, int32_t> records;
    const int32_t n = static_cast<int32_t>(bytes.size() / store::TankaRecordA::kLength);
    for (int32_t r = 1; r <= n; ++r)
        records.emplace(longAt(bytes, static_cast<size_t>(r - 1) * store::TankaRecordA::kLength), r);
    return records;
}

// The records of each sheet in the target's lines, in record order.
std::map<int32_t, std::vector<int32_t>> recordsBySheet(const std::string& lines) {
    const std::string bytes = wholeFile(lines);
    std::map<int32_t, std::vector<int32_t>> records;
    const int32_t n = static_cast<int32_t>(bytes.size() / store::MeiLineRecordA::kLength);
    for (int32_t r = 1; r <= n; ++r) {
        const int32_t owner = longAt(bytes, static_cast<size_t>(r - 1) * store::MeiLineRecordA::kLength + 4);
        if (owner != 0) records[owner].push_back(r);
    }
    return records;
}

// The price replaces the target's record of its code, or is appended when
// the target has none; the record and its six index slots (those every
// writer of a price gives it) are one step.
void mergePrice(const std::string& target, std::unordered_map<int32_t, int32_t>& records,
                const store::TankaRecordA& price) {
    const std::string data = in(target, store::files::kTankaData);
    const auto found = records.find(price.Code);
    const int32_t r = found != records.end() ? found->second : store::recordCount<store::TankaRecordA>(data) + 1;
    store::WriteStep step;
    step.put(data, store::TankaRecordA::kLength, r, store::StorableBytes(price, data, r));
    for (const store::IndexSlot& slot : store::TankaIndexSlotsAIn(target, price))
        step.writeSlot(store::SlotIndex(slot.path, slot.layout), r, slot.text);
    step.done();
    records.emplace(price.Code, r);
}

store::SheetLineFiles targetLines(const std::string& target) {
    return {in(target, store::files::kMeiLinesA), in(target, store::files::kMeiComponentIndexA),
            in(target, store::files::kMeiOwnerIndexA)};
}

// The user's lines of one sheet as one step. A user sheet (code 1 to 9999)
// replaces the target's sheet of that code; the user's lines in a sheet of
// the release are added, but none that the sheet holds already (a line the
// release ships too, or one added by an earlier, interrupted merge).
void mergeSheet(const store::SheetLineFiles& files, int32_t owner, const std::vector<int32_t>& owned,
                const std::vector<store::MeiLineRecordA>& lines) {
    store::WriteStep step;
    if (isUserCode(owner)) {
        store::ReplaceOwnedLines(files, step, owner, owned, lines);
    } else {
        std::multimap<std::string, int32_t> held;
        for (int32_t r : owned) held.emplace(store::readRecord<store::MeiLineRecordA>(files.lines, r).encode(), r);
        for (const store::MeiLineRecordA& line : lines) {
            // A line the sheet holds is written again in its place (with its
            // slots, which a cut step may have left unwritten), not added.
            const auto same = held.find(line.encode());
            int32_t r = store::recordCount<store::MeiLineRecordA>(files.lines) + 1;
            if (same != held.end()) {
                r = same->second;
                held.erase(same);
            }
            files.write(step, r, line);
        }
    }
    step.done();
}

bool sameClass(const store::Bunrui2Record& a, const store::Bunrui2Record& b) {
    return a.LargeCode == b.LargeCode && a.MiddleCode == b.MiddleCode;
}
bool sameClass(const store::Bunrui3Record& a, const store::Bunrui3Record& b) {
    return a.LargeCode == b.LargeCode && a.MiddleCode == b.MiddleCode && a.SmallCode == b.SmallCode;
}

// A class replaces the target's record of the same key, or is appended with
// its index slot when the target lacks it; one step either way.
template <class R>
void mergeClass(const std::string& data, const std::string& index, store::SlotLayout layout, const R& record,
                const std::string& slot) {
    const int32_t n = store::recordCount<R>(data);
    int32_t r = 0;
    // Linear search of the target file from its first record.
    for (int32_t t = 1; t <= n && r == 0; ++t)
        if (sameClass(store::readRecord<R>(data, t), record)) r = t;
    if (r == 0) r = n + 1;
    // The slot is written again with the record: a kill may have cut the
    // step that appended it before its slot.
    store::WriteStep step;
    step.put(data, R::kLength, r, store::StorableBytes(record, data, r));
    step.writeSlot(store::SlotIndex(index, layout), r, slot);
    step.done();
}

// Middle or small classes of the user file within the range, merged.
template <class R>
bool mergeClassLevel(const std::string& userFile, const std::string& data, const std::string& index,
                     store::SlotLayout layout, int from, int to, Progress& progress, std::string (*slotOf)(const R&)) {
    const int32_t n = store::storedRecordCount<R>(userFile);
    for (int32_t k = 1; k <= n; ++k) {
        progress.gauge(gaugePercent(k, n));
        const bool goOn = shell::TrapFileErrors([&] {
            const R record = store::readRecord<R>(userFile, k);
            if (record.LargeCode < from || record.LargeCode > to) return;
            mergeClass(data, index, layout, record, slotOf(record));
        });
        if (!goOn) return false;
    }
    return true;
}

std::string middleSlot(const store::Bunrui2Record& r) { return std::string(1, static_cast<char>(r.LargeCode)); }
std::string smallSlot(const store::Bunrui3Record& r) {
    return {static_cast<char>(r.LargeCode), static_cast<char>(r.MiddleCode)};
}

// Another area the user records are read from, opened for reading for as
// long as they are read.
std::unique_ptr<shell::SourceArea> readingFrom(const MergeSource& source) {
    return source.fromArea ? std::make_unique<shell::SourceArea>(source.userFolder) : nullptr;
}

}  // namespace

bool mergeUserData(const MergeSource& source, Progress& progress) {
    const auto reading = readingFrom(source);
    const std::string& target = source.targetFolder;
    vb::DoEvents();
    progress.text("転送先にユーザー基本単価データを合成しています。");
    const std::string userPrices = in(source.userFolder, source.fromArea ? store::files::kTankaData : kUserTanka);
    const int32_t n = store::storedRecordCount<store::TankaRecordA>(userPrices);
    std::unordered_map<int32_t, int32_t> records;
    if (!shell::TrapFileErrors([&] { records = recordsByCode(in(target, store::files::kTankaData)); })) return false;
    for (int32_t i = 1; i <= n; ++i) {
        const bool goOn = shell::TrapFileErrors([&] {
            progress.gauge(gaugePercent(i, n));
            const store::TankaRecordA price = store::readRecord<store::TankaRecordA>(userPrices, i);
            if (isUserCode(price.Code)) mergePrice(target, records, mergedCopyOf(price));
        });
        if (!goOn) return false;
    }

    vb::DoEvents();
    progress.text("転送先にユーザー明細データを合成しています。");
    const std::string userLines = in(source.userFolder, source.fromArea ? store::files::kMeiLinesA : kUserMei);
    // The user's lines by sheet, each sheet in the order of its lines.
    std::map<int32_t, std::vector<store::MeiLineRecordA>> sheets;
    std::map<int32_t, std::vector<int32_t>> owned;
    bool read = shell::TrapFileErrors([&] {
        sheets.clear();
        owned = recordsBySheet(in(target, store::files::kMeiLinesA));
        const int32_t lines = store::storedRecordCount<store::MeiLineRecordA>(userLines);
        for (int32_t k = 1; k <= lines; ++k) {
            const store::MeiLineRecordA line = store::readRecord<store::MeiLineRecordA>(userLines, k);
            if (isUserLine(line)) sheets[line.OwnerCode].push_back(line);
        }
    });
    if (!read) return false;
    const store::SheetLineFiles files = targetLines(target);
    const int32_t count = static_cast<int32_t>(sheets.size());
    int32_t k = 0;
    for (const auto& [owner, lines] : sheets) {
        progress.gauge(gaugePercent(++k, count));
        if (!shell::TrapFileErrors([&] { mergeSheet(files, owner, owned[owner], lines); })) return false;
    }
    progress.hide();
    return mergeUserClasses(source, progress);
}

bool mergeUserClasses(const MergeSource& source, Progress& progress) {
    const auto reading = readingFrom(source);
    const std::string& target = source.targetFolder;
    const int from = source.limitLarge ? 29 : 1;
    const int to = source.limitLarge ? 32 : 99;
    progress.text(source.limitLarge ? "分類のユーザーデータを合成しています。(大分類29～32)"
                                    : "分類のユーザーデータを合成しています。(大分類1～すべて)");
    auto userFile = [&](std::string_view master, const char* work) {
        return in(source.userFolder, source.fromArea ? master : std::string_view(work));
    };
    const std::string user1 = userFile(store::files::kBunrui1, kUserBunrui1);
    const std::string user2 = userFile(store::files::kBunrui2, kUserBunrui2);
    const std::string user3 = userFile(store::files::kBunrui3, kUserBunrui3);

    const std::string target1 = in(target, store::files::kBunrui1);
    const int32_t largeCount = store::storedRecordCount<store::Bunrui1Record>(user1);
    for (int v = from; v <= to; ++v) {
        if (v > largeCount) break;
        const bool goOn = shell::TrapFileErrors([&] {
            const store::Bunrui1Record large = store::readRecord<store::Bunrui1Record>(user1, v);
            if (large.ClassNo > 0) store::writeRecord(target1, v, large);
        });
        if (!goOn) return false;
    }

    vb::DoEvents();
    progress.text("中分類のユーザーデータを合成しています。");
    if (!mergeClassLevel<store::Bunrui2Record>(user2, in(target, store::files::kBunrui2),
                                               in(target, store::files::kBunrui2Index), store::kBunrui2Slots, from, to,
                                               progress, &middleSlot))
        return false;
    vb::DoEvents();
    progress.text("小中分類のユーザーデータを合成しています。");
    if (!mergeClassLevel<store::Bunrui3Record>(user3, in(target, store::files::kBunrui3),
                                               in(target, store::files::kBunrui3Index), store::kBunrui3Slots, from, to,
                                               progress, &smallSlot))
        return false;
    progress.hide();
    return true;
}

}  // namespace transfer
