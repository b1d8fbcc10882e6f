#pragma once
// One temporary unit price of a job (the job's .RDM), 333 bytes on disk. When
// the price is composed (MeisaiMark "+") the record is also the header of its
// detail sheet. A pair is element 0 the initial estimate (当初) and element 1
// the current or changed estimate (変更).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/record_codec.h"

namespace store {

struct TankaRecordB : Record<TankaRecordB> {
    static constexpr int kLength = 333;

    int32_t Code = 0;                  // code 1
    std::string Name;                  // 種別１ (30)
    std::string Spec;                  // 種別２ (30)
    std::string Unit;                  // 単位 (4)
    Pair Price{};                      // 単価
    Pair NijiPrice{};                  // secondary-product price
    Pair BudgetPrice{};                // 実行予算単価
    int16_t SheetQty = 1;              // units the detail sheet is made for
    float RegYearMonth = 0;            // year × 100 + month of registration
    std::string ZappiMode;             // 諸雑費 "1", "2" or none (1)
    double UnitBase = 1.0;             // 換算値
    std::string MeisaiMark;            // "+" = composed (1)
    std::string RateFlag2;             // (1)
    std::string RateFlag1;             // (1)
    std::string Code2;                 // (10)
    std::string Code3;                 // (10)
    std::string BudgetManual;          // "1" = budget price entered by hand (1)
    int16_t CalcGroup = 0;
    int16_t CalcItem = 0;
    std::string Memo;                  // (40)
    std::string Reserved199;           // blanks, copied with the record (30)
    std::string GCode;                 // (14)
    Pair ShobunAmount{};               // disposal amount
    std::string QtyPrintMark;          // "*" (1)
    vb::Single QtyFactor = 1.0f;
    std::array<int16_t, 14> CondCodes{};
    std::string NoPrint;               // "1" = sheet left out of document printing (1)
    float SekouQty = 0;
    std::string MemoPrint;         // (1)
    std::string Sig4Off;           // (1)
    std::string TwoDecimals;       // (1)
    vb::Single Multiplier = 1.0f;  // 倍
    std::string PriceKind;         // (1)
    std::string KanzaiFlag;        // (1)
    Pair KanzaiAmount{};           // pipe-material amount
    int16_t PackWorkType = 0;      // construction-package work type, 0 = none
    Bytes<9> Reserved324{};        // zero bytes

    TankaRecordB();

    static const codec::Table<TankaRecordB>& fields();
    // The fields its writers hold to a bound of their own (store/figure_bound.h).
    static const std::vector<BoundedField>& boundedFields();

    bool operator==(const TankaRecordB&) const = default;
};

}  // namespace store
