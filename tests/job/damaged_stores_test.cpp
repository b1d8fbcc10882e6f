// The job's indirect-cost fields, the whole-work file and its index, the
// work types, the tax rate, the low-bid rules and the correction table read
// damaged: every case is reported, nothing is computed with a value that
// cannot be, every file of the data area keeps its bytes (except where a
// fallback value rewrites the file it replaces) and the program never
// ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>
#include <string>

#include "job/hosei_tables.h"
#include "job/keihi_compute.h"
#include "job/kijun.h"
#include "job/koji_store.h"
#include "job/koshu_record.h"
#include "job/record_checks.h"
#include "job/state.h"
#include "job/tax_file.h"
#include "job/zentai_keihi.h"
#include "job/zentai_store.h"
#include "job_fixture.h"
#include "keihi_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/record_file.h"
#include "shell/era.h"
#include "shell/file_error.h"
#include "shell/state.h"
#include "store/damage.h"
#include "store/figure_bound.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace damaged_stores_test {

using namespace job;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bytes that stand for a damaged stretch of a file (the same on every run).
std::string randomBytes(std::size_t n, unsigned seed) {
    // The generator's sequence is fixed by the C++ standard, and the low byte is taken directly
    // instead of through a distribution, whose results may differ between libraries. A seed
    // therefore names the same damage wherever the test runs.
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen() & 0xFF);
    return out;
}

