#pragma once
// One job of a data area: record n of N_KOJI.RDM, 931 bytes on disk. A pair
// is element 0 the initial estimate (当初) and element 1 the current or
// changed estimate (変更); the working code writes element 1.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/record_codec.h"

namespace job {

using TextPair = std::array<std::string, 2>;  // String*1 (0 To 1)
using IntPair = std::array<int16_t, 2>;
using LongPair = std::array<int32_t, 2>;
using SinglePair = std::array<vb::Single, 2>;
using store::Pair;  // Double (0 To 1)

struct KojiRecord : store::Record<KojiRecord> {
    static constexpr int kLength = 931;
    static constexpr int kTextWidth = 50;

    int32_t JobNo = 0;              // 1..9999999; 0 = blank record
    std::string JobName1;           // (50)
    std::string JobName2;           // (50)
    std::string EstimateKind;       // "1" civil works (1)
    int16_t WorkType = 0;           // 1..25
    int16_t District = 0;           // 1..28
    TextPair AdvanceClass;          // "1".."5"
    TextPair CorrectionClass;       // "1".."6", blank none
    SinglePair KyotuFactor{};
    SinglePair GenbaFactor{};
    SinglePair ImageUpRate{};
    int16_t OrdererCode = 0;        // record in HACHU.MAS
    std::string OrdererName;        // (50)
    int16_t RouteCode = 0;          // record in ROSEN.MAS
    std::string RouteName;          // (50)
    std::string SubmitDate;         // "yyyymmdd" or blank (8)
    std::string Reserved8;          // (8)
    std::string Place;              // (50)
    std::string PaymentTerms;       // (50)
    std::string PeriodFrom;         // (8)
    std::string PeriodTo;           // (8)
    std::string ValidUntil;         // (50)
    std::string OtherText;          // (50)
    int16_t ChangeCount = 0;
    IntPair JobTaxRate{};
    Pair TaxAmount{};
    Pair DirectCost{};
    Pair DirectCostNiji{};
    Pair DirectCostJikko{};
    Pair ContractPrice{};
    IntPair JobDewateringDays{};
    TextPair EnvClass;              // "1" 地方部, "2" 市街地, "0"/blank none
    Pair KyotuAmount{};
    SinglePair KyotuRate{};
    TextPair ReservedPair1;
    Pair GenbaAmount{};
    SinglePair GenbaRate{};
    TextPair ReservedPair2;
    Pair IppanAmount{};
    SinglePair IppanRate{};
    Pair KankyoAmount{};
    SinglePair KankyoRate{};
    int16_t ContractMode = 0;       // 0 alone, 1 within ZentaiNo, 2 随時契約
    int32_t ZentaiNo = 0;
    LongPair ShikyuCode{};
    LongPair MushoCode{};
    LongPair TaishoExclCode{};
    std::array<int32_t, 9> TsumiageCodeOrig{};  // items 1..9, stored item 1 first
    std::array<int32_t, 9> TsumiageCodeCur{};   // -1 in items 7, 8: amount from this record
    std::string Honorific;          // (4)
    std::array<std::string, 6> CoverLabels;     // (8) each
    TextPair GuaranteeClass;        // "1".."3"
    SinglePair IppanAddRate{};
    SinglePair GenbaAddRate{};
    LongPair GenbaTsumiageCode{};
    int16_t ZuijiWorkType = 0;
    std::string LeveeHeightClass;   // "1" 20 m or more, "0" less (1)
    int16_t DirectRounding = 0;
    SinglePair KyotuAddRate{};
    store::Bytes<15> Reserved15{};  // NUL bytes
    Pair PipeMaterialCost{};
    Pair DisposalInDirect{};
    Pair DisposalInJunbi{};
    int16_t KojihiRounding = 0;
    LongPair TsuikaCode{};

    // A cleared record: every number 0, every text blank, Reserved15 NUL.
    KojiRecord();

    static const store::codec::Table<KojiRecord>& fields();
    // The fields its writers hold to a bound of their own (store/figure_bound.h).
    static const std::vector<store::BoundedField>& boundedFields();

    bool operator==(const KojiRecord&) const = default;
};

// Blanks the eight 50-byte texts and the six cover labels; every other field
// stays (done before a record is read into the buffer).
// Work types from 23 up are pipe works: their breakdowns and sheets show the
// pipe-material (管材費) column.
inline constexpr int16_t kFirstPipeWorkType = 23;
inline bool IsPipeWork(const KojiRecord& r) { return r.WorkType >= kFirstPipeWorkType; }

void ClearKojiText(KojiRecord& r);

// Copies element 1 into element 0 of every pair and the current piled-up
// codes into the initial ones (design change).
void CopyCurrentToInitial(KojiRecord& r);

}  // namespace job
