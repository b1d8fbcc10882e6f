// The copy of a job between data areas, checked on the bytes of the target's
// files: the record and its index slot, the compaction of every file, indexes
// made anew, the conversion of master prices and the steps that a failure
// leaves as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <utility>

#include "job_copy_fixture.h"
#include "maint/job_copy_runs.h"
#include "shell/paths.h"
#include "store/kept_sums.h"
#include "store/slot_index.h"

namespace job_copy_test {

using namespace copytest;
using maint::AreaJobCopy;

// ---- index look-ups and the record ---------------------------------------------

TEST(JobIndexSlots, SlotsOfRecordsAcrossTheFirstBlockBoundary) {
    struct Case {
        int32_t record;
        int32_t block;
        int position;
    };
    // A slot takes 7 bytes and a block 300, so a block holds 42 slots (294 bytes) and ends in 6
    // bytes that no slot uses. Blocks and positions count from 1: record 42 starts at 41 × 7 + 1 =
    // 288, record 43 opens block 2 at position 1, and record 84 is again the last of its block.
    for (const Case c : {Case{1, 1, 1}, Case{42, 1, 288}, Case{43, 2, 1}, Case{84, 2, 288}}) {
        EXPECT_EQ(job::kJobSlots.blockOf(c.record), c.block) << c.record;
        EXPECT_EQ(job::kJobSlots.positionOf(c.record), c.position) << c.record;
    }
}

// Adds nothing to the two areas; it only gives the tests of the record and its index a suite name
// of their own.
class JobCopy : public TwoAreas {};

TEST_F(JobCopy, FindJobCountsANumberOnlyAtTheStartOfASlot) {
    // Slots 1 and 2 hold 0001234 and 5670000: "1234567" stands across them.
    std::string block(300, '0');
    block.replace(0, 14, "00012345670000");
    other.writeText("N_K-IXO.RDM", block);
    // A plain text search would find these seven digits from the fourth byte on, inside slot 1 and
    // running into slot 2. Only a match that starts at byte 1, 8, 15 and so on is a job number.
    EXPECT_EQ(maint::FindJobInArea(target(), 1234567), 0);
    EXPECT_EQ(maint::FindJobInArea(target(), 1234), 1);
    EXPECT_EQ(maint::FindJobInArea(target(), 5670000), 2);
}

TEST_F(JobCopy, ANewTargetIsAppendedAndTheIndexGrowsByOneBlockOfZeros) {
    // Jobs 101 to 142 fill all 42 slots of the first block, so the file is still one block long
    // and the next job must open a second one.
    for (int32_t no = 1; no <= 42; ++no) addJob(target(), 100 + no);
    ASSERT_EQ(fs::file_size(other.file("N_K-IXO.RDM")), 300u);
    job::KojiRecord rec;
    rec.JobNo = 777;
    // Record number 0 asks for a new record, and the number given to it comes back. Any other
    // number overwrites that record, as further down with 43.
    EXPECT_EQ(maint::StoreJobRecordInArea(target(), 0, rec), 43);
    const std::string index = other.readText("N_K-IXO.RDM");
    ASSERT_EQ(index.size(), 600u);
    // The new block is written at its full 300 bytes: the 7 digits of the slot and 293 zeros, so
    // that the unused slots read as number 0.
    EXPECT_EQ(index.substr(300), "0000777" + std::string(293, '0'));
    EXPECT_EQ(maint::FindJobInArea(target(), 777), 43);
    // An overwrite keeps the record and its slot.
    rec.JobName1 = "上書き";
    EXPECT_EQ(maint::StoreJobRecordInArea(target(), 43, rec), 43);
    EXPECT_EQ(other.readText("N_K-IXO.RDM"), index);
}

TEST_F(JobCopy, ARecordStepThatFailsBeforeItsSlotLeavesNoRecordBehind) {
    addJob(target(), 1);
    // Taken with job 1 already stored, so the comparison covers a record file and an index that
    // exist and must come back byte for byte.
    const testsupport::FolderFiles before = testsupport::readFolderFiles(other.path());
    job::KojiRecord rec;
    rec.JobNo = 2;
    store::WriteStep::failAfterWritesForTest(1);  // the slot after the record
    EXPECT_THROW(maint::StoreJobRecordInArea(target(), 0, rec), vb::PlatformError);
    EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(other.path())), "");
    // The set failure strikes once, so this call runs through without resetting it. Had the first
    // attempt left its record behind, the retry would return 3 and the file would hold three
    // records.
    EXPECT_EQ(maint::StoreJobRecordInArea(target(), 0, rec), 2);  // the retry appends once
    EXPECT_EQ(records<job::KojiRecord>(other.file("N_KOJI.RDM")).size(), 2u);
}

