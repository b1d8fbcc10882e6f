/*
 * Maps a fixed-length package record to its bytes, and reads or pads the job's file of them. The
 * table from fields() gives the layout, and the constructor builds the cleared record that stands
 * for a price without a package calculation. Reads outside the file answer that record without
 * storing it; PadPackRecords is what puts cleared records into the file, so that its record
 * numbers reach as far as the job's prices.
 */
#include "store/pack_record.h"

#include "platform/vb/record_file.h"
#include "store/file_names.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace store {

using namespace codec;
using R = PackRecord;

// The fields follow one another without gaps, so a width fixes the next offset: CondLevelText
// holds ten texts of 50 bytes from 22, and CondLevelPrintText starts at 522. Reserved19 runs from
// 3331 up to the record length of 3350. Changing an offset or a width would misread the files
// already stored.
const Table<R>& PackRecord::fields() {
    static const Table<R> table{
        number<&R::WorkTypeId>("WorkTypeId", 0),
        number<&R::CondLevelId>("CondLevelId", 2),
        texts<&R::CondLevelText>("CondLevelText", 22, 50),
        texts<&R::CondLevelPrintText>("CondLevelPrintText", 522, 50),
        texts<&R::CondLevelTitle>("CondLevelTitle", 1022, 50),
        number<&R::CondLevelFlag>("CondLevelFlag", 1522),
        number<&R::CondLevelHno>("CondLevelHno", 1542),
        number<&R::KRatio>("KRatio", 1582),
        number<&R::RRatio>("RRatio", 1602),
        number<&R::ZRatio>("ZRatio", 1622),
        number<&R::SRatio>("SRatio", 1642),
        number<&R::KItemNo>("KItemNo", 1662),
        number<&R::RItemNo>("RItemNo", 1678),
        number<&R::ZItemNo>("ZItemNo", 1694),
        number<&R::SItemNo>("SItemNo", 1710),
        number<&R::ZQtyLevel>("ZQtyLevel", 1726),
        number<&R::KPrice>("KPrice", 1734),
        number<&R::RPrice>("RPrice", 1798),
        number<&R::ZPrice>("ZPrice", 1862),
        number<&R::SPrice>("SPrice", 1926),
        number<&R::RUnitPrice>("RUnitPrice", 1990),
        number<&R::ZUnitPrice>("ZUnitPrice", 2054),
        number<&R::SUnitPrice>("SUnitPrice", 2118),
        texts<&R::KSpec>("KSpec", 2182, 50),
        texts<&R::RSpec>("RSpec", 2382, 50),
        texts<&R::ZSpec>("ZSpec", 2582, 50),
        texts<&R::SSpec>("SSpec", 2782, 50),
        number<&R::RFactor>("RFactor", 2982),
        number<&R::ZQty>("ZQty", 2998),
        number<&R::SQty>("SQty", 3030),
        texts<&R::ZSupplied>("ZSupplied", 3062, 1),
        number<&R::KCode>("KCode", 3066),
        number<&R::RCode>("RCode", 3082),
        number<&R::ZCode>("ZCode", 3098),
        number<&R::SCode>("SCode", 3114),
        number<&R::RoundedPrice>("RoundedPrice", 3130),
        number<&R::StdPrice>("StdPrice", 3138),
        number<&R::SuppliedAmount>("SuppliedAmount", 3146),
        number<&R::PackPrice>("PackPrice", 3154),
        number<&R::PriceFactor>("PriceFactor", 3162),
        number<&R::SuppliedFactor>("SuppliedFactor", 3170),
        number<&R::StdDataId>("StdDataId", 3178),
        number<&R::KEstQty>("KEstQty", 3182),
        number<&R::REstQty>("REstQty", 3202),
        number<&R::ZEstQty>("ZEstQty", 3222),
        number<&R::SEstQty>("SEstQty", 3242),
        number<&R::FixedOne>("FixedOne", 3262),
        number<&R::RoundingChoice>("RoundingChoice", 3264),
        raw<&R::KFactorMark>("KFactorMark", 3266),
        number<&R::KFactor>("KFactor", 3267),
        number<&R::KUnitPrice>("KUnitPrice", 3279),
        number<&R::WorkWeekOption>("WorkWeekOption", 3327),
        number<&R::NightPremium>("NightPremium", 3329),
        raw<&R::Reserved19>("Reserved19", 3331),
    };
    return table;
}

PackRecord::PackRecord() {
    // Must come before the fill below: ZSupplied is a text of the table too, and would lose its
    // "0".
    blankTexts(fields(), *this);
    // Only "1" marks a supplied material; the cleared record says "0".
    ZSupplied.fill("0");
}

std::string PackFilePath(const JobFiles& job) { return job.path(files::kJobPackData); }

PackRecord ClearedPackRecord() { return PackRecord{}; }

std::string ReadPackRecordBytes(const JobFiles& job, int32_t r) {
    const vb::RecordFile f(PackFilePath(job), kPackRecordLength);
    // Records count from 1: in a file of three, both 0 and 4 give the cleared bytes.
    if (r < 1 || r > f.recordCount()) return ClearedPackRecord().encode();
    return f.get(r);
}

// Decoding what ReadPackRecordBytes returns gives both readers the same range check.
PackRecord ReadPackRecord(const JobFiles& job, int32_t r) { return PackRecord::decode(ReadPackRecordBytes(job, r)); }

void PadPackRecords(const JobFiles& job) {
    vb::RecordFile f(PackFilePath(job), kPackRecordLength);
    const int32_t prices = TankaRecordCountB(job);
    const std::string cleared = ClearedPackRecord().encode();
    // With two records stored and five prices, this writes records 3, 4 and 5. A file that already
    // has as many records as there are prices, or more, is left as it is and not cut.
    for (int32_t r = f.recordCount() + 1; r <= prices; ++r) f.put(r, cleared);
}

}  // namespace store
