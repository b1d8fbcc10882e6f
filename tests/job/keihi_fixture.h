#pragma once
// The work type the indirect-cost tests price with: limits 6 and 1,000
// million yen for both halves.
#include "job/koshu_record.h"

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

}  // namespace jobtest
