#pragma once
// The work type the indirect-cost tests price with: limits 6 and 1,000
// million yen for both halves.
#include "job/hosei_tables.h"
#include "job/koji_record.h"
#include "job/koshu_record.h"
#include "job/state.h"
#include "job/tsumiage_names.h"
#include "platform/text/fixed_field.h"
#include "shell/era.h"

namespace jobtest {

inline job::KoshuRecord fixtureKoshu() {
    job::KoshuRecord k;
    k.Name = "河川工事";
    k.KyotuLow = 6;
    k.KyotuHigh = 1000;
    k.KyotuLowRate = 13.64f;
    k.KyotuA = 238.9f;
    k.KyotuB = -0.1703f;
    k.KyotuHighRate = 7.65f;
    k.GenbaLow = 6;
    k.GenbaHigh = 1000;
    k.GenbaLowRate = 42.02f;
    k.GenbaA = 1197.8f;
    k.GenbaB = -0.2050f;
    k.GenbaHighRate = 17.56f;
    return k;
}

// The fixture work type as work type 1 of the data area (and of the names),
// the default correction tables, the work-week factors and the item names.
inline void installFixtureKoshu() {
    job::State& s = job::state();
    job::WriteKoshuRecord(1, fixtureKoshu());
    s.KoshuNames[1] = text::fitText(fixtureKoshu().Name, 24);
    s.Hosei = job::DefaultHoseiParameters();
    shell::InitWorkWeekFactors();
    job::LoadTsumiageNames();
}

// The job the indirect-cost tests price alone: 100,000,000 direct, 市街地,
// 2,000,000 disposal in the direct cost taken by code -1 (item 7), a
// preparation cost as the job's unit price 2001 (item 6), tax 10 %, and the
// initial results of an earlier estimate.
inline void fixtureJob(job::KojiRecord& r) {
    r.WorkType = 1;
    r.DirectCost = {90000000, 100000000};
    r.EnvClass = {"2", "2"};
    r.TsumiageCodeCur[6] = -1;
    r.DisposalInDirect = {0, 2000000};
    r.TsumiageCodeCur[5] = 2001;
    r.JobTaxRate = {10, 10};
    r.ContractPrice[0] = 150000000;
    r.KyotuAmount[0] = 9000000;
    r.KankyoAmount[0] = 2000000;
    r.GenbaAmount[0] = 28000000;
}

}  // namespace jobtest
