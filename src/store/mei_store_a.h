#pragma once
// The basic detail sheets of the data area: every line of every basic sheet
// in nMEI.mas (MeiLineRecordA), with the cross indexes nMEIXo.MAS (component
// code of each line) and nMEIXm.MAS (owner sheet code of each line).
//
// Lines are read into and written from state().MeiLineBufferA. Slot r of both
// indexes always mirrors line r: every write of a line rewrites its slots.
// Lines are never removed: a deleted line is written cleared (codes 0). New
// lines are appended at (length of nMEI.mas \ 28) + 1. Each call opens and
// closes its files; file errors reach the caller.
#include <cstdint>
#include <functional>
#include <vector>

#include "store/job_files.h"
#include "store/mei_line_record.h"

namespace store {

// ---- values ------------------------------------------------------------------
// The forms that take an Area read the sheets of that area; the others those
// of the open area (store::OpenArea()).
MeiLineRecordA GetMeiLineA(const Area& area, int32_t r);  // 62 when not wholly in the file
MeiLineRecordA GetMeiLineA(int32_t r);
// The line written at r, then its two index slots (codes checked as below).
void WriteMeiLineA(int32_t r, const MeiLineRecordA& line);
int32_t AppendMeiLineA(const MeiLineRecordA& line);
// The lines of one basic sheet in row order: the nMEI.mas record of each line
// and the nM-DATA.mas record of its component (0 for a rate line or a code
// not in the master); lines with ComponentCode 0 are left out.
struct BasicSheetLines {
    std::vector<int32_t> lines;
    std::vector<int32_t> prices;
};
BasicSheetLines SheetLinesOfA(const Area& area, int32_t sheetCode);
BasicSheetLines SheetLinesOfA(int32_t sheetCode);
// The same with each component's record found by `findRecord` (code → record,
// as FindTankaRecordA finds it): a run in which no code changes finds each
// code once.
BasicSheetLines SheetLinesOfA(const Area& area, int32_t sheetCode, const std::function<int32_t(int32_t)>& findRecord);

// ---- the shared buffer ---------------------------------------------------------

void ClearMeiLineA();
// Line r into MeiLineBufferA (62 when not wholly in the file).
void ReadMeiLineA(int32_t r);
// MeiLineBufferA written at line r, then its two index slots. A component
// code outside -210..99999 or an owner code outside 0..99999 is refused with
// error 6 before anything is written.
void WriteMeiLineA(int32_t r);
int32_t NewMeiLineA();  // length \ 28 + 1
int32_t AppendMeiLineA();
int32_t MeiLineCountA();
// Slot r of both indexes from MeiLineBufferA.
void WriteMeiIndexSlotsA(int32_t r);
void WriteMeiIndexSlotsA(int32_t r, const MeiLineRecordA& line);

// Lists the lines of the sheet whose code is TankaBufferA's Code into
// SheetLineRecsA (row order) and SheetLinePriceRecsA (the component's
// nM-DATA.mas record, 0 for a rate line or a code not in the master); lines
// with ComponentCode 0 are left out. Returns the count. Afterwards
// MeiLineBufferA holds the last line read and TankaBufferA the last component
// found (or still the sheet).
int32_t ListSheetLinesA();

// Where-used of a code in all basic sheets: found, and the code of the first
// sheet (lowest line record) that uses it.
struct CodeUse {
    bool found = false;
    int32_t owner = 0;
};
CodeUse FindCodeUseA(int32_t code);

// Frees the lines of the basic sheet `code`: every line the owner index
// lists under it is cleared (both of its slots then read "00000"). A listed
// line that belongs to another sheet is left as it is, and its slots are
// rewritten from it.
void ReleaseSheetLinesA(int32_t code);

}  // namespace store
