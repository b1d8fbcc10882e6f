#pragma once
// What the search windows write into a job (the job shown, whose files they
// hand over): the code prompt of a copy, the copy of a plain basic price
// under a new job code, and the sending of a basic price to the job price a
// line already uses.
#include <cstdint>
#include <string>

#include "store/job_files.h"

namespace lists {

// The input box of a copy. An answer is read with its full-width digits as
// digits; empty, Cancel or no number ends with 0; a number outside 1..99999
// beeps and asks again; the number made a whole number (to the nearest,
// halves to the even number) is the code, and a code the job already has
// beeps, says "No." & code & "は既に作成済みです(B)" under `takenTitle` and asks
// again (with that code as the default when `takenBecomesDefault`).
struct JobCodePrompt {
    std::string prompt;
    std::string title;
    std::string defaultText;
    std::string takenTitle;
    bool takenBecomesDefault = false;
};
int32_t AskFreeJobCode(const store::JobFiles& files, const JobCodePrompt& ask);

// The plain basic price of nM-DATA.mas record `basicRecord` of the job's area
// appended to the job as price `code`: its settings, the current district's price and
// secondary price as the current prices (the initial estimates stay 0), no
// class and no sheet mark. Returns the new .RDM record.
int32_t CopyBasicPriceToJob(const store::JobFiles& files, int32_t basicRecord, int32_t code);

// The job price of .RDM record `record` appended under `code`, every other
// field (codes 2 and 3 too) as the source's; NextTempCode := code (the
// job's code counter file is not written). Returns the new record.
int32_t CopyJobPrice(const store::JobFiles& files, int32_t record, int32_t code);

// The current price of the job's plain price `jobCode` := `price`; nothing
// else changes. False (a beep) when the job has no such price or it is
// composed.
bool SendPriceToJobPrice(const store::JobFiles& files, int32_t jobCode, double price);

}  // namespace lists

namespace lists {

// The rows 削除 of the job price list acts on, 1-based and within 1..rowCount:
// the selected block (ends in either order, clamped to the list); -1 to -1
// (the whole grid selected) every row; no block (0) only the active row.
// None (first 0) when the list is empty or has no active row.
struct RowBlock {
    int first = 0;
    int last = 0;
    bool single() const { return first > 0 && first == last; }
};
RowBlock DeletionRows(int blockFirst, int blockLast, int activeRow, int rowCount);
// The question's title of a block: "3行 ～7行".
std::string BlockTitle(const RowBlock& rows);

// One listed job price deleted: a code a sheet of the job uses asks first
// (store::CheckCodeInUse) and is kept on No; then the record, its slots, its
// package record and its own sheet's lines go (store::DeleteJobPriceFiles).
// False when nothing was deleted (a blank record or a kept price).
bool DeleteListedJobPrice(const store::JobFiles& files, int32_t record);

}  // namespace lists