TEST(CopiedJobRecord, OptionsClearOnlyTheirFields) {
    job::KojiRecord src;
    src.JobNo = 5;
    src.EstimateKind = "0";
    src.ChangeCount = 2;
    src.ContractMode = 2;
    src.ZentaiNo = 9;
    src.ZuijiWorkType = 4;
    src.Reserved15 = {'x'};
    src.PipeMaterialCost = {1, 2};
    src.DisposalInDirect = {3, 4};
    src.DisposalInJunbi = {5, 6};
    src.DirectCost = {7, 8};

    // With no option set the design change and whole work fields stay, but the number is replaced
    // and the reserved bytes are cleared all the same. The pipe material and 準備 disposal amounts
    // go because of the source's EstimateKind, not because of an option.
    job::KojiRecord same = maint::CopiedJobRecord(src, 6, {});
    EXPECT_EQ(same.JobNo, 6);
    EXPECT_EQ(same.ChangeCount, 2);
    EXPECT_EQ(same.ZentaiNo, 9);
    EXPECT_EQ(same.Reserved15, store::Bytes<15>{});
    EXPECT_EQ(same.PipeMaterialCost, (store::Pair{0, 0}));  // work category "0"
    EXPECT_EQ(same.DisposalInJunbi, (store::Pair{0, 0}));
    EXPECT_EQ(same.DirectCost, src.DirectCost);

    // Only the kind changes here, and the amounts that were zeroed under "0" now pass through. The
    // two options below leave them alone and clear the four change, contract and whole work
    // fields.
    src.EstimateKind = "3";
    const job::KojiRecord cleared = maint::CopiedJobRecord(src, 6, {.noWholeWork = true, .noDesignChange = true});
    EXPECT_EQ(cleared.ChangeCount, 0);
    EXPECT_EQ(cleared.ContractMode, 0);
    EXPECT_EQ(cleared.ZentaiNo, 0);
    EXPECT_EQ(cleared.ZuijiWorkType, 0);
    EXPECT_EQ(cleared.PipeMaterialCost, src.PipeMaterialCost);
    EXPECT_EQ(cleared.DisposalInJunbi, src.DisposalInJunbi);
}

// ---- the job's files ---------------------------------------------------------------