// A job priced with its whole work (随時契約): job 1234567 at record 1 of
// the fixture, whole work 55 at record 1, and the job's stored results from a
// first computation.
class DamagedStores : public jobtest::JobFolders {
protected:
    void SetUp() override {
        JobFolders::SetUp();
        store::ForgetDamageNotes();
        // The program's end is replaced by a counter, so an attempt to end shows up as ends != 0
        // in the checks instead of stopping the test run.
        shell::setProgramEndAction([this] { ++ends; });
        WriteKoshuRecord(1, jobtest::fixtureKoshu());
        state().Hosei = DefaultHoseiParameters();
        shell::InitWorkWeekFactors();

        state().CurrentJobNo = 1234567;
        store::ClearTankaRecordB();
        store::state().TankaBufferB.Code = 2001;
        store::state().TankaBufferB.Price = {250000, 500000};
        store::AppendTankaB(job::ShownJobFiles());

        ZentaiRecord w;
        w.ZentaiNo = 55;
        w.ZentaiKoshu = 1;
        w.ZentaiChokko = 200000000;
        w.ZentaiZeiRate = 10;
        WriteZentaiRecord(1, w);
        WriteZentaiIndexSlot(1, 55);

        ClearJobRecord();
        // WriteKojiRecord takes only a record number; what it writes is the shared job buffer. The
        // fields are therefore set through this reference, and before the write.
        KojiRecord& r = state().JobRecordBuffer;
        r.JobNo = 1234567;
        jobtest::fixtureJob(r);
        r.ContractMode = 2;
        r.ZentaiNo = 55;
        r.ZuijiWorkType = 1;
        WriteKojiRecord(1);
        WriteKojiIndexSlot(1, state().JobRecordBuffer.JobNo);
        state().CurrentJobRecord = 1;
        recompute();
        // A positive price proves that the undamaged job really computes and is stored. Without
        // it, a later case could fail to compute for a reason that has nothing to do with its
        // damage.
        EXPECT_GT(onDisk().ContractPrice[1], 0);
        store::ForgetDamageNotes();
        // Taken last, so that the snapshot holds the computed results as well as the input
        // records, and restore() brings back a job that is already priced.
        pristine = areaFiles();
    }
    // The area back to the undamaged one of SetUp (the next case of a table).
    void restore() {
        // The paths are collected before anything is removed, because what a directory iterator
        // shows of files deleted during the walk is unspecified. Every regular file goes, not just
        // the ones in the snapshot, so a file that a case created does not reach the next one.
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(area.path()))
            if (e.is_regular_file()) files.push_back(e.path());
        for (const auto& f : files) std::filesystem::remove(f);
        for (const auto& [name, bytes] : pristine) area.writeText(name, bytes);
        // The files were just replaced directly, not through the store, so whatever is remembered
        // of the old indexes has to be dropped with them.
        store::SlotIndex::forgetAll();
        store::ForgetDamageNotes();
    }
    void TearDown() override {
        JobFolders::TearDown();
    }
    // Reads through the shared job buffer and returns a copy. Calling it overwrites whatever the
    // buffer held, so unsaved changes to the buffer are lost.
    static KojiRecord onDisk() {
        ReadKojiRecord(1);
        return state().JobRecordBuffer;
    }
    // The recomputation the breakdown runs when it closes, under the
    // file-error box: true when it ran to the end.
    static bool recompute() {
        // Starts from the file and not from the buffer, so damage written by a test is what gets
        // read. The new record is assigned only after both the piled-up amounts and the
        // recalculation have succeeded; a file error in either leaves the assignment undone and
        // makes the result false.
        return shell::TrapFileErrors([] {
            ReadKojiRecord(1);
            const KojiRecord& r = state().JobRecordBuffer;
            state().JobRecordBuffer =
                RecalcKojiKeihi(r, state().CurrentJobRecord, PiledUpOf(job::ShownJobFiles(), r)).Record;
        });
    }
    void overwrite(const std::string& file, std::size_t at, const std::string& bytes) const {
        std::string all = area.readText(file);
        // Keeps the file's length unchanged: a stretch reaching past the end would turn damaged
        // contents into a file of another length, which is a different case. A failed ASSERT
        // leaves only this helper, so the calling test goes on.
        ASSERT_LE(at + bytes.size(), all.size()) << file;
        all.replace(at, bytes.size(), bytes);
        area.writeText(file, all);
    }
    // The prompts of the message boxes shown, in order.
    std::string prompts() const {
        std::string all;
        for (const auto& c : dialogs.calls()) all += c.prompt + "|";
        return all;
    }

    // Every damaged case: the recomputation, which leaves with a damage note
    // naming the file and record, then the file-error box; the files keep
    // their bytes and the program does not end.
    void expectReportedAndKept(const std::string& what, const std::string& note) {
        // Taken after the caller has done its damage, so the comparison below is with the damaged
        // bytes, not with the pristine ones: neither a repair nor a stored result may slip in.
        const auto before = areaFiles();
        store::ForgetDamageNotes();
        // The cases of a table expect the same message, and prompts() joins every call recorded so
        // far. Without clearing, a prompt from the case before could satisfy the search. The two
        // answers are for the damage note and for the file-error box that follows it.
        dialogs.clear();
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        EXPECT_FALSE(recompute()) << what;
        const std::string shown = prompts();
        EXPECT_NE(shown.find(note), std::string::npos) << what << ": " << shown;
        EXPECT_NE(shown.find("EOF"), std::string::npos) << what << ": " << shown;  // the file-error box
        EXPECT_EQ(areaFiles(), before) << what;
        EXPECT_EQ(ends, 0) << what;
    }

    // Used by the tests that search the joined prompts. Tests that count messages per case open a
    // ScriptedDialogs of their own inside the loop, so that their count starts at zero.
    ui::ScriptedDialogs dialogs;
    int ends = 0;
    // File name to contents of the data area, filled at the end of SetUp and read by restore().
    std::map<std::string, std::string> pristine;
};

