#pragma once
// The construction-package calculations of a job: JobFileBase & ".RD2",
// 3350 bytes a record, record n belonging to the job price in record n of
// ".RDM". The calculation itself belongs to the package window; the stores
// here only keep the file in step with the prices: a price that is no
// package price has a cleared record at its number.
#include <cstdint>
#include <string>

namespace store {

inline constexpr int kPackRecordLength = 3350;

std::string PackFilePath();
// A cleared record: numbers 0, the name and condition texts blank, the
// filler and the layout mark NUL.
std::string ClearedPackRecord();
// Record r of the open job as stored; a cleared record when it is not
// wholly in the file.
std::string ReadPackRecord(int32_t r);
// Writes cleared records after the last one until the file holds one record
// for every record of the job's ".RDM".
void PadPackRecords();

}  // namespace store
