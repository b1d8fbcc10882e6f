// The code prompt of the copies, the copy of a basic price into the job and
// the sending of a price, on small job files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "lists/job_price_copy.h"
#include "master/master_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/job_files.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace job_price_copy_test {

using namespace lists;

// Each case builds price records through the stores, calls one copy, send or delete function, then
// reads the result back by record number, by key lookup or as raw file text. The fixture sets the
// job number and the district first, because the copy picks its prices by district. Refusals are
// proved by comparing the text of the job's files before and after the call, and the questions and
// beeps are scripted through the dialogs object.
class JobPriceCopyTest : public mastertest::MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        // The file names read as text below, n0000001.*, carry this number, so the two must change
        // together.
        job::state().CurrentJobNo = 1;
        // The district is the index into the basic price's arrays: with 3, the copy test expects
        // Price[3] and NijiPrice[3] to be taken.
        shell::state().CurrentDistrict = 3;
    }
    // Returns the record number, not the code; the tests need both, since GetTankaB reads by
    // record and the lookups go by code. The two prices differ so that a test can tell which one a
    // call changed.
    static int32_t jobPrice(int32_t code, bool composed = false) {
        store::TankaRecordB p;
        p.Code = code;
        p.Price = {100, 200};
        // The plus mark is what makes a price composed: sending to such a price is refused.
        if (composed) p.MeisaiMark = "+";
        return store::AppendTankaB(job::ShownJobFiles(), p);
    }
    static JobCodePrompt copyPrompt() {
        // The first three texts are the question, its title and its default, whose leading space
        // must survive; the fourth is the title of the message shown for a taken code.
        return {"複写先コードを入力して下さい", "積算データ単価への複写", " 120", "単価複写(A)", true};
    }
    std::string jobFiles() {
        std::string all;
        // Each text follows its file's name, so a mismatch shows which file changed.
        for (const char* f : {"n0000001.RDM", "n0000001.RX", "n0000001.RX2", "n0000001.RX3"})
            all += std::string(f) + "|" + area.readText(f) + "|";
        return all;
    }
};

TEST_F(JobPriceCopyTest, PromptReadsTheAnswerAndAsksAgainOutOfRangeOrTaken) {
    jobPrice(2002);
    const struct {
        // One answer for each asking; the last one ends the prompt.
        std::vector<std::string> answers;
        int32_t code;
        // One beep for each refused answer: 100000 and -5 give two before 7 is accepted. Cancel
        // and text without a number return 0 at once, with no beep and no second asking.
        int beeps;
    } cases[] = {
        {{"120"}, 120, 0},
        {{"５００"}, 500, 0},
        {{"2.5"}, 2, 0},           // to the nearest, halves to the even number
        {{"3.5"}, 4, 0},
        {{"100000", "-5", "7"}, 7, 2},
        {{""}, 0, 0},              // Cancel
        {{"abc"}, 0, 0},           // no number
    };
    for (const auto& c : cases) {
        // A new script for each case starts the calls and beeps from nothing.
        ui::ScriptedDialogs dialogs;
        for (const auto& a : c.answers) dialogs.answerText(a);
        EXPECT_EQ(AskFreeJobCode(job::ShownJobFiles(), copyPrompt()), c.code) << c.answers.front();
        EXPECT_EQ(dialogs.beeps(), c.beeps) << c.answers.front();
        // Only the first asking is checked here, since a repeated one can offer another default.
        EXPECT_EQ(dialogs.calls().front().defaultText, " 120");
        EXPECT_EQ(dialogs.calls().front().title, "積算データ単価への複写");
        // No answer left over proves that each refused answer really led to another asking.
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

TEST_F(JobPriceCopyTest, ATakenCodeIsNamedAndAskedAgainWithItAsDefault) {
    jobPrice(2002);
    ui::ScriptedDialogs dialogs;
    dialogs.answerText("2002").answer(ui::vbOK).answerText("2003");
    EXPECT_EQ(AskFreeJobCode(job::ShownJobFiles(), copyPrompt()), 2003);
    // Three calls: the question, the message about the taken code, and the question again.
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[1].prompt, "No.2002は既に作成済みです(B)");
    EXPECT_EQ(dialogs.calls()[1].title, "単価複写(A)");
    EXPECT_EQ(dialogs.calls()[2].defaultText, "2002");
    EXPECT_EQ(dialogs.beeps(), 1);
}

TEST_F(JobPriceCopyTest, TheCopyTakesTheDistrictPricesAndWritesItsSlots) {
    store::TankaRecordA a;
    a.Code = 120;
    a.Name = "砕石";
    a.Unit = "m3";
    a.Code2 = "C2-120";
    a.Code3 = "C3-120";
    // The district's price must arrive in Price[1] of the job price while Price[0] stays 0; the
    // 9999 beside it would show up if the wrong index were read.
    a.Price[3] = 3500;
    a.Price[4] = 9999;  // another district
    a.NijiPrice[3] = 40;
    a.BudgetPrice = 3000;
    a.ClassCode = {5, 1, 2};
    const int32_t basic = store::AppendTankaA(a);
    // Takes record 1 of the job file, so the copy has to be appended as record 2 and its number
    // cannot be mistaken for a first record.
    jobPrice(50);
    const int32_t r = CopyBasicPriceToJob(job::ShownJobFiles(), basic, 500);
    EXPECT_EQ(r, 2);
    const store::TankaRecordB b = store::GetTankaB(job::ShownJobFiles(), r);
    EXPECT_EQ(b.Code, 500);
    EXPECT_EQ(b.Price[0], 0);
    EXPECT_EQ(b.Price[1], 3500);
    EXPECT_EQ(b.NijiPrice[0], 0);
    EXPECT_EQ(b.NijiPrice[1], 40);
    EXPECT_EQ(b.BudgetPrice[1], 3000);
    EXPECT_EQ(b.MeisaiMark.find('+'), std::string::npos);
    // The copy must be found under all three keys, so writing the record without its index slots
    // would fail here.
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), 500).record, r);
    EXPECT_EQ(store::LookupTankaByCode2B(job::ShownJobFiles(), "C2-120").record, r);
    EXPECT_EQ(store::LookupTankaByCode3B(job::ShownJobFiles(), "C3-120").record, r);
}

