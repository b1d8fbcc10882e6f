/*
 * Keeps the three-level classification: finds, saves, deletes and checks classes, and gathers the
 * unit prices filed under them. A large class is found by its record number; middle and small
 * classes are found through slot indexes that repeat their upper codes, so a change of those codes
 * must write record and slot together. The checks compare each index with its records and rebuild
 * it from them when they differ. Prices are found by a three-byte class key in an index of their
 * own, which the walks use class by class and the range filing rewrites.
 */
#include "store/class_master.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/text/fixed_field.h"
#include "platform/text/name_list.h"
#include "platform/vb/door.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/format.h"
#include "shell/paths.h"
#include "shell/sort.h"
#include "shell/state.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/in_step_files.h"
#include "store/index_rebuild.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/tanka_record_a.h"
#include "store/tanka_store_a.h"
#include "store/write_step.h"

namespace store {

namespace {

std::string file(std::string_view name) { return shell::dataFile(name); }

SlotIndex middleIndex(const Area& area) { return SlotIndex(area.file(files::kBunrui2Index), kBunrui2Slots); }
SlotIndex smallIndex(const Area& area) { return SlotIndex(area.file(files::kBunrui3Index), kBunrui3Slots); }
SlotIndex priceClassIndex() { return SlotIndex(file(files::kTankaClassIndex), kClassSlots); }

// Record r, or a free record when r lies wholly beyond the end of the file.
template <class R>
R getClass(const Area& area, std::string_view name, int32_t r) {
    const std::string path = area.file(name);
    // Tested first because a number below 1 gives a negative start, which would pass the next
    // test.
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    // Record 2 starts at byte 30, so a 30-byte file gives a free record, while a 40-byte file goes
    // to readRecord with a record cut short.
    if (static_cast<int64_t>(r - 1) * R::kLength >= vb::RecordFile(path, R::kLength).length()) return R{};
    return readRecord<R>(path, r);
}

// The slot is the raw code byte. A freed record has code 0 and so gives a zero slot, which no
// search for a class 1..50 matches.
std::string middleSlot(const Bunrui2Record& m) { return std::string(1, static_cast<char>(m.LargeCode)); }
// The small class number is not in the slot, so a search yields all small classes of a middle
// class and the records must be read to tell them apart.
std::string smallSlot(const Bunrui3Record& s) {
    return std::string{static_cast<char>(s.LargeCode), static_cast<char>(s.MiddleCode)};
}

bool inRange(int n) { return n >= 1 && n <= kClassesPerLevel; }

// The map of the records named by `records`, by the class number each holds.
template <class R, class Number>
ClassMap mapOf(std::string_view dataName, const std::vector<int32_t>& records, Number number) {
    ClassMap map{};
    const int32_t count = recordCount<R>(file(dataName));
    for (const int32_t r : records) {
        // Leaving the loop here, rather than skipping one entry, needs `records` in ascending
        // order.
        if (r > count) break;  // the zero tail of the last block, or a damaged slot
        const int n = number(readRecord<R>(file(dataName), r));
        // Numbers outside 1..50 are dropped because n is used as a position in the map. When two
        // records hold the same number, the later one wins.
        if (inRange(n)) map[static_cast<std::size_t>(n)] = r;
    }
    return map;
}

std::string blankName() { return std::string(20, ' '); }

// A record of a class file that cannot be read (its path and number).
using UnreadableRecord = std::function<void(const std::string& path, int32_t r)>;

// Tells `unreadable` the records of a class file that cannot be read
// (`valid` false, or cut short) and answers whether its index holds the slot
// of every record (reaching the last one) and nothing past the last record.
template <class R>
bool classFileInStep(const Area& area, std::string_view dataName, std::string_view indexName, const SlotLayout l,
                     const std::function<std::string(const R&)>& slotOf,
                     const std::function<bool(const R&, int32_t)>& valid, const UnreadableRecord& unreadable) {
    const std::string path = area.file(dataName);
    // A missing file holds no record; looking at it does not make it.
    const std::optional<vb::RecordFile> f =
        vb::fileExists(path) ? std::optional<vb::RecordFile>(std::in_place, path, R::kLength, vb::RecordFile::Access::Read)
                             : std::nullopt;
    const int32_t count = f ? f->recordCount() : 0;
    // Bytes after the last whole record are reported as the next record: 65 bytes of 30-byte
    // records have 2 whole ones, so record 3 is named.
    if (f && f->length() % R::kLength != 0) unreadable(path, count + 1);
    // The index read as it is on disk; a missing one holds nothing (and is
    // not made by looking).
    const std::string indexPath = vb::resolveExisting(area.file(indexName));
    const std::string stored = vb::fileExists(indexPath) ? vb::BinaryFile::readAll(indexPath) : std::string();
    const auto width = static_cast<std::size_t>(l.slotWidth);
    const int32_t blocks = static_cast<int32_t>(stored.size() / static_cast<std::size_t>(l.blockLength));
    // Blocks and positions count from 1, the string from 0, hence both subtractions. A slot
    // outside the whole blocks reads as fill, so bytes of an incomplete last block are not
    // compared.
    const auto slotAt = [&](int32_t r) {
        const std::size_t at =
            static_cast<std::size_t>(l.blockOf(r) - 1) * static_cast<std::size_t>(l.blockLength) + l.positionOf(r) - 1;
        const std::size_t whole = static_cast<std::size_t>(blocks) * static_cast<std::size_t>(l.blockLength);
        return at + width <= whole ? stored.substr(at, width) : std::string(width, l.fill);
    };
    // An index too short to reach the last record is out of step from the start. With no records
    // there is nothing to reach, and blockOf is not asked about record 0.
    bool inStep = count == 0 || blocks >= l.blockOf(count);
    for (int32_t r = 1; r <= count; ++r) {
        const R rec = R::decode(f->get(r));
        // Called for every record, even once the index is known to be out of step: `valid` also
        // gathers the highest large class, and every unreadable record must be told.
        if (!valid(rec, r)) unreadable(path, r);
        // One mismatch settles the answer; from then on only the records themselves are still
        // checked.
        if (!inStep) continue;
        inStep = slotAt(r) == slotOf(rec);
    }
    // Slots past the last record hold nothing.
    const int32_t slots = blocks * l.slotsPerBlock();
    // A leftover slot here would make a search return a record number the file does not have.
    for (int32_t r = count + 1; inStep && r <= slots; ++r) inStep = slotAt(r) == std::string(width, l.fill);
    return inStep;
}

// What one look at the class files of an area found.
struct ClassInspection {
    std::vector<std::string> outOfStep;  // the indexes (names) that do not mirror their records
    int32_t largeRecords = 0;            // whole records of bun1.mas
    int highestLarge = 0;                // the highest large class the middle and small classes name
};

// Large classes have no index, so only their records are checked. The other two levels go through
// classFileInStep, whose `valid` callbacks also raise highestLarge; callers compare that with
// largeRecords to see whether bun1.mas is too short.
ClassInspection inspectClassFiles(const Area& area, const UnreadableRecord& unreadable) {
    ClassInspection found;
    {
        const std::string path = area.file(files::kBunrui1);
        if (vb::fileExists(path)) {
            const vb::RecordFile f(path, Bunrui1Record::kLength, vb::RecordFile::Access::Read);
            const int32_t count = f.recordCount();
            found.largeRecords = count;
            if (f.length() % Bunrui1Record::kLength != 0) unreadable(path, count + 1);
            for (int32_t n = 1; n <= count; ++n)
                if (LargeClassCannotBe(Bunrui1Record::decode(f.get(n)), n)) unreadable(path, n);
        }
    }
    const auto named = [&found](int large) {
        // Damaged codes such as 200 are left out, since they would make bun1.mas seem to lack
        // classes that cannot exist.
        if (inRange(large)) found.highestLarge = std::max(found.highestLarge, large);
    };
    if (!classFileInStep<Bunrui2Record>(
            area, files::kBunrui2, files::kBunrui2Index, kBunrui2Slots, middleSlot,
            [&](const Bunrui2Record& m, int32_t) {
                // Noted before the record is judged, so a record with a wrong middle code still
                // counts for its large class.
                named(m.LargeCode);
                return !MiddleClassCannotBe(m);
            },
            unreadable))
        found.outOfStep.emplace_back(files::kBunrui2Index);
    if (!classFileInStep<Bunrui3Record>(
            area, files::kBunrui3, files::kBunrui3Index, kBunrui3Slots, smallSlot,
            [&](const Bunrui3Record& c, int32_t) {
                named(c.LargeCode);
                return !SmallClassCannotBe(c);
            },
            unreadable))
        found.outOfStep.emplace_back(files::kBunrui3Index);
    return found;
}

}  // namespace

// The three codes as raw bytes, zeros included. This is both the search key of the price index and
// the form stored in a price's ClassCode, so the two can be compared and copied byte by byte.
std::string ClassKey(const ClassCode& code) {
    return std::string{static_cast<char>(code[0]), static_cast<char>(code[1]), static_cast<char>(code[2])};
}

// The reverse of ClassKey. A shorter text leaves the remaining levels 0, and characters after the
// third are ignored.
ClassCode ClassCodeOf(std::string_view picked) {
    ClassCode c{};
    for (std::size_t i = 0; i < 3 && i < picked.size(); ++i) c[i] = static_cast<uint8_t>(picked[i]);
    return c;
}

std::string ClassNoText(int n) { return shell::FormatAligned(n, "##", 0); }

std::string ClassCodeText(const ClassCode& code) {
    return ClassNoText(code[0]) + ClassNoText(code[1]) + ClassNoText(code[2]);
}

std::string ClassNumbersText(const ClassCode& code) {
    return ClassNoText(code[0]) + "-" + ClassNoText(code[1]) + "-" + ClassNoText(code[2]);
}

// ---- records ---------------------------------------------------------------------

Bunrui1Record GetBunrui1(const Area& area, int32_t n) { return getClass<Bunrui1Record>(area, files::kBunrui1, n); }
Bunrui2Record GetBunrui2(const Area& area, int32_t r) { return getClass<Bunrui2Record>(area, files::kBunrui2, r); }
Bunrui3Record GetBunrui3(const Area& area, int32_t r) { return getClass<Bunrui3Record>(area, files::kBunrui3, r); }
Bunrui1Record GetBunrui1(int32_t n) { return GetBunrui1(OpenArea(), n); }
Bunrui2Record GetBunrui2(int32_t r) { return GetBunrui2(OpenArea(), r); }
Bunrui3Record GetBunrui3(int32_t r) { return GetBunrui3(OpenArea(), r); }

// A single write is enough: the record number is the class number, so there is no slot to keep
// with it.
void PutBunrui1(const Area& area, int32_t n, const Bunrui1Record& record) {
    writeRecord(area.file(files::kBunrui1), n, record);
}
void PutBunrui1(int32_t n, const Bunrui1Record& record) { PutBunrui1(OpenArea(), n, record); }

// The record and its slot together or not at all: a slot that cannot be
// written (a full disk growing the index) takes the record back, so a new
// class saved again lands on the same record.
void PutBunrui2(const Area& area, int32_t r, const Bunrui2Record& record) {
    WriteStep step;
    step.put(area.file(files::kBunrui2), Bunrui2Record::kLength, r, record.encode());
    step.writeSlot(middleIndex(area), r, middleSlot(record));
    // Must come after both writes; leaving the function earlier through an error means the step
    // was not finished and is taken back.
    step.done();
}
void PutBunrui2(int32_t r, const Bunrui2Record& record) { PutBunrui2(OpenArea(), r, record); }

void PutBunrui3(const Area& area, int32_t r, const Bunrui3Record& record) {
    WriteStep step;
    step.put(area.file(files::kBunrui3), Bunrui3Record::kLength, r, record.encode());
    step.writeSlot(smallIndex(area), r, smallSlot(record));
    step.done();
}
void PutBunrui3(int32_t r, const Bunrui3Record& record) { PutBunrui3(OpenArea(), r, record); }

int32_t Bunrui1Count(const Area& area) { return recordCount<Bunrui1Record>(area.file(files::kBunrui1)); }
int32_t Bunrui2Count(const Area& area) { return recordCount<Bunrui2Record>(area.file(files::kBunrui2)); }
int32_t Bunrui3Count(const Area& area) { return recordCount<Bunrui3Record>(area.file(files::kBunrui3)); }
int32_t Bunrui2Count() { return Bunrui2Count(OpenArea()); }
int32_t Bunrui3Count() { return Bunrui3Count(OpenArea()); }

// The range is tested first, as GetBunrui1 raises for numbers below 1. A record past the end of
// the file reads as free and answers false.
bool LargeClassExists(int n) { return inRange(n) && GetBunrui1(n).ClassNo >= 1; }

ClassMap MiddleClassMap(int large) {
    // Without this, 0 would match the zero slots of freed records, and 257 would be cut to the
    // byte 1 and find another class.
    if (!inRange(large)) return ClassMap{};
    const auto records = middleIndex(OpenArea()).findAll(std::string(1, static_cast<char>(large)));
    return mapOf<Bunrui2Record>(files::kBunrui2, records, [](const Bunrui2Record& m) { return int{m.MiddleCode}; });
}

ClassMap SmallClassMap(int large, int middle) {
    // Both codes are tested, for the same reason as in MiddleClassMap: they become slot bytes.
    if (!inRange(large) || !inRange(middle)) return ClassMap{};
    const auto records = smallIndex(OpenArea()).findAll(std::string{static_cast<char>(large), static_cast<char>(middle)});
    return mapOf<Bunrui3Record>(files::kBunrui3, records, [](const Bunrui3Record& s) { return int{s.SmallCode}; });
}

int CountClasses(const ClassMap& map) {
    // Element 0 stands for no class and is left out.
    return static_cast<int>(std::count_if(map.begin() + 1, map.end(), [](int32_t r) { return r > 0; }));
}

// The highest number in use, not the number of classes: with classes 1, 2 and 7 it gives 7 where
// CountClasses gives 3. An empty map gives 0.
int LastClassNo(const ClassMap& map) {
    for (int n = kClassesPerLevel; n >= 1; --n)
        if (map[static_cast<std::size_t>(n)] > 0) return n;
    return 0;
}

// Goes down one level at a time and stops at the first code that is 0 or names no existing class,
// so the names below it stay as they were constructed.
ClassNames NamesOfClass(const ClassCode& code) {
    ClassNames names;
    if (code[0] == 0) return names;
    const Bunrui1Record l = GetBunrui1(code[0]);
    if (l.ClassNo < 1) return names;
    names.large = l.ClassName;
    if (code[1] == 0) return names;
    const int32_t m = MiddleClassMap(code[0])[code[1]];
    if (m < 1) return names;
    names.middle = GetBunrui2(m).ClassName;
    if (code[2] == 0) return names;
    const int32_t s = SmallClassMap(code[0], code[1])[code[2]];
    if (s > 0) names.small = GetBunrui3(s).ClassName;
    return names;
}

// ---- editing ------------------------------------------------------------------------

void ExtendLargeClassFile() {
    const std::string path = file(files::kBunrui1);
    // In an area opened for reading only the file is read as it is: a record
    // beyond its end reads as free.
    if (vb::door::inReadOnlyArea(path)) return;
    Bunrui1Record free;
    free.ClassName = blankName();
    // Starts after the last whole record: with 12 records it writes 13..50, and with 50 or more it
    // writes nothing. Existing classes are not touched.
    for (int32_t n = recordCount<Bunrui1Record>(path) + 1; n <= kClassesPerLevel; ++n) writeRecord(path, n, free);
}

void SaveLargeClass(int n, const std::string& name) {
    // Read first so that the colour and the reserved bytes outlive a change of name. A free record
    // becomes a class by getting its own number.
    Bunrui1Record l = GetBunrui1(n);
    l.ClassNo = static_cast<int16_t>(n);
    l.ClassName = text::fitText(name, 20);
    PutBunrui1(n, l);
}

// A record below 1 asks for a new class. The number returned is the one to pass when the same
// class is saved again; passing 0 once more would append a second record for it.
int32_t SaveMiddleClass(int large, int middle, int32_t record, const std::string& name) {
    Bunrui2Record m;
    if (record < 1)
        record = Bunrui2Count() + 1;  // appended; a freed record is never reused
    else
        m = GetBunrui2(record);
    m.LargeCode = static_cast<uint8_t>(large);
    m.MiddleCode = static_cast<uint8_t>(middle);
    m.ClassName = text::fitText(name, 20);
    // The slot is written along with the record, so a changed large code also moves the class to
    // its new place in the index.
    PutBunrui2(record, m);
    return record;
}

// Works as SaveMiddleClass does, with the small code as well. That code is in the record but not
// in its slot, so renumbering a small class within its middle class leaves the slot as it was.
int32_t SaveSmallClass(int large, int middle, int small, int32_t record, const std::string& name) {
    Bunrui3Record s;
    if (record < 1)
        record = Bunrui3Count() + 1;
    else
        s = GetBunrui3(record);
    s.LargeCode = static_cast<uint8_t>(large);
    s.MiddleCode = static_cast<uint8_t>(middle);
    s.SmallCode = static_cast<uint8_t>(small);
    s.ClassName = text::fitText(name, 20);
    PutBunrui3(record, s);
    return record;
}

// `record` is the class number at level 1 and a record number at the others; any level other than
// 1 or 2 is taken as small.
void SetClassColour(int level, int32_t record, int16_t colour) {
    if (level == 1) {
        Bunrui1Record l = GetBunrui1(record);
        l.ColorIndex = colour;
        PutBunrui1(record, l);
    } else if (level == 2) {
        Bunrui2Record m = GetBunrui2(record);
        m.ColorIndex = colour;
        // Written without its slot, since the colour is not part of it and the codes are
        // unchanged.
        writeRecord(file(files::kBunrui2), record, m);
    } else {
        Bunrui3Record s = GetBunrui3(record);
        s.ColorIndex = colour;
        writeRecord(file(files::kBunrui3), record, s);
    }
}

// The record is cleared in place and stays in the file, because the classes after it are found by
// their position. Middle and small classes that name n are not changed here.
void DeleteLargeClass(int n) {
    Bunrui1Record l = GetBunrui1(n);
    l.ClassNo = 0;
    l.ClassName = blankName();
    l.ColorIndex = 0;
    PutBunrui1(n, l);
}

void DeleteMiddleClass(int32_t record) {
    Bunrui2Record m = GetBunrui2(record);
    // Both codes go to 0 together, as MiddleClassCannotBe refuses a record with only one of them
    // set. The zero slot written below takes the class out of the searches, while later records
    // keep their numbers.
    m.LargeCode = m.MiddleCode = 0;
    m.ClassName = blankName();
    m.ColorIndex = 0;
    PutBunrui2(record, m);
}

// All three codes must be 0 for a free record. As with middle classes, the record keeps its place
// and only its slot stops matching.
void DeleteSmallClass(int32_t record) {
    Bunrui3Record s = GetBunrui3(record);
    s.LargeCode = s.MiddleCode = s.SmallCode = 0;
    s.ClassName = blankName();
    s.ColorIndex = 0;
    PutBunrui3(record, s);
}

// Answers whether there is such a price and stops at the first. The key holds all three levels, so
// asking for 3-0-0 does not find a price filed under 3-1-0.
bool CountPricesUsingClass(const ClassCode& code) {
    const std::string data = file(files::kTankaData);
    const int32_t count = recordCount<TankaRecordA>(data);
    for (const int32_t r : priceClassIndex().findAll(ClassKey(code))) {
        if (r > count) break;
        // A deleted price has code 0 and does not hold its class in use.
        if (readRecord<TankaRecordA>(data, r).Code != 0) return true;
    }
    return false;
}

void RebuildClassIndexes() {
    const std::string ix2 = middleIndex(OpenArea()).path();
    const std::string ix3 = smallIndex(OpenArea()).path();
    // Blocks each index must keep: it is never shortened.
    const int32_t keep2 = middleIndex(OpenArea()).blockCount();
    const int32_t keep3 = smallIndex(OpenArea()).blockCount();
    RebuildIndexFiles({ix2, ix3}, [&] {
        const auto rebuild = [](const std::string& path, SlotLayout layout, int32_t keep, int32_t records,
                                const std::function<std::string(int32_t)>& slotOf) {
            // The larger of the old size and what the records need: 3 old blocks and records
            // reaching block 2 give 3. With no records the product is 0 and only the old size
            // counts.
            const int32_t blocks = std::max(keep, layout.blockOf(records) * (records > 0));
            // Zeros are the empty slot, so blocks or slots past the last record need no further
            // work.
            std::string bytes(static_cast<std::size_t>(blocks) * layout.blockLength, '\0');
            for (int32_t r = 1; r <= records; ++r) {
                const std::string slot = slotOf(r);
                bytes.replace(static_cast<std::size_t>(layout.blockOf(r) - 1) * layout.blockLength +
                                  layout.positionOf(r) - 1,
                              slot.size(), slot);
            }
            // Opened only after every slot has been composed in memory, so a record that cannot be
            // read raises before this index is written to.
            vb::RecordFile f(path, layout.blockLength);
            for (int32_t e = 1; e <= blocks; ++e)
                f.put(e, bytes.substr(static_cast<std::size_t>(e - 1) * layout.blockLength, layout.blockLength));
        };
        {
            // The inner block closes the middle class file before the small classes are read.
            const RecordReader<Bunrui2Record> middles(file(files::kBunrui2));
            rebuild(ix2, kBunrui2Slots, keep2, Bunrui2Count(), [&](int32_t r) { return middleSlot(middles.read(r)); });
        }
        const RecordReader<Bunrui3Record> smalls(file(files::kBunrui3));
        rebuild(ix3, kBunrui3Slots, keep3, Bunrui3Count(), [&](int32_t r) { return smallSlot(smalls.read(r)); });
    }).raiseIfFailed();
}

// ---- unit prices of a class ---------------------------------------------------------

double ClassPriceKey(int32_t code, int16_t displayOrder, int16_t displayOrderOff) {
    // With display orders switched off the key is the code alone.
    if (displayOrderOff != 0) return code;
    // Codes above 9999 without a display order sort after the ordered ones: 12345 becomes 999 *
    // 100000 + 12345 = 99912345, while code 500 without an order stays 500 and comes first.
    if (code > 9999 && displayOrder == 0) displayOrder = 999;
    // The factor leaves five digits for the code, so the order decides first and the code second:
    // order 2, code 500 gives 200500. A double is used because large orders exceed 32 bits: 32767
    // gives over 3.2 billion.
    return static_cast<double>(displayOrder) * 100000.0 + code;
}

// Record n may hold only n or 0; for example, a 7 in record 5 cannot be.
bool LargeClassCannotBe(const Bunrui1Record& l, int32_t n) { return l.ClassNo != 0 && l.ClassNo != n; }

namespace {
// A class level holds a class number exactly when the level above it does.
bool levelHolds(int code, bool set) { return set ? inRange(code) : code == 0; }
}  // namespace

// The large code decides whether the record is in use, and the middle code must agree: 3-5 and 0-0
// are accepted, while 3-0, 0-5 and 60-1 are not.
bool MiddleClassCannotBe(const Bunrui2Record& m) {
    const bool set = m.LargeCode != 0;
    return !(levelHolds(m.LargeCode, set) && levelHolds(m.MiddleCode, set));
}

// The same rule over three levels: 3-5-2 is accepted, but 3-5-0 is not, since that is a middle
// class and belongs in bun2.mas.
bool SmallClassCannotBe(const Bunrui3Record& c) {
    const bool set = c.LargeCode != 0;
    return !(levelHolds(c.LargeCode, set) && levelHolds(c.MiddleCode, set) && levelHolds(c.SmallCode, set));
}

// Looks and reports without rebuilding an index or showing a message, unlike CheckClassFiles. A
// file is named once, however many of its records are unreadable.
ClassFilesCheck InspectClassFiles(const Area& area) {
    ClassFilesCheck out;
    const auto note = [](std::vector<std::string>& list, std::string name) {
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(std::move(name));
    };
    const ClassInspection found = inspectClassFiles(area, [&](const std::string& path, int32_t) {
        note(out.damaged, std::filesystem::path(path).filename().string());
    });
    // With 20 large records and a middle class that names 35, bun1.mas is listed even though each
    // record it still has can be read.
    if (found.largeRecords < found.highestLarge) note(out.damaged, std::string(files::kBunrui1));
    out.outOfStep = found.outOfStep;
    return out;
}

bool CheckClassFiles() {
    // Compared again below, so that notes already waiting from earlier work do not count as found
    // by this check.
    const int64_t before = DamageNoteCount();
    const ClassInspection found = inspectClassFiles(OpenArea(), NoteUnreadableRecord);
    const std::vector<std::string>& rebuilt = found.outOfStep;
    // Large classes that middle or small classes belong to but bun1.mas
    // does not reach (an emptied or cut file): their names are lost, which
    // is said rather than shown as no classes at all.
    if (found.largeRecords < found.highestLarge)
        NoteDamage(std::string(files::kBunrui1) + " に大分類 " + std::to_string(found.largeRecords + 1) + "～" +
                   std::to_string(found.highestLarge) + " の記録がありません（ファイルが空か、途中で切れています）。");
    // Done before the message is put together, which says that the indexes have been rebuilt; if
    // the rebuild raises, that message is not shown.
    if (!rebuilt.empty()) RebuildClassIndexes();
    // Damage alone also answers true, even when no index had to be rebuilt.
    if (rebuilt.empty() && DamageNoteCount() == before) return false;
    std::string message;
    if (!rebuilt.empty()) {
        message = "索引が記録と合っていなかったため、記録から作り直しました。(" + text::NameList(rebuilt) + ")";
    }
    const std::string damage = TakeDamageMessage();
    if (!damage.empty()) message += (message.empty() ? "" : "\n") + damage;
    if (!message.empty()) vb::MsgBox(message, vb::vbExclamation, std::string("積算データ"));
    return true;
}

bool CheckClassFilesBeforeReading() {
    const std::vector<std::string> paths = {file(files::kBunrui1), file(files::kBunrui2), file(files::kBunrui3),
                                            file(files::kBunrui2Index), file(files::kBunrui3Index)};
    // While the files are as last noted, the reading of every class record is skipped.
    if (FilesStillInStep(paths)) return false;
    const bool found = CheckClassFiles();
    // Noted after the check because the check may rewrite the indexes; noted earlier, its own
    // writes would look like a change next time. If the check raises, nothing is noted and the
    // next call checks again.
    NoteFilesInStep(paths);
    return found;
}

ClassPrices CollectClassPrices(const ClassCode& code, int16_t displayOrderOff, int32_t limit) {
    ClassPrices out;
    // Only the code and the display order of each filed price are read,
    // straight from its stored bytes: records close together in one read,
    // nothing decoded or kept for the others.
    constexpr int32_t kGap = 16, kSpan = 1024;
    constexpr auto kLength = static_cast<std::size_t>(TankaRecordA::kLength);
    static const int codeAt = TankaRecordA::offset("Code");
    static const int orderAt = TankaRecordA::offset("SortOrder");
    const vb::OpenRecordFile prices(file(files::kTankaData), TankaRecordA::kLength);
    const int32_t count = prices.recordCount();
    std::vector<int32_t> filed = priceClassIndex().findAll(ClassKey(code));
    // Slots past the last record (the zero tail) name no price.
    filed.erase(std::find_if(filed.begin(), filed.end(), [count](int32_t r) { return r > count; }), filed.end());
    std::string part;
    for (std::size_t k = 0; k < filed.size();) {
        const int32_t first = filed[k];
        // Grows the group while the next record is near: for 5, 9 and 40, the step of 4 joins 9 to
        // 5, but the step of 31 starts a new read. The span limit keeps one read to at most 1024
        // records.
        std::size_t end = k + 1;
        while (end < filed.size() && filed[end] - filed[end - 1] <= kGap && filed[end] - first < kSpan) ++end;
        // Reads the gaps too: records 5 and 9 take one read of 5 records.
        prices.getMany(first, filed[end - 1] - first + 1, part);
        for (; k < end; ++k) {
            // Position within the bytes just read: record 9 in a group starting at 5 lies 4
            // records in.
            const std::size_t at = static_cast<std::size_t>(filed[k] - first) * kLength;
            // A record the file no longer holds reads as a blank one.
            if (at + kLength > part.size()) continue;
            const int32_t c = codec::storedNumber<int32_t>(part.data() + at + codeAt);
            if (c == 0) continue;  // a deleted price
            // Tested after deleted prices are passed over, so leftOut counts only live ones. The
            // limit keeps the first prices by record number, since the sort comes later.
            if (out.count() >= limit) {
                ++out.leftOut;
                continue;
            }
            out.records.push_back(filed[k]);
            // records and keys grow together; element i of one belongs to element i of the other.
            out.keys.push_back(ClassPriceKey(c, codec::storedNumber<int16_t>(part.data() + at + orderAt), displayOrderOff));
        }
    }
    // The unused element 0 is put in front for the sort and dropped again afterwards. Records and
    // keys are sorted as pairs, so they still match.
    if (out.count() > 1) {
        // SortWithIndex works on elements 1..count.
        std::vector<int32_t> index(1, 0);
        std::vector<double> keys(1, 0);
        index.insert(index.end(), out.records.begin(), out.records.end());
        keys.insert(keys.end(), out.keys.begin(), out.keys.end());
        shell::SortWithIndex(index, keys, out.count());
        out.records.assign(index.begin() + 1, index.end());
        out.keys.assign(keys.begin() + 1, keys.end());
    }
    return out;
}

// ---- walks -------------------------------------------------------------------------------

namespace {

bool stopped(const ClassWalk& walk) {
    // Pending events are handled first, so that a stop the user has just asked for is seen by the
    // question that follows.
    vb::DoEvents();
    return walk.stop.stopRequested();
}

// A class without prices is passed over silently, and a walk without a callback is allowed.
void leaf(const ClassCode& code, const ClassWalk& walk) {
    const ClassPrices prices = CollectClassPrices(code, walk.displayOrderOff);
    if (prices.count() > 0 && walk.leaf) walk.leaf(code, prices);
}

}  // namespace

void WalkMiddleClass(int large, int middle, const ClassWalk& walk) {
    const ClassMap smalls = SmallClassMap(large, middle);
    // A middle class without small classes is itself the end of the branch and is visited with
    // small code 0. Once it has small classes, only those are visited, not prices filed directly
    // under the middle class.
    if (CountClasses(smalls) == 0) {
        leaf(ClassCode{static_cast<uint8_t>(large), static_cast<uint8_t>(middle), 0}, walk);
        return;
    }
    for (int s = 1; s <= kClassesPerLevel; ++s) {
        if (stopped(walk)) return;
        // Numbers may have gaps, so the loop runs through the whole range and passes over the
        // unused ones.
        if (smalls[static_cast<std::size_t>(s)] <= 0) continue;
        leaf(ClassCode{static_cast<uint8_t>(large), static_cast<uint8_t>(middle), static_cast<uint8_t>(s)}, walk);
        // The callback may have asked for the stop; asking here returns at once, without handling
        // events again.
        if (walk.stop.stopRequested()) return;
    }
}

void WalkLargeClass(int large, const ClassWalk& walk) {
    const ClassMap middles = MiddleClassMap(large);
    // The same rule one level up: without middle classes, the large class is visited as n-0-0.
    if (CountClasses(middles) == 0) {
        leaf(ClassCode{static_cast<uint8_t>(large), 0, 0}, walk);
        return;
    }
    for (int m = 1; m <= kClassesPerLevel; ++m) {
        if (stopped(walk)) return;
        if (middles[static_cast<std::size_t>(m)] <= 0) continue;
        WalkMiddleClass(large, m, walk);
        // WalkMiddleClass returns nothing, so whether it ended early has to be asked again here.
        if (walk.stop.stopRequested()) return;
    }
}

std::vector<int32_t> ComposedPriceRecords() {
    std::vector<int32_t> out;
    const std::vector<StoredKindA> kinds = ScanTankaKindsA();
    // Element i describes record i + 1, so kinds[0] is record 1. Code 0 marks a deleted price and
    // is left out.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].code != 0 && kinds[i].composed) out.push_back(static_cast<int32_t>(i + 1));
    return out;
}

// ---- range classification --------------------------------------------------------------

int32_t SetClassForCodeRange(int32_t from, int32_t to, const ClassCode& code,
                             const std::function<bool(int percent)>& progress) {
    // The range is searched in the code index, block by block; a price record is read only when
    // its slot falls within the range.
    const SlotIndex codes(file(files::kTankaCodeIndex), kCodeSlots);
    const std::string data = file(files::kTankaData);
    const int32_t blocks = codes.blockCount();
    const int32_t records = recordCount<TankaRecordA>(data);
    const std::string key = ClassKey(code);
    SlotIndex classes = priceClassIndex();
    const auto at = static_cast<std::size_t>(TankaRecordA::offset("ClassCode"));
    // The whole range is one step: a failure part-way puts every price and
    // slot filed so far back, so the range done again files the same prices.
    // Each price keeps only its old class bytes for that (a range may cover
    // the whole master); a stop asked for through `progress` keeps what was
    // filed.
    WriteStep step;
    {
        const std::string path = classes.path();
        // Opened with a record length of 1, so the length is in bytes. It is taken before the
        // first slot is written, which may make the index grow.
        const int64_t length = vb::RecordFile(path, 1).length();
        // The index grown by a slot it did not reach yet is cut back.
        step.other([] {}, [path, length] {
            if (vb::RecordFile(path, 1).length() > length) vb::truncateFile(path, length);
            SlotIndex::forgetAll();
        });
    }
    int32_t filed = 0;
    for (int32_t b = 1; b <= blocks; ++b) {
        // Asked once per block, before it is read: block 3 of 8 reports 37. A true answer leaves
        // the loop and still reaches done().
        if (progress && progress(static_cast<int>(100LL * b / blocks))) break;
        const std::string block = codes.readBlock(b);
        // Positions count from 1, and the condition admits only slots lying wholly inside the
        // block, so spare bytes at its end are not read as a slot.
        for (int p = 1; p + kCodeSlots.slotWidth - 1 <= kCodeSlots.blockLength; p += kCodeSlots.slotWidth) {
            const int32_t r = kCodeSlots.recordAt(b, p);
            // Slots past the last record name no price. This ends only the current block; later
            // ones are still opened and left in the same way.
            if (r > records) break;
            // The first five characters of the slot hold the code as text. Both ends of the range
            // are included.
            const double slotCode = vb::Val(block.substr(static_cast<std::size_t>(p - 1), 5));
            if (slotCode < from || slotCode > to) continue;
            std::string bytes = vb::RecordFile(data, TankaRecordA::kLength).get(r);
            if (TankaRecordA::decode(bytes).Code == 0) continue;  // a deleted price whose slot was left behind
            const std::string oldCode = bytes.substr(at, code.size());
            // The stored bytes are patched and not encoded anew, so everything but the class stays
            // exactly as it was on disk.
            bytes.replace(at, code.size(), key);
            // The undo copies its values because it may run after this turn of the loop has ended.
            // It reads the record again and puts back only the class bytes.
            step.other([&] { vb::RecordFile(data, TankaRecordA::kLength).put(r, bytes); },
                       [data, r, at, oldCode] {
                           vb::RecordFile f(data, TankaRecordA::kLength);
                           std::string now = f.get(r);
                           now.replace(at, oldCode.size(), oldCode);
                           f.put(r, now);
                       });
            // Read before the slot is overwritten. The old slot is kept apart from the old record
            // bytes, so each goes back to what it held even if the two differed.
            const std::string oldSlot = classes.readSlot(r);
            step.other([&] { classes.writeSlot(r, key); },
                       [path = classes.path(), r, oldSlot] { SlotIndex(path, kClassSlots).writeSlot(r, oldSlot); });
            // Counts every live price in the range, including those that already had this class.
            ++filed;
        }
    }
    // Reached after a requested stop as well, which is why the prices filed up to then stay filed.
    step.done();
    return filed;
}

}  // namespace store
