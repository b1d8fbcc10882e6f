#pragma once
// The consumption-tax rate of a data area: zei.mas, one record of 2 bytes
// holding the rate in percent.  Only a file of exactly one record counts: any
// other length (missing, empty, longer) reads as 10, so one data area gives the
// same rate on every installation.  That default is then written as record
// 1 (but in an area opened for reading only); a file that was there with
// another length is reported as damaged.  A sound record is only read.  A stored rate
// outside 0..100 % is damage as well: reported, read as 10, and the file left
// as it is.
//
// The file is opened for each operation: OpenTaxRate reads record 1 (and
// writes the default) and closes it again; WriteTaxRate writes the shared rate; CloseTaxFile
// remains for the callers' open/close pairs and holds nothing open.
#include <cstdint>

namespace job {

inline constexpr int kTaxRecordLength = 2;
inline constexpr int16_t kDefaultTaxRate = 10;

// Sets the shared TaxRate from zei.mas (10 unless the file is exactly one
// record), writing the default as record 1.  File errors reach the caller.
void OpenTaxRate();
// Writes the shared TaxRate as record 1.
void WriteTaxRate();
void CloseTaxFile();
// ＯＫ of the tax-rate form: zei.mas is read again, then the entered value
// (whole percent; 0 or none stores 0) becomes TaxRate and record 1.
void StoreTaxRate(double entered);

}  // namespace job