TEST_F(JobPriceCopyTest, AJobPriceCopyKeepsEveryFieldButTheCode) {
    store::TankaRecordB p;
    p.Code = 2001;
    p.Name = "型枠";
    p.Code2 = "K-1";
    p.Price = {100, 200};
    const int32_t source = store::AppendTankaB(job::ShownJobFiles(), p);
    const std::string counter = area.readText("n0000001.COD");
    const int32_t r = CopyJobPrice(job::ShownJobFiles(), source, 2002);
    store::TankaRecordB copy = store::GetTankaB(job::ShownJobFiles(), r);
    EXPECT_EQ(copy.Code, 2002);
    // With the code set back, comparing the encoded records covers the whole record, including
    // fields this test never names.
    copy.Code = 2001;
    EXPECT_EQ(copy.encode(), p.encode());
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), 2002).record, r);
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), 2001).record, source);
    // The copy moves the next temporary code in memory to the code just used.
    EXPECT_EQ(shell::state().NextTempCode, 2002);
    EXPECT_EQ(area.readText("n0000001.COD"), counter);  // the counter file is not written
}

TEST_F(JobPriceCopyTest, SendingAPriceChangesOnlyAPlainJobPrice) {
    const int32_t plain = jobPrice(2001);
    jobPrice(2005, true);
    EXPECT_TRUE(SendPriceToJobPrice(job::ShownJobFiles(), 2001, 777));
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), plain).Price[1], 777);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), plain).Price[0], 100);
    // Taken after the successful send, so it holds the 777 and only the two refused sends are
    // compared.
    const std::string before = jobFiles();
    // 2005 is composed and 4444 does not exist; both are refused with one beep.
    for (int32_t code : {2005, 4444}) {
        ui::ScriptedDialogs dialogs;
        EXPECT_FALSE(SendPriceToJobPrice(job::ShownJobFiles(), code, 1)) << code;
        EXPECT_EQ(dialogs.beeps(), 1) << code;
    }
    EXPECT_EQ(jobFiles(), before);
}

