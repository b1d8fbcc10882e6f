#pragma once
// The detail sheets of a job: every line of the job's sheets in its ".REI"
// (MeiLineRecord), with the cross indexes ".REO" (component code) and ".REM"
// (owner sheet code), kept like the basic sheets' (store/mei_store_a.h).
// Every call names the job whose files it works on (store::JobFiles): the
// job a window shows, or a reference job that is only read.
//
// Reads return lines as values and writes take one; the older forms below
// read into and write from state().MeiLineBuffer. Each call opens and closes
// its files; file errors reach the caller.
#include <cstdint>
#include <vector>

#include "store/job_files.h"
#include "store/mei_line_record.h"

namespace store {

// ---- values ------------------------------------------------------------------
MeiLineRecord GetMeiLine(const JobFiles& job, int32_t r);  // 62 when not wholly in the file
// The line, then its two index slots (codes checked as for the basic lines).
void WriteMeiLine(const JobFiles& job, int32_t r, const MeiLineRecord& line);
int32_t AppendMeiLine(const JobFiles& job, const MeiLineRecord& line);
// Line records of the sheet with this code, in row order; lines with
// ComponentCode 0 are left out.
std::vector<int32_t> SheetLinesOf(const JobFiles& job, int32_t sheetCode);
// The lines of the basic sheet `basicCode` (nMEI.mas of the job's area, row
// order) appended as lines of the job sheet `jobCode`, their quantities as
// current quantities.
void CopyBasicSheetLinesToJob(const JobFiles& job, int32_t basicCode, int32_t jobCode);

// ---- the shared buffer ---------------------------------------------------------

void ClearMeiLine();
void ReadMeiLine(const JobFiles& job, int32_t r);   // 62 when not wholly in the file
void WriteMeiLine(const JobFiles& job, int32_t r);  // the line, then its two index slots (codes checked as for the basic lines)
int32_t NewMeiLine(const JobFiles& job);            // length \ 76 + 1
int32_t AppendMeiLine(const JobFiles& job);
int32_t MeiLineCount(const JobFiles& job);
void WriteMeiIndexSlots(const JobFiles& job, int32_t r);

// Line records of the job's sheet whose code is TankaBufferB's Code, in row
// order; lines with ComponentCode 0 are left out. MeiLineBuffer holds the
// last line read.
std::vector<int32_t> ListSheetLines(const JobFiles& job);

// The check before a job unit price is deleted: when a sheet of the job uses
// the code, asks "削除を実行していいですか？" (title: the code, "は明細No", the
// sheet's code, " に使用中です"; Yes/No, No the default). keep is true only when
// a use was found and the answer was No; owner is the using sheet's code.
struct CodeInUse {
    bool keep = false;
    int32_t owner = 0;
};
CodeInUse CheckCodeInUse(const JobFiles& job, int32_t code);

}  // namespace store