class JobFilesCopy : public TwoAreas {
protected:
    // Builds source job 5 with one of each case the copy must handle: a price with a calculation,
    // a deleted price, a package price, a sheet, master prices used by lines and by a sheet, and
    // deleted lines in both the breakdown and the sheet. The tests rely on the record order:
    // prices 100, 101 (cleared), 102 and 103 are records 1 to 4.
    void SetUp() override {
        TwoAreas::SetUp();
        sourceRecord = addJob(source(), 5, /*district=*/0);
        // Master 800 is used by three lines and a sheet line; 900 only by a sheet.
        store::AppendTankaA(masterPrice(800, 1000));
        store::AppendTankaA(masterPrice(900, 2000));
        inJob(source(), 5, [] {
            store::TankaRecordB calc = jobPrice(100, 500);
            calc.CalcGroup = 5;
            calc.CalcItem = 3;
            calc.CondCodes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
            store::AppendTankaB(job::ShownJobFiles(), calc);
            store::TankaRecordB deleted = jobPrice(101, 1);
            store::AppendTankaB(job::ShownJobFiles(), deleted);
            store::TankaRecordB pack = jobPrice(102, 700);
            pack.PackWorkType = 1000;
            store::AppendTankaB(job::ShownJobFiles(), pack);
            store::TankaRecordB sheet = jobPrice(103, 0);
            sheet.MeisaiMark = "+";
            store::AppendTankaB(job::ShownJobFiles(), sheet);
            // Price 101 deleted: its record cleared.
            store::WriteTankaB(job::ShownJobFiles(), 2, store::TankaRecordB{});
            // Package records run parallel to the price records: 102 is the third price, so its
            // package is record 3. The text "PACK" at its start lets the tests see where the
            // record ends up.
            std::string packRecord = store::ClearedPackRecord().encode();
            packRecord.replace(0, 4, "PACK");
            vb::RecordFile(store::PackFilePath(job::ShownJobFiles()), store::kPackRecordLength).put(3, packRecord);
            // Eight lines of which the third, with code 0, is a deleted one, so a copy without
            // gaps has seven. Code 800 has no price record in the job and is found only in the
            // master.
            const store::UchiLine lines[] = {uchiLine(-1, 0, "大計"), uchiLine(800, 1), uchiLine(0, 0),
                                             uchiLine(100, 2),        uchiLine(800, 3), uchiLine(102, 1),
                                             uchiLine(800, 4),        uchiLine(103, 1)};
            int32_t n = 0;
            for (const store::UchiLine& l : lines) store::WriteUchiLine(job::ShownJobFiles(), ++n, l);
            // Four sheet lines in the order component, sheet, quantity. The one with component 0
            // is a deleted line and drops out of the copy, while the negative code -2 is a line of
            // its own and must stay.
            store::AppendMeiLine(job::ShownJobFiles(), sheetLine(900, 103, 1));
            store::AppendMeiLine(job::ShownJobFiles(), sheetLine(0, 103, 1));
            store::AppendMeiLine(job::ShownJobFiles(), sheetLine(800, 103, 2));
            store::AppendMeiLine(job::ShownJobFiles(), sheetLine(-2, 103, 5));
            // Gives the source a .COD file, so that its absence from the target shows it was left
            // out and not merely missing.
            vb::BinaryFile::writeAll(job::ShownJobFiles().path(".COD"), "2100");
        });
    }
    // The options stay at their defaults, under which calculations are kept and master prices are
    // not converted, so each test sets only what it checks. The record number of the target is
    // filled in by the copy itself.
    AreaJobCopy copy(int32_t targetNo = 9) {
        AreaJobCopy c;
        c.sourceFolder = source();
        c.targetFolder = target();
        c.sourceRecord = sourceRecord;
        c.targetNo = targetNo;
        return c;
    }
    // Fixed to job 9, the default number of copy(); a test that copies to another number has to
    // build its paths with fileOf.
    std::string t(const char* ext) { return fileOf(target(), 9, ext); }
    int32_t sourceRecord = 0;
};

