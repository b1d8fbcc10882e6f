// New prices and sheets made from a job sheet: proposals from the counters,
// the code prompt with its range rules and refusals, and the records a new
// sheet gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/mei_new.h"
#include "support/area_job.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/settings_file.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/mei_store.h"
#include "store/job_files.h"
#include "uchi_fixture.h"

namespace mei_new_test {

using namespace editor;
using editortest::EditorTest;

class MeiNewTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Basic prices 7000 and 7002, job prices 7001 and 2000; the sheet 500
        // (job record 3) with one line of 2000.
        basicPrice({7000, 10, 0, 0});
        basicPrice({7002, 10, 0, 0});
        jobPrice({7001, 10, 0, 0});
        jobPrice({2000, 10, 0, 0});
        jobPrice({500, 0, 0, 0, " ", " ", true});
        store::ClearMeiLine();
        auto& l = store::state().MeiLineBuffer;
        l.OwnerCode = 500;
        l.ComponentCode = 2000;
        l.Quantity = {0, 3};
        l.Base1Flag = "1";
        l.LineNote = "メモ";
        store::AppendMeiLine(job::ShownJobFiles());
    }
    static void writeCounter(const std::string& file, int32_t value) {
        vb::SettingsWriter out(file);
        out.writeNumber(value);
        out.close();
    }
    static void basicCounter(int32_t value) { writeCounter(shell::dataFile(shell::files::kNextBasicCode), value); }
    static void jobCounter(int32_t value) {
        writeCounter(job::ShownJobFiles().path(store::files::kJobNextCode), value);
    }
    static int32_t storedBasicCounter() {
        vb::SettingsReader in(shell::dataFile(shell::files::kNextBasicCode));
        return in.readLong();
    }
    static store::MeiLineRecord line(int32_t rec) {
        store::ClearMeiLine();
        store::ReadMeiLine(job::ShownJobFiles(), rec);
        return store::state().MeiLineBuffer;
    }
    static MeiSheet sheet500() { return LoadMeiSheet(job::ShownJobFiles(), 3); }

    ui::ScriptedDialogs dlg;
};

TEST_F(MeiNewTest, ProposalsStartFromTheCountersAndSkipCodesInUse) {
    // Without counter files: basic codes from 7000, job codes from 2000.
    EXPECT_EQ(ProposeNewCode(job::ShownJobFiles(), NewCodeFor::BasicPrice), 7003);
    EXPECT_EQ(shell::state().NextBasicCode, 7003);
    // A new basic sheet skips the basic codes as well as the job's.
    shell::state().NextBasicCode = 0;
    EXPECT_EQ(ProposeNewCode(job::ShownJobFiles(), NewCodeFor::BasicSheet), 7003);
    EXPECT_EQ(ProposeNewCode(job::ShownJobFiles(), NewCodeFor::JobPrice), 2001);
    EXPECT_EQ(shell::state().NextTempCode, 2001);
    EXPECT_EQ(ProposeNewCode(job::ShownJobFiles(), NewCodeFor::JobSheet), 0);
    // From the files.
    basicCounter(6999);
    jobCounter(7000);
    EXPECT_EQ(ProposeNewCode(job::ShownJobFiles(), NewCodeFor::BasicSheet), 6999);
    EXPECT_EQ(ProposeNewCode(job::ShownJobFiles(), NewCodeFor::JobPrice), 7000);  // a basic code is free for the job
    EXPECT_EQ(dlg.beeps(), 0);
}

TEST_F(MeiNewTest, NoProposalPast99999) {
    basicPrice({99999, 1, 0, 0});
    basicCounter(99999);
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::BasicPrice), 0);
    EXPECT_EQ(dlg.beeps(), 1);
    EXPECT_TRUE(dlg.calls().empty());  // no prompt
    jobPrice({99998, 1, 0, 0});
    jobPrice({99999, 1, 0, 0});
    jobCounter(99998);
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::JobPrice), 0);
    EXPECT_EQ(dlg.beeps(), 2);
    EXPECT_TRUE(dlg.calls().empty());
}

