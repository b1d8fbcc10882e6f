#pragma once
#include "store/job_files.h"
// The quantity totals of the open job: for every unit price the estimate
// uses (on breakdown lines, as piled-up indirect-cost items 1..9, inside the
// detail sheets of composed prices and as items of construction-package
// prices), how much of it the whole estimate consumes.
//
// Two passes over the job's files: CollectQtyCodes finds the distinct codes,
// ComputeQtyTotals works out each code's quantity and the part of it that
// comes through each breakdown line or piled-up item (a "work"). Both only
// read; the correction factor and print check that the window writes back
// are fields of the price records (WriteQtyFactor, WriteQtyPrintMark).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/decimal/decimal.h"
#include "platform/vb/single.h"

namespace job {
struct KojiRecord;
}

namespace lists {

// Scope of the walk, as the breakdown editor's command chose it: 1 opens the
// basic sheets of basic prices too, 0 only the job's own sheets.
inline constexpr int16_t kQtyScopeBasic = 1;  // (A) 基本明細まで検索
inline constexpr int16_t kQtyScopeJob = 0;    // (B) 積算明細まで検索

// Deepest sheet level a walk enters (the breakdown is level 0).
inline constexpr int kQtyMaxLevel = 20;

// The codes found by the first pass, one entry per code: the signed record
// of the price first met for it (> 0 record of the job's ".RDM", < 0 the
// negated record of the basic master).
struct QtyCodeTable {
    std::vector<int32_t> codes;
    std::vector<int32_t> records;
    // The walk met a price it could not expand (too deep or containing
    // itself); the message has been shown.
    bool aborted = false;
};

// First pass over `job`'s breakdown (in its files `files`), its piled-up
// items 1..9 and every sheet below them. A composed price met where its sheet would lie deeper than
// level 20 shows "明細の構築が異常です。中止します。" titled "明細No　" and its
// code, and stops the pass (aborted). Package items are walked only when
// `includePack` (pricedb's IncludePackQty) is set.
QtyCodeTable CollectQtyCodes(const store::JobFiles& files, const job::KojiRecord& job, int16_t scope,
                             bool includePack);

// Codes ascending, each record staying with its code.
void SortQtyCodes(QtyCodeTable& table);

// One work's part of a code's quantity.
struct QtyWork {
    int32_t work = 0;          // 1..lineCount: breakdown line; lineCount + i: piled-up item i
    double quantity = 0;       // QtyByLine
    vb::Single factor = 1.0f;  // the work's correction factor (QtyLineFactors)
};

struct QtyTotals {
    store::JobFiles files;  // the job whose quantities these are
    int16_t scope = kQtyScopeJob;
    std::vector<int32_t> codes;    // row k (0-based) of the grid
    std::vector<int32_t> records;  // signed record of each code
    std::vector<double> totals;    // total quantity, 3 decimals (CutQty)
    std::vector<bool> direct;      // the code stands on a breakdown line or is a piled-up item
    int32_t lineCount = 0;         // records of the job's ".UCH"
    // The works of each code with a quantity other than 0, in work order.
    std::vector<std::vector<QtyWork>> works;
    // By work - 1: the name of the composed or package price of the work
    // and the code shown for it (a breakdown line's code, or the piled-up
    // item's code as a positive number).
    std::vector<std::string> workNames;
    std::vector<int32_t> workCodes;
    // The depth message was shown (a sheet below level 20 was not entered).
    bool tooDeep = false;

    int32_t workCount() const { return lineCount + 9; }
};

// Second pass: every code of `table` (in its order) with its total, works,
// names and the work factors set to the code's correction factor. `progress`
// is told (k, count) before code k (1-based) is stored.
QtyTotals ComputeQtyTotals(const store::JobFiles& files, const job::KojiRecord& job, const QtyCodeTable& table,
                           int16_t scope, const std::function<void(int, int)>& progress = {});

// The correction rule used on the screen, in the work factors and in print:
// a factor from 0 up to (not including) 0.01, an emptied correction among
// them, stands for no correction.
vb::Single EffectiveQtyFactor(vb::Single factor);

// A quantity as the totals keep, show and print it: the exact figure cut
// to 3 decimals, half away from zero (0.7 × 0.005 is 0.004).
dec::Decimal CutQty(const dec::Decimal& q);

// factor × quantity cut by CutQty, the factor taken by EffectiveQtyFactor
// as the decimal it shows.
double CorrectedQty(double quantity, vb::Single factor);

// The corrected quantity of row k: for a code that is used directly its
// factor × its total; otherwise the sum of its works' corrected quantities.
double CorrectedRowQty(const QtyTotals& t, int k, vb::Single factor);

// Sets every work factor of row k (the row's correction changed).
void SetWorkFactors(QtyTotals& t, int k, vb::Single factor);

// The price record of a row as the window and print show it.
struct QtyPrice {
    int32_t code = 0;
    std::string mark;  // "+A", " A", "+B", " Bp", " B"
    std::string name, spec, unit;  // trailing blanks cut
    double price = 0, niji = 0, budget = 0;
    std::string code2, code3;
    std::string printMark;     // "*" or blank
    vb::Single factor = 1.0f;  // as stored
};
// The record `record` (signed: of the job of `files` or of the basic master)
// read now; a code of 0 when there is none.
QtyPrice ReadQtyPrice(const store::JobFiles& files, int32_t record);

// True when a listed price carries the print check "*": the print lists
// only those, and without one it would print an empty table.
bool AnyQtyPriceMarked(const QtyTotals& t);

// Write-through of the two fields the window edits: the correction factor
// and the print check ("*" or empty) of the signed record. Record 0 writes
// nothing.
void WriteQtyFactor(const store::JobFiles& files, int32_t record, vb::Single factor);
void WriteQtyPrintMark(const store::JobFiles& files, int32_t record, const std::string& mark);

}  // namespace lists