TEST_F(JobFilesCopy, TheCopyHasNoGapsItsIndexesAreMadeAnewAndNoCodFile) {
    // The source's code index is damaged: a copied index would show it.
    inJob(source(), 5, [] { vb::BinaryFile::writeAll(job::ShownJobFiles().path(".RX"), std::string(900, '9')); });
    AreaJobCopy c = copy();
    ASSERT_TRUE(maint::CopyJobBetweenAreas(c));
    EXPECT_EQ(c.targetRecord, 1);
    EXPECT_EQ(maint::FindJobInArea(target(), 9), 1);

    // The deleted third line is gone and the others keep their order. Repeated codes stay, since
    // each of the three lines with 800 is a line of its own.
    const auto lines = records<store::UchiRecord>(t(".UCH"));
    std::vector<int32_t> codes;
    for (const auto& l : lines) codes.push_back(l.Code);
    EXPECT_EQ(codes, (std::vector<int32_t>{-1, 800, 100, 800, 102, 800, 103}));
    EXPECT_EQ(records<store::UchiExtRecord>(t(".UC2")).size(), 8u);  // as many as the source's lines

    const auto prices = records<store::TankaRecordB>(t(".RDM"));
    std::vector<int32_t> priceCodes;
    for (const auto& p : prices) priceCodes.push_back(p.Code);
    EXPECT_EQ(priceCodes, (std::vector<int32_t>{100, 102, 103}));
    // Five digits for each price in record order: 00100, 00102, 00103, then an empty slot. The two
    // indexes below have ten characters for each price. The damaged source index would have begun
    // with nines.
    EXPECT_EQ(other.readText(job::FileBaseOf(9) + ".RX").substr(0, 20), "00100001020010300000");
    EXPECT_EQ(other.readText(job::FileBaseOf(9) + ".RX2").substr(0, 30), "C2-100    C2-102    C2-103    ");
    EXPECT_EQ(other.readText(job::FileBaseOf(9) + ".RX3").substr(0, 30), "C3-100    C3-102    C3-103    ");
    EXPECT_EQ(fs::file_size(t(".RD2")), 3u * store::kPackRecordLength);

    const auto sheet = records<store::MeiLineRecord>(t(".REI"));
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[2].ComponentCode, -2);
    // One slot of five characters for each sheet line, holding its component: 00900, 00800, then
    // -0000 for the component -2, whose last digit does not fit, and an empty slot. The .REM index
    // below holds the sheet of each line instead, hence 00103 three times.
    EXPECT_EQ(other.readText(job::FileBaseOf(9) + ".REO").substr(0, 20), "0090000800-000000000");
    EXPECT_EQ(other.readText(job::FileBaseOf(9) + ".REM").substr(0, 20), "00103001030010300000");
    EXPECT_FALSE(vb::fileExists(t(".COD")));
}

TEST_F(JobFilesCopy, DroppingTheCalculationZeroesOnlyGroupItemAndConditions) {
    AreaJobCopy c = copy();
    c.dropCalc = true;
    ASSERT_TRUE(maint::CopyJobBetweenAreas(c));
    // Price 100 is the first record on both sides, as the gap left by 101 comes after it, so the
    // two front records can be compared directly.
    const store::TankaRecordB copied = records<store::TankaRecordB>(t(".RDM")).front();
    store::TankaRecordB expected = records<store::TankaRecordB>(fileOf(source(), 5, ".RDM")).front();
    // Makes sure the source has a calculation to drop; otherwise the comparison would pass without
    // the option doing anything.
    ASSERT_EQ(expected.CalcGroup, 5);
    expected.CalcGroup = 0;
    expected.CalcItem = 0;
    expected.CondCodes = {};
    // Comparing the encoded records covers every stored field, so a change outside the three
    // zeroed ones fails too.
    EXPECT_EQ(copied.encode(), expected.encode());
    // Without the option the calculation goes with the price.
    AreaJobCopy keep = copy(10);
    ASSERT_TRUE(maint::CopyJobBetweenAreas(keep));
    EXPECT_EQ(records<store::TankaRecordB>(fileOf(target(), 10, ".RDM")).front().CalcGroup, 5);
}

TEST_F(JobFilesCopy, APackagePriceKeepsItsWorkTypeAndItsPackageRecordFollowsIt) {
    AreaJobCopy c = copy();
    ASSERT_TRUE(maint::CopyJobBetweenAreas(c));
    const auto prices = records<store::TankaRecordB>(t(".RDM"));
    ASSERT_EQ(prices[1].Code, 102);
    EXPECT_EQ(prices[1].PackWorkType, 1000);
    const vb::RecordFile packs(t(".RD2"), store::kPackRecordLength);
    // With 101 dropped, price 102 moves from record 3 to record 2, and its package record has to
    // move along or it would belong to sheet 103.
    EXPECT_EQ(packs.get(2).substr(0, 4), "PACK");
    EXPECT_EQ(packs.get(1), vb::RecordFile(fileOf(source(), 5, ".RD2"), store::kPackRecordLength).get(1));
}

