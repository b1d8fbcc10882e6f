#pragma once
// The temporary unit prices of a job (the job shown, whose files the caller
// hands over) as the dialog MEITANB and the list TANKA_DB change them: storing a price from the dialog's boxes (with
// its index slots, the job's code counter and its package record), the
// duplicate checks of code 2 and code 3, renumbering prices with every
// reference the job holds to them, deleting a price, and checking the new
// numbers the list's reassignment is given.
//
// Every change that writes several files is one store::WriteStep: a failure
// part-way puts every file back as it was, and the error reaches the caller.
// Messages and questions go through the ui seam; clearing boxes, focus and
// the window's state are the window's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "job/koji_record.h"
#include "master/tanka_form_data.h"
#include "store/job_files.h"
#include "store/pack_record.h"
#include "store/tanka_record_b.h"

namespace master {

// 登録's fields of a job price from the boxes (element 1 of each pair, the
// current estimate). A composed price keeps the budget its sheet computed
// unless BudgetManual was already "1" in `price` before this store (the
// tick of the box is stored afterwards, so a first tick takes effect at the
// next store). A calculation in the entry is written with the price.
// `yearMonth` is year × 100 + month; `packWorkType` below 1 marks no package
// price.
void ApplyJobPriceEntry(store::TankaRecordB& price, const TankaFormEntry& entry, int yearMonth,
                        int16_t packWorkType);

// What 登録 stores: the price `code` at `recordNo`, or appended when
// `recordNo` is 0 (a new price, which starts from `newPrice`, the fields a
// calculation may have filled, and moves the job's code counter to `code`).
// A stored price is read again first so that the fields the dialog does not
// show stay as on disk. Its ".RD2" record is `packRecord` when `packWorkType`
// is 1 or more, else a cleared one. Returns the record number.
struct JobPriceSave {
    int32_t recordNo = 0;
    int32_t code = 0;
    TankaFormEntry entry;
    store::TankaRecordB newPrice;
    int16_t packWorkType = 0;
    store::PackRecord packRecord;
};
int32_t SaveJobPrice(const store::JobFiles& files, const JobPriceSave& save);

// A changed price written back at record r (the list's cell edits), with
// its code 2 and code 3 slots when `withIndexes`, as one step.
void StoreJobPriceRecord(const store::JobFiles& files, int32_t r, const store::TankaRecordB& price, bool withIndexes);

// One price given another code: its record, the code it has and the code
// it gets.
struct CodeMove {
    int32_t record = 0;
    int32_t oldCode = 0;
    int32_t newCode = 0;
};

// Renumbers the prices: each record's code and its code-1 slot, the sheet
// lines using a price (component) and the lines of a price's own sheet
// (owner) with their index slots, the breakdown lines (codes above 0) and
// the 28 piled-up item codes of the job record. Every reference is compared
// with the codes before the run and rewritten at most once, so codes can be
// exchanged or rotated among the prices. Nothing else changes (the code
// counter, the package records, the line extensions). All or nothing.
// Returns the job record as rewritten when one of its codes changed, for the
// windows showing the job to follow the file.
std::optional<job::KojiRecord> RenumberJobPrices(const store::JobFiles& files, const std::vector<CodeMove>& moves);

// The dialog's edit state that a change of code 1 reads and changes.
struct JobCodeChangeState {
    std::string codeBox;    // text of imText1
    int32_t CurCode = 0;    // the loaded code on entry; the new one once accepted
    int32_t CurRecord = 0;  // record of the loaded price
    // The job record as the renumbering rewrote it, when it did.
    std::optional<job::KojiRecord> RewrittenJob = std::nullopt;
};

// ChangeTankaCodeB: true when the price may be stored under CurCode (the
// code is unchanged, or every reference was renumbered after Yes); false
// when 登録 must stop: a code outside 1..99999 (beep), a code another price
// has (the duplicate message; CurCode goes back to the old code while the
// box keeps the typed one), or No to the question (the box gets the old
// code back).
bool ChangeTankaCodeB(const store::JobFiles& files, JobCodeChangeState& st);

// Where the job uses a price code, each found first in file order:
// the sheet holding a line with it, a breakdown line, a piled-up item.
struct JobCodeUse {
    int32_t sheetOwner = 0;   // 0 = no sheet line uses it
    int32_t uchiLine = 0;     // record of the first breakdown line, 0 = none
    bool piledUp = false;     // a piled-up item of the job record names it
};
JobCodeUse FindJobCodeUse(const store::JobFiles& files, int32_t code);

enum class JobDeleteOutcome { NothingLoaded, Declined, Deleted };

// 削除: asks "このデータを削除します。", then for each use of the stored code
// whether to delete anyway; on Yes to all clears the record (code 0), its
// index slots, its package record and, for a composed price, the lines of
// its own sheet, as one step.
JobDeleteOutcome DeleteJobPrice(const store::JobFiles& files, int32_t recordNo);

// A row of the list for the reassignment: its record, the code it shows and
// the text typed into its new-number cell.
struct ReassignRow {
    int32_t record = 0;
    int32_t code = 0;
    std::string entry;
};

// The moves the typed numbers ask for, after the checks of all rows
// together: a number above 99999, or one with a fraction, is refused with
// the range message; two rows that would end with one code (a row left
// empty, 0, negative or given its own code keeps its code) are refused with
// the first such code. nullopt after a refusal (beep and message shown);
// an empty list when nothing is to change.
std::optional<std::vector<CodeMove>> PlanReassignment(const std::vector<ReassignRow>& rows);

}  // namespace master
