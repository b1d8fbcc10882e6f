// The package calculation record of a job (.RD2): its field table against
// the stored offsets, the exact bytes of a filled and of a cleared record,
// and the padding of the file to the job's prices.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/vb/record_file.h"
#include "store/pack_record.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "store_fixture.h"
#include "support/area_job.h"
#include "support/stored_bytes.h"

namespace pack_record_test {

using namespace store;

using testsupport::at;

// One expected row of the field table: the name, the byte offset from 0 and the total size in
// bytes, with all elements of an array field counted together.
struct PackField {
    const char* name;
    int offset;
    int size;
};

// Each offset is the previous offset plus the previous size, for example 2 + 20 = 22 for
// CondLevelText, and the last row ends at 3331 + 19 = 3350. The one-byte KFactorMark at 3266 puts
// the fields after it on odd offsets, so an ordinary aligned struct would not match these bytes.
// Changing one size moves every later field and makes stored files unreadable at the old offsets.
const std::vector<PackField> kPack = {
    {"WorkTypeId", 0, 2},         {"CondLevelId", 2, 20},       {"CondLevelText", 22, 500},
    {"CondLevelPrintText", 522, 500}, {"CondLevelTitle", 1022, 500}, {"CondLevelFlag", 1522, 20},
    {"CondLevelHno", 1542, 40},   {"KRatio", 1582, 20},         {"RRatio", 1602, 20},
    {"ZRatio", 1622, 20},         {"SRatio", 1642, 20},         {"KItemNo", 1662, 16},
    {"RItemNo", 1678, 16},        {"ZItemNo", 1694, 16},        {"SItemNo", 1710, 16},
    {"ZQtyLevel", 1726, 8},       {"KPrice", 1734, 64},         {"RPrice", 1798, 64},
    {"ZPrice", 1862, 64},         {"SPrice", 1926, 64},         {"RUnitPrice", 1990, 64},
    {"ZUnitPrice", 2054, 64},     {"SUnitPrice", 2118, 64},     {"KSpec", 2182, 200},
    {"RSpec", 2382, 200},         {"ZSpec", 2582, 200},         {"SSpec", 2782, 200},
    {"RFactor", 2982, 16},        {"ZQty", 2998, 32},           {"SQty", 3030, 32},
    {"ZSupplied", 3062, 4},       {"KCode", 3066, 16},          {"RCode", 3082, 16},
    {"ZCode", 3098, 16},          {"SCode", 3114, 16},          {"RoundedPrice", 3130, 8},
    {"StdPrice", 3138, 8},        {"SuppliedAmount", 3146, 8},  {"PackPrice", 3154, 8},
    {"PriceFactor", 3162, 8},     {"SuppliedFactor", 3170, 8},  {"StdDataId", 3178, 4},
    {"KEstQty", 3182, 20},        {"REstQty", 3202, 20},        {"ZEstQty", 3222, 20},
    {"SEstQty", 3242, 20},        {"FixedOne", 3262, 2},        {"RoundingChoice", 3264, 2},
    {"KFactorMark", 3266, 1},     {"KFactor", 3267, 12},        {"KUnitPrice", 3279, 48},
    {"WorkWeekOption", 3327, 2},  {"NightPremium", 3329, 2},    {"Reserved19", 3331, 19},
};

TEST(PackRecordLayout, FieldsLieAtTheirStoredOffsets) {
    const auto& table = PackRecord::fields();
    // The loop indexes both tables with the same i, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(table.size(), kPack.size());
    for (std::size_t i = 0; i < kPack.size(); ++i) {
        SCOPED_TRACE(kPack[i].name);
        EXPECT_STREQ(table[i].name, kPack[i].name);
        EXPECT_EQ(table[i].offset, kPack[i].offset);
        EXPECT_EQ(table[i].size(), kPack[i].size);
    }
    // The rows could each match and the record still be wrong in sum, so the absence of gaps and
    // the total length are checked on their own.
    EXPECT_TRUE(codec::packed(table));
    EXPECT_EQ(codec::recordLength(table), 3350);
}

// The cleared record: blanks over every text, "0" in the four supplied
// marks, NUL everywhere else (numbers, the layout mark, the reserved tail).
TEST(PackRecordLayout, ClearedRecordBytes) {
    std::string expected(3350, '\0');
    // Three text fields of 500 bytes lie side by side from 22 to 1522, so one run of blanks covers
    // them. The four Spec fields do the same with 4 * 200 bytes from 2182 to 2982.
    expected.replace(22, 1500, 1500, ' ');
    expected.replace(2182, 800, 800, ' ');
    expected.replace(3062, 4, "0000");
    EXPECT_EQ(ClearedPackRecord().encode(), expected);
    // A default-constructed record must give the same bytes as the cleared one, since other tests
    // start from PackRecord{} and expect untouched fields to be in the cleared state.
    EXPECT_EQ(PackRecord{}.encode(), expected);
    EXPECT_EQ(PackRecord::decode(expected), PackRecord{});
    EXPECT_FALSE(PackRecord{}.olderLayout());
}

// A filled record: each kind of field at its offset, the two-column tables
// column by column, and the same bytes after a decode.
TEST(PackRecordLayout, FilledRecordBytes) {
    PackRecord r;
    r.WorkTypeId = 187;
    // Index 1 of a two-byte array starting at offset 2, hence the check at offset 4 below.
    r.CondLevelId[1] = 3;
    r.CondLevelText[9] = "ﾊﾞｯｸﾎｳ";
    r.CondLevelHno[2] = 12;
    r.KRatio = {30, 100, 0, 0, 0};
    r.ZItemNo[3] = 44;
    // Items count from 1 and columns from 0. With four items per column the element is column * 4
    // + item - 1, so (1, 1) is element 4 and (2, 0) is element 1.
    cell(r.KPrice, 1, 1) = dec::Currency::fromInt(12000);
    cell(r.RPrice, 2, 0) = dec::Currency::fromDouble(15000.25);
    cell(r.ZQty, 1, 1) = 0.5f;
    r.ZSupplied[0] = "1";
    r.SSpec[0] = "土木";
    r.SCode[0] = 2040;
    r.RoundedPrice = 13700;
    r.PackPrice = 13692.5;
    r.StdDataId = 77;
    r.SEstQty[1] = 0.6173f;
    r.FixedOne = 1;
    r.RoundingChoice = 2;
    r.KFactor[2] = 1.5f;
    // KUnitPrice has three items per column, not four: 48 bytes are 6 amounts of 8. Item 3 in
    // column 1 is therefore element 3 + 2 = 5.
    cell(r.KUnitPrice, 3, 1) = dec::Currency::fromInt(9);
    r.WorkWeekOption = 3;
    r.NightPremium = 1;
    const std::string b = r.encode();
    ASSERT_EQ(b.size(), 3350u);
    EXPECT_EQ(at<int16_t>(b, 0), 187);
    EXPECT_EQ(at<int16_t>(b, 4), 3);
    // Text is padded with blanks by its CP932 length. The six half-width characters take one byte
    // each, which leaves 44 of 50; the two full-width characters of SSpec below take two bytes
    // each, which leaves 46.
    EXPECT_EQ(b.substr(22 + 9 * 50, 50), text::toCp932("ﾊﾞｯｸﾎｳ") + std::string(44, ' '));
    EXPECT_EQ(at<int32_t>(b, 1542 + 8), 12);
    EXPECT_EQ(at<float>(b, 1582), 30.0f);
    EXPECT_EQ(at<float>(b, 1586), 100.0f);
    EXPECT_EQ(at<int32_t>(b, 1694 + 12), 44);
    // A Currency is stored as a 64-bit integer scaled by 10000: 12000 becomes 120000000 and
    // 15000.25 becomes 150002500.
    EXPECT_EQ(at<int64_t>(b, 1734 + 4 * 8), 120000000);      // item 1, area column
    EXPECT_EQ(at<int64_t>(b, 1798 + 1 * 8), 150002500);      // item 2, standard column
    EXPECT_EQ(at<float>(b, 2998 + 4 * 4), 0.5f);
    // Setting the first mark leaves the other three at their cleared value "0", not blank or NUL.
    EXPECT_EQ(b.substr(3062, 4), "1000");
    EXPECT_EQ(b.substr(2782, 50), text::toCp932("土木") + std::string(46, ' '));
    EXPECT_EQ(at<int32_t>(b, 3114), 2040);
    EXPECT_EQ(at<double>(b, 3130), 13700.0);
    EXPECT_EQ(at<double>(b, 3154), 13692.5);
    EXPECT_EQ(at<int32_t>(b, 3178), 77);
    EXPECT_EQ(at<float>(b, 3242 + 4), 0.6173f);
    EXPECT_EQ(at<int16_t>(b, 3262), 1);
    EXPECT_EQ(at<int16_t>(b, 3264), 2);
    EXPECT_EQ(b[3266], '\0');
    EXPECT_EQ(at<float>(b, 3267 + 8), 1.5f);
    EXPECT_EQ(at<int64_t>(b, 3279 + 5 * 8), 90000);          // item 3 of three, area column
    EXPECT_EQ(at<int16_t>(b, 3327), 3);
    EXPECT_EQ(at<int16_t>(b, 3329), 1);
    EXPECT_EQ(b.substr(3331), std::string(19, '\0'));
    // Comparing bytes after a decode and a second encode also covers the fields that have no check
    // of their own above.
    EXPECT_EQ(PackRecord::decode(b).encode(), b);
}

// The mark byte is patched into the encoded record because that is where a stored file carries it.
// A decode must keep it as it is, so that writing an older record back does not change its layout
// mark; the second check holds this for all four values.
TEST(PackRecordLayout, OnlyAOneOrABlankMarksTheOlderLayout) {
    for (auto [mark, older] : {std::pair{'1', true}, std::pair{' ', true}, std::pair{'\0', false},
                               std::pair{'0', false}}) {
        std::string b = PackRecord{}.encode();
        b[3266] = mark;
        // The mark is printed as a number because NUL and a blank would not show in a failure
        // message.
        EXPECT_EQ(PackRecord::decode(b).olderLayout(), older) << int(mark);
        EXPECT_EQ(PackRecord::decode(b).encode(), b);
    }
}

class PackFileTest : public storetest::StoreTest {};

// An .RDM of five prices with an .RD2 of two: the pad keeps records 1 and 2
// and writes cleared records 3 to 5; a record past the end reads cleared.
TEST_F(PackFileTest, PaddingClearsTheMissingRecords) {
    for (int i = 1; i <= 5; ++i) {
        // The buffer is shared, so it is cleared before each append; five appends give the job the
        // five prices that set the padded length.
        ClearTankaRecordB();
        state().TankaBufferB.Code = 2000 + i;
        AppendTankaB(testsupport::areaJob("n0000009"));
    }
    PackRecord first;
    first.WorkTypeId = 5;
    PackRecord second;
    second.WorkTypeId = 6;
    {
        // The inner scope destroys f before the store functions work on the same path. Record
        // numbers start at 1, so record r lies at (r - 1) * 3350.
        vb::RecordFile f(PackFilePath(testsupport::areaJob("n0000009")), kPackRecordLength);
        f.put(1, first.encode());
        f.put(2, second.encode());
    }
    // This read has to come before the padding, while the file still ends after record 2;
    // afterwards record 3 exists and the case of a read past the end is gone.
    EXPECT_EQ(ReadPackRecord(testsupport::areaJob("n0000009"), 3), ClearedPackRecord());
    PadPackRecords(testsupport::areaJob("n0000009"));
    const std::string all = area.readText("n0000009.RD2");
    ASSERT_EQ(all.size(), 5u * 3350);
    EXPECT_EQ(all.substr(0, 3350), first.encode());
    EXPECT_EQ(all.substr(3350, 3350), second.encode());
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(all.substr(static_cast<std::size_t>(r - 1) * 3350, 3350), ClearedPackRecord().encode());
    EXPECT_EQ(ReadPackRecord(testsupport::areaJob("n0000009"), 2).WorkTypeId, 6);
}

}  // namespace
