#pragma once
// The values of the job record and of the whole-work record that the
// indirect-cost computations read, checked as they are read. An amount that
// is not a number or beyond any amount, a factor, added rate or tax rate
// outside what its box can hold, a work type, contract mode or whole-work
// number outside their codes cannot be the user's: the record is damaged.
// Such a record reads as one that cannot be read: the damage is noted with
// its file and record (store/damage.h), shown, and 62 raised, so nothing is
// computed with it or stored over the figures it holds, and the window's
// file-error box leaves the command.
#include <cstdint>

#include <string>

#include "job/keihi_results.h"
#include "job/koji_record.h"
#include "job/koshu_record.h"
#include "job/zentai_record.h"

namespace job {

// True when a field the indirect costs read holds a value that cannot be.
bool KeihiFieldsCannotBe(const KojiRecord& r);
bool ZentaiRecordCannotBe(const ZentaiRecord& w);
// True when an amount or rate of the whole work is not a number or passes
// store::kFigureBound (the record would be read back as damage).
bool ZentaiAmountsCannotBe(const ZentaiRecord& w);
// A work type's limits below 0 or in the wrong order, a rate outside
// 0..100 %, a coefficient A outside 0..100,000 or an exponent b outside -1..1
// (not a number included).
bool KoshuRecordCannotBe(const KoshuRecord& k);

// Raises 62 after noting and showing the damage of record `record` of the job
// file (of the whole-work file) when the record holds such a value.
void RequireReadableKeihiFields(const KojiRecord& r, int32_t record);
void RequireReadableZentaiRecord(const ZentaiRecord& w, int32_t record);
void RequireReadableKoshuRecord(const KoshuRecord& k, const std::string& path, int32_t record);

// Raises 62 after showing the damage notes when reading the piled-up
// amounts `piled` met damage (PiledUp::Damaged): a price lost to a damaged
// file is never taken as 0 in a stored result.
void RequirePiledUpAmountsRead(const PiledUp& piled);

// Shows the damage notes not yet shown (store/damage.h) in one message box
// with `title`; nothing when there are none, nor when `since` (a
// store::DamageNoteCount taken before a read) shows that the read noted
// nothing itself.
void ShowDamageNotes(const char* title, int64_t since = -1);

}  // namespace job
