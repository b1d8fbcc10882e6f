#include "store/tanka_store_a.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/reset_registry.h"
#include "platform/vb/settings_file.h"
#include "shell/file_names.h"
#include "shell/state.h"
#include "store/damage.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "shell/paths.h"
#include "store/basic_price_parts.h"
#include "store/basic_sheet_header.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/verified_lookup.h"
#include "store/write_step.h"

namespace store {

namespace {

std::string tankaDataFile() { return shell::dataFile(files::kTankaData); }
std::string tankaDataFile(const Area& area) { return area.file(files::kTankaData); }

// The slot text a record has in each index of the master.
std::string slotTextA(std::string_view indexName, const TankaRecordA& b) {
    if (indexName == files::kTankaCodeIndex) return codeSlotText(b.Code);
    if (indexName == files::kTankaCode2Index) return text::fitBytes(b.Code2, 10);
    if (indexName == files::kTankaCode3Index) return text::fitBytes(b.Code3, 10);
    if (indexName == files::kTankaCodeBIndex) return text::fitBytes(b.CodeB, 10);
    return text::fitBytes(b.Code12, 12);
}

// Finds the key in one index of the master and hands the record it names,
// checked to hold the key (verified_lookup.h), to use as the file keeps it;
// the record's number, 0 when none.
template <class Use>
int32_t findA(const Area& area, std::string_view indexName, SlotLayout layout, std::string_view key, Use&& use) {
    const vb::FileRun run;  // one look at each file for the lookup and the read
    return VerifiedFind<TankaRecordA>(
        area.file(indexName), layout, key, tankaDataFile(area),
        [indexName](const TankaRecordA& b) { return slotTextA(indexName, b); }, use);
}

Found<TankaRecordA> lookupA(const Area& area, std::string_view indexName, SlotLayout layout, std::string_view key) {
    std::optional<TankaRecordA> value;
    const int32_t r = findA(area, indexName, layout, key, [&value](const TankaRecordA& t) { value.emplace(t); });
    if (r == 0) return {};
    return Found<TankaRecordA>{r, std::move(*value)};
}

// The buffer form of a find: the record found copied into TankaBufferA
// (every field replaced); the buffer is left as it was when none is found.
int32_t findIntoBufferA(std::string_view indexName, SlotLayout layout, std::string_view key) {
    return findA(OpenArea(), indexName, layout, key, [](const TankaRecordA& t) { state().TankaBufferA = t; });
}

}  // namespace

void LoadCodeKind() {
    auto& s = state();
    try {
        vb::SettingsReader in(shell::dataFile(files::kCodeKind));
        s.CodeKind = in.readInteger();
    } catch (const vb::PlatformError& e) {
        // Something else at the file's name is said, as on every road.
        if (vb::refusedByName(e)) throw;
        s.CodeKind = 0;
    }
}

void SaveCodeKind() {
    vb::SettingsWriter out(shell::dataFile(files::kCodeKind));
    out.writeNumber(state().CodeKind);
    out.close();
}

void LoadDistrictNames() {
    auto& names = state().DistrictNames;
    std::optional<vb::RecordFile> file;
    int32_t count = 0;
    try {
        file.emplace(shell::dataFile(files::kDistrictNames), kDistrictNameLength);
        count = file->recordCount();
    } catch (const vb::PlatformError& e) {
        // Something else at the file's name is said, as on every road.
        if (vb::refusedByName(e)) throw;
        if (e.number() == vb::err::DiskNotReady) return;
    }
    // Each name is read on its own: a record the file does not hold is blank.
    for (int d = 1; d <= DistrictArray<std::string>::kCount; ++d)
        names[d] = d <= count ? text::fieldText(file->get(d)) : std::string(kDistrictNameLength, ' ');
}

void LoadCurrentDistrict() {
    auto& district = shell::state().CurrentDistrict;
    try {
        vb::SettingsReader in(shell::programFile(shell::files::kCurrentDistrict));
        district = in.readInteger();
    } catch (const vb::PlatformError&) {
        district = 1;
    }
    if (district < 1 || district > 28) district = 1;
}

void SaveTankaCodeCounter() {
    vb::SettingsWriter out(shell::dataFile(shell::files::kNextBasicCode));
    out.writeNumber(shell::state().NextBasicCode);
    out.close();
}

void ClearTankaRecordA() { state().TankaBufferA = TankaRecordA{}; }

void BlankTankaStringsA() {
    auto& b = state().TankaBufferA;
    const TankaRecordA blank;
    b.Code = 0;
    for (auto field : {&TankaRecordA::Name, &TankaRecordA::Spec, &TankaRecordA::Unit, &TankaRecordA::ZappiMode,
                       &TankaRecordA::MeisaiMark, &TankaRecordA::RateFlag2, &TankaRecordA::RateFlag1,
                       &TankaRecordA::Code2, &TankaRecordA::Code3, &TankaRecordA::Reserved597,
                       &TankaRecordA::AllDistricts, &TankaRecordA::BudgetManual, &TankaRecordA::Memo,
                       &TankaRecordA::GCode, &TankaRecordA::QtyPrintMark, &TankaRecordA::MemoPrint})
        b.*field = blank.*field;
}

TankaRecordA GetTankaA(const Area& area, int32_t r) { return readRecord<TankaRecordA>(tankaDataFile(area), r); }
TankaRecordA GetTankaA(int32_t r) { return GetTankaA(OpenArea(), r); }

void WithTankaA(int32_t r, const std::function<void(const TankaRecordA&)>& use) {
    RecordReader<TankaRecordA>(tankaDataFile()).with(r, use);
}

namespace {

// Whether the stored bytes of a price mark it composed (MeisaiMark "+").
bool StoredComposed(const char* record) {
    static const auto markAt = static_cast<std::size_t>(TankaRecordA::offset("MeisaiMark"));
    return record[markAt] == '+';
}

}  // namespace

namespace {

// The last scan, for the master in the state it had then.
struct KindsScan {
    std::string path;
    vb::FileStamp stamp;
    std::vector<StoredKindA> kinds;
};

KindsScan& lastScan() {
    static KindsScan scan;
    return scan;
}

const vb::ResetRegistration resetScan{[] { lastScan() = {}; }};

std::vector<StoredKindA> ScanKinds(const vb::OpenRecordFile& f, bool keepComposedHeaders) {
    static const auto codeAt = static_cast<std::size_t>(TankaRecordA::offset("Code"));
    constexpr int32_t kPerRead = 256;
    const int32_t count = f.recordCount();
    std::vector<StoredKindA> kinds(static_cast<std::size_t>(count));
    vb::RecordMemo<BasicSheetHeader>* headers = keepComposedHeaders ? f.decoded<BasicSheetHeader>() : nullptr;
    std::string part;
    for (int32_t first = 1; first <= count; first += kPerRead) {
        const int32_t n = std::min(kPerRead, count - first + 1);
        f.getMany(first, n, part);
        // A file cut shorter since its length was taken: the records past its end are not there.
        const auto whole = static_cast<int32_t>(part.size() / TankaRecordA::kLength);
        for (int32_t i = 0; i < std::min(n, whole); ++i) {
            const char* record = part.data() + static_cast<std::size_t>(i) * TankaRecordA::kLength;
            const bool composed = StoredComposed(record);
            kinds[static_cast<std::size_t>(first - 1 + i)] = {codec::storedNumber<int32_t>(record + codeAt), composed};
            if (headers != nullptr && composed && headers->find(first + i) == nullptr) {
                const std::string_view stored(record, TankaRecordA::kLength);
                headers->keep(first + i, BasicSheetHeader::decode(stored)).verdict =
                    HasUnreadableNumberStored<TankaRecordA>(stored) ? 1 : 0;
            }
        }
        if (whole < n) {
            kinds.resize(static_cast<std::size_t>(first - 1 + whole));
            break;
        }
    }
    return kinds;
}

}  // namespace

// The master unchanged since the last scan (the same stamp) is not read again.
std::vector<StoredKindA> ScanTankaKindsA(bool keepComposedHeaders) {
    const std::string path = tankaDataFile();
    const vb::OpenRecordFile f(path, TankaRecordA::kLength);
    const vb::FileStamp before = vb::fileStamp(path);
    KindsScan& last = lastScan();
    if (before.exists && last.path == path && last.stamp == before) return last.kinds;
    std::vector<StoredKindA> kinds = ScanKinds(f, keepComposedHeaders);
    // A file changed while it was read is scanned again next time.
    if (before.exists && vb::fileStamp(path) == before) {
        last = KindsScan{path, before, kinds};
    } else {
        last = {};
    }
    return kinds;
}

bool IsComposedTankaA(int32_t r) {
    const vb::OpenRecordFile f(tankaDataFile(), TankaRecordA::kLength);
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    if (auto* memo = f.decoded<TankaRecordA>())
        if (const auto* kept = memo->find(r)) return kept->value.MeisaiMark.starts_with('+');
    std::string bytes;
    if (!f.getWhole(r, bytes)) vb::raise(vb::err::InputPastEnd);
    return StoredComposed(bytes.data());
}

void ReadTankaA(int32_t r) {
    BlankTankaStringsA();
    state().TankaBufferA = GetTankaA(r);
}

namespace {

// The six index slots of a price, each index file named by `file`.
template <class File>
std::vector<IndexSlot> indexSlotsA(const TankaRecordA& b, File file) {
    return {{file(files::kTankaCodeIndex), kCodeSlots, codeSlotText(b.Code)},
            {file(files::kTankaClassIndex), kClassSlots, std::string(b.ClassCode.begin(), b.ClassCode.end())},
            {file(files::kTankaCode2Index), kText10Slots, text::fitBytes(b.Code2, 10)},
            {file(files::kTankaCode3Index), kText10Slots, text::fitBytes(b.Code3, 10)},
            {file(files::kTankaCodeBIndex), kText10Slots, text::fitBytes(b.CodeB, 10)},
            {file(files::kTankaCode12Index), kCode12Slots, text::fitBytes(b.Code12, 12)}};
}

}  // namespace

std::vector<IndexSlot> TankaIndexSlotsA(const Area& area, const TankaRecordA& b) {
    return indexSlotsA(b, [&area](std::string_view name) { return area.file(name); });
}

std::vector<IndexSlot> TankaIndexSlotsA(const TankaRecordA& b) { return TankaIndexSlotsA(OpenArea(), b); }

std::vector<IndexSlot> TankaIndexSlotsAIn(const std::string& folder, const TankaRecordA& b) {
    return indexSlotsA(b, [&folder](std::string_view name) { return vb::joinPath(folder, name); });
}

void WriteTankaA(int32_t r, const TankaRecordA& record) {
    checkSlotCode(record.Code, 0);
    // The price and its six slots together or not at all (a full disk).
    WriteStep step;
    const std::string data = tankaDataFile();
    step.put(data, TankaRecordA::kLength, r, StorableBytes(record, data, r));
    for (const IndexSlot& slot : TankaIndexSlotsA(record)) step.writeSlot(SlotIndex(slot.path, slot.layout), r, slot.text);
    step.done();
}

void WriteTankaA(int32_t r) { WriteTankaA(r, state().TankaBufferA); }

int32_t NewTankaRecordA() { return TankaRecordCountA() + 1; }

int32_t AppendTankaA(const TankaRecordA& record) {
    const int32_t r = NewTankaRecordA();
    WriteTankaA(r, record);
    return r;
}

int32_t AppendTankaA() { return AppendTankaA(state().TankaBufferA); }

int32_t AppendSheetPriceA(int32_t code) {
    ClearTankaRecordA();
    state().TankaBufferA.Code = code;
    state().TankaBufferA.MeisaiMark = "+";
    return AppendTankaA();
}

void DeleteTankaA(int32_t r) {
    ClearTankaRecordA();
    WriteTankaA(r);
}

int32_t TankaRecordCountA(const Area& area) { return recordCount<TankaRecordA>(tankaDataFile(area)); }
int32_t TankaRecordCountA() { return TankaRecordCountA(OpenArea()); }

void WriteTankaIndexesA(int32_t r) { WriteTankaIndexesA(r, state().TankaBufferA); }

void WriteTankaIndexesA(int32_t r, const TankaRecordA& b) {
    for (const IndexSlot& slot : TankaIndexSlotsA(b)) SlotIndex(slot.path, slot.layout).writeSlot(r, slot.text);
}

std::string padKey(std::string& key, int width) {
    const int w = text::byteWidth(key);
    if (w > width) vb::raise(vb::err::InvalidCall);
    key.append(static_cast<std::size_t>(width - w), ' ');
    return text::toCp932(key);
}

// Codes below 1 name no price: blank and deleted records and the free slots
// of the last index block all read "00000".
Found<TankaRecordA> LookupTankaA(const Area& area, int32_t code) {
    if (code < 1) return {};
    return lookupA(area, files::kTankaCodeIndex, kCodeSlots, codeSlotText(code));
}
Found<TankaRecordA> LookupTankaA(int32_t code) { return LookupTankaA(OpenArea(), code); }

SharedFound<TankaRecordA> ShareTankaA(const Area& area, int32_t code) {
    if (code < 1) return {};
    SharedFound<TankaRecordA> out;
    out.record = findA(area, files::kTankaCodeIndex, kCodeSlots, codeSlotText(code),
                       [&out](const std::shared_ptr<const TankaRecordA>& t) { out.value = t; });
    return out;
}
SharedFound<TankaRecordA> ShareTankaA(int32_t code) { return ShareTankaA(OpenArea(), code); }

int32_t FindTankaRecordA(const Area& area, int32_t code) {
    if (code < 1) return 0;
    // The record's number alone: the check of where the slot leads reads the
    // code and the numbers, kept as the parts a computation reads of a price
    // (the recalculations look up every component this way).
    const vb::FileRun run;
    return VerifiedFind<BasicPriceParts>(
        area.file(files::kTankaCodeIndex), kCodeSlots, codeSlotText(code), tankaDataFile(area),
        [](const BasicPriceParts& p) { return codeSlotText(p.Code); }, [](const BasicPriceParts&) {});
}
int32_t FindTankaRecordA(int32_t code) { return FindTankaRecordA(OpenArea(), code); }
Found<TankaRecordA> LookupTankaByCode2A(std::string key) {
    return lookupA(OpenArea(), files::kTankaCode2Index, kText10Slots, padKey(key, 10));
}
Found<TankaRecordA> LookupTankaByCode3A(std::string key) {
    return lookupA(OpenArea(), files::kTankaCode3Index, kText10Slots, padKey(key, 10));
}
Found<TankaRecordA> LookupTankaByCodeFieldA(std::string key) {
    return lookupA(OpenArea(), files::kTankaCode12Index, kCode12Slots, padKey(key, 12));
}
Found<TankaRecordA> LookupTankaByCodeBFieldA(std::string key) {
    return lookupA(OpenArea(), files::kTankaCodeBIndex, kText10Slots, padKey(key, 10));
}

int32_t FindTankaByCodeA(int32_t code) {
    if (code < 1) return 0;
    return findIntoBufferA(files::kTankaCodeIndex, kCodeSlots, codeSlotText(code));
}

int32_t FindTankaByCode2A(std::string& key) {
    return findIntoBufferA(files::kTankaCode2Index, kText10Slots, padKey(key, 10));
}

int32_t FindTankaByCode3A(std::string& key) {
    return findIntoBufferA(files::kTankaCode3Index, kText10Slots, padKey(key, 10));
}

int32_t FindTankaByCodeFieldA(std::string& key) {
    return findIntoBufferA(files::kTankaCode12Index, kCode12Slots, padKey(key, 12));
}

int32_t FindTankaByCodeBFieldA(std::string& key) {
    return findIntoBufferA(files::kTankaCodeBIndex, kText10Slots, padKey(key, 10));
}

}  // namespace store