// Rows count from 1, and {0, 0} means there is nothing to delete. A missing active row wins even
// over a valid block, as 3 to 7 with active row 0 shows.
TEST(DeletionRows, BlockActiveRowAndWholeGrid) {
    const struct {
        int first, last, active, count;
        RowBlock rows;
    } cases[] = {
        {3, 7, 5, 10, {3, 7}},
        {7, 3, 5, 10, {3, 7}},    // dragged upwards
        {0, 0, 4, 10, {4, 4}},    // no block (reset at a refill): the active row
        {-1, -1, 4, 10, {1, 10}},  // the whole grid
        {8, 15, 9, 10, {8, 10}},  // clamped to the list
        {12, 15, 2, 10, {2, 2}},  // a block past the list: the active row
        {3, 7, 0, 10, {0, 0}},    // no active row
        {0, 0, 1, 0, {0, 0}},     // an empty list
    };
    for (const auto& c : cases) {
        const RowBlock r = DeletionRows(c.first, c.last, c.active, c.count);
        EXPECT_EQ(r.first, c.rows.first) << c.first << ".." << c.last;
        EXPECT_EQ(r.last, c.rows.last) << c.first << ".." << c.last;
    }
    EXPECT_EQ(BlockTitle({3, 7}), "3行 ～7行");
}

// Adds detail sheet lines to the job prices, for deletions that must also clear lines and their
// slots.
class JobPriceDeleteTest : public JobPriceCopyTest {
protected:
    static int32_t line(int32_t owner, int32_t component) {
        store::MeiLineRecord l;
        l.OwnerCode = owner;
        l.ComponentCode = component;
        return store::AppendMeiLine(job::ShownJobFiles(), l);
    }
    // Covers the price files and the sheet files together, so a refused deletion is shown to have
    // written to neither.
    std::string sheetFiles() {
        std::string all = jobFiles();
        for (const char* f : {"n0000001.REI", "n0000001.REO", "n0000001.REM"})
            all += std::string(f) + "|" + area.readText(f) + "|";
        return all;
    }
    static std::string slot(const std::string& block, int32_t k) {
        return block.substr(static_cast<std::size_t>((k - 1) * 5), 5);
    }
};

TEST_F(JobPriceDeleteTest, AComposedPriceGoesWithItsThreeLines) {
    jobPrice(2001);
    const int32_t sheet = jobPrice(3000, true);
    // Appended before the sheet's own lines, and it shares component 2001 with one of them, so a
    // deletion that matched by component instead of owner would be caught.
    const int32_t other = line(4000, 2001);
    // The lines go by their owner whatever the component is: 2002 has no job price here and -4 is
    // not even a positive code.
    const std::vector<int32_t> own = {line(3000, 2001), line(3000, 2002), line(3000, -4)};
    ui::ScriptedDialogs dialogs;  // 3000 is used by no sheet: no question
    EXPECT_TRUE(DeleteListedJobPrice(job::ShownJobFiles(), sheet));
    EXPECT_EQ(dialogs.calls().size(), 0u);
    // The record is blanked in place, so its number can still be read and gives code 0.
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), sheet).Code, 0);
    EXPECT_FALSE(store::LookupTankaB(job::ShownJobFiles(), 3000));
    const std::string reo = area.readText("n0000001.REO"), rem = area.readText("n0000001.REM");
    for (int32_t k : own) {
        EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).OwnerCode, 0) << k;
        EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).ComponentCode, 0) << k;
        EXPECT_EQ(slot(reo, k), "00000") << k;
        EXPECT_EQ(slot(rem, k), "00000") << k;
    }
    EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), other).OwnerCode, 4000);  // another sheet's line stays
    // The slot still holds the line's owner, 4000, padded to five digits.
    EXPECT_EQ(slot(rem, other), "04000");
}

TEST_F(JobPriceDeleteTest, APriceInUseAsksAndNoKeepsEveryFile) {
    const int32_t r = jobPrice(2001);
    jobPrice(1500, true);
    // This line makes 2001 a component of sheet 1500, which is the number the question has to
    // name.
    line(1500, 2001);
    // Taken before the question, so any write made ahead of the answer would show.
    const std::string before = sheetFiles();
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        EXPECT_FALSE(DeleteListedJobPrice(job::ShownJobFiles(), r));
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].title, "2001は明細No1500 に使用中です");
        EXPECT_EQ(dialogs.calls()[0].prompt, "削除を実行していいですか？");
    }
    EXPECT_EQ(sheetFiles(), before);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes);
        EXPECT_TRUE(DeleteListedJobPrice(job::ShownJobFiles(), r));
    }
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), r).Code, 0);
    EXPECT_FALSE(DeleteListedJobPrice(job::ShownJobFiles(), r));  // a blank record: nothing to delete
}

}  // namespace