TEST_F(JobFilesCopy, AMasterPriceUsedOnThreeLinesIsConvertedOnceAtTheJobsDistrict) {
    AreaJobCopy c = copy();
    c.convertMasterPrices = true;
    ASSERT_TRUE(maint::CopyJobBetweenAreas(c));
    const auto prices = records<store::TankaRecordB>(t(".RDM"));
    std::vector<int32_t> codes;
    for (const auto& p : prices) codes.push_back(p.Code);
    // Converted for the lines first, then the job's own, then for the sheets.
    EXPECT_EQ(codes, (std::vector<int32_t>{800, 100, 102, 103, 900}));
    const store::TankaRecordB& m = prices.front();
    EXPECT_EQ(m.Price, (store::Pair{1001, 1001}));  // district 0 counts as 1
    EXPECT_EQ(m.NijiPrice, (store::Pair{101, 101}));
    EXPECT_NE(m.MeisaiMark, "+");
    EXPECT_EQ(m.CalcGroup, 4);
    EXPECT_EQ(prices[4].Price, (store::Pair{2001, 2001}));
    EXPECT_EQ(other.readText(job::FileBaseOf(9) + ".RX").substr(0, 25), "0080000100001020010300900");
    EXPECT_EQ(fs::file_size(t(".RD2")), 5u * store::kPackRecordLength);
    // The package is at record 3 again, as in the source, but for another reason: the converted
    // 800 now stands in front and 101 is gone.
    EXPECT_EQ(vb::RecordFile(t(".RD2"), store::kPackRecordLength).get(3).substr(0, 4), "PACK");
}

TEST_F(JobFilesCopy, ACopyOntoItselfThroughAnotherSpellingIsRefusedAndNothingChanges) {
    const testsupport::FolderFiles before = testsupport::readFolderFiles(area.path());
    AreaJobCopy c = copy(5);
    // The same folder written with other letters and a "/./".
    std::string spelled = area.path().parent_path().string() + "/./AREA/";
    c.targetFolder = spelled;
    c.targetRecord = sourceRecord;
    // A copy onto itself is turned down with false and not with an exception, so callers have to
    // look at the result. Number and record are those of the source job, which leaves the folder's
    // spelling as the only difference.
    EXPECT_FALSE(maint::CopyJobBetweenAreas(c));
    EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(area.path())), "");
    EXPECT_TRUE(maint::SameArea(spelled, source()));
    EXPECT_FALSE(maint::SameArea(target(), source()));
}

// A job of the same number in the target: overwritten only on Yes, No being
// the default button.
TEST(JobCopyQuestions, OverwritingTheTargetsJobIsAskedWithNoByDefault) {
    for (const auto& [answer, overwrite] : {std::pair{ui::vbYes, true}, std::pair{ui::vbNo, false}}) {
        // Made anew for each answer, so that the count of one call below holds in both rounds.
        ui::ScriptedDialogs dialogs;
        dialogs.answer(answer);
        EXPECT_EQ(maint::ConfirmOverwriteTargetJob(), overwrite);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].prompt, "上書きしますか？");
        EXPECT_EQ(dialogs.calls()[0].title, "コピー先に同じ番号があります。");
        EXPECT_EQ(dialogs.calls()[0].style, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2);
    }
}

