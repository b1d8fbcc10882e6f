#pragma once
// The temporary unit prices of a job: its ".RDM" (TankaRecordB) with its
// code 1, code 2 and code 3 indexes (".RX", ".RX2", ".RX3") and the next
// temporary code (".COD"). Every call names the job whose files it works on
// (store::JobFiles): the job a window shows, a reference job that is only
// read, or a job of another area.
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
#include "store/job_files.h"
#include "store/tanka_record_b.h"
#include "store/write_step.h"

namespace store {

// ---- values ------------------------------------------------------------------
// Record r of the job (62 when not wholly in the file).
TankaRecordB GetTankaB(const JobFiles& job, int32_t r);
// What a job price made from the basic price `a` takes over unchanged: the
// names, unit, codes 2 and 3, memo, and every setting of its sheet and of its
// stored calculation. Code, prices and the sheet mark are the caller's.
void CopyBasicSettings(const TankaRecordA& a, TankaRecordB& b);
// The lowest record of the job holding the key, with its contents; record 0
// when none. Text keys are padded to 10 characters (longer raises 5).
Found<TankaRecordB> LookupTankaB(const JobFiles& job, int32_t code);
// LookupTankaB with the record shared, not copied.
SharedFound<TankaRecordB> ShareTankaB(const JobFiles& job, int32_t code);
Found<TankaRecordB> LookupTankaByCode2B(const JobFiles& job, std::string key);
Found<TankaRecordB> LookupTankaByCode3B(const JobFiles& job, std::string key);
// The record written at r of the job, then its index slots (a Code outside
// 0..99999 raises 6, nothing written); appended: its number.
void WriteTankaB(const JobFiles& job, int32_t r, const TankaRecordB& record);
int32_t AppendTankaB(const JobFiles& job, const TankaRecordB& record);
// Appends the price of a new, empty detail sheet: the code and the sheet
// mark "+", nothing else (the sheet window fills its header). Its record.
int32_t AppendSheetPriceB(const JobFiles& job, int32_t code);
void WriteTankaIndexesB(const JobFiles& job, int32_t r, const TankaRecordB& record);
// The three index slots of a job price in the job (code, code 2, code 3).
std::vector<IndexSlot> TankaIndexSlotsB(const JobFiles& job, const TankaRecordB& record);
// The job's three price index files made, empty, where they are missing,
// as part of `step` (removed again when the step fails). A store calls it
// before it writes the record: a job's first price then writes no more than
// its slots after its record, as every later price does.
void CreateTankaIndexFilesB(const JobFiles& job, WriteStep& step);

// ---- the shared buffer ---------------------------------------------------------

void ClearTankaRecordB();
// Blanks the texts of TankaBufferB and sets PackWorkType to 0 (Code stays).
void BlankTankaStringsB();

// Record r of the job into TankaBufferB (62 when not wholly in the file).
void ReadTankaB(const JobFiles& job, int32_t r);
// TankaBufferB written at record r of the job, then its index slots
// (a Code outside 0..99999 is refused with error 6, nothing written).
void WriteTankaB(const JobFiles& job, int32_t r);
int32_t NewTankaRecordB(const JobFiles& job);  // file length \ 333 + 1
int32_t AppendTankaB(const JobFiles& job);
void DeleteTankaB(const JobFiles& job, int32_t r);
int32_t TankaRecordCountB(const JobFiles& job);

// Code 1, code 2 and code 3 slots of record r from TankaBufferB.
void WriteTankaIndexesB(const JobFiles& job, int32_t r);

// Lowest record holding the key, read into TankaBufferB; 0 when none. Text
// keys are padded in place to 10 characters (longer raises 5).
int32_t FindTankaByCodeB(const JobFiles& job, int32_t code);
int32_t FindTankaByCode2B(const JobFiles& job, std::string& key);
int32_t FindTankaByCode3B(const JobFiles& job, std::string& key);

// The next temporary code of the job (shell NextTempCode): read from
// ".COD"; when that fails, 2000 if the counter is 0, else it is kept.
void LoadNextTankaCodeB(const JobFiles& job);
// The code proposed for a new job price: the counter read as above, moved
// on to the first code that is no price of the job (NextTempCode follows
// it). Nothing when every code from the counter up to 99999 is taken.
std::optional<int32_t> ProposeJobPriceCodeB(const JobFiles& job);
// Writes NextTempCode to the job's ".COD", replacing it.
void SaveNextTankaCodeB(const JobFiles& job);

}  // namespace store
