#pragma once
// The breakdown lines of a job: its ".UCH" (UchiRecord) and ".UC2"
// (UchiExtRecord, record n extends line n), each call naming the job
// (store::JobFiles); the subtotal item names of
// SHOKEI.MAS (program folder); the print option KEISAN.ini; and the amount
// and dewatering-days calculations used wherever amounts are made.
//
// Lines are read as values (GetUchiLine) and written from one; the older
// forms read into and write from state().UchiLineBuffer and UchiExtBuffer.
// Record numbers and row order belong to the breakdown editor.
// Each call opens and closes its files; file errors reach the caller.
#include <cstdint>
#include <string>
#include <vector>

#include "store/job_files.h"
#include "store/shokei_record.h"
#include "store/uchi_record.h"

namespace store {

// One breakdown line: its ".UCH" record and the ".UC2" record that extends it.
struct UchiLine {
    UchiRecord line;
    UchiExtRecord ext;
};

// ---- values ------------------------------------------------------------------
// Line n of the job (see ReadUchiLine for the repairs and the numbers read
// as 0).
UchiLine GetUchiLine(const JobFiles& job, int32_t n);
// Record numbers of the job's lines whose Code is not 0, in file order
// (heading rows included).
std::vector<int32_t> ListUchiLines(const JobFiles& job);
// Both records written at record n, as one step: when the second cannot be
// written the first is put back (store/write_step.h).
void WriteUchiLine(const JobFiles& job, int32_t n, const UchiLine& line);
ShokeiRecord GetShokei(int32_t n);  // 62 beyond the end
void WriteShokei(int32_t n, const ShokeiRecord& record);

// ---- the shared buffers --------------------------------------------------------

// Both line buffers to their defaults.
void ClearUchiRecord();
// Opens (creating when missing) both line files and repairs a short ".UC2":
// blank extension records are appended until it has as many records as
// ".UCH". A longer ".UC2" is left as it is; an extension holding data past
// the last line (or a line cut short) is noted as damage of the line after
// the last (store/damage.h), blank ones are not. Every read, write and
// listing of lines below does this first.
void OpenUchiFiles(const JobFiles& job);

// Line n into the buffers (cleared first). A stored ShobunAmount, or element
// 1 of KanzaiAmount, that is not a number reads as 0. A line that is not
// wholly in ".UCH" raises 62.
void ReadUchiLine(const JobFiles& job, int32_t n);
// Both buffers written at record n.
void WriteUchiLine(const JobFiles& job, int32_t n);
// Whole records in ".UCH".
int32_t UchiLineCount(const JobFiles& job);

// SHOKEI.MAS: opening an empty file writes 99 blank records (number 0,
// blank name); a file that holds records is not touched.
void OpenShokeiMas();
void ReadShokei(int32_t n);   // into ShokeiBuffer (62 beyond the end)
void WriteShokei(int32_t n);  // from ShokeiBuffer

// KEISAN.ini: 0 on any error when read; write errors are ignored.
int16_t ReadCalcBasisFlag();
void WriteCalcBasisFlag(int16_t flag);

// quantity × price as an exact decimal product (each Double entering through
// its 15-significant-digit text), floored to whole yen: 100 × 4.35 is 435 and
// -1.25 × 1 is -2. An overflow raises 6.
double AmountOf(double quantity, double price);
// Dewatering days (水替日数) of an amount: 0 for 0, 8 below 400,000, else
// Int(Log(Int(a / 10,000)) / Log(10) × 25.4 − 32.2).
int32_t DewateringDays(double amount);

}  // namespace store