TEST_F(JobFilesCopy, AFailedStepRetriedLeavesExactlyOneCopy) {
    // Calls the three file steps directly, without the step that stores the job record, so that
    // each can be made to fail by itself.
    maint::JobFilesCopy files;
    files.source = {source(), job::FileBaseOf(5)};
    files.target = {target(), job::FileBaseOf(9)};
    files.convertMasterPrices = true;
    files.deletedFirst = maint::BetweenAreasDeletions();
    using Step = void (*)(const maint::JobFilesCopy&);
    // Each step works on what the earlier ones left: the breakdown brings in 800 for its lines,
    // the price step adds the job's own prices, and the sheet step adds 900. The snapshot is
    // therefore taken again in each round, and a failed step must return to the state after the
    // step before it, not to an empty folder.
    for (Step step : {&maint::CopyJobBreakdown, &maint::CopyJobUnitPrices, &maint::CopyJobDetailLines}) {
        const testsupport::FolderFiles before = testsupport::readFolderFiles(other.path());
        // Three writes go through and the next one fails, so the step has already written when it
        // stops. Anything left behind would show in the comparison, or as doubled codes after the
        // retry.
        store::WriteStep::failAfterWritesForTest(3);
        EXPECT_THROW(step(files), vb::PlatformError);
        EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(other.path())), "");
        step(files);  // the retry
    }
    std::vector<int32_t> codes;
    for (const auto& p : records<store::TankaRecordB>(t(".RDM"))) codes.push_back(p.Code);
    EXPECT_EQ(codes, (std::vector<int32_t>{800, 100, 102, 103, 900}));
    EXPECT_EQ(records<store::UchiRecord>(t(".UCH")).size(), 7u);
    EXPECT_EQ(records<store::MeiLineRecord>(t(".REI")).size(), 3u);
}

TEST_F(JobFilesCopy, AnOverwriteReplacesTheTargetsFilesAndKeepsItsCodFile) {
    // Notes of kept sums (store/kept_sums.h): the target's, of the job the
    // copy replaces, goes with that job; the source's tells of the totals
    // the copy holds too, so it comes with them.
    for (const bool sourceNoted : {false, true}) {
        SCOPED_TRACE(sourceNoted ? "the source's sums kept" : "the source's sums stored");
        std::filesystem::remove(fileOf(source(), 5, ".KPT"));
        AreaJobCopy first = copy();
        // The first copy converts master prices and so stores five prices, the second does not and
        // stores three. Leftovers of the first would show up as 800 and 900 in the code list
        // below.
        first.convertMasterPrices = true;
        // The first round appends the job; the second overwrites record 1, which the first round
        // made.
        first.targetRecord = sourceNoted ? 1 : 0;
        ASSERT_TRUE(maint::CopyJobBetweenAreas(first));
        other.writeText(job::FileBaseOf(9) + ".COD", "3000");
        other.writeText(job::FileBaseOf(9) + ".KPT", "\"見出し「擁壁工」の計\"\r\n");
        // Marked only after the first copy and with a text other than the target's note, so the
        // figure read back shows which of the two notes survived.
        if (sourceNoted) store::MarkKeptSums({source(), job::FileBaseOf(5)}, "行の金額");
        AreaJobCopy again = copy();
        again.targetRecord = first.targetRecord;
        ASSERT_TRUE(maint::CopyJobBetweenAreas(again));
        if (sourceNoted)
            EXPECT_EQ(store::KeptSumsFigure({target(), job::FileBaseOf(9)}), "行の金額");
        else
            EXPECT_FALSE(std::filesystem::exists(t(".KPT"))) << "the note goes with the job it told of";
        EXPECT_EQ(again.targetRecord, 1);
        std::vector<int32_t> codes;
        for (const auto& p : records<store::TankaRecordB>(t(".RDM"))) codes.push_back(p.Code);
        EXPECT_EQ(codes, (std::vector<int32_t>{100, 102, 103}));
        // The source's .COD holds "2100", so "3000" shows that the target's file was neither
        // deleted nor replaced.
        EXPECT_EQ(other.readText(job::FileBaseOf(9) + ".COD"), "3000");
        // Each round copies twice, and there is still a single record: the overwrites reused
        // record 1 and appended nothing.
        EXPECT_EQ(records<job::KojiRecord>(other.file("N_KOJI.RDM")).size(), 1u);
    }
}

}  // namespace
