#pragma once
// One basic unit price of the data area (nM-DATA.mas), 769 bytes on disk.
// When the price is composed (MeisaiMark "+") the record is also the header
// of its detail sheet.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/record_codec.h"

namespace store {

struct TankaRecordA : Record<TankaRecordA> {
    static constexpr int kLength = 769;

    int32_t Code = 0;                  // code 1, 1..99999; 0 = blank or deleted record
    std::string Name;                  // 種別１ (30)
    std::string Spec;                  // 種別２ (30)
    std::string Unit;                  // 単位 (4)
    DistrictArray<double> Price;       // 単価 of districts 1..28
    double KanzaiAmount = 0;           // pipe-material amount contained in the price
    double Reserved300 = 0;            // written as 0, copied with the record
    DistrictArray<double> NijiPrice;   // secondary-product price of districts 1..28
    std::string CodeB;                 // construction-price database code (10)
    Bytes<6> Reserved542{};            // blanks, copied only
    double BudgetPrice = 0;            // 実行予算単価
    int16_t SheetQty = 1;              // units the detail sheet is made for
    float RegYearMonth = 0;            // year × 100 + month of the last registration
    std::string ZappiMode;             // 諸雑費: "1" four digits, "2" three digits, else none (1)
    double UnitBase = 1.0;             // 換算値
    std::string MeisaiMark;            // "+" = composed by a detail sheet (1)
    std::array<uint8_t, 3> ClassCode{};  // large, middle, small class number (0 = not set)
    std::string RateFlag2;             // "1" = the sheet has a base-2 rate line (1)
    std::string RateFlag1;             // "1" = the sheet has a base-1 rate line (1)
    std::string Code2;                 // code 2 (10)
    std::string Code3;                 // code 3 (10)
    std::string Reserved597;           // blank, copied only (1)
    std::string AllDistricts;          // "1" = typed once for all 28 districts (1)
    std::string BudgetManual;          // "1" = BudgetPrice entered by hand (1)
    int16_t CalcGroup = 0;             // group of the stored productivity calculation, 0 = none
    int16_t CalcItem = 0;
    std::string Memo;                  // メモ (40)
    double UnitRefPrice = 0;           // reference price "UNIT"
    int16_t UnitRefYm = 0;
    double KeizaiPrice = 0;            // reference price "経済"
    int16_t KeizaiYm = 0;
    double BukkaPrice = 0;             // reference price "単価B"
    int16_t BukkaYm = 0;
    std::string GCode;                    // reference unit-price database code (14)
    double GPrice = 0;                    // reference price "単価G"
    double ShobunAmount = 0;              // disposal amount contained in the price
    std::string QtyPrintMark;             // "*" = printed in the quantity totals (1)
    vb::Single QtyFactor = 1.0f;          // factor of the quantity totals
    std::array<int16_t, 14> CondCodes{};  // condition codes 0..13 of the stored calculation
    int16_t Reserved737 = 0;              // written as 0 only
    float SekouQty = 0;                   // 施工量 of the stored calculation
    std::string MemoPrint;                // "1" = print the memo (1)
    int16_t SortOrder = 0;                // display order inside classification lists
    std::string Code12;                   // the 12-character "CODE" (12)
    std::string Sig4Off;                  // "1" = no cut to four significant digits (1)
    std::string TwoDecimals;              // "1" = prices shown with two decimals (1)
    vb::Single Multiplier = 1.0f;         // 倍
    std::string PriceKind;                // 単価区分 (1)
    std::string KanzaiFlag;               // "1" = pipe material (1)
    Bytes<3> Reserved766{};               // zero bytes, copied only

    // The defaults of a new or deleted record: texts blank, numbers 0,
    // SheetQty 1, UnitBase 1, QtyFactor 1, Multiplier 1.
    TankaRecordA();

    static const codec::Table<TankaRecordA>& fields();
    // The fields its writers hold to a bound of their own (store/figure_bound.h).
    static const std::vector<BoundedField>& boundedFields();

    bool operator==(const TankaRecordA&) const = default;
};

}  // namespace store