TEST_F(DamagedStores, AJobWhoseIndirectCostFieldsCannotBeIsReportedAndNothingStored) {
    struct Case {
        const char* what;
        std::function<void(KojiRecord&)> damage;
    };
    // Each row spoils one field and leaves the rest of a sound, priced job as it was, so every
    // check has to catch its case alone. The whole-work number 113427207, for instance, has nine
    // digits where seven are the limit.
    const Case cases[] = {
        {"whole-work number past seven digits", [](KojiRecord& r) { r.ZentaiNo = 113427207; }},
        {"factor of 1E+30", [](KojiRecord& r) { r.KyotuFactor[1] = 1e30f; }},
        {"site management factor not a number", [](KojiRecord& r) { r.GenbaFactor[1] = std::nanf(""); }},
        {"added rate of 1E+8 points", [](KojiRecord& r) { r.IppanAddRate[1] = 1e8f; }},
        {"tax rate of 25,063 %", [](KojiRecord& r) { r.JobTaxRate[1] = 25063; }},
        {"negative tax rate", [](KojiRecord& r) { r.JobTaxRate[1] = -3; }},
        {"direct cost not a number", [](KojiRecord& r) { r.DirectCost[1] = kNaN; }},
        {"direct cost of 1E+20", [](KojiRecord& r) { r.DirectCost[1] = 1e20; }},
        {"work type 99", [](KojiRecord& r) { r.WorkType = 99; }},
        {"contract mode 7", [](KojiRecord& r) { r.ContractMode = 7; }},
        {"disposal infinite", [](KojiRecord& r) { r.DisposalInJunbi[1] = std::numeric_limits<double>::infinity(); }},
    };
    for (const Case& c : cases) {
        // restore() puts the files back but not the shared buffer, which still holds the previous
        // case's bad field. Reading the record again keeps the damage from adding up.
        ReadKojiRecord(1);
        c.damage(state().JobRecordBuffer);
        {
            // Lifts the bounds on figures for the write alone. The block ends before the
            // recomputation, so the damaged record is read with the bounds in force again.
            const store::FiguresUnboundForTest older;  // as another program could leave it
            WriteKojiRecord(1);
        }
        expectReportedAndKept(c.what, "N_KOJI.RDM の 1 番目のデータが読めません。");
        restore();  // the next case starts from the undamaged job
    }
}

TEST_F(DamagedStores, RandomBytesOverTheIndirectCostFieldsAreReported) {
    // Covers offsets 475 to 930, 456 bytes in all. The bytes before and after keep their values,
    // so the job is still found at record 1 and the report comes from the fields themselves.
    overwrite("N_KOJI.RDM", 475, randomBytes(931 - 475, 7));
    expectReportedAndKept("random 475..930", "N_KOJI.RDM の 1 番目のデータが読めません。");
}

TEST_F(DamagedStores, AWholeWorkThatCannotBeIsReportedAndNothingStored) {
    struct Case {
        const char* what;
        std::function<void(ZentaiRecord&)> damage;
    };
    const Case cases[] = {
        {"direct cost of 1E+20", [](ZentaiRecord& w) { w.ZentaiChokko = 1e20; }},
        {"direct cost not a number", [](ZentaiRecord& w) { w.ZentaiChokko = kNaN; }},
        {"factor of 1E+30", [](ZentaiRecord& w) { w.ZentaiHoseiKyotu = 1e30f; }},
        {"running total of 1E+300", [](ZentaiRecord& w) { w.ZentaiKojihi = 1e300; }},
        {"piled-up item infinite", [](ZentaiRecord& w) { w.ZentaiTsumiage[3] = -std::numeric_limits<double>::infinity(); }},
        {"work type 300", [](ZentaiRecord& w) { w.ZentaiKoshu = 300; }},
        {"tax rate of 19,877 %", [](ZentaiRecord& w) { w.ZentaiZeiRate = 19877; }},
    };
    for (const Case& c : cases) {
        ZentaiRecord w;
        // The undamaged record must read cleanly first; otherwise the report expected below could
        // come from something other than the case's damage. The record is a local value here, so
        // no shared buffer has to be reset between cases.
        ASSERT_NO_THROW(w = ReadZentaiRecord(1));
        c.damage(w);
        {
            const store::FiguresUnboundForTest older;  // as another program could leave it
            WriteZentaiRecord(1, w);
        }
        expectReportedAndKept(c.what, "ZKOJI.RDM の 1 番目のデータが読めません。");
        restore();
    }
}

