/*
 * Stores, renumbers and deletes the unit prices of one job while keeping the places that quote a
 * price's code in agreement with it. Besides the price record and its index slots, a code can
 * stand in sheet lines, uchi lines and the piled-up fields of the current job record.
 * RenumberJobPrices patches these in memory and then writes them through one store::WriteStep;
 * ChangeTankaCodeB feeds it a single move, and PlanReassignment turns a table of typed codes into
 * a list of moves for it. FindJobCodeUse searches the same places so that DeleteJobPrice can warn
 * before deleting.
 */
#include "master/job_price_store.h"

#include <cmath>
#include <cstring>
#include <map>

#include "job/koji_record.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/job_price_delete.h"
#include "store/mei_line_record.h"
#include "store/pack_record.h"
#include "store/job_files.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "store/uchi_record.h"
#include "store/write_step.h"

namespace master {

namespace {

// Where a field starts in the stored bytes of a record.
template <class R>
int offsetOf(std::string_view field) {
    for (const auto& f : R::fields())
        if (field == f.name) return f.offset;
    // A misspelled field name stops here; any made-up offset would let the callers patch the wrong
    // bytes of a record.
    throw std::logic_error("no field " + std::string(field));
}

// The copy works at any alignment, as a field may start at an odd offset. The caller must leave
// four bytes from `at` on.
int32_t longAt(const std::string& bytes, int at) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);  // little-endian on every host we build for
    return v;
}

void setLongAt(std::string& bytes, int at, int32_t v) { std::memcpy(bytes.data() + at, &v, sizeof v); }

// Every whole record of a random file as stored (none when it is missing).
std::vector<std::string> recordsOf(const std::string& path, int length) {
    std::vector<std::string> out;
    if (!vb::fileExists(path)) return out;
    const std::string all = vb::BinaryFile::readAll(path);
    // An incomplete record at the end is left out: with a length of 100 and 250 bytes, the records
    // at 0 and 100 are taken and the last 50 bytes dropped. Element i of the result is record i +
    // 1, which is why the callers count from 1.
    for (std::size_t at = 0; at + static_cast<std::size_t>(length) <= all.size(); at += static_cast<std::size_t>(length))
        out.push_back(all.substr(at, static_cast<std::size_t>(length)));
    return out;
}

// The offsets of the 28 piled-up item codes of the job record, in the order
// the renumbering visits them: items 1..9 each initial then current, then
// for the initial and then the current estimate items 10 to 14.
std::vector<int> piledUpOffsets() {
    std::vector<int> out;
    const int orig = offsetOf<job::KojiRecord>("TsumiageCodeOrig");
    const int cur = offsetOf<job::KojiRecord>("TsumiageCodeCur");
    // Each code takes four bytes, so the list starts orig, cur, orig + 4, cur + 4. These 18
    // offsets and the 2 x 5 below make the 28.
    for (int i = 0; i < 9; ++i) {
        out.push_back(orig + 4 * i);
        out.push_back(cur + 4 * i);
    }
    for (int element = 0; element < 2; ++element)
        for (const char* f : {"ShikyuCode", "MushoCode", "TaishoExclCode", "GenbaTsumiageCode", "TsuikaCode"})
            out.push_back(offsetOf<job::KojiRecord>(f) + 4 * element);
    return out;
}

// The .COD file put back as it was when a step fails after writing it.
void saveCounterInStep(const store::JobFiles& files, store::WriteStep& step) {
    step.wholeFile(files.path(store::files::kJobNextCode), [&files] { store::SaveNextTankaCodeB(files); });
}

// Slot r must describe record r in all three indexes, so a caller that changes Code, Code2 or
// Code3 writes them in the same step as the record.
void writeIndexSlots(const store::JobFiles& files, store::WriteStep& step, int32_t r, const store::TankaRecordB& p) {
    step.writeSlot(store::SlotIndex(files.path(store::files::kJobCodeIndex), store::kCodeSlots), r,
                   store::codeSlotText(p.Code));
    step.writeSlot(store::SlotIndex(files.path(store::files::kJobCode2Index), store::kText10Slots), r,
                   text::fitBytes(p.Code2, 10));
    step.writeSlot(store::SlotIndex(files.path(store::files::kJobCode3Index), store::kText10Slots), r,
                   text::fitBytes(p.Code3, 10));
}

