#pragma once
// The two job copies from start to end, each step run under the file-error
// convention (shell::TrapFileErrors): Retry runs the failed step again (the
// step left the target as it was, so nothing is copied twice), Ignore goes on
// with the next step, leaving ends the copy where it stands. Each copy holds
// the target area's lock, makes its job list ready (JobListReadyForCopy: a
// copy a kill left finished or put back, a damaged job list refused naming
// the file), and decides the target again
// (RecheckCopyTarget): targetRecord, as its window decided it, may have
// changed since, and a No to the question asked again ends the copy (false)
// with nothing written.
#include <cstdint>
#include <string>
#include <vector>

#include "maint/copy_rates.h"
#include "maint/job_copy.h"
#include "maint/job_copy_report.h"

namespace maint {

// A copy of a job to another area and number (or another number of the same area).
struct AreaJobCopy {
    std::string sourceFolder;
    std::string targetFolder;
    int32_t sourceRecord = 0;   // the source job's record in its area
    int32_t targetNo = 0;
    int32_t targetRecord = 0;   // a registered target agreed to be overwritten, 0 new
    JobRecordOptions recordOptions;
    bool convertMasterPrices = false;  // 臨時(B)に変換
    bool dropCalc = false;             // ｺﾋﾟｰしない
    std::vector<LackingPrice> lacking;  // set by the copy into another area
};
// True when every step was run (or skipped by Ignore). A copy onto the source
// job itself is refused (false) before anything is written. targetRecord
// holds the target's record afterwards, and `lacking` the prices the copy
// has in its source area and not in the target area (a file error while
// they are looked for and left leaves it empty).
bool CopyJobBetweenAreas(AreaJobCopy& copy);

// A copy inside the program's open data area with the prices changed by one
// factor or by rates per breakdown line, rechecked and recomputed
// afterwards; the copy is the job shown at its end.
struct RateJobCopy {
    int32_t sourceRecord = 0;
    int32_t targetNo = 0;
    int32_t targetRecord = 0;   // a registered target agreed to be overwritten, 0 new
    dec::Decimal factor = dec::Decimal::fromInt(1);  // the job's factor (no rates per line)
    bool perLine = false;       // 内訳表部材別
    std::vector<RowRate> rows;  // the grid's rows (with perLine)
    bool labourFixed = true;    // 労務費固定
};
// Rates per line that cannot be spread raise CopyRefused before anything is
// written. True when the copy ran to its end.
bool CopyJobWithRates(RateJobCopy& copy);

// 工事番号自動入力: the first number after Kno.INI's (0 when it cannot be
// read) that the job index of the current area does not hold, passing from
// 9999999 to 1; 0 when every number is taken.
int32_t ProposeTargetJobNo();

}  // namespace maint