TEST_F(DamagedStores, AWholeWorkOfRandomBytesIsReportedNotRebuiltAway) {
    struct Case {
        const char* what;
        std::size_t from;
    };
    // The whole record, and every byte but the whole-work number.
    for (const Case& c : {Case{"whole record", 0}, Case{"all but the number", 4}}) {
        // The record is 352 bytes with its number in the first four. From 0 the number is lost
        // too, while the index still places 55 at record 1; from 4 only the other 348 bytes are
        // random. In both cases the index must keep its bytes, since a rebuild from the damaged
        // record would drop number 55.
        overwrite("ZKOJI.RDM", c.from, randomBytes(352 - c.from, 11));
        expectReportedAndKept(c.what, "ZKOJI.RDM の 1 番目のデータが読めません。");
        restore();
    }
}

TEST_F(DamagedStores, AWorkTypeOfRandomBytesIsReportedAndNoWorkRepriced) {
    overwrite("31KOSHU.MAS", 24, randomBytes(64 - 24, 5));  // the name kept, every coefficient random
    expectReportedAndKept("work type 1", "31KOSHU.MAS の 1 番目のデータが読めません。");
}

TEST_F(DamagedStores, APiledUpPriceLostToDamageIsNeverTakenAsZero) {
    // The job's own price 2001 (item 6) gone with its file emptied.
    area.writeText("n1234567.RDM", "");
    // Only the price file is emptied; its index stays and now disagrees with it, which is why the
    // message names the index. Were the missing price taken as zero, the recomputation would end
    // normally and store a wrong total.
    expectReportedAndKept("emptied job price file", "n1234567.RX の索引が壊れています。");
}

TEST(WorkTypeCheck, CoefficientsAndLimitsOutOfRange) {
    struct Case {
        const char* what;
        std::function<void(KoshuRecord&)> change;
        bool damaged;
    };
    // Two rows must pass: the fixture as it stands and a wholly blank record, which counts as an
    // unused work type and not as damage. The row with GenbaHigh = 5 is wrong only in relation to
    // the fixture's lower limit, so a change to the fixture can change what it tests.
    const Case cases[] = {
        {"as published", [](KoshuRecord&) {}, false},
        {"a blank work type", [](KoshuRecord& k) { k = KoshuRecord(); }, false},
        {"lower limit negative", [](KoshuRecord& k) { k.KyotuLow = -6; }, true},
        {"limits in the wrong order", [](KoshuRecord& k) { k.GenbaHigh = 5; }, true},
        {"rate above 100 %", [](KoshuRecord& k) { k.GenbaLowRate = 420.2f; }, true},
        {"rate not a number", [](KoshuRecord& k) { k.KyotuHighRate = std::nanf(""); }, true},
        {"coefficient A of 1E+30", [](KoshuRecord& k) { k.KyotuA = 1e30f; }, true},
        {"exponent b of 3", [](KoshuRecord& k) { k.GenbaB = 3; }, true},
    };
    for (const Case& c : cases) {
        KoshuRecord k = jobtest::fixtureKoshu();
        c.change(k);
        EXPECT_EQ(KoshuRecordCannotBe(k), c.damaged) << c.what;
    }
}

// ---- the whole-work index ---------------------------------------------------