// A sheet line written with both of its index slots.
void writeLine(const store::JobFiles& files, store::WriteStep& step, int32_t k, const std::string& bytes) {
    // The codes for both slots are read back from the bytes being written, so the caller must have
    // patched them before the call.
    step.put(files.path(store::files::kJobMeiLines), store::MeiLineRecord::kLength, k, bytes);
    const int comp = offsetOf<store::MeiLineRecord>("ComponentCode");
    const int owner = offsetOf<store::MeiLineRecord>("OwnerCode");
    step.writeSlot(store::SlotIndex(files.path(store::files::kJobMeiComponentIndex), store::kCodeSlots), k,
                   store::codeSlotText(longAt(bytes, comp)));
    step.writeSlot(store::SlotIndex(files.path(store::files::kJobMeiOwnerIndex), store::kCodeSlots), k,
                   store::codeSlotText(longAt(bytes, owner)));
}

std::string bothNames(const store::TankaRecordB& p) { return text::fitText(p.Name, 30) + text::fitText(p.Spec, 30); }

int yearMonthToday() {
    const vb::Ymd t = vb::today();
    return t.year * 100 + t.month;
}

}  // namespace

// Works on the record in memory only and sets element 1 of the amount arrays, leaving the other
// elements as they were. An empty amount is stored as 0. Without a calculation in the entry, the
// record keeps its former CalcGroup, CalcItem and CondCodes.
void ApplyJobPriceEntry(store::TankaRecordB& p, const TankaFormEntry& e, int yearMonth, int16_t packWorkType) {
    p.Name = e.name1;
    p.Spec = e.name2;
    p.Unit = e.unit;
    p.MeisaiMark = e.composed ? "+" : "";
    p.Price[1] = e.price.value_or(0);
    p.NijiPrice[1] = e.secondary.value_or(0);
    // The budget rule reads BudgetManual as stored before this store.
    if (!e.composed || p.BudgetManual == "1") p.BudgetPrice[1] = e.budget.value_or(0);
    // A float holds whole numbers exactly up to 16777216, so a stamp such as 202403 loses nothing.
    p.RegYearMonth = static_cast<float>(yearMonth);  // cut: a year-month stamp, a whole number
    p.Code2 = e.code2;
    p.Code3 = e.code3;
    // Must stay below the budget line above. If a composed price has its manual mark set for the
    // first time, this store still leaves BudgetPrice[1] alone, and only the next one takes the
    // entered budget.
    p.BudgetManual = e.budgetManual ? "1" : "";
    p.MemoPrint = e.printMemo ? "1" : "";
    p.TwoDecimals = e.twoDecimals ? "1" : "";
    p.PriceKind = KindOfOption(e.kindOption);
    // Copies the price set above, so Price[1] has to be assigned first; the same holds for
    // KanzaiAmount. Another choice resets the amount to 0, so no old figure stays behind.
    p.ShobunAmount[1] = e.kindOption == 1 ? p.Price[1] : 0;
    p.KanzaiFlag = e.pipeMaterial ? "1" : "";
    p.KanzaiAmount[1] = e.pipeMaterial ? p.Price[1] : 0;
    p.Memo = e.memo;
    p.PackWorkType = packWorkType >= 1 ? packWorkType : 0;
    if (e.calculation) {
        p.CalcGroup = e.calculation->group;
        p.CalcItem = e.calculation->item;
        p.CondCodes = e.calculation->codes;
    }
}

// Saves the form's entry as record recordNo, or as a new record when that is 0 or less, and
// returns the record number used. The code is checked before anything is written. An existing
// price is read again from the file, so fields that the entry does not cover keep their stored
// values; newPrice serves as the base for a new record only.
int32_t SaveJobPrice(const store::JobFiles& files, const JobPriceSave& s) {
    store::checkSlotCode(s.code, 1);
    store::TankaRecordB price = s.newPrice;
    int32_t r = s.recordNo;
    const bool isNew = r <= 0;
    if (isNew)
        r = store::NewTankaRecordB(files);
    else
        price = store::GetTankaB(files, r);
    price.Code = s.code;
    ApplyJobPriceEntry(price, s.entry, yearMonthToday(), s.packWorkType);

    store::WriteStep step;
    store::CreateTankaIndexFilesB(files, step);
    const std::string data = files.path(store::files::kJobTankaData);
    step.put(data, store::TankaRecordB::kLength, r, store::StorableBytes(price, data, r));
    writeIndexSlots(files, step, r, price);
    if (isNew) {
        // Has to precede saveCounterInStep, which is given no code of its own. Saving an existing
        // price leaves the counter alone.
        shell::state().NextTempCode = s.code;
        saveCounterInStep(files, step);
    }
    // The pack record with the same number is written on every save. Without a work type it is a
    // cleared one, so the price does not keep a pack it had before.
    const store::PackRecord pack = s.packWorkType >= 1 ? s.packRecord : store::ClearedPackRecord();
    step.put(store::PackFilePath(files), store::kPackRecordLength, r, pack.encode());
    step.done();
    return r;
}

