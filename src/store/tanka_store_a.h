#pragma once
// The basic unit-price master of the data area: nM-DATA.mas (TankaRecordA)
// with its six indexes, the district names, the current district, the code
// kind and the saving of the basic code counter.
//
// Reads return the record as a value (GetTankaA, LookupTankaA...) and writes
// take one; the older forms below read into and write from
// state().TankaBufferA for the callers that still hand a record over through
// it. Record r of the data file owns slot r of every index. Records are appended
// at (file length \ 769) + 1; a deleted record is blanked in place (code 0)
// and its number is never used again. Each call opens the files it needs and
// closes them before it returns; file errors reach the caller as
// vb::PlatformError.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/job_files.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/tanka_record_a.h"

namespace store {

// ---- values ------------------------------------------------------------------
// The forms that take an Area work on the master of that area; the others on
// the open area's (store::OpenArea()).
// Record r (62 when not wholly in the file).
TankaRecordA GetTankaA(const Area& area, int32_t r);
TankaRecordA GetTankaA(int32_t r);
// Calls use(record r) with the record as GetTankaA(r) returns it, without
// copying it out of what the layer keeps decoded (use must not read or
// write the master).
void WithTankaA(int32_t r, const std::function<void(const TankaRecordA&)>& use);
// Whether record r is composed by a detail sheet (MeisaiMark "+"), as
// GetTankaA(r) would say, read from the one stored byte unless the record is
// already kept decoded (a run over the whole master decodes only the sheets).
bool IsComposedTankaA(int32_t r);
// The stored code and composed mark of every whole record of the master
// (element r - 1 for record r), read in large parts without decoding a record:
// a run over the whole master decodes only the prices it needs.
struct StoredKindA {
    int32_t code = 0;
    bool composed = false;
};
// keepComposedHeaders: the sheet header of each composed price is kept
// decoded with the file as the scan passes it (the whole master's run reads
// every one of them next, each with a read of its own otherwise).
std::vector<StoredKindA> ScanTankaKindsA(bool keepComposedHeaders = false);
// The lowest record holding the key and its contents; record 0 when none.
// Text keys are padded with blanks to the key width (a longer key raises 5).
Found<TankaRecordA> LookupTankaA(const Area& area, int32_t code);
Found<TankaRecordA> LookupTankaA(int32_t code);
// LookupTankaA with the record shared, not copied.
SharedFound<TankaRecordA> ShareTankaA(const Area& area, int32_t code);
SharedFound<TankaRecordA> ShareTankaA(int32_t code);
// The record LookupTankaA(code) finds (0 when none), checked the same way,
// without copying the price out (a sheet's lines list only where they lie).
int32_t FindTankaRecordA(const Area& area, int32_t code);
int32_t FindTankaRecordA(int32_t code);
Found<TankaRecordA> LookupTankaByCode2A(std::string key);
Found<TankaRecordA> LookupTankaByCode3A(std::string key);
Found<TankaRecordA> LookupTankaByCodeFieldA(std::string key);   // Code12
Found<TankaRecordA> LookupTankaByCodeBFieldA(std::string key);  // CodeB
// The record written at r, then its six index slots (a Code outside
// 0..99999 raises 6 before anything is written).
void WriteTankaA(int32_t r, const TankaRecordA& record);
// The record appended (with its index slots); its number.
int32_t AppendTankaA(const TankaRecordA& record);
// The six index slots of record r from the given record.
void WriteTankaIndexesA(int32_t r, const TankaRecordA& record);
// The six index slots of a price (code, class, code 2, code 3, CodeB, Code12).
std::vector<IndexSlot> TankaIndexSlotsA(const Area& area, const TankaRecordA& record);
std::vector<IndexSlot> TankaIndexSlotsA(const TankaRecordA& record);
// The same in data area `folder` (with or without its closing separator).
std::vector<IndexSlot> TankaIndexSlotsAIn(const std::string& folder, const TankaRecordA& record);

// ---- the shared buffer ---------------------------------------------------------

// CODE.ini of the data area into CodeKind; 0 on any error.
void LoadCodeKind();
// CodeKind written to CODE.ini of the data area (the file made anew, the
// number and CR LF); a write error reaches the caller.
void SaveCodeKind();
// The bytes of a district's name, one record of N_TKUBUN.MAS each.
inline constexpr int kDistrictNameLength = 30;
// Records 1..28 of N_TKUBUN.MAS into DistrictNames (30 characters each);
// records missing from a short file give blank names; error 71 at the open
// leaves the names as they were.
void LoadDistrictNames();
// NOWKUBU3.INI of the program folder into shell CurrentDistrict; 1 on any
// error or outside 1..28.
void LoadCurrentDistrict();
// Writes shell NextBasicCode to n_code0.ini of the data area.
void SaveTankaCodeCounter();

// TankaBufferA := the defaults of a new record.
void ClearTankaRecordA();
// Code 0 and the texts of TankaBufferA blank (done before every read).
void BlankTankaStringsA();

// Record r into TankaBufferA. A record that is not wholly in the file raises 62.
void ReadTankaA(int32_t r);
// TankaBufferA written at record r, then its six index slots. A Code outside
// 0..99999 is refused with error 6 before anything is written.
void WriteTankaA(int32_t r);
// Number of the next appended record: file length \ 769 + 1.
int32_t NewTankaRecordA();
// TankaBufferA appended as a new record (with its index slots); its number.
int32_t AppendTankaA();
// Appends the price of a new, empty basic detail sheet: the defaults of a
// new record with the code and the sheet mark "+" (the sheet window fills
// its header). Its record.
int32_t AppendSheetPriceA(int32_t code);
// Record r blanked in place (ClearTankaRecordA, written with its slots).
void DeleteTankaA(int32_t r);
// Whole records in nM-DATA.mas.
int32_t TankaRecordCountA(const Area& area);
int32_t TankaRecordCountA();

// The six index slots of record r from TankaBufferA: code 1, class code,
// code 2, code 3, Code12 (first 12 of 15 characters) and CodeB.
void WriteTankaIndexesA(int32_t r);

// Finds return the lowest record whose slot holds the key and read it into
// TankaBufferA; 0 (buffer unchanged) when there is none. Text keys are padded
// with blanks in place to the key width (10, or 12 for Code12); a longer key
// raises 5.
int32_t FindTankaByCodeA(int32_t code);
int32_t FindTankaByCode2A(std::string& key);
int32_t FindTankaByCode3A(std::string& key);
int32_t FindTankaByCodeFieldA(std::string& key);   // Code12
int32_t FindTankaByCodeBFieldA(std::string& key);  // CodeB

// A text key in CP932 padded with blanks to `width` bytes, the caller's text
// padded the same way; a key wider than `width` raises 5.
std::string padKey(std::string& key, int width);

}  // namespace store
