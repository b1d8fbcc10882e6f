/*
 * Pins the stored form of the job record and of the small code-and-name master record, byte by
 * byte. The field table of a record gives the offsets and the total length; encode lays a record
 * out as a string of bytes, and decode reads one back. The tests compare slices of those bytes
 * with values encoded independently by le and toCp932, so an error made alike in encode and decode
 * would still show. The copy of current values into the initial ones is checked on named fields
 * first and then over the pairs of the whole table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "job/koji_record.h"
#include "job/master_files.h"
#include "platform/text/cp932.h"
#include "support/stored_bytes.h"

namespace koji_record_test {

using testsupport::le;

TEST(KojiRecord, FieldTableMirrorsTheStoredLayout) {
    // A sample of offsets that follow from the widths before them: nine 4-byte codes put
    // TsumiageCodeCur at 695 + 36 = 731, and the two codes at 923 end the record at 931.
    const std::pair<const char*, int> at[] = {
        {"JobNo", 0},           {"JobName1", 4},          {"EstimateKind", 104},     {"WorkType", 105},
        {"District", 107},      {"AdvanceClass", 109},    {"KyotuFactor", 113},      {"OrdererCode", 137},
        {"OrdererName", 139},   {"RouteCode", 189},       {"SubmitDate", 241},       {"Place", 257},
        {"PeriodFrom", 357},    {"ValidUntil", 373},      {"ChangeCount", 473},      {"JobTaxRate", 475},
        {"TaxAmount", 479},     {"ContractPrice", 543},   {"JobDewateringDays", 559}, {"EnvClass", 563},
        {"ContractMode", 665},  {"ZentaiNo", 667},        {"TsumiageCodeOrig", 695}, {"TsumiageCodeCur", 731},
        {"Honorific", 767},     {"CoverLabels", 771},     {"GuaranteeClass", 819},   {"ZuijiWorkType", 845},
        {"LeveeHeightClass", 847}, {"DirectRounding", 848}, {"KyotuAddRate", 850},   {"Reserved15", 858},
        {"PipeMaterialCost", 873}, {"KojihiRounding", 921}, {"TsuikaCode", 923},
    };
    const auto& table = job::KojiRecord::fields();
    EXPECT_TRUE(store::codec::packed(table));
    EXPECT_EQ(store::codec::recordLength(table), 931);
    for (const auto& [name, offset] : at) {
        bool found = false;
        for (const auto& f : table)
            if (std::string(f.name) == name) {
                found = true;
                EXPECT_EQ(f.offset, offset) << name;
            }
        // Without this check a name missing from the table would pass unnoticed, as its offset
        // would never be compared.
        EXPECT_TRUE(found) << name;
    }
}

TEST(KojiRecord, ClearedRecordIsBlankTextsZeroNumbersNulReserve) {
    const std::string bytes = job::KojiRecord().encode();
    ASSERT_EQ(bytes.size(), 931u);
    EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0'));
    // Two names of 50 bytes and one single character: 50 + 50 + 1 = 101.
    EXPECT_EQ(bytes.substr(4, 101), std::string(101, ' '));     // names and EstimateKind
    EXPECT_EQ(bytes.substr(109, 4), "    ");                    // two String*1 pairs
    EXPECT_EQ(bytes.substr(771, 48), std::string(48, ' '));     // cover labels
    EXPECT_EQ(bytes.substr(858, 15), std::string(15, '\0'));
    EXPECT_EQ(bytes.substr(923, 8), std::string(8, '\0'));
}

TEST(KojiRecord, EveryFieldLandsWhereStoredAndRoundTrips) {
    job::KojiRecord r;
    r.JobNo = 1234567;
    r.JobName1 = "県道改良工事　第一工区その他の付帯工事を含む長い名前";  // longer than 50 bytes
    r.EstimateKind = "1";
    r.WorkType = 8;
    r.District = 12;
    r.AdvanceClass = {"2", "3"};
    r.KyotuFactor = {1.5f, 0.75f};
    r.OrdererName = "国土交通省";
    r.SubmitDate = "20240229";
    r.JobTaxRate = {8, 10};
    r.DirectCost = {1000000.0, 1234567.0};
    r.TsumiageCodeCur[6] = -1;
    r.TsumiageCodeCur[7] = -1;
    r.Honorific = "御中";
    r.CoverLabels[5] = "そ の 他";
    r.GuaranteeClass = {"", "1"};
    r.TsuikaCode = {0, 4711};
    const std::string b = r.encode();
    ASSERT_EQ(b.size(), 931u);

    EXPECT_EQ(b.substr(0, 4), le<int32_t>(1234567));
    const std::string name = text::toCp932("県道改良工事　第一工区その他の付帯工事を含む長い名前");
    EXPECT_EQ(b.substr(4, 50), name.substr(0, 50));  // cut at 25 double-byte characters
    EXPECT_EQ(b.substr(104, 1), "1");
    EXPECT_EQ(b.substr(105, 2), le<int16_t>(8));
    EXPECT_EQ(b.substr(107, 2), le<int16_t>(12));
    EXPECT_EQ(b.substr(109, 2), "23");
    EXPECT_EQ(b.substr(113, 8), le<float>(1.5f) + le<float>(0.75f));
    // Five double-byte characters take 10 bytes, and blanks fill the other 40.
    EXPECT_EQ(b.substr(139, 50), text::toCp932("国土交通省") + std::string(40, ' '));
    EXPECT_EQ(b.substr(241, 8), "20240229");
    EXPECT_EQ(b.substr(475, 4), le<int16_t>(8) + le<int16_t>(10));
    EXPECT_EQ(b.substr(495, 16), le<double>(1000000.0) + le<double>(1234567.0));
    // Element 6 of 4-byte codes starts 6 × 4 = 24 bytes into the field.
    EXPECT_EQ(b.substr(731 + 24, 8), le<int32_t>(-1) + le<int32_t>(-1));
    EXPECT_EQ(b.substr(767, 4), text::toCp932("御中"));
    // Label 5 starts 5 × 8 = 40 bytes in. Three double-byte characters and two blanks fill its 8
    // bytes exactly.
    EXPECT_EQ(b.substr(771 + 40, 8), text::toCp932("そ の 他"));
    // The empty first element is stored as a blank, which keeps the second one in its place.
    EXPECT_EQ(b.substr(819, 2), " 1");
    EXPECT_EQ(b.substr(923, 8), le<int32_t>(0) + le<int32_t>(4711));

    // Bytes are compared, not records: the name was cut to 50 bytes, so the decoded record differs
    // from r.
    EXPECT_EQ(job::KojiRecord::decode(b).encode(), b);
}

TEST(KojiRecord, DesignChangeCopiesCurrentIntoInitialOnly) {
    job::KojiRecord r;
    r.CorrectionClass = {"1", "6"};
    r.DirectCost = {5, 8};
    r.JobDewateringDays = {3, 9};
    r.TsuikaCode = {1, 2};
    r.TsumiageCodeOrig = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    r.TsumiageCodeCur = {9, 8, 7, 6, 5, 4, -1, -1, 1};
    r.WorkType = 3;
    r.ChangeCount = 2;
    job::CopyCurrentToInitial(r);
    EXPECT_EQ(r.CorrectionClass[0], "6");
    EXPECT_EQ(r.DirectCost[0], 8);
    EXPECT_EQ(r.JobDewateringDays[0], 9);
    EXPECT_EQ(r.TsuikaCode[0], 2);
    // These codes are two separate fields of nine elements, not one pair, so the loop over the
    // pairs below does not cover them.
    EXPECT_EQ(r.TsumiageCodeOrig, r.TsumiageCodeCur);
    EXPECT_EQ(r.WorkType, 3);
    EXPECT_EQ(r.ChangeCount, 2) << "counted by the command, not by the copy";

    // Every pair field of the table is equalised: after the copy, each pair's
    // two elements are equal byte for byte.
    job::KojiRecord all;
    std::string bytes = all.encode();
    // The step of 7 makes the two elements of a pair differ before the copy (8-byte elements by 56
    // at each position), so equality afterwards comes from the copy.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 1);
    all = job::KojiRecord::decode(bytes);
    job::CopyCurrentToInitial(all);
    const std::string after = all.encode();
    for (const auto& f : job::KojiRecord::fields()) {
        if (f.count != 2) continue;
        // Compared as bytes because the pattern may decode to a number that is not equal to itself
        // (NaN).
        EXPECT_EQ(after.substr(f.offset, f.width), after.substr(f.offset + f.width, f.width)) << f.name;
    }
}

TEST(HachuRosenRecord, Layout) {
    const auto& t = job::HachuRosenRecord::fields();
    EXPECT_TRUE(store::codec::packed(t));
    EXPECT_EQ(store::codec::recordLength(t), 60);
    job::HachuRosenRecord r;
    // 2 bytes of code, 40 of name and 18 of reserve make up the 60; the name is cleared to blanks,
    // the rest to NUL.
    EXPECT_EQ(r.encode(), std::string(2, '\0') + std::string(40, ' ') + std::string(18, '\0'));
    r.MasterCode = 7;
    r.MasterName = "大阪府";
    const std::string b = r.encode();
    EXPECT_EQ(b.substr(0, 2), le<int16_t>(7));
    EXPECT_EQ(b.substr(2, 6), text::toCp932("大阪府"));
    EXPECT_EQ(job::HachuRosenRecord::decode(b).encode(), b);
}

}  // namespace