TEST_F(DamagedStores, ADamagedWholeWorkIndexIsRebuiltFromTheRecordsWithAMessage) {
    // A second whole work at record 2 and a deleted one at record 3.
    ZentaiRecord w2;
    w2.ZentaiNo = 8;
    WriteZentaiRecord(2, w2);
    WriteZentaiIndexSlot(2, 8);
    // A deleted whole work is a blank record whose index slot is 0. It lies between the records in
    // use and the end, and is the one a new number should take below.
    WriteZentaiRecord(3, ZentaiRecord());
    WriteZentaiIndexSlot(3, 0);
    const std::string goodIndex = area.readText("ZK-IXO.RDM");
    const std::string records = area.readText("ZKOJI.RDM");
    struct Case {
        const char* what;
        std::string index;
    };
    std::string swapped = goodIndex;
    // A slot is seven digits of text, so these 14 characters put 8 in slot 1 and 55 in slot 2, the
    // reverse of the records. The stray case writes at offset 70, which is slot 11, although there
    // are only three records; 55 then appears twice.
    swapped.replace(0, 14, "00000080000055");
    std::string stray = goodIndex;
    stray.replace(7 * 10, 7, "0000055");
    const Case cases[] = {
        {"emptied", ""},
        {"zeroed", std::string(goodIndex.size(), '0')},
        {"cut short", goodIndex.substr(0, 10)},
        {"slots swapped", swapped},
        {"a number past the last record", stray},
        {"random", randomBytes(goodIndex.size(), 3)},
    };
    for (const Case& c : cases) {
        area.writeText("ZK-IXO.RDM", c.index);
        store::SlotIndex::forgetAll();
        ui::ScriptedDialogs d;
        d.answer(ui::vbOK);
        // The first lookup meets the damaged index and has it rebuilt. The later calls of the case
        // use the rebuilt one, which is why exactly one message is expected for all of them.
        EXPECT_TRUE(LoadZentaiByNumber(55)) << c.what;
        EXPECT_EQ(state().CurrentZentaiRecord, 1) << c.what;
        EXPECT_EQ(FindZentaiRecord(8), 2) << c.what;
        WriteLastZentaiNo(55);
        EXPECT_EQ(NextFreeZentaiNo(), 56) << c.what;
        EXPECT_EQ(state().CurrentZentaiRecord, 3) << c.what;  // the deleted record is the free one
        ASSERT_EQ(d.calls().size(), 1u) << c.what;
        EXPECT_EQ(d.calls()[0].prompt, "全体工事データの索引が壊れていたため、全体工事データから作り直しました。");
        // Byte equality also covers the index's length and its empty slots, not just the numbers
        // that the lookups above ask for.
        EXPECT_EQ(area.readText("ZK-IXO.RDM"), goodIndex) << c.what;
        EXPECT_EQ(area.readText("ZKOJI.RDM"), records) << c.what;
    }
    // A sound index is read as it is, without a word.
    EXPECT_TRUE(LoadZentaiByNumber(55));
    // A number that no record carries gives 0, and that must not be mistaken for a damaged index.
    EXPECT_EQ(FindZentaiRecord(9), 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(DamagedStores, AnEmptiedWholeWorkIndexNeverGivesANumberASecondRecord) {
    area.writeText("ZK-IXO.RDM", "");
    store::SlotIndex::forgetAll();
    dialogs.answer(ui::vbOK);
    // The job keeps its whole work: priced with it, not alone.
    const KojiRecord storedBefore = onDisk();
    EXPECT_TRUE(recompute());
    EXPECT_EQ(onDisk().ContractPrice[1], storedBefore.ContractPrice[1]);
    // Number 55 is found at its record, so a save writes record 1 again.
    EXPECT_EQ(FindZentaiRecord(55), 1);
    EXPECT_EQ(ZentaiRecordCount(), 1);
    // With 54 as the last number the next would be 55, but record 1 holds it, so 56 is given.
    // There is no deleted record to reuse, so the new one goes to record 2, just past the only
    // existing one.
    WriteLastZentaiNo(54);
    EXPECT_EQ(NextFreeZentaiNo(), 56);
    EXPECT_EQ(state().CurrentZentaiRecord, 2);
}

// ---- the tax rate, the low-bid rules, the correction table ------------------

std::string le16(int16_t v) {
    // The value is made unsigned before the shift so that negative rates split correctly: -16403
    // becomes 0xBFED and gives the bytes ED BF. The braces build a string of exactly two
    // characters, so the zero byte in 10 (0A 00) is kept.
    const auto u = static_cast<uint16_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

TEST_F(DamagedStores, ATaxRateOutsideZeroToAHundredIsReportedAndTheFileKept) {
    struct Case {
        const char* what;
        bool present;
        std::string bytes;
        int16_t rate;
        const char* note;  // nullptr: read without a word
        std::string after;
    };
    // The last column separates two outcomes. A rate out of range leaves the file as it is, while
    // a missing file or a wrong length has the fallback 10 written over the first two bytes: 8 and
    // 5 become 10 and 5, the second record untouched.
    const Case cases[] = {
        {"19,877 %", true, le16(19877), 10, "zei.mas の消費税率 19877% は読めません。消費税率を 10% とします。", le16(19877)},
        {"-16,403 %", true, le16(-16403), 10, "zei.mas の消費税率 -16403% は読めません。消費税率を 10% とします。",
         le16(-16403)},
        {"101 %", true, le16(101), 10, "zei.mas の消費税率 101% は読めません。消費税率を 10% とします。", le16(101)},
        {"100 %", true, le16(100), 100, nullptr, le16(100)},
        {"0 %", true, le16(0), 0, nullptr, le16(0)},
        {"missing", false, "", 10, nullptr, le16(10)},
        {"empty", true, "", 10, "zei.mas の長さが正しくありません。消費税率を 10% とします。", le16(10)},
        {"two records", true, le16(8) + le16(5), 10, "zei.mas の長さが正しくありません。消費税率を 10% とします。",
         le16(10) + le16(5)},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(area.path() / "zei.mas");
        if (c.present) area.writeText("zei.mas", c.bytes);
        store::ForgetDamageNotes();
        ui::ScriptedDialogs d;
        if (c.note) d.answer(ui::vbOK);
        OpenTaxRate();
        EXPECT_EQ(state().TaxRate, c.rate) << c.what;
        EXPECT_EQ(area.readText("zei.mas"), c.after) << c.what;
        if (c.note) {
            ASSERT_EQ(d.calls().size(), 1u) << c.what;
            EXPECT_EQ(d.calls()[0].prompt, c.note);
        } else {
            EXPECT_TRUE(d.calls().empty()) << c.what;
        }
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(DamagedStores, DamagedLowBidRulesAreReportedAndNeverApplied) {
    std::filesystem::create_directories(root.path() / "adata");
    KijunFile f;
    KijunRecord good;
    good.KijunNo = 4;
    good.ChosaRateChoku = 97;
    good.ChosaUpper = 9.2f;
    good.ChosaLower = 7.5f;
    // A sound rule 4 stands beside the damaged rule 6 throughout, to show that one bad record does
    // not take the others out of the list.
    f.write(4, good);
    struct Case {
        const char* what;
        std::function<void(KijunRecord&)> damage;
    };
    // The first row shows that a record must carry the number of its own position: 31 stored at
    // record 6 is damage even though its other fields are good. Limits are in tenths, so 15 would
    // mean 150 %.
    const Case cases[] = {
        {"another rule's number", [](KijunRecord& k) { k.KijunNo = 31; }},
        {"a percentage of 1,000", [](KijunRecord& k) { k.SaiteiRateGenba = 1000; }},
        {"a negative percentage", [](KijunRecord& k) { k.ChosaRateIppan = -5; }},
        {"a limit not a number", [](KijunRecord& k) { k.SaiteiUpper = std::nanf(""); }},
        {"a limit of 15 tenths", [](KijunRecord& k) { k.ChosaUpper = 15; }},
    };
    for (const Case& c : cases) {
        KijunRecord k = good;
        k.KijunNo = 6;
        c.damage(k);
        f.write(6, k);
        const std::string bytes = vb::BinaryFile::readAll(kijunFilePath());
        store::ForgetDamageNotes();
        ui::ScriptedDialogs d;
        d.answer(ui::vbOK);
        EXPECT_EQ(LoadKijunRule(6), KijunRule{}) << c.what;
        ASSERT_EQ(d.calls().size(), 1u) << c.what;
        EXPECT_EQ(d.calls()[0].prompt, "kijun.mas の 6 番目のデータが読めません。") << c.what;
        // The list reads the same damaged record again and reports it anew, so the notes are
        // cleared and a second answer is supplied.
        store::ForgetDamageNotes();
        d.answer(ui::vbOK);
        const auto listed = ListKijunRules();
        ASSERT_EQ(listed.size(), 1u) << c.what;  // the sound rule only
        EXPECT_EQ(listed[0].No, 4);
        EXPECT_EQ(vb::BinaryFile::readAll(kijunFilePath()), bytes) << c.what;
    }
    // A record of random bytes.
    f.write(6, KijunRecord::decode(randomBytes(210, 9)));
    store::ForgetDamageNotes();
    dialogs.answer(ui::vbOK);
    EXPECT_EQ(LoadKijunRule(6), KijunRule{});
    EXPECT_NE(prompts().find("kijun.mas の 6 番目のデータが読めません。"), std::string::npos);
    EXPECT_EQ(ends, 0);
}

TEST_F(DamagedStores, ARuleFileOfAnotherLengthIsReportedAndPadded) {
    std::filesystem::create_directories(root.path() / "adata");
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {{"empty", ""}, {"half a record", randomBytes(105, 1)}, {"five records", std::string(1050, '\0')}};
    for (const Case& c : cases) {
        vb::BinaryFile::writeAll(kijunFilePath(), c.bytes);
        store::ForgetDamageNotes();
        ui::ScriptedDialogs d;
        d.answer(ui::vbOK);
        EXPECT_TRUE(ListKijunRules().empty()) << c.what;
        ASSERT_EQ(d.calls().size(), 1u) << c.what;
        EXPECT_EQ(d.calls()[0].prompt, "kijun.mas の長さが正しくありません。無い基準は未登録とします。");
        // A full file is 99 records of 210 bytes, 20,790 in all. Files of 0, 105 and 1,050 bytes
        // are each brought to that length, so later reads find every record number in place.
        EXPECT_EQ(std::filesystem::file_size(kijunFilePath()), 99u * 210u) << c.what;
    }
    // A missing file is created without a word.
    std::filesystem::remove(kijunFilePath());
    ui::ScriptedDialogs quiet;
    EXPECT_TRUE(ListKijunRules().empty());
    EXPECT_TRUE(quiet.calls().empty());
}

TEST_F(DamagedStores, AnUnreadableCorrectionTableGivesTheDefaultsAndIsReported) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"short", "1\r\n1.05\r\n"},
        {"a word among the numbers", "1\r\nabc\r\n"},
        {"random", randomBytes(400, 2)},
    };
    for (const Case& c : cases) {
        area.writeText("31ritu1.MAS", c.text);
        store::ForgetDamageNotes();
        ui::ScriptedDialogs d;
        d.answer(ui::vbOK);
        LoadHoseiTables();
        EXPECT_EQ(state().Hosei.MaeHoseiFactors, DefaultHoseiParameters().MaeHoseiFactors) << c.what;
        ASSERT_EQ(d.calls().size(), 1u) << c.what;
        EXPECT_EQ(d.calls()[0].prompt, "31ritu1.MAS が読めません。間接工事費の補正係数などを既定値とします。");
        // Unlike a tax file of the wrong length, the correction table is not rewritten with its
        // defaults; the damaged text stays on disk.
        EXPECT_EQ(area.readText("31ritu1.MAS"), c.text) << c.what;
    }
    std::filesystem::remove(area.path() / "31ritu1.MAS");
    ui::ScriptedDialogs quiet;
    LoadHoseiTables();
    EXPECT_TRUE(quiet.calls().empty());
    EXPECT_EQ(ends, 0);
}

// What the settings form refuses when it is typed (a factor outside 0..9.9,
// a rate outside 0..100 %, a limit below 0) is damage when it is read: the
// file's message and every default, never a figure computed with it; the
// edges the form takes are read as they stand.
TEST_F(DamagedStores, ACorrectionTableValueTheFormWouldRefuseIsDamageAndTheDefaultsStand) {
    struct Case {
        const char* what;
        void (*set)(HoseiParameters&);
        bool taken;
    };
    // The rows sit on both sides of the form's limits: factor 9.9 is taken and 10 refused, rate
    // 100 is taken and 101 refused. The curve coefficient -5000 passes because the range for
    // factors does not apply to it.
    const Case cases[] = {
        {"advance factor -7", [](HoseiParameters& p) { p.MaeHoseiFactors[2] = -7; }, false},
        {"correction factor 10", [](HoseiParameters& p) { p.HoseiKyotuFactors[0][1] = 10; }, false},
        {"special factor -0.1", [](HoseiParameters& p) { p.HoseiSpecialFactors[1] = -0.1f; }, false},
        {"general rate 150 %", [](HoseiParameters& p) { p.IppanKanriRateTable[1].LowRate = 150; }, false},
        {"environment rate -1 %", [](HoseiParameters& p) { p.KankyoRateTable[1].OutRate = -1; }, false},
        {"guarantee add-on 101 %", [](HoseiParameters& p) { p.HoshoAddRates[2] = 101; }, false},
        {"limit below 0", [](HoseiParameters& p) { p.SuidoLimit = dec::Currency::fromDouble(-1); }, false},
        {"factor 9.9", [](HoseiParameters& p) { p.HoseiKyotuFactors[0][1] = 9.9f; }, true},
        {"rate 100 %", [](HoseiParameters& p) { p.IppanKanriRateTable[2].HighRate = 100; }, true},
        {"factor 0", [](HoseiParameters& p) { p.HoseiGenbaFactors[1][2] = 0; }, true},
        {"a coefficient of the curve -5000", [](HoseiParameters& p) { p.SuidoB = -5000; }, true},
    };
    for (const Case& c : cases) {
        HoseiParameters written = DefaultHoseiParameters();
        c.set(written);
        // Saving does not apply the form's limits, so it can put a refused value into an otherwise
        // well-formed file. What is tested is the reader's range check and not its parsing.
        SaveHoseiTables(written);
        const std::string text = area.readText("31ritu1.MAS");
        store::ForgetDamageNotes();
        ui::ScriptedDialogs d;
        // Messages are let through without a scripted answer but are still recorded, so the call
        // count below decides for both the taken and the refused rows.
        d.onUnexpected = [](const std::string&) {};
        LoadHoseiTables();
        const HoseiParameters& read = state().Hosei;
        if (c.taken) {
            EXPECT_TRUE(d.calls().empty()) << c.what;
            // Saving what was read and comparing the text checks every value of the table at once,
            // without naming the fields.
            SaveHoseiTables(read);
            EXPECT_EQ(area.readText("31ritu1.MAS"), text) << c.what << ": read as written";
            continue;
        }
        ASSERT_EQ(d.calls().size(), 1u) << c.what;
        EXPECT_EQ(d.calls()[0].prompt, "31ritu1.MAS が読めません。間接工事費の補正係数などを既定値とします。");
        // The same comparison for a refused value: the parameters now in use and the defaults are
        // saved in turn and must give the same text. One bad value thus discards the whole table,
        // including the good values beside it.
        SaveHoseiTables(read);
        const std::string asRead = area.readText("31ritu1.MAS");
        SaveHoseiTables(DefaultHoseiParameters());
        EXPECT_EQ(asRead, area.readText("31ritu1.MAS")) << c.what << ": every value its default";
    }
    EXPECT_EQ(ends, 0);
}

}  // namespace