// Without withIndexes only the data record is written, which is right only while Code, Code2 and
// Code3 are the same as in the stored record; otherwise the slots would still hold the old codes.
void StoreJobPriceRecord(const store::JobFiles& files, int32_t r, const store::TankaRecordB& price, bool withIndexes) {
    store::WriteStep step;
    if (withIndexes) store::CreateTankaIndexFilesB(files, step);
    const std::string data = files.path(store::files::kJobTankaData);
    step.put(data, store::TankaRecordB::kLength, r, store::StorableBytes(price, data, r));
    if (withIndexes) writeIndexSlots(files, step, r, price);
    step.done();
}

// Gives prices new codes and carries the change to every place that quotes them. An empty result
// means that the current job record needed no change, not that the renumbering failed; otherwise
// the job record is returned as rewritten.
std::optional<job::KojiRecord> RenumberJobPrices(const store::JobFiles& files, const std::vector<CodeMove>& moves) {
    if (moves.empty()) return std::nullopt;
    // The first move of each old code wins, as the rows are taken in order.
    std::map<int32_t, int32_t> newOf;
    for (const CodeMove& m : moves) newOf.emplace(m.oldCode, m.newCode);
    // Each stored code is looked up once, against the old codes only. With the moves 5 to 7 and 7
    // to 5, a line quoting 5 gets 7 and is not turned back, so codes can be swapped without a
    // spare number. Codes of 0 or below are never renumbered.
    auto mapped = [&newOf](int32_t code) -> std::optional<int32_t> {
        if (code <= 0) return std::nullopt;
        const auto it = newOf.find(code);
        if (it == newOf.end()) return std::nullopt;
        return it->second;
    };
    for (const CodeMove& m : moves) store::checkSlotCode(m.newCode, 1);

    // Everything is read before the first write.
    const std::string dataPath = files.path(store::files::kJobTankaData);
    const int codeAt = offsetOf<store::TankaRecordB>("Code");
    std::vector<std::pair<int32_t, std::string>> prices;
    {
        const vb::RecordFile f(dataPath, store::TankaRecordB::kLength);
        // Prices are patched by record number, not through the map. If two records both hold 5 and
        // move to 7 and 9, each gets its own new code, while the lines quoting 5 follow the first
        // move to 7.
        for (const CodeMove& m : moves) {
            std::string bytes = f.get(m.record);
            setLongAt(bytes, codeAt, m.newCode);
            prices.emplace_back(m.record, std::move(bytes));
        }
    }
    const std::string linesPath = files.path(store::files::kJobMeiLines);
    std::vector<std::pair<int32_t, std::string>> lines;
    {
        const int comp = offsetOf<store::MeiLineRecord>("ComponentCode");
        const int owner = offsetOf<store::MeiLineRecord>("OwnerCode");
        int32_t k = 0;
        for (std::string bytes : recordsOf(linesPath, store::MeiLineRecord::kLength)) {
            ++k;
            bool changed = false;
            // Both fields are tested, since a line may quote one renumbered price as its component
            // and another as its owner. The line is then written once with both changes.
            for (int at : {comp, owner}) {
                if (auto n = mapped(longAt(bytes, at))) {
                    setLongAt(bytes, at, *n);
                    changed = true;
                }
            }
            if (changed) lines.emplace_back(k, std::move(bytes));
        }
    }
    const std::string uchiPath = files.path(store::files::kJobUchi);
    std::vector<std::pair<int32_t, std::string>> uchiLines;
    {
        const int at = offsetOf<store::UchiRecord>("Code");
        int32_t k = 0;
        for (std::string bytes : recordsOf(uchiPath, store::UchiRecord::kLength)) {
            ++k;
            if (auto n = mapped(longAt(bytes, at))) {
                setLongAt(bytes, at, *n);
                uchiLines.emplace_back(k, std::move(bytes));
            }
        }
    }
    const int32_t jobRecord = job::state().CurrentJobRecord;
    std::optional<std::string> jobBytes;
    // Only the current job's record is searched, and only if its number lies within the job file;
    // with no current job the piled-up codes are skipped.
    if (jobRecord > 0 && jobRecord <= job::KojiRecordCount()) {
        std::string bytes = vb::RecordFile(job::jobFilePath(), job::KojiRecord::kLength).get(jobRecord);
        bool changed = false;
        for (int at : piledUpOffsets()) {
            if (auto n = mapped(longAt(bytes, at))) {
                setLongAt(bytes, at, *n);
                changed = true;
            }
        }
        if (changed) jobBytes = std::move(bytes);
    }

    store::WriteStep step;
    const store::SlotIndex codeIndex(files.path(store::files::kJobCodeIndex), store::kCodeSlots);
    // Code2 and Code3 do not change here, so of the price indexes only the code index needs new
    // slots.
    for (const auto& [r, bytes] : prices) {
        step.put(dataPath, store::TankaRecordB::kLength, r, bytes);
        step.writeSlot(codeIndex, r, store::codeSlotText(longAt(bytes, codeAt)));
    }
    for (const auto& [k, bytes] : lines) writeLine(files, step, k, bytes);
    for (const auto& [k, bytes] : uchiLines) step.put(uchiPath, store::UchiRecord::kLength, k, bytes);
    if (jobBytes) step.put(job::jobFilePath(), job::KojiRecord::kLength, jobRecord, *jobBytes);
    step.done();
    if (!jobBytes) return std::nullopt;
    return job::KojiRecord::decode(*jobBytes);
}

