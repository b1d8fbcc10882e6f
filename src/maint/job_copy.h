#pragma once
// Copy of a registered job, with its record, its index slot and its own
// files, to another number of the same or another data area.
//
// Each step below is one store::WriteStep: it completes, or it leaves the
// target as it was before the step (a failed step puts back every record,
// slot and file it wrote or set aside), so a retry after a file error copies
// once, never twice. Job files are copied record by record; records whose
// code is 0 are dropped and the rest renumbered; the target's indexes are
// built anew from the copied records, never copied. A job's ".COD" (its next
// temporary code) is never copied nor deleted.
//
// The source and the target are named as values (the areas' folders, the
// jobs' files): nothing of the program's open area is changed while a copy
// runs, so the windows of the open area go on seeing their own area.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "job/koji_record.h"
#include "platform/decimal/decimal.h"
#include "store/job_files.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace maint {

// ---- the job record and its index slot ----------------------------------------

// Record of job `jobNo` in the job index of data area `folder`, 0 when it is
// not registered there. A number counts only at the start of a slot. A
// missing index holds no number and is not made.
int32_t FindJobInArea(const std::string& folder, int32_t jobNo);

// True when the two folders are one: compared as resolved paths without
// regard to case ("/a/B/" and "/a/b" are one folder), so a job is never copied
// onto itself through a differently written path.
bool SameArea(const std::string& a, const std::string& b);

// Asks whether the target's job of the same number is to be overwritten
// ("上書きしますか？", No by default); true on Yes.
bool ConfirmOverwriteTargetJob();

// The target's record built from the source's: the job number, and
// - noDesignChange (設計変更なし): the design-change count 0;
// - noWholeWork (合算設定無し): contract mode, whole-work number and
//   occasional-contract number 0;
// - the reserved text as NUL bytes;
// - the three amount pairs handed to the indirect costs 0 when the source's
//   work category is "0".
struct JobRecordOptions {
    bool noWholeWork = false;
    bool noDesignChange = false;
};
job::KojiRecord CopiedJobRecord(const job::KojiRecord& source, int32_t targetNo, const JobRecordOptions& options);

// Stores `record` as a job of data area `folder`: at `targetRecord` when it is
// above 0 (an overwrite: the record keeps its number and slot), else after
// the last record (free slots are not reused). Record and slot are written as
// one step. Returns the record number.
int32_t StoreJobRecordInArea(const std::string& folder, int32_t targetRecord, const job::KojiRecord& record);

// The record step of the copy between areas: `source` (read from the source
// area) built into the target's record and stored in `targetFolder` (at
// `targetRecord`, or appended when it is 0). Returns the target's record.
int32_t CopyJobRecord(const job::KojiRecord& source, const std::string& targetFolder, int32_t targetNo,
                      int32_t targetRecord, const JobRecordOptions& options);

// ---- the job's own files ----------------------------------------------------

// The unit price of the copy made from master price `a`: names, codes,
// settings and amounts of the master, the prices of district `district`
// (1..28) in both elements, no sheet mark, a package work type of 0. With
// `dropCalc` (ｺﾋﾟｰしない) the stored calculation (group, item, 14 conditions) is
// not carried over.
store::TankaRecordB ConvertedMasterPrice(const store::TankaRecordA& a, int district, bool dropCalc);

// price × factor, the exact decimal product, cut to the whole yen and,
// above 9,999, to tens (4,500 at 1.05 is 4,725; 12,345 at 1.1 is 13,570).
double RescaledPrice(const dec::Decimal& factor, double price);

// The change of a job's prices made by the copy with price adjustment. A
// factor of 1 leaves a price as it is.
struct PriceAdjustment {
    bool rescale = false;       // false: prices copied unchanged
    bool labourFixed = false;   // 労務費固定: prices of kind "2" keep their prices
    // The factor of the source's price in .RDM record k.
    std::function<dec::Decimal(int32_t k)> jobPriceFactor;
    // The factor of a master price met first on copied breakdown line n.
    std::function<dec::Decimal(int32_t n)> lineMasterFactor;
    // The factor of master record m met first on a detail-sheet line.
    std::function<dec::Decimal(int32_t m)> sheetMasterFactor;
};

// The current unit price and secondary-product price of `price` rescaled by
// `factor`, unless it is composed or labour with labourFixed.
void RescaleCurrentPrices(store::TankaRecordB& price, const dec::Decimal& factor, bool labourFixed);

// One copy of a job's files.
struct JobFilesCopy {
    store::JobFiles source;
    store::JobFiles target;
    int16_t district = 0;              // the source job's (0 counts as 1)
    bool convertMasterPrices = false;  // every master price used becomes a price of the copy
    bool dropCalc = false;             // ｺﾋﾟｰしない
    PriceAdjustment adjust;
    // Deleted (whatever their case) by the breakdown step before it copies.
    // Files of the target number that no registered job owns are deleted as
    // well, so that a copy never appends to stale files.
    std::vector<std::string_view> deletedFirst;
};

// Extensions deleted by the breakdown step of the copy between areas: the
// lines and the unit-price files (so that the prices the conversion adds
// while the lines are copied stay), and of the copy inside the area: all ten
// and the note of kept sums of the job that stood at the number.
std::vector<std::string_view> BetweenAreasDeletions();
std::vector<std::string_view> InAreaDeletions();

// The breakdown (.UCH with .UC2): lines with code 0 dropped, the others
// renumbered from 1 with their extensions; the target .UC2 padded with
// cleared records up to the source's line count. Master prices used by the
// lines converted when asked.
void CopyJobBreakdown(const JobFilesCopy& copy);
// The unit prices (.RDM, with .RD2) appended after those already in the
// target, each package record following its price; .RX, .RX2 and .RX3
// rebuilt from the target's prices. With ｺﾋﾟｰしない the stored calculation is
// cleared. The package work type is copied as it is.
void CopyJobUnitPrices(const JobFilesCopy& copy);
// The detail-sheet lines (.REI) compacted, .REO and .REM rebuilt; master
// prices used by the lines converted when asked.
void CopyJobDetailLines(const JobFilesCopy& copy);

}  // namespace maint
