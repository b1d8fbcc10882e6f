#pragma once
// The temporary unit prices of a job: JobFileBase & ".RDM" (TankaRecordB)
// with its code 1, code 2 and code 3 indexes (".RX", ".RX2", ".RX3") and the
// next temporary code (".COD"). The same finds and reads work on the files of
// a second job (OtherJobFileBase), which is only read.
//
// Reads return the record as a value and writes take one; the older forms
// below read into and write from state().TankaBufferB. The numbering and
// index rules are those of the basic master (store/tanka_store_a.h). Each call
// opens and closes the files it needs; file errors reach the caller.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/record_io.h"
#include "store/tanka_record_a.h"
#include "store/slot_index.h"
#include "store/tanka_record_b.h"
#include "store/write_step.h"

namespace store {

// ---- values ------------------------------------------------------------------
// Record r of the open job (62 when not wholly in the file).
TankaRecordB GetTankaB(int32_t r);
// What a job price made from the basic price `a` takes over unchanged: the
// names, unit, codes 2 and 3, memo, and every setting of its sheet and of its
// stored calculation. Code, prices and the sheet mark are the caller's.
void CopyBasicSettings(const TankaRecordA& a, TankaRecordB& b);
// The lowest record of the open job holding the key, with its contents;
// record 0 when none. Text keys are padded to 10 characters (longer raises 5).
Found<TankaRecordB> LookupTankaB(int32_t code);
// LookupTankaB with the record shared, not copied.
SharedFound<TankaRecordB> ShareTankaB(int32_t code);
// The same reads on the prices of the job whose files are named `jobBase`
// ("n" & the seven-digit job number), whichever job is open.
TankaRecordB GetTankaBOf(const std::string& jobBase, int32_t r);
Found<TankaRecordB> LookupTankaBOf(const std::string& jobBase, int32_t code);
SharedFound<TankaRecordB> ShareTankaBOf(const std::string& jobBase, int32_t code);
Found<TankaRecordB> LookupTankaByCode2B(std::string key);
Found<TankaRecordB> LookupTankaByCode3B(std::string key);
// The record written at r of the open job, then its index slots (a Code
// outside 0..99999 raises 6, nothing written); appended: its number.
void WriteTankaB(int32_t r, const TankaRecordB& record);
int32_t AppendTankaB(const TankaRecordB& record);
// Appends the price of a new, empty detail sheet: the code and the sheet
// mark "+", nothing else (the sheet window fills its header). Its record.
int32_t AppendSheetPriceB(int32_t code);
void WriteTankaIndexesB(int32_t r, const TankaRecordB& record);
// The three index slots of a job price in the open job (code, code 2, code 3).
std::vector<IndexSlot> TankaIndexSlotsB(const TankaRecordB& record);
// The open job's three price index files made, empty, where they are missing,
// as part of `step` (removed again when the step fails). A store calls it
// before it writes the record: a job's first price then writes no more than
// its slots after its record, as every later price does.
void CreateTankaIndexFilesB(WriteStep& step);
// The second job (OtherJobFileBase), read only.
TankaRecordB GetTankaOther(int32_t r);
Found<TankaRecordB> LookupTankaOther(int32_t code);

// ---- the shared buffer ---------------------------------------------------------

void ClearTankaRecordB();
// Blanks the texts of TankaBufferB and sets PackWorkType to 0 (Code stays).
void BlankTankaStringsB();

// Record r of the open job into TankaBufferB (62 when not wholly in the file).
void ReadTankaB(int32_t r);
// TankaBufferB written at record r of the open job, then its index slots
// (a Code outside 0..99999 is refused with error 6, nothing written).
void WriteTankaB(int32_t r);
int32_t NewTankaRecordB();  // file length \ 333 + 1
int32_t AppendTankaB();
void DeleteTankaB(int32_t r);
int32_t TankaRecordCountB();

// Code 1, code 2 and code 3 slots of record r from TankaBufferB.
void WriteTankaIndexesB(int32_t r);

// Lowest record holding the key, read into TankaBufferB; 0 when none. Text
// keys are padded in place to 10 characters (longer raises 5).
int32_t FindTankaByCodeB(int32_t code);
int32_t FindTankaByCode2B(std::string& key);
int32_t FindTankaByCode3B(std::string& key);

// The next temporary code of the open job (shell NextTempCode): read from
// ".COD"; when that fails, 2000 if the counter is 0, else it is kept.
void LoadNextTankaCodeB();
// The code proposed for a new job price: the counter read as above, moved
// on to the first code that is no price of the job (NextTempCode follows
// it). Nothing when every code from the counter up to 99999 is taken.
std::optional<int32_t> ProposeJobPriceCodeB();
// Writes NextTempCode to ".COD", replacing it.
void SaveNextTankaCodeB();

// The second job (OtherJobFileBase), read only.
int32_t FindTankaByCodeOther(int32_t code);
void ReadTankaOther(int32_t r);

}  // namespace store
