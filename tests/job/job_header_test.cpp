/*
 * Checks the rules for a job's header boxes and the way a header reaches the disk. The
 * JobHeaderRules tests call the text and date functions on plain values. The JobSave tests run in
 * a scratch folder: they set CurrentJobNo and CurrentJobRecord in the shared state, hand SaveJob a
 * JobHeader, then inspect the raw files or read the record back through JobRecordBuffer and
 * HeaderFromRecord. `pending` goes in as 1 for a new job and comes back as 0 once the job is
 * stored; a refusal or an exception leaves it at 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "job/job_header.h"
#include "job/koji_record.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "job_fixture.h"
#include "platform/vb/error.h"
#include "platform/text/cp932.h"
#include "platform/vb/dates.h"
#include "shell/state.h"
#include "store/slot_index.h"

namespace job_header_test {

using namespace job;
using jobtest::JobFolders;

// The rows sit on the edges of each range, such as work type 25 accepted and 26 refused. An empty
// box depends on the field: it is refused for the work type but accepted for kFieldEnv and
// kFieldLevee.
TEST(JobHeaderRules, EnterChecksOfTheCodeBoxes) {
    struct Case {
        HeaderField field;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {kFieldWorkType, "", false},   {kFieldWorkType, "1", true},    {kFieldWorkType, "25", true},
        {kFieldWorkType, "26", false}, {kFieldWorkType, "0", false},   {kFieldWorkType, "1a", false},
        {kFieldDistrict, "28", true},  {kFieldDistrict, "29", false},  {kFieldAdvance, "5", true},
        {kFieldAdvance, "6", false},   {kFieldGuarantee, "3", true},   {kFieldGuarantee, "4", false},
        {kFieldCorrection, "6", true}, {kFieldCorrection, "7", false}, {kFieldEnv, "", true},
        {kFieldEnv, "2", true},        {kFieldEnv, "3", false},        {kFieldLevee, "", true},
        {kFieldLevee, "2", false},     {kFieldJobName1, "何でも", true}, {kFieldOrdererCode, "0", true},
    };
    for (const auto& c : cases) EXPECT_EQ(EnterAccepted(c.field, c.text), c.accepted) << c.field << " " << c.text;
}

TEST(JobHeaderRules, JobNumbersDatesAndBoxFilters) {
    // Up to seven digits count and leading zeros are ignored, so "0012" gives 12 while the eight
    // digits of "10000000" give no value. Zero has no value at any length, and a blank, sign or
    // letter spoils the whole text.
    const std::pair<const char*, std::optional<int32_t>> numbers[] = {
        {"", std::nullopt},        {"0", std::nullopt},     {"0000000", std::nullopt}, {"1", 1},
        {"0012", 12},              {"9999999", 9999999},    {"10000000", std::nullopt}, {"12a", std::nullopt},
        {" 12", std::nullopt},     {"-5", std::nullopt},
    };
    for (const auto& [text, value] : numbers) EXPECT_EQ(ParseJobNumber(text), value) << text;

    // The text must be eight digits that name a real day: 29 February passes in 2024, a leap year,
    // and fails in 2023. "2024-2-1" has the right length but fails for its hyphens.
    const std::pair<const char*, bool> dates[] = {
        {"20240229", true},  {"20230229", false}, {"20240230", false}, {"20241301", false},
        {"2024021", false},  {"2024-2-1", false}, {"00000000", false}, {"19000101", true},
    };
    for (const auto& [text, ok] : dates) EXPECT_EQ(IsValidYmd(text), ok) << text;

    // Other characters are dropped before the length is cut: "12a3b45678" becomes 12345678 and
    // then 1234567. Cutting first would leave only 12345.
    EXPECT_EQ(FilterCodeText(kFieldJobNo, "12a3b45678"), "1234567");
    EXPECT_EQ(FilterCodeText(kFieldWorkType, "x7y"), "7");
    EXPECT_EQ(FilterCodeText(kFieldWorkType, "123"), "12");
    // 50 bytes: 24 double-byte characters and an "a" fit; the next one would split.
    const std::string wide(75, 'x');
    std::string kanji;
    for (int i = 0; i < 26; ++i) kanji += "漢";
    EXPECT_EQ(text::toCp932(FitBoxText(kFieldJobName1, "a" + kanji)).size(), 49u);
    // Single-byte text can fill the box to exactly 50 bytes, where the mixed text above has to
    // stop at 49.
    EXPECT_EQ(FitBoxText(kFieldPlace, wide).size(), 50u);
    EXPECT_EQ(FitBoxText(kFieldHonorific, "御中です"), "御中");

    // Both end days count, so 1 to 30 April is 30. The same rule gives -4 + 1 = -3 for a reversed
    // period, and an empty date gives no value.
    EXPECT_EQ(PeriodDays("20200401", "20200430"), 30);
    EXPECT_EQ(PeriodDays("20200405", "20200401"), -3);
    EXPECT_EQ(PeriodDays("20240228", "20240301"), 3);
    EXPECT_FALSE(PeriodDays("", "20200401").has_value());
}

// Fixture for tests that store jobs. SlotIndex is told to forget everything before and after each
// test, so index entries of one scratch folder cannot answer for the next.
class JobSave : public JobFolders {
protected:
    void SetUp() override {
        JobFolders::SetUp();
        store::SlotIndex::forgetAll();
    }
    void TearDown() override {
        store::SlotIndex::forgetAll();
        JobFolders::TearDown();
    }
    // A header with no faults that differs from the defaults in many boxes. It starts from
    // NewJobHeader, so the honorific and the cover labels after the first keep their default
    // texts. The factors 1.25 and 0.5 are exact in binary and therefore still compare equal after
    // being stored as floats.
    JobHeader filled() {
        JobHeader h = NewJobHeader();
        h.SubmitDate = "20240229";
        h.JobName1 = "市道１号線舗装補修工事";
        h.JobName2 = "（その２）";
        h.WorkType = "8";
        h.District = "12";
        h.AdvanceClass = "2";
        h.GuaranteeClass = "3";
        h.EnvClass = "1";
        h.CorrectionClass = "6";
        h.LeveeHeightClass = "1";
        h.KyotuFactor = 1.25;
        h.GenbaFactor = 0.5;
        h.OrdererCode = "7";
        h.OrdererName = "大阪府";
        h.RouteCode = "3";
        h.RouteName = "府道";
        h.PeriodFrom = "20240401";
        h.PeriodTo = "20250331";
        h.Place = "大阪市北区";
        h.PaymentTerms = "契約書による";
        h.ValidUntil = "３ヶ月";
        h.OtherText = "設計書番号 A-1";
        h.CoverLabels[0] = "工事名称";
        return h;
    }
    // Records are 931 bytes long and counted from 1, so record 2 starts at byte 931.
    std::string jobBytes(int r) { return root.readText("area/N_KOJI.RDM").substr((r - 1) * 931, 931); }
};

TEST_F(JobSave, NewJobIsStoredWithEveryFieldAsGivenAndReadsBack) {
    root.writeText("area/zei.mas", std::string("\x08\x00", 2));
    // An older district is put in place so that the 12 expected further down proves the file was
    // rewritten from the header.
    root.writeText("prog/lastciku.INI", "5\r\n");
    state().CurrentJobNo = 4321;
    state().CurrentJobRecord = 1;
    const JobHeader h = filled();
    int16_t pending = 1;
    ASSERT_EQ(SaveJob(h, pending), 0);
    EXPECT_EQ(pending, 0);

    const std::string b = jobBytes(1);
    auto text50 = [](const std::string& s) {
        std::string t = text::toCp932(s);
        return t + std::string(50 - t.size(), ' ');
    };
    // Numbers are stored low byte first: 4321 is hex 10E1, hence E1 10.
    EXPECT_EQ(b.substr(0, 4), std::string("\xE1\x10\x00\x00", 4));  // 4321
    EXPECT_EQ(b.substr(4, 50), text50("市道１号線舗装補修工事"));
    EXPECT_EQ(b.substr(54, 50), text50("（その２）"));
    EXPECT_EQ(b.substr(104, 1), "1");
    EXPECT_EQ(b.substr(105, 4), std::string("\x08\x00\x0C\x00", 4));
    EXPECT_EQ(b.substr(109, 4), " 2 6");  // AdvanceClass, CorrectionClass: element 1 only
    EXPECT_EQ(b.substr(113, 8), std::string("\x00\x00\x00\x00\x00\x00\xA0\x3F", 8));  // 0, 1.25f
    EXPECT_EQ(b.substr(137, 2), std::string("\x07\x00", 2));
    EXPECT_EQ(b.substr(139, 50), text50("大阪府"));
    EXPECT_EQ(b.substr(241, 16), "20240229        ");
    EXPECT_EQ(b.substr(357, 16), "2024040120250331");
    EXPECT_EQ(b.substr(475, 4), std::string("\x00\x00\x08\x00", 4)) << "tax rate of the data area in element 1";
    EXPECT_EQ(b.substr(563, 2), " 1");
    // The codes take four bytes each, so item 7 starts at 6 * 4 = 24, and eight FF bytes are two
    // codes of -1.
    EXPECT_EQ(b.substr(731 + 24, 8), std::string(8, '\xFF')) << "items 7 and 8 take the disposal amounts";
    EXPECT_EQ(b.substr(767, 4), text::toCp932("御中"));
    EXPECT_EQ(b.substr(771, 8), text::toCp932("工事名称"));
    EXPECT_EQ(b.substr(779, 8), text::toCp932("工事期間"));
    EXPECT_EQ(b.substr(819, 2), " 3");
    EXPECT_EQ(b.substr(847, 1), "1");
    EXPECT_EQ(b.substr(858, 15), std::string(15, '\0'));

    // The index keeps the job number as seven digits of text with leading zeros. Kno.INI then
    // takes the job number, while N_kno.rdm takes the record number.
    EXPECT_EQ(root.readText("area/N_K-IXO.RDM").substr(0, 7), "0004321");
    EXPECT_EQ(root.readText("area/Kno.INI"), "4321\r\n");
    EXPECT_EQ(root.readText("area/N_kno.rdm"), "1\r\n");
    EXPECT_EQ(root.readText("prog/lastciku.INI"), "12\r\n");
    EXPECT_EQ(root.readText("prog/NOWKUBU3.INI"), "12\r\n");
    EXPECT_EQ(shell::state().CurrentDistrict, 12);

    // The buffer is cleared first, so the comparison can only succeed with what was read from the
    // file. Comparing whole headers also covers the boxes whose bytes are not checked above.
    ClearJobRecord();
    ReadKojiRecord(1);
    EXPECT_EQ(HeaderFromRecord(state().JobRecordBuffer), h);
}

// With `pending` at 0 the record in JobRecordBuffer is the base, and the header's boxes are laid
// over it. Fields without a box survive, including the tax rate of 8 although zei.mas now holds
// 10. Added rates of -150 and 100.5 become 0, while 100 and -3 stay.
TEST_F(JobSave, ExistingJobKeepsWhatHasNoBoxAndMendsAddedRates) {
    state().CurrentJobNo = 77;
    state().CurrentJobRecord = 2;
    KojiRecord& r = state().JobRecordBuffer;
    r.JobNo = 77;
    r.DirectCost = {100, 200};
    r.JobTaxRate = {8, 8};
    r.EstimateKind = "3";
    r.KyotuAddRate = {-150, 100};
    r.IppanAddRate = {100.5f, -3};
    r.TsumiageCodeCur[6] = 55;
    root.writeText("area/zei.mas", std::string("\x0A\x00", 2));
    JobHeader h = filled();
    h.District = "";  // stores as 1
    int16_t pending = 0;
    ASSERT_EQ(SaveJob(h, pending), 0);
    ClearJobRecord();
    ReadKojiRecord(2);
    const KojiRecord& back = state().JobRecordBuffer;
    EXPECT_EQ(back.DirectCost[1], 200);
    EXPECT_EQ(back.JobTaxRate[1], 8);
    EXPECT_EQ(back.TsumiageCodeCur[6], 55);
    EXPECT_EQ(back.EstimateKind, "1");
    EXPECT_EQ(back.KyotuAddRate[0], 0);
    EXPECT_EQ(back.KyotuAddRate[1], 100);
    EXPECT_EQ(back.IppanAddRate[0], 0);
    EXPECT_EQ(back.IppanAddRate[1], -3);
    EXPECT_EQ(back.District, 1);
    EXPECT_FALSE(exists("area/Kno.INI")) << "only a new job advances the numbering";
}

TEST_F(JobSave, BadInputIsRefusedAndNothingOnDiskChanges) {
    struct Case {
        const char* what;
        // Each row spoils one box of a fresh, valid header, so the field number returned can only
        // stand for that box.
        void (*spoil)(JobHeader&);
        int16_t field;
    };
    const Case cases[] = {
        {"district 29", [](JobHeader& h) { h.District = "29"; }, kFieldDistrict},
        {"work type 26", [](JobHeader& h) { h.WorkType = "26"; }, kFieldWorkType},
        {"no work type", [](JobHeader& h) { h.WorkType = ""; }, kFieldWorkType},
        {"letters in the orderer code", [](JobHeader& h) { h.OrdererCode = "7x"; }, kFieldOrdererCode},
        {"letters in the district", [](JobHeader& h) { h.District = "1２"; }, kFieldDistrict},
        {"submission date 20240230", [](JobHeader& h) { h.SubmitDate = "20240230"; }, kFieldSubmitDate},
        {"period end 2024131", [](JobHeader& h) { h.PeriodTo = "2024131"; }, kFieldPeriodTo},
    };
    state().CurrentJobNo = 5;
    state().CurrentJobRecord = 1;
    for (const auto& c : cases) {
        JobHeader h = filled();
        c.spoil(h);
        int16_t pending = 1;
        EXPECT_EQ(SaveJob(h, pending), c.field) << c.what;
        EXPECT_EQ(pending, 1) << c.what;
        EXPECT_EQ(StoreJobForm(h), c.field) << c.what;
    }
    // None of these files is prepared by the test, so each must still be absent: the checks have
    // to finish before the first write.
    for (const char* f : {"area/N_KOJI.RDM", "area/N_K-IXO.RDM", "area/Kno.INI", "area/N_kno.rdm",
                          "prog/lastciku.INI", "prog/NOWKUBU3.INI", "area/zei.mas"})
        EXPECT_FALSE(exists(f)) << f;
}

TEST_F(JobSave, NewJobDefaults) {
    JobHeader h = NewJobHeader();
    EXPECT_EQ(h.District, "1") << "no lastciku.INI";
    EXPECT_EQ(h.SubmitDate, vb::todayText());
    EXPECT_EQ(h.GuaranteeClass, "1");
    EXPECT_EQ(h.Honorific, "御中");
    EXPECT_EQ(h.CoverLabels[0], "工 事 名");
    EXPECT_EQ(h.CoverLabels[5], "そ の 他");
    EXPECT_EQ(h.WorkType, "");
    root.writeText("prog/lastciku.INI", "12\r\n");
    EXPECT_EQ(NewJobHeader().District, "12");

    // A blank record shows its work type as "0", a text that EnterAccepted refuses for that box.
    KojiRecord blank;
    const JobHeader shown = HeaderFromRecord(blank);
    EXPECT_EQ(shown.SubmitDate, "") << "a blank date shows as an empty box";
    EXPECT_EQ(shown.WorkType, "0");
}

TEST_F(JobSave, AStoredJobWithBlankClassesSavesAgain) {
    state().CurrentJobNo = 9;
    state().CurrentJobRecord = 1;
    JobHeader h = NewJobHeader();
    // NewJobHeader leaves the work type empty and SaveJob refuses that, so one is filled in. The
    // boxes emptied below are allowed to stay empty.
    h.WorkType = "3";
    h.GuaranteeClass = "";
    h.OrdererCode = "";
    h.RouteCode = "";
    int16_t pending = 1;
    ASSERT_EQ(SaveJob(h, pending), 0);
    ClearJobRecord();
    ReadKojiRecord(1);
    const JobHeader shown = HeaderFromRecord(state().JobRecordBuffer);
    for (const std::string* cls : {&shown.AdvanceClass, &shown.GuaranteeClass, &shown.EnvClass,
                                   &shown.CorrectionClass, &shown.LeveeHeightClass})
        EXPECT_EQ(*cls, "");
    // No orderer and no route: the boxes show empty again, not "0".
    EXPECT_EQ(state().JobRecordBuffer.OrdererCode, 0);
    EXPECT_EQ(shown.OrdererCode, "");
    EXPECT_EQ(shown.RouteCode, "");
    // The first save set `pending` to 0, so this one stores an existing job. What HeaderFromRecord
    // shows must be accepted again as it stands.
    EXPECT_EQ(SaveJob(shown, pending), 0);
    EXPECT_EQ(root.readText("area/N_KOJI.RDM").substr(109, 4), "    ");
}

// A new job is stored with its index slot and its counter Kno.INI as one
// step: when the counter cannot be written, the record and the slot are taken
// back, the job stays new, and storing it again afterwards works.
TEST_F(JobSave, ANewJobWhoseCounterCannotBeWrittenLeavesNoRecordOrSlot) {
    state().CurrentJobNo = 9;
    state().CurrentJobRecord = 1;
    int16_t pending = 1;
    // A first job gives both files some content, which the failed saves below must leave byte for
    // byte the same.
    ASSERT_EQ(SaveJob(filled(), pending), 0);
    const std::string firstJob = root.readText("area/N_KOJI.RDM");
    const std::string firstIndex = root.readText("area/N_K-IXO.RDM");

    // Kno.INI cannot be replaced: a folder holding a file stands in its place.
    std::filesystem::remove(root.path() / "area/Kno.INI");
    std::filesystem::create_directories(root.path() / "area/Kno.INI/x");
    // For record 2 the file must shrink back to one record; for record 1 the overwritten bytes of
    // job 9 must return.
    for (const int16_t record : {2, 1}) {  // a new record past the end, and one overwritten in place
        state().CurrentJobNo = 10;
        state().CurrentJobRecord = record;
        pending = 1;
        EXPECT_THROW(SaveJob(filled(), pending), vb::PlatformError) << record;
        EXPECT_EQ(pending, 1) << record;
        EXPECT_EQ(root.readText("area/N_KOJI.RDM"), firstJob) << record;
        EXPECT_EQ(root.readText("area/N_K-IXO.RDM"), firstIndex) << record;
        // The lookup goes through the index as well as the file bytes, so a slot still remembered
        // for job 10 would show up here; 0 means not found.
        EXPECT_EQ(store::SlotIndex(jobIndexPath(), kJobSlots).findFirst("0000010"), 0) << record;
    }

    std::filesystem::remove_all(root.path() / "area/Kno.INI");
    state().CurrentJobRecord = 2;
    ASSERT_EQ(SaveJob(filled(), pending), 0);
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(store::SlotIndex(jobIndexPath(), kJobSlots).findFirst("0000010"), 2);
    EXPECT_EQ(root.readText("area/Kno.INI"), "10\r\n");
}

}  // namespace
