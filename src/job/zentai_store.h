#pragma once
// The whole-work file ZKOJI.RDM (ZentaiRecord, 352 bytes), its number index
// ZK-IXO.RDM (300-character records of 42 seven-digit slots, laid out as the
// job index) and zKno.INI, the number of the whole work saved last. Records
// are read and written as values; each call opens and closes the files it
// needs (a missing file is created empty) and lets file errors reach the
// caller.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "job/koji_record.h"
#include "job/zentai_record.h"

namespace job {

std::string zentaiFilePath();
std::string zentaiIndexPath();

// The record whose slot holds `number`, 0 when none (0 finds the first free
// slot); shared state untouched. A slot that does not lead to a record
// holding the number, and a number found nowhere, first have the index
// compared with ZKOJI.RDM (RepairZentaiIndexIfDamaged).
int32_t ZentaiRecordOf(int32_t number);
// The same, also kept in state().CurrentZentaiRecord.
int32_t FindZentaiRecord(int32_t number);
// Whole records of ZKOJI.RDM.
int32_t ZentaiRecordCount();
// Record r of ZKOJI.RDM (62 when not wholly in the file, or when it holds
// values that cannot be: record_checks.h).
ZentaiRecord ReadZentaiRecord(int32_t r);
void WriteZentaiRecord(int32_t r, const ZentaiRecord& rec);
// Compares ZK-IXO.RDM with ZKOJI.RDM: the slot of every record holds its
// whole-work number and no slot past the last record holds one. When they
// differ the index is rebuilt from the records, the user is told, and true
// is returned.
bool RepairZentaiIndexIfDamaged();
// Slot r of the index := `number` in seven digits (0 frees it).
void WriteZentaiIndexSlot(int32_t r, int32_t number);
// 登録 of a whole work: record r, its slot holding rec.ZentaiNo and, for a
// new whole work, zKno.INI holding its number, written as one step: when one
// of them cannot be written the others are put back, so the same 登録 done
// again stores the whole work once.
void StoreZentai(int32_t r, const ZentaiRecord& rec, bool newWork);

// The whole work registered under `number` as a value, nothing when the
// number (above 0) is not registered; shared state untouched.
std::optional<ZentaiRecord> GetZentaiByNumber(int32_t number);
// The whole work shown (state().ZentaiRecordBuffer, the hand-over from the
// whole-work window to the indirect-cost window) := the whole work `number`;
// sets CurrentZentaiNo and CurrentZentaiRecord; false (the whole work shown
// untouched) when the number is not registered.
bool LoadZentaiByNumber(int32_t number);

// A free whole-work number for 新規: the first number after the one in
// zKno.INI (after 9,999,999 comes 1) that the index does not hold, with its
// record (the first free slot, else the record after the last). Sets
// CurrentZentaiNo, CurrentZentaiRecord and ZentaiNo of the buffer; 0 and a
// beep when every number is taken. The search always ends. The index is
// compared with ZKOJI.RDM first (RepairZentaiIndexIfDamaged). The whole work
// shown takes the number as the new whole work's.
int32_t NextFreeZentaiNo();

// Detaches every job of the data area that belongs to whole work `number`
// (contract mode 0, whole-work number 0); returns how many. `detached` is
// told each record as written. CountJobsOfZentai only counts them.
int CountJobsOfZentai(int32_t number);
int DetachJobsFromZentai(int32_t number, const std::function<void(int32_t r, const KojiRecord&)>& detached = {});

// zKno.INI: 0 when missing or unreadable.
int32_t LastZentaiNo();
void WriteLastZentaiNo(int32_t number);

}  // namespace job
