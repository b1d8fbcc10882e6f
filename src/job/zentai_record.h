#pragma once
// One whole work (全体工事): record n of ZKOJI.RDM, 352 bytes on disk. It
// carries the combined amounts of the jobs priced together, the settings of
// the indirect-cost rules for them and the results of their computation. The
// record number is not the whole-work number; ZK-IXO.RDM maps one to the
// other (zentai_store.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/record_codec.h"

namespace job {

struct ZentaiRecord : store::Record<ZentaiRecord> {
    static constexpr int kLength = 352;

    int32_t ZentaiNo = 0;              // 1..9999999; 0 in a deleted record
    std::string ZentaiName1;           // 工事名(上) (50)
    std::string ZentaiName2;           // 工事名(下) (50)
    std::string ZentaiInUse;           // "1" once saved from the form (1)
    int16_t ZentaiKoshu = 0;           // work type 1..25, 0 = none
    std::string ZentaiMae;             // advance-payment option (1)
    std::string ZentaiHoseiKubun;      // correction class (1)
    vb::Single ZentaiHoseiKyotu = 0;   // common temporary cost correction factor, 0 = none
    vb::Single ZentaiHoseiGenba = 0;   // site management cost correction factor
    vb::Single ZentaiHoseiKankyo = 0;  // stored and shown, not computed with
    double ZentaiChokko = 0;           // direct cost
    double ZentaiKanzai = 0;           // pipe-material cost
    double ZentaiKojihi = 0;           // work price after rounding (result)
    std::string ZentaiKankyoKind;      // site environment "1" / "2" (1)
    double ZentaiKyotuAmount = 0;      // results ...
    vb::Single ZentaiKyotuRate = 0;
    std::string ZentaiReserved1;   // (1)
    double ZentaiGenbaAmount = 0;
    vb::Single ZentaiGenbaRate = 0;
    std::string ZentaiReserved2;   // (1)
    double ZentaiIppanAmount = 0;
    vb::Single ZentaiIppanRate = 0;
    double ZentaiKankyoAmount = 0;
    vb::Single ZentaiKankyoRate = 0;
    double ZentaiShikyu = 0;       // piled-up item 10
    double ZentaiMusho = 0;        // item 11
    double ZentaiTaishogaiKG = 0;  // item 12
    std::array<double, 9> ZentaiTsumiage{};  // items 1..9 (index 0..8)
    int16_t ZentaiZeiRate = 0;
    double ZentaiZeiAmount = 0;
    std::string ZentaiHosho;       // contract-guarantee option (1)
    std::string ZentaiEntei;       // levee-height class, "1" = 20m以上 (1)
    store::Bytes<11> ZentaiReserved3{};
    int16_t ZentaiRoundMode = 0;   // rounding choice of the work price, 0..6
    int16_t ZentaiKijunNo = 0;     // low-bid threshold rule, 0 = none
    store::Bytes<1> ZentaiReserved4{};
    store::Bytes<15> ZentaiReserved5{};
    std::string ZentaiShukyu;      // work-week option "0".."3" (1)
    double ZentaiGenbaTsumiage = 0;  // item 13
    double ZentaiTsuika = 0;         // item 14

    // A cleared record (ClearZentaiRecord on a fresh buffer).
    ZentaiRecord();
    static const store::codec::Table<ZentaiRecord>& fields();
    // The fields its writers hold to a bound of their own (store/figure_bound.h).
    static const std::vector<store::BoundedField>& boundedFields();
    bool operator==(const ZentaiRecord&) const = default;
};

// The amounts typed into a whole work, by the row of its amount grid: 1 the
// direct cost, 2..10 the piled-up items 1..9, 11..15 the items 10..14, 16
// the pipe-material cost.
inline constexpr int kZentaiAmountRows = 16;
double& ZentaiAmount(ZentaiRecord& w, int row);
double ZentaiAmount(const ZentaiRecord& w, int row);
// Whether two whole works hold the same typed amounts.
bool SameZentaiAmounts(const ZentaiRecord& a, const ZentaiRecord& b);

// ClearZentaiRecord: numbers, amounts and results 0, the texts blank,
// ZentaiShukyu "0"; ZentaiRoundMode and the three reserved byte fields keep
// what they hold.
void ClearZentaiRecord(ZentaiRecord& r);

}  // namespace job