TEST_F(MeiNewTest, ThePromptOffersTheProposalAndTakesFullWidthDigits) {
    dlg.answerText("１２３４");
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::BasicPrice), 1234);
    ASSERT_EQ(dlg.calls().size(), 1u);
    EXPECT_EQ(dlg.last().prompt, "登録コードを入力して下さい");
    EXPECT_EQ(dlg.last().title, "新規単価");
    EXPECT_EQ(dlg.last().defaultText, " 7003");
    EXPECT_EQ(shell::state().NextBasicCode, 1234);
    // Titles and defaults of the other commands.
    dlg.clear();
    dlg.answerText("2500").answerText("2600").answerText("1500");
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::JobPrice), 2500);
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::JobSheet), 2600);
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::BasicSheet), 1500);
    ASSERT_EQ(dlg.calls().size(), 3u);
    EXPECT_EQ(dlg.calls()[0].title, "新規単価(B)");
    EXPECT_EQ(dlg.calls()[0].defaultText, " 2001");
    EXPECT_EQ(dlg.calls()[1].title, "新規明細表");
    EXPECT_EQ(dlg.calls()[1].defaultText, "");
    EXPECT_EQ(dlg.calls()[2].title, "新規明細表");
    EXPECT_EQ(shell::state().NextTempCode, 2600);
    // An empty answer, Cancel and an answer without a number end the command.
    dlg.clear();
    dlg.answerText("").cancel().answerText("abc");
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::JobSheet), 0);
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::BasicPrice), 0);
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::JobPrice), 0);
    EXPECT_EQ(dlg.beeps(), 0);
}

TEST_F(MeiNewTest, BasicCodesOutsideTheirRanges) {
    // 123456 and -5: the range message, then the prompt again.
    dlg.answerText("123456").answer(ui::vbOK).answerText("-5").answer(ui::vbOK).answerText("1e30").answer(ui::vbOK);
    // 500: the user-code question; Yes asks again, No takes it.
    dlg.answerText("600").answer(ui::vbYes).answerText("600").answer(ui::vbNo);
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::BasicPrice), 600);
    const auto m = dlg.messages();
    ASSERT_EQ(m.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m[i], "コード１は 1 から 99999 までです");
    EXPECT_EQ(m[3], "ユーザー登録は  1001 ～ 9999 までの番号でお願いします。");
    EXPECT_EQ(dlg.beeps(), 3);  // the range refusals only
    const ui::DialogCall& q = dlg.calls()[7];
    EXPECT_EQ(q.prompt, m[3]);
    EXPECT_EQ(q.buttons, ui::vbYesNoCancel);
    EXPECT_EQ(q.icon, ui::vbCritical);
    EXPECT_EQ(q.title, "");
    // Cancel ends the command; 10000 asks as well.
    dlg.clear();
    dlg.answerText("10000").answer(ui::vbCancel);
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::BasicSheet), 0);
}

TEST_F(MeiNewTest, JobCodesOutsideTheRangeOnlyBeep) {
    dlg.answerText("123456").answerText("-3").answerText("50");
    EXPECT_EQ(AskNewCode(job::ShownJobFiles(), NewCodeFor::JobPrice), 50);  // no user-code rule for job codes
    EXPECT_EQ(dlg.beeps(), 2);
    EXPECT_TRUE(dlg.messages().empty());
}

