#pragma once
// New unit prices and new detail sheets made from an open job sheet: the
// proposed code, the code prompt with its refusals, and the records a new
// sheet gets (its header and the line on the active row). Opening the new
// sheet or the price form for the new code is the window's.
//
// Questions, messages and beeps go through the ui seam in a fixed
// order; the functions return 0 where the command ends without a code.
#include <cstdint>

#include "editor/mei_entry.h"
#include "store/job_files.h"

namespace editor {

// What a new code is asked for: a basic sheet (新規基本 > 明細表), a basic
// price (新規基本 > 単価), a job sheet (新規臨時 > 明細表, 歩掛計算新規明細) or a
// job price (新規臨時 > 単価, 臨時単価作成).
enum class NewCodeFor { BasicSheet, BasicPrice, JobSheet, JobPrice };

// The code offered in the prompt. Basic codes start from the data area's
// counter (n_code0.ini) and skip every code the prices of the job of `files`
// or the basic master use; job price codes start from the job's counter
// (.COD) and skip the job's prices. The counter in memory is advanced to the proposal. When
// the code to be skipped is 99999 the command ends: beep and 0. A job sheet
// has no proposal (0, no beep).
int32_t ProposeNewCode(const store::JobFiles& files, NewCodeFor what);

// Proposes (where the command does), then asks for the code until one is
// accepted: the range rules of basic and job codes, the question about user
// codes outside 1001..9999 and the refusals of codes already in use. 0 when
// the user gives up (empty answer, Cancel, Abort) or nothing can be proposed.
// An accepted code is also the counter in memory (NextBasicCode or
// NextTempCode); no counter file is written here.
int32_t AskNewCode(const store::JobFiles& files, NewCodeFor what);

// The two sheet commands first make sure that row r can take a line: on the
// entry row of a sheet that already holds kMaxMeiLines lines they only beep
// and make nothing.
//
// 新規基本 > 明細表: a new basic price composed by a sheet (nM-DATA.mas with
// its indexes) under the accepted code, put on row r of the sheet (the entry
// row adds a line), and the counter written to n_code0.ini. The code, or 0
// when nothing was made.
int32_t NewBasicSheetAtRow(MeiSheet& sheet, int32_t r);

// 新規臨時 > 明細表: a new job price composed by a sheet (.RDM with its
// indexes) under the accepted code, put on row r. The job's .COD is not
// written. The code, or 0 when nothing was made (the calculation started by
// 歩掛計算新規明細 is then not opened).
int32_t NewJobSheetAtRow(MeiSheet& sheet, int32_t r);

}  // namespace editor
