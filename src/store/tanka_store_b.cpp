#include "store/tanka_store_b.h"

#include <optional>
#include <utility>

#include "platform/vb/record_file.h"

#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/settings_file.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/paths.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/verified_lookup.h"
#include "store/write_step.h"
#include "store/tanka_store_a.h"

namespace store {

namespace {

std::string fileOf(const std::string& base, std::string_view ext) { return jobPath(base, ext); }
const std::string& openJob() { return state().JobFileBase; }

TankaRecordB getFrom(const std::string& base, int32_t r) {
    return readRecord<TankaRecordB>(fileOf(base, files::kJobTankaData), r);
}

void readFrom(const std::string& base, int32_t r) {
    BlankTankaStringsB();
    state().TankaBufferB = getFrom(base, r);
}

// Finds the key in one index of a job's prices and hands the record it
// names, checked to hold the key (verified_lookup.h), to use as the file
// keeps it; the record's number, 0 when none.
template <class Use>
int32_t findIn(const std::string& base, std::string_view ext, SlotLayout layout, std::string_view key, Use&& use) {
    const vb::FileRun run;  // one look at each file for the lookup and the read
    return VerifiedFind<TankaRecordB>(
        fileOf(base, ext), layout, key, fileOf(base, files::kJobTankaData),
        [ext](const TankaRecordB& b) {
            if (ext == files::kJobCodeIndex) return codeSlotText(b.Code);
            if (ext == files::kJobCode2Index) return text::fitBytes(b.Code2, 10);
            return text::fitBytes(b.Code3, 10);
        },
        use);
}

Found<TankaRecordB> lookupIn(const std::string& base, std::string_view ext, SlotLayout layout, std::string_view key) {
    std::optional<TankaRecordB> value;
    const int32_t r = findIn(base, ext, layout, key, [&value](const TankaRecordB& t) { value.emplace(t); });
    if (r == 0) return {};
    return Found<TankaRecordB>{r, std::move(*value)};
}

// The buffer form of a find: the record found copied into TankaBufferB
// (every field replaced); the buffer is left as it was when none is found.
int32_t findIntoBuffer(const std::string& base, std::string_view ext, SlotLayout layout, std::string_view key) {
    return findIn(base, ext, layout, key, [](const TankaRecordB& t) { state().TankaBufferB = t; });
}

}  // namespace

void ClearTankaRecordB() { state().TankaBufferB = TankaRecordB{}; }

void BlankTankaStringsB() {
    auto& b = state().TankaBufferB;
    const TankaRecordB blank;
    for (auto field : {&TankaRecordB::Name, &TankaRecordB::Spec, &TankaRecordB::Unit, &TankaRecordB::ZappiMode,
                       &TankaRecordB::MeisaiMark, &TankaRecordB::RateFlag2, &TankaRecordB::RateFlag1,
                       &TankaRecordB::Code2, &TankaRecordB::Code3, &TankaRecordB::BudgetManual, &TankaRecordB::Memo,
                       &TankaRecordB::Reserved199, &TankaRecordB::GCode, &TankaRecordB::QtyPrintMark,
                       &TankaRecordB::NoPrint, &TankaRecordB::MemoPrint, &TankaRecordB::Sig4Off,
                       &TankaRecordB::TwoDecimals})
        b.*field = blank.*field;
    b.PackWorkType = 0;
}

TankaRecordB GetTankaB(int32_t r) { return getFrom(openJob(), r); }
TankaRecordB GetTankaBOf(const std::string& jobBase, int32_t r) { return getFrom(jobBase, r); }

void ReadTankaB(int32_t r) { readFrom(openJob(), r); }

std::vector<IndexSlot> TankaIndexSlotsB(const TankaRecordB& b) {
    return {{fileOf(openJob(), files::kJobCodeIndex), kCodeSlots, codeSlotText(b.Code)},
            {fileOf(openJob(), files::kJobCode2Index), kText10Slots, text::fitBytes(b.Code2, 10)},
            {fileOf(openJob(), files::kJobCode3Index), kText10Slots, text::fitBytes(b.Code3, 10)}};
}

void CreateTankaIndexFilesB(WriteStep& step) {
    for (const IndexSlot& slot : TankaIndexSlotsB(TankaRecordB{}))
        if (!vb::fileExists(slot.path))
            step.wholeFile(slot.path, [&slot] { SlotIndex(slot.path, slot.layout); });
}

void WriteTankaB(int32_t r, const TankaRecordB& record) {
    checkSlotCode(record.Code, 0);
    // The price and its three slots together or not at all (a full disk).
    WriteStep step;
    CreateTankaIndexFilesB(step);
    step.put(fileOf(openJob(), files::kJobTankaData), TankaRecordB::kLength, r, record.encode());
    for (const IndexSlot& slot : TankaIndexSlotsB(record)) step.writeSlot(SlotIndex(slot.path, slot.layout), r, slot.text);
    step.done();
}

void WriteTankaB(int32_t r) { WriteTankaB(r, state().TankaBufferB); }

int32_t NewTankaRecordB() { return TankaRecordCountB() + 1; }

int32_t AppendTankaB(const TankaRecordB& record) {
    const int32_t r = NewTankaRecordB();
    WriteTankaB(r, record);
    return r;
}

int32_t AppendTankaB() { return AppendTankaB(state().TankaBufferB); }

int32_t AppendSheetPriceB(int32_t code) {
    TankaRecordB b;
    b.Code = code;
    b.MeisaiMark = std::string("+");
    return AppendTankaB(b);
}

void DeleteTankaB(int32_t r) {
    ClearTankaRecordB();
    WriteTankaB(r);
}

int32_t TankaRecordCountB() { return recordCount<TankaRecordB>(fileOf(openJob(), files::kJobTankaData)); }

void WriteTankaIndexesB(int32_t r) { WriteTankaIndexesB(r, state().TankaBufferB); }

void WriteTankaIndexesB(int32_t r, const TankaRecordB& b) {
    for (const IndexSlot& slot : TankaIndexSlotsB(b)) SlotIndex(slot.path, slot.layout).writeSlot(r, slot.text);
}

// Codes below 1 name no price (blank, deleted and free slots read "00000").
Found<TankaRecordB> LookupTankaB(int32_t code) { return LookupTankaBOf(openJob(), code); }
Found<TankaRecordB> LookupTankaBOf(const std::string& jobBase, int32_t code) {
    if (code < 1) return {};
    return lookupIn(jobBase, files::kJobCodeIndex, kCodeSlots, codeSlotText(code));
}
SharedFound<TankaRecordB> ShareTankaB(int32_t code) { return ShareTankaBOf(openJob(), code); }
SharedFound<TankaRecordB> ShareTankaBOf(const std::string& jobBase, int32_t code) {
    if (code < 1) return {};
    SharedFound<TankaRecordB> out;
    out.record = findIn(jobBase, files::kJobCodeIndex, kCodeSlots, codeSlotText(code),
                        [&out](const std::shared_ptr<const TankaRecordB>& t) { out.value = t; });
    return out;
}
Found<TankaRecordB> LookupTankaByCode2B(std::string key) {
    return lookupIn(openJob(), files::kJobCode2Index, kText10Slots, padKey(key, 10));
}
Found<TankaRecordB> LookupTankaByCode3B(std::string key) {
    return lookupIn(openJob(), files::kJobCode3Index, kText10Slots, padKey(key, 10));
}

int32_t FindTankaByCodeB(int32_t code) {
    if (code < 1) return 0;
    return findIntoBuffer(openJob(), files::kJobCodeIndex, kCodeSlots, codeSlotText(code));
}

int32_t FindTankaByCode2B(std::string& key) {
    return findIntoBuffer(openJob(), files::kJobCode2Index, kText10Slots, padKey(key, 10));
}

int32_t FindTankaByCode3B(std::string& key) {
    return findIntoBuffer(openJob(), files::kJobCode3Index, kText10Slots, padKey(key, 10));
}

void LoadNextTankaCodeB() {
    auto& next = shell::state().NextTempCode;
    try {
        vb::SettingsReader in(fileOf(openJob(), files::kJobNextCode));
        next = in.readLong();
    } catch (const vb::PlatformError&) {
        if (next == 0) next = 2000;
    }
}

std::optional<int32_t> ProposeJobPriceCodeB() {
    LoadNextTankaCodeB();
    int32_t& next = shell::state().NextTempCode;
    while (LookupTankaB(next)) {
        if (next >= 99999) return std::nullopt;
        ++next;
    }
    return next;
}

void SaveNextTankaCodeB() {
    vb::SettingsWriter out(fileOf(openJob(), files::kJobNextCode));
    out.writeNumber(shell::state().NextTempCode);
    out.close();
}

Found<TankaRecordB> LookupTankaOther(int32_t code) {
    return lookupIn(state().OtherJobFileBase, files::kJobCodeIndex, kCodeSlots, codeSlotText(code));
}
TankaRecordB GetTankaOther(int32_t r) { return getFrom(state().OtherJobFileBase, r); }

int32_t FindTankaByCodeOther(int32_t code) {
    return findIntoBuffer(state().OtherJobFileBase, files::kJobCodeIndex, kCodeSlots, codeSlotText(code));
}

void ReadTankaOther(int32_t r) { readFrom(state().OtherJobFileBase, r); }

void CopyBasicSettings(const TankaRecordA& a, TankaRecordB& b) {
    b.Name = a.Name;
    b.Spec = a.Spec;
    b.Unit = a.Unit;
    b.Code2 = a.Code2;
    b.Code3 = a.Code3;
    b.Memo = a.Memo;
    b.SheetQty = a.SheetQty;
    b.RegYearMonth = a.RegYearMonth;
    b.ZappiMode = a.ZappiMode;
    b.UnitBase = a.UnitBase;
    b.RateFlag2 = a.RateFlag2;
    b.RateFlag1 = a.RateFlag1;
    b.BudgetManual = a.BudgetManual;
    b.CalcGroup = a.CalcGroup;
    b.CalcItem = a.CalcItem;
    b.CondCodes = a.CondCodes;
    b.SekouQty = a.SekouQty;
    b.MemoPrint = a.MemoPrint;
    b.Sig4Off = a.Sig4Off;
    b.TwoDecimals = a.TwoDecimals;
    b.Multiplier = a.Multiplier;
    b.PriceKind = a.PriceKind;
    b.KanzaiFlag = a.KanzaiFlag;
}

}  // namespace store