TEST_F(MeiNewTest, CodesInUseAreRefusedWithTheirMessages) {
    struct Case {
        NewCodeFor what;
        const char* answer;
        const char* message;
        int icon;
        const char* title;
    };
    const Case cases[] = {
        {NewCodeFor::BasicSheet, "7001", "No.7001は既に使用済みです(B)", 0, "新規明細表作成(A)"},
        {NewCodeFor::BasicSheet, "7000", "No.7000は既に使用済みです(A)", 0, "新規明細表作成(A)"},
        {NewCodeFor::BasicPrice, "7001", "No.7001は既に臨時で使用済みです(B)", 0, "新規単価作成(A)"},
        {NewCodeFor::BasicPrice, "7002", "No.7002は既に使用済みです(A)", 0, "新規単価作成(A)"},
        {NewCodeFor::JobSheet, "2000", "No.2000は既に作成済みです", 0, "新規明細表作成(B)"},
        {NewCodeFor::JobPrice, "7001", "No.7001は既に作成済みです", ui::vbCritical, "新規単価作成(B)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dlg.clear();
        // Refused, then the prompt again, given up with an empty answer.
        dlg.answerText(c.answer).answer(ui::vbOK).answerText("");
        EXPECT_EQ(AskNewCode(job::ShownJobFiles(), c.what), 0);
        ASSERT_EQ(dlg.messages().size(), 1u);
        const ui::DialogCall& box = dlg.calls()[1];
        EXPECT_EQ(box.prompt, c.message);
        EXPECT_EQ(box.buttons, ui::vbOKOnly);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(dlg.beeps(), 1);
        EXPECT_EQ(dlg.pending(), 0u);
    }
}

TEST_F(MeiNewTest, AJobCodeOfABasicPriceAsksAbortRetryIgnore) {
    for (NewCodeFor what : {NewCodeFor::JobSheet, NewCodeFor::JobPrice}) {
        dlg.clear();
        // Retry asks again; Ignore takes the basic code for the job.
        dlg.answerText("7000").answer(ui::vbRetry).answerText("7000").answer(ui::vbIgnore);
        EXPECT_EQ(AskNewCode(job::ShownJobFiles(), what), 7000);
        const ui::DialogCall& box = dlg.calls()[1];
        EXPECT_EQ(box.prompt, "No.7000は基本単価で使用済みです");
        EXPECT_EQ(box.buttons, ui::vbAbortRetryIgnore);
        EXPECT_EQ(box.icon, ui::vbCritical);
        EXPECT_EQ(box.title, what == NewCodeFor::JobSheet ? "新規明細表作成(B)" : "新規単価作成(B)");
        EXPECT_EQ(dlg.beeps(), 2);
        // Abort ends the command.
        dlg.clear();
        dlg.answerText("7000").answer(ui::vbAbort);
        EXPECT_EQ(AskNewCode(job::ShownJobFiles(), what), 0);
    }
}

TEST_F(MeiNewTest, ANewJobSheetOnTheEntryRowAndOnALine) {
    MeiSheet s = sheet500();
    ASSERT_EQ(s.count(), 1);
    // The entry row appends a line owned by the sheet.
    dlg.answerText("2100");
    ASSERT_EQ(NewJobSheetAtRow(s, 2), 2100);
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.recordOf(2), 2);
    const int32_t rec = store::FindTankaByCodeB(job::ShownJobFiles(), 2100);
    ASSERT_EQ(rec, 4);  // appended after the job's three prices
    EXPECT_EQ(store::state().TankaBufferB.MeisaiMark, "+");
    EXPECT_EQ(store::state().TankaBufferB.SheetQty, 1);
    EXPECT_EQ(line(2).ComponentCode, 2100);
    EXPECT_EQ(line(2).OwnerCode, 500);
    EXPECT_EQ(line(2).Quantity[1], 0);
    EXPECT_EQ(shell::state().NextTempCode, 2100);
    // The job's counter file is not written.
    EXPECT_FALSE(std::filesystem::exists(testsupport::areaJob("n0000001").path(store::files::kJobNextCode)));
    // On an existing line only the code changes.
    dlg.answerText("2200");
    ASSERT_EQ(NewJobSheetAtRow(s, 1), 2200);
    EXPECT_EQ(s.count(), 2);
    const store::MeiLineRecord l = line(1);
    EXPECT_EQ(l.ComponentCode, 2200);
    EXPECT_EQ(l.Quantity[1], 3);
    EXPECT_EQ(l.Base1Flag, "1");
    EXPECT_EQ(l.LineNote.substr(0, 6), "メモ");
    // The sheet's lines read back in row order.
    EXPECT_EQ(sheet500().SheetLineRecs, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(MeiNewTest, AnAbandonedNewSheetMakesNothing) {
    MeiSheet s = sheet500();
    dlg.answerText("7000").answer(ui::vbAbort);
    EXPECT_EQ(NewJobSheetAtRow(s, 2), 0);
    dlg.answerText("600").answer(ui::vbCancel);
    EXPECT_EQ(NewBasicSheetAtRow(s, 2), 0);
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), 1);
    EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), 3);
    EXPECT_EQ(store::TankaRecordCountA(), 2);
}

TEST_F(MeiNewTest, ANewBasicSheetWritesTheMasterAndTheCounter) {
    MeiSheet s = sheet500();
    // Code 600 outside the user range, taken with No.
    dlg.answerText("600").answer(ui::vbNo);
    ASSERT_EQ(NewBasicSheetAtRow(s, 2), 600);
    const int32_t rec = store::FindTankaByCodeA(600);
    EXPECT_EQ(rec, 3);
    EXPECT_EQ(store::state().TankaBufferA.MeisaiMark, "+");
    EXPECT_EQ(line(s.recordOf(2)).ComponentCode, 600);
    EXPECT_EQ(storedBasicCounter(), 600);
    // The next proposal starts from the stored code and skips it.
    dlg.clear();
    dlg.answerText("");
    EXPECT_EQ(NewBasicSheetAtRow(s, 3), 0);
    EXPECT_EQ(dlg.calls()[0].defaultText, " 601");
}

TEST_F(MeiNewTest, AFullSheetTakesNoNewLine) {
    MeiSheet s = sheet500();
    while (s.count() < kMaxMeiLines) s.SheetLineRecs.push_back(1);
    EXPECT_EQ(NewJobSheetAtRow(s, kMaxMeiLines + 1), 0);
    EXPECT_EQ(NewBasicSheetAtRow(s, kMaxMeiLines + 1), 0);
    EXPECT_EQ(dlg.beeps(), 2);
    EXPECT_TRUE(dlg.calls().empty());
    EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), 3);
}

}  // namespace