// Returns true when the dialog's code now stands, whether renumbered or unchanged, and false when
// the dialog must stay with its old code. Text without a leading number counts as 0 in Val and is
// turned away with a beep.
bool ChangeTankaCodeB(const store::JobFiles& files, JobCodeChangeState& st) {
    const double typed = vb::Val(st.codeBox);
    if (!(typed >= 0.5 && typed < kHighestCode + 0.5)) {
        vb::Beep();
        return false;
    }
    const int32_t oldCode = st.CurCode;
    const int32_t newCode = vb::CLng(typed);  // cut: a typed code, a whole number
    const store::Found<store::TankaRecordB> found = store::LookupTankaB(files, newCode);
    // Tested before the duplicate check, because the price would otherwise be reported as a
    // duplicate of itself. Nothing is written in this case.
    if (found.record == st.CurRecord) {  // the code is unchanged
        st.CurCode = newCode;
        return true;
    }
    if (found) {
        vb::MsgBox(bothNames(found.value), vb::vbOKOnly,
                   "No:" + std::to_string(newCode) + "コード１が重複しています。");
        return false;
    }
    if (vb::MsgBox("コードをつけかえていいですか？", vb::vbYesNo + vb::vbCritical,
                   std::to_string(oldCode) + "→" + std::to_string(newCode)) != vb::vbYes) {
        // Declining puts the old code back in the box, whereas after a duplicate the typed text
        // stays there to be corrected.
        st.codeBox = std::to_string(oldCode);
        return false;
    }
    vb::WaitCursor hourglass;
    // The old code stays the dialog's until every reference was rewritten.
    st.RewrittenJob = RenumberJobPrices(files, {CodeMove{st.CurRecord, oldCode, newCode}});
    st.CurCode = newCode;
    return true;
}

// Reports where a code is quoted; DeleteJobPrice reads 0 in sheetOwner or uchiLine as not used
// there. The first hit is enough for the sheet and uchi lines, as the warning names one place at
// most. A code of 0 or below marks no price, so it is not searched for.
JobCodeUse FindJobCodeUse(const store::JobFiles& files, int32_t code) {
    JobCodeUse use;
    if (code <= 0) return use;
    const int comp = offsetOf<store::MeiLineRecord>("ComponentCode");
    const int owner = offsetOf<store::MeiLineRecord>("OwnerCode");
    for (const std::string& bytes : recordsOf(files.path(store::files::kJobMeiLines), store::MeiLineRecord::kLength)) {
        // A line with owner 0 belongs to no sheet and does not count as a use, even if its
        // component code matches.
        if (longAt(bytes, comp) == code && longAt(bytes, owner) != 0) {
            use.sheetOwner = longAt(bytes, owner);
            break;
        }
    }
    int32_t k = 0;
    for (const std::string& bytes : recordsOf(files.path(store::files::kJobUchi), store::UchiRecord::kLength)) {
        ++k;
        if (longAt(bytes, offsetOf<store::UchiRecord>("Code")) == code) {
            use.uchiLine = k;
            break;
        }
    }
    const int32_t jobRecord = job::state().CurrentJobRecord;
    if (jobRecord > 0 && jobRecord <= job::KojiRecordCount()) {
        const std::string bytes = vb::RecordFile(job::jobFilePath(), job::KojiRecord::kLength).get(jobRecord);
        for (int at : piledUpOffsets())
            if (longAt(bytes, at) == code) use.piledUp = true;
    }
    return use;
}

