#pragma once
// The work-type master 31KOSHU.MAS of the data area: 25 records of 64 bytes,
// record n describing work type n: its name and the coefficients of the
// common temporary cost (first half) and the site management cost (second
// half). Limits are millions of yen, rates percentages.
#include <cstdint>
#include <string>

#include "store/record_codec.h"

namespace job {

inline constexpr int kKoshuCount = 25;

struct KoshuRecord : store::Record<KoshuRecord> {
    static constexpr int kLength = 64;

    std::string Name;              // work-type name (24)
    int16_t KyotuLow = 0;          // common temporary cost: lower limit
    int16_t KyotuHigh = 0;         //   upper limit
    vb::Single KyotuLowRate = 0;   //   rate at or below the lower limit
    vb::Single KyotuA = 0;         //   coefficient A
    vb::Single KyotuB = 0;         //   exponent b
    vb::Single KyotuHighRate = 0;  //   rate above the upper limit
    int16_t GenbaLow = 0;          // site management cost: the same six values
    int16_t GenbaHigh = 0;
    vb::Single GenbaLowRate = 0;
    vb::Single GenbaA = 0;
    vb::Single GenbaB = 0;
    vb::Single GenbaHighRate = 0;

    KoshuRecord();
    static const store::codec::Table<KoshuRecord>& fields();
    bool operator==(const KoshuRecord&) const = default;
};

// Reads the names of the work types 1..25 from 31KOSHU.MAS into
// state().KoshuNames (as stored, padding kept). The names are cleared first,
// so those the file lacks are blank rather than left from another data area.
// An empty file shows "工種マスターが有りません" and returns normally; file
// errors reach the caller.
void LoadKoshuNames();

// Record n of 31KOSHU.MAS as a value, for the computations: a record that is
// not in the file raises 62, and so does one whose coefficients and limits
// cannot be (record_checks.h), after the damage is reported.
KoshuRecord GetKoshuRecord(int n);
// Record n of 31KOSHU.MAS as stored, unchecked (the settings form shows it)
// / `k` written as record n. A record that is not in the file raises 62.
KoshuRecord ReadKoshuRecord(int n);
void WriteKoshuRecord(int n, const KoshuRecord& k);

}  // namespace job
