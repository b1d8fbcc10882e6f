#pragma once
// The construction-package calculations of a job: its ".RD2",
// 3350 bytes a record, record n belonging to the job price in record n of
// ".RDM". A price that is no package price has a cleared record at its
// number.
//
// Groups: K machines (items 1-3), R labour (1-4), Z materials (1-4), S the
// market unit price (one item). A two-column table of item slots is stored
// column by column (all slots of column 0, then all of column 1); `cell`
// reaches item i (1-based) of column c. In the five-element ratio and
// estimated-quantity arrays element 0 is the group and element i item i.
#include <array>
#include <cstdint>
#include <string>

#include "platform/decimal/currency.h"
#include "store/job_files.h"
#include "store/record_codec.h"

namespace store {

inline constexpr int kPackRecordLength = 3350;

// Item i (1-based) of column c (0 standard, 1 area) of a column-by-column
// table of N / 2 slots.
template <class T, std::size_t N>
T& cell(std::array<T, N>& a, int item, int column) {
    return a.at(static_cast<std::size_t>(item - 1) + N / 2 * static_cast<std::size_t>(column));
}
template <class T, std::size_t N>
const T& cell(const std::array<T, N>& a, int item, int column) {
    return a.at(static_cast<std::size_t>(item - 1) + N / 2 * static_cast<std::size_t>(column));
}

struct PackRecord : Record<PackRecord> {
    static constexpr int kLength = kPackRecordLength;
    using Money = dec::Currency;
    using Texts10 = std::array<std::string, 10>;
    using Texts4 = std::array<std::string, 4>;

    int16_t WorkTypeId = 0;                  // 工種 XID; 0 or less: no package calculation
    std::array<int16_t, 10> CondLevelId{};   // per level: 1-based position of the choice
    Texts10 CondLevelText;                   // (50 each) the chosen entry as listed
    Texts10 CondLevelPrintText;              // (50 each) the text on printouts
    Texts10 CondLevelTitle;                  // (50 each) the level's caption
    std::array<int16_t, 10> CondLevelFlag{}; // quantity levels: |ID| of their rows
    std::array<int32_t, 10> CondLevelHno{};  // quantity levels: HNO of the row
    std::array<vb::Single, 5> KRatio{}, RRatio{}, ZRatio{}, SRatio{};
    std::array<int32_t, 4> KItemNo{}, RItemNo{}, ZItemNo{}, SItemNo{};
    std::array<int16_t, 4> ZQtyLevel{};
    std::array<Money, 8> KPrice{}, RPrice{}, ZPrice{}, SPrice{};  // standard, area
    std::array<Money, 8> RUnitPrice{}, ZUnitPrice{}, SUnitPrice{};
    Texts4 KSpec, RSpec, ZSpec, SSpec;         // (50 each) 規格
    std::array<vb::Single, 4> RFactor{};       // labour premiums, 0 = none
    std::array<vb::Single, 8> ZQty{}, SQty{};  // standard, area quantity
    Texts4 ZSupplied;                          // (1 each) "1" = 支給品
    std::array<int32_t, 4> KCode{}, RCode{}, ZCode{}, SCode{};
    double RoundedPrice = 0;
    double StdPrice = 0;                     // per ㎡ for area-priced packages
    double SuppliedAmount = 0;
    double PackPrice = 0;
    double PriceFactor = 0;
    double SuppliedFactor = 0;
    int32_t StdDataId = 0;                   // 基準ﾃﾞｰﾀNO
    std::array<vb::Single, 5> KEstQty{}, REstQty{}, ZEstQty{}, SEstQty{};
    int16_t FixedOne = 0;
    int16_t RoundingChoice = 0;
    Bytes<1> KFactorMark{};               // NUL: the K premium fields below are valid
    std::array<vb::Single, 3> KFactor{};  // machine premiums, 0 = none
    std::array<Money, 6> KUnitPrice{};    // column 1: area unit price before the premium
    int16_t WorkWeekOption = 0;
    int16_t NightPremium = 0;
    Bytes<19> Reserved19{};

    // The cleared record: numbers 0, texts blank, every ZSupplied "0", the
    // mark and the reserved bytes NUL.
    PackRecord();

    // A record written before the K premium fields existed ("1", a blank or
    // an empty mark): its KFactor and KUnitPrice are not valid.
    bool olderLayout() const { return KFactorMark[0] == '1' || KFactorMark[0] == ' '; }

    static const codec::Table<PackRecord>& fields();

    bool operator==(const PackRecord&) const = default;
};

std::string PackFilePath(const JobFiles& job);
// The cleared record (what a price without a package calculation stores).
PackRecord ClearedPackRecord();
// Record r of the job as stored; a cleared record when it is not wholly in
// the file.
PackRecord ReadPackRecord(const JobFiles& job, int32_t r);
// The same record's stored bytes, for copies that must keep every byte as
// it stands (the encoded cleared record when it is not wholly in the file).
std::string ReadPackRecordBytes(const JobFiles& job, int32_t r);
// Writes cleared records after the last one until the file holds one record
// for every record of the job's ".RDM".
void PadPackRecords(const JobFiles& job);

}  // namespace store
