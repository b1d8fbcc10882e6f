/*
 * Keeps a job's price records in step with three slot indexes, where slot r belongs to record r.
 * Lookups go through findIn, which takes a record number from an index and checks the record
 * behind it; the result is returned by value, shared, or copied into state().TankaBufferB.
 * WriteTankaB puts a record and its slots into one WriteStep, and the appends and the delete end
 * there too. The next temporary code lives in shell state and reaches the job's file only through
 * SaveNextTankaCodeB.
 */
#include "store/tanka_store_b.h"

#include <optional>
#include <utility>

#include "platform/vb/record_file.h"

#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/settings_file.h"
#include "shell/state.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/job_files.h"
#include "store/state.h"
#include "store/verified_lookup.h"
#include "store/write_step.h"
#include "store/tanka_store_a.h"

namespace store {

namespace {

// Finds the key in one index of a job's prices and hands the record it
// names, checked to hold the key (verified_lookup.h), to use as the file
// keeps it; the record's number, 0 when none.
template <class Use>
int32_t findIn(const JobFiles& job, std::string_view ext, SlotLayout layout, std::string_view key, Use&& use) {
    const vb::FileRun run;  // one look at each file for the lookup and the read
    return VerifiedFind<TankaRecordB>(
        job.path(ext), layout, key, job.path(files::kJobTankaData),
        [ext](const TankaRecordB& b) {
            // Each text has to be built exactly as TankaIndexSlotsB builds it, or a correctly
            // written slot would not match its own record. An extension that is neither of the
            // first two is taken as the code 3 index.
            if (ext == files::kJobCodeIndex) return codeSlotText(b.Code);
            if (ext == files::kJobCode2Index) return text::fitBytes(b.Code2, 10);
            return text::fitBytes(b.Code3, 10);
        },
        use);
}

Found<TankaRecordB> lookupIn(const JobFiles& job, std::string_view ext, SlotLayout layout, std::string_view key) {
    std::optional<TankaRecordB> value;
    const int32_t r = findIn(job, ext, layout, key, [&value](const TankaRecordB& t) { value.emplace(t); });
    if (r == 0) return {};
    // A nonzero r means the callback has run, so the optional holds a record here; the test above
    // must stay before this dereference.
    return Found<TankaRecordB>{r, std::move(*value)};
}

// The buffer form of a find: the record found copied into TankaBufferB
// (every field replaced); the buffer is left as it was when none is found.
int32_t findIntoBuffer(const JobFiles& job, std::string_view ext, SlotLayout layout, std::string_view key) {
    return findIn(job, ext, layout, key, [](const TankaRecordB& t) { state().TankaBufferB = t; });
}

}  // namespace

void ClearTankaRecordB() { state().TankaBufferB = TankaRecordB{}; }

void BlankTankaStringsB() {
    auto& b = state().TankaBufferB;
    // The blanks come from a default record, so each text gets the form a new record has. Numbers
    // other than PackWorkType keep their old values, and a text field added to TankaRecordB has to
    // be added to this list by hand.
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

TankaRecordB GetTankaB(const JobFiles& job, int32_t r) {
    return readRecord<TankaRecordB>(job.path(files::kJobTankaData), r);
}

void ReadTankaB(const JobFiles& job, int32_t r) {
    // If the read below raises, the buffer is left with blank texts but still with the previous
    // record's code and prices.
    BlankTankaStringsB();
    state().TankaBufferB = GetTankaB(job, r);
}

std::vector<IndexSlot> TankaIndexSlotsB(const JobFiles& job, const TankaRecordB& b) {
    return {{job.path(files::kJobCodeIndex), kCodeSlots, codeSlotText(b.Code)},
            {job.path(files::kJobCode2Index), kText10Slots, text::fitBytes(b.Code2, 10)},
            {job.path(files::kJobCode3Index), kText10Slots, text::fitBytes(b.Code3, 10)}};
}

void CreateTankaIndexFilesB(const JobFiles& job, WriteStep& step) {
    // The default record only supplies the paths and layouts; its slot texts are not used. An
    // index file that already exists is skipped, so its slots stay.
    for (const IndexSlot& slot : TankaIndexSlotsB(job, TankaRecordB{}))
        if (!vb::fileExists(slot.path))
            step.wholeFile(slot.path, [&slot] { SlotIndex(slot.path, slot.layout); });
}

void WriteTankaB(const JobFiles& job, int32_t r, const TankaRecordB& record) {
    // Checked before the step begins, so a refused code does not even create a missing index file.
    checkSlotCode(record.Code, 0);
    // The price and its three slots together or not at all (a full disk).
    WriteStep step;
    CreateTankaIndexFilesB(job, step);
    const std::string data = job.path(files::kJobTankaData);
    step.put(data, TankaRecordB::kLength, r, StorableBytes(record, data, r));
    for (const IndexSlot& slot : TankaIndexSlotsB(job, record))
        step.writeSlot(SlotIndex(slot.path, slot.layout), r, slot.text);
    // Reached only when the record and its three slots were written without an exception, so it
    // has to stay the last call.
    step.done();
}

void WriteTankaB(const JobFiles& job, int32_t r) { WriteTankaB(job, r, state().TankaBufferB); }

// Counts whole records: a file of 1400 bytes holds four of 333 bytes, so the next number is 5.
// Nothing is reserved until the record is written.
int32_t NewTankaRecordB(const JobFiles& job) { return TankaRecordCountB(job) + 1; }

int32_t AppendTankaB(const JobFiles& job, const TankaRecordB& record) {
    // Taken before the write, because afterwards the count would include the new record.
    const int32_t r = NewTankaRecordB(job);
    WriteTankaB(job, r, record);
    return r;
}

int32_t AppendTankaB(const JobFiles& job) { return AppendTankaB(job, state().TankaBufferB); }

int32_t AppendSheetPriceB(const JobFiles& job, int32_t code) {
    // Built in a local record, so a price the caller holds in TankaBufferB is not disturbed.
    TankaRecordB b;
    b.Code = code;
    b.MeisaiMark = std::string("+");
    return AppendTankaB(job, b);
}

// Overwrites TankaBufferB with defaults and writes that over record r, so anything the caller kept
// in the buffer is lost. The file keeps its length and later records keep their numbers.
void DeleteTankaB(const JobFiles& job, int32_t r) {
    ClearTankaRecordB();
    WriteTankaB(job, r);
}

int32_t TankaRecordCountB(const JobFiles& job) { return recordCount<TankaRecordB>(job.path(files::kJobTankaData)); }

void WriteTankaIndexesB(const JobFiles& job, int32_t r) { WriteTankaIndexesB(job, r, state().TankaBufferB); }

// Writes the slots one by one outside a WriteStep and leaves the record alone, so b must be what
// record r holds for lookups to match.
void WriteTankaIndexesB(const JobFiles& job, int32_t r, const TankaRecordB& b) {
    for (const IndexSlot& slot : TankaIndexSlotsB(job, b)) SlotIndex(slot.path, slot.layout).writeSlot(r, slot.text);
}

// Codes below 1 name no price (blank, deleted and free slots read "00000").
Found<TankaRecordB> LookupTankaB(const JobFiles& job, int32_t code) {
    if (code < 1) return {};
    return lookupIn(job, files::kJobCodeIndex, kCodeSlots, codeSlotText(code));
}
SharedFound<TankaRecordB> ShareTankaB(const JobFiles& job, int32_t code) {
    if (code < 1) return {};
    SharedFound<TankaRecordB> out;
    // The callback takes the shared pointer itself, so the caller keeps the record alive without a
    // copy.
    out.record = findIn(job, files::kJobCodeIndex, kCodeSlots, codeSlotText(code),
                        [&out](const std::shared_ptr<const TankaRecordB>& t) { out.value = t; });
    return out;
}
// The key is taken by value, so the padding stays in this copy; the Find forms pad the caller's
// own string.
Found<TankaRecordB> LookupTankaByCode2B(const JobFiles& job, std::string key) {
    return lookupIn(job, files::kJobCode2Index, kText10Slots, padKey(key, 10));
}
Found<TankaRecordB> LookupTankaByCode3B(const JobFiles& job, std::string key) {
    return lookupIn(job, files::kJobCode3Index, kText10Slots, padKey(key, 10));
}

int32_t FindTankaByCodeB(const JobFiles& job, int32_t code) {
    if (code < 1) return 0;
    return findIntoBuffer(job, files::kJobCodeIndex, kCodeSlots, codeSlotText(code));
}

int32_t FindTankaByCode2B(const JobFiles& job, std::string& key) {
    return findIntoBuffer(job, files::kJobCode2Index, kText10Slots, padKey(key, 10));
}

int32_t FindTankaByCode3B(const JobFiles& job, std::string& key) {
    return findIntoBuffer(job, files::kJobCode3Index, kText10Slots, padKey(key, 10));
}

void LoadNextTankaCodeB(const JobFiles& job) {
    auto& next = shell::state().NextTempCode;
    try {
        vb::SettingsReader in(job.path(files::kJobNextCode));
        // When opening or reading throws, this assignment does not happen and the counter still
        // has its earlier value for the test below.
        next = in.readLong();
    } catch (const vb::PlatformError&) {
        if (next == 0) next = 2000;
    }
}

std::optional<int32_t> ProposeJobPriceCodeB(const JobFiles& job) {
    LoadNextTankaCodeB(job);
    // A reference, so each step of the search moves the shell counter itself. With the counter at
    // 2000 and codes 2000 and 2001 taken, it ends at 2002 and returns that.
    int32_t& next = shell::state().NextTempCode;
    while (LookupTankaB(job, next)) {
        // Tested before the increment, so the counter stops at 99999, the highest code WriteTankaB
        // accepts.
        if (next >= 99999) return std::nullopt;
        ++next;
    }
    return next;
}

void SaveNextTankaCodeB(const JobFiles& job) {
    vb::SettingsWriter out(job.path(files::kJobNextCode));
    out.writeNumber(shell::state().NextTempCode);
    out.close();
}

// Fields not listed here keep what b already has, so the caller may set code, prices and sheet
// mark before or after this call.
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