// Asks up to four questions: the deletion itself, then one for each kind of use found. No is the
// default button each time, and a single No ends the call before any file is changed.
JobDeleteOutcome DeleteJobPrice(const store::JobFiles& files, int32_t recordNo) {
    if (recordNo <= 0) {
        vb::Beep();
        return JobDeleteOutcome::NothingLoaded;
    }
    if (vb::MsgBox("このデータを削除します。", vb::vbYesNo + vb::vbCritical + vb::vbDefaultButton2, std::string()) !=
        vb::vbYes)
        return JobDeleteOutcome::Declined;
    const store::TankaRecordB stored = store::GetTankaB(files, recordNo);
    // The code comes from the stored record, so an unsaved change on screen does not affect which
    // uses are searched.
    const int32_t code = stored.Code;
    const JobCodeUse use = FindJobCodeUse(files, code);
    auto anyway = [](const std::string& title) {
        return vb::MsgBox("削除を実行していいですか？", vb::vbYesNo + vb::vbDefaultButton2, title) == vb::vbYes;
    };
    const std::string codeText = std::to_string(code);
    if (use.sheetOwner != 0 && !anyway(codeText + "は明細No" + std::to_string(use.sheetOwner) + " に使用中です"))
        return JobDeleteOutcome::Declined;
    if (use.uchiLine != 0 && !anyway(codeText + "は内訳表に使用中です")) return JobDeleteOutcome::Declined;
    if (use.piledUp && !anyway(codeText + "は積上項目に使用中です")) return JobDeleteOutcome::Declined;

    store::DeleteJobPriceFiles(files, recordNo);
    return JobDeleteOutcome::Deleted;
}

// Returns no value when the input is refused, an empty list when nothing changes, and otherwise
// only the rows whose code differs. RenumberJobPrices returns at once for an empty list.
std::optional<std::vector<CodeMove>> PlanReassignment(const std::vector<ReassignRow>& rows) {
    const auto refuseRange = [] {
        vb::Beep();
        vb::MsgBox("コード１は 1 から " + std::to_string(kHighestCode) + " までです");
        return std::nullopt;
    };
    // The code each row ends with: the typed number, or its own code when
    // the cell is empty, 0, negative or no number.
    std::vector<int32_t> finalCodes;
    bool changed = false;
    for (const ReassignRow& row : rows) {
        // 12.5 is refused, and so is a number above kHighestCode. An entry of -3 is whole and
        // passes, but the row then keeps its own code.
        const double v = vb::Val(row.entry);
        // cut: a typed code, a whole number
        if (v > kHighestCode || (v != 0 && v != std::floor(v))) return refuseRange();
        const int32_t code = v > 0 ? static_cast<int32_t>(v) : row.code;  // cut: a typed code, a whole number
        if (code != row.code) changed = true;
        finalCodes.push_back(code);
    }
    // Returns before the duplicate check, so codes that already occur twice raise no message as
    // long as no row changes.
    if (!changed) return std::vector<CodeMove>{};
    // The final codes are compared, not the typed ones. Rows 5 and 7 may swap, as they end as 7
    // and 5; typing 7 for row 5 alone clashes with the row that keeps 7. Only the given rows are
    // compared, so the caller must pass every price whose code may not be taken.
    for (std::size_t i = 0; i + 1 < finalCodes.size(); ++i)
        for (std::size_t j = i + 1; j < finalCodes.size(); ++j)
            if (finalCodes[i] == finalCodes[j]) {
                vb::Beep();
                vb::MsgBox("No." + std::to_string(finalCodes[i]), vb::vbOKOnly, std::string("コードが重複しています。"));
                return std::nullopt;
            }
    std::vector<CodeMove> moves;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (finalCodes[i] != rows[i].code) moves.push_back({rows[i].record, rows[i].code, finalCodes[i]});
    return moves;
}

}  // namespace master
