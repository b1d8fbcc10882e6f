// Copies of a job sheet into a new job price (B→B) and into a new basic
// price (B→A): the code questions with their refusals, every header field
// where it belongs, the lines in row order, the counters, and a source left
// byte for byte as it was.
#include <gtest/gtest.h>

#include "editor/mei_copies.h"
#include "mei_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "store/file_names.h"

namespace mei_copies_test {

using namespace editor;
using editortest::MeiTest;

// The job data built here is counted on by record number: four job prices and six lines, so a
// copy's header lands in record 5 and its lines in records 7 to 10. Adding a price or a line to
// the setup shifts the numbers the tests expect.
class MeiCopiesTest : public MeiTest {
protected:
    void SetUp() override {
        MeiTest::SetUp();
        // Two of the messages checked further down, the code range and the user range, carry this
        // application title; the others bring their own.
        ui::setAppTitle("積算");
        basicPrice({101, 10, 0, 0});
        basicPrice({5000, 10, 0, 0});
        basicPrice({7000, 10, 0, 0});
        basicPrice({7001, 10, 0, 0});
        jobPrice({201, 100, 0, 0});                   // record 1
        jobPrice({500, 0, 0, 0, " ", " ", true});     // record 2: the sheet copied
        jobPrice({600, 0, 0, 0, " ", " ", true});     // record 3: a sheet inside it
        jobPrice({2001, 5, 0, 0});                    // record 4
        addLine(600, 201, 4);
        // The lines of sheet 500 are written in another order than the sheet shows them, with
        // lines of 600 in between. A copy that simply followed the record order would therefore
        // not match the rows.
        addLine(500, 201, 3, " ", "1", 2);
        addLine(600, 2001, 1);  // a line of the inner sheet between the outer ones
        addLine(500, 600, 1.5, "1", " ", 1);
        addLine(500, 101, 7);
        addLine(500, -2, 5, " ", " ", 4);
        store::ClearMeiLine();
        // Line record 5 is the line of component 101, the fifth one added. It appears as row 3 of
        // the sheet, where the basic copy test looks for this note again.
        store::ReadMeiLine(job::ShownJobFiles(), 5);
        store::state().MeiLineBuffer.LineNote = text::fitText("備考", 8);
        store::WriteMeiLine(job::ShownJobFiles(), 5);
        // A header with a distinct value in every field the copies read.
        auto& h = store::state().TankaBufferB;
        // Reading record 2 first keeps what is not set below, such as its code, when the whole
        // buffer is written back. The reference h is the shared buffer itself, so the assignments
        // need no copying back.
        store::ReadTankaB(job::ShownJobFiles(), 2);
        h.Name = text::fitText("名称", 30);
        h.Spec = text::fitText("規格", 30);
        h.Unit = text::fitText("m3", 4);
        // The two slots of each pair differ so that a copy taking the wrong one shows up: the
        // basic copy must pick the second, here 222 and not 111.
        h.Price = {111, 222};
        h.NijiPrice = {333, 444};
        h.BudgetPrice = {555, 666};
        h.SheetQty = 7;
        h.RegYearMonth = 202412;
        h.ZappiMode = "2";
        h.UnitBase = 2.5;
        h.RateFlag2 = "1";
        h.RateFlag1 = " ";
        h.Code2 = text::fitText("C2", 10);
        h.Code3 = text::fitText("C3", 10);
        h.BudgetManual = "1";
        h.CalcGroup = 3;
        h.CalcItem = 4;
        h.Memo = text::fitText("メモ", 40);
        h.GCode = text::fitText("G", 14);
        h.ShobunAmount = {1, 2};
        h.KanzaiAmount = {3, 4};
        // The values run from 1 to 14, so a shifted or swapped condition code would not compare
        // equal.
        for (int i = 0; i < 14; ++i) h.CondCodes[static_cast<std::size_t>(i)] = static_cast<int16_t>(i + 1);
        h.NoPrint = "1";
        h.SekouQty = 12.5f;
        h.MemoPrint = "1";
        h.Sig4Off = "1";
        h.TwoDecimals = "1";
        h.Multiplier = 1.25f;
        h.PriceKind = "2";
        h.KanzaiFlag = "1";
        store::WriteTankaB(job::ShownJobFiles(), 2);
    }
    // Each call loads the sheet from the files again, which lets a test compare a sheet it already
    // holds with what is stored now.
    static MeiSheet sheet500() { return LoadMeiSheet(job::ShownJobFiles(), 2); }
    // n_code0.ini holding `code`.
    static void writeCounter(int32_t code) {
        shell::state().NextBasicCode = code;
        store::SaveTankaCodeCounter();
        // With the value in memory back at zero, a proposal near the counter can only have come
        // from the saved file.
        shell::state().NextBasicCode = 0;
    }
    std::string dataFile(std::string_view name) const { return shell::dataFile(name); }
};

TEST_F(MeiCopiesTest, JobCopyAsksUntilTheCodeIsFree) {
    ui::ScriptedDialogs dlg;
    // The three refusals differ. 100000 gets only a beep, 2001 is taken among the job prices and
    // 101 among the basic prices, each with a message. The full-width digits are then read as 123.
    dlg.answerText("100000").answerText("2001").answer(ui::vbOK).answerText("101").answer(ui::vbOK)
        .answerText("１２３");
    EXPECT_EQ(AskMeiCopyCode(job::ShownJobFiles()), 123);
    const auto& calls = dlg.calls();
    // Four questions and two messages make six calls; the refusal of 100000 adds none, so the
    // message about 2001 is call 2.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].prompt, "複写先コードを入力して下さい");
    EXPECT_EQ(calls[0].title, "明細表複写");
    EXPECT_EQ(calls[0].defaultText, "");
    EXPECT_EQ(calls[2].prompt, "No.2001は既に作成済みです(B)");
    EXPECT_EQ(calls[2].title, "明細表複写(B)");
    EXPECT_EQ(calls[2].buttons, ui::vbOKOnly);
    EXPECT_EQ(calls[4].prompt, "No.101は既に作成済みです(A)");
    EXPECT_EQ(calls[4].title, "明細表複写(B)");
    EXPECT_EQ(dlg.beeps(), 3);

    // An answer such as 0 or abc, which gives no usable number, ends the asking quietly like
    // Cancel, whereas 100000 is a number and leads to another question.
    for (const char* answer : {"", "0", "abc"}) {
        ui::ScriptedDialogs quiet;
        quiet.answerText(answer);
        EXPECT_EQ(AskMeiCopyCode(job::ShownJobFiles()), std::nullopt) << answer;
        EXPECT_EQ(quiet.beeps(), 0);
    }
    ui::ScriptedDialogs cancelled;
    cancelled.cancel();
    EXPECT_EQ(AskMeiCopyCode(job::ShownJobFiles()), std::nullopt);
}

TEST_F(MeiCopiesTest, JobCopyWritesHeaderAndLinesAtTheEnd) {
    MeiSheet s = sheet500();
    ASSERT_EQ(s.count(), 4);
    const std::string rdm = bytesOf(jobFile(store::files::kJobTankaData));
    const std::string rei = bytesOf(jobFile(store::files::kJobMeiLines));
    // The source header is taken by value before the copy runs, so the later comparison does not
    // depend on the shared buffer.
    const store::TankaRecordB source = header(2);

    const int32_t n = CopyMeiSheetToJob(s, 123);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(store::FindTankaByCodeB(job::ShownJobFiles(), 123), 5);
    EXPECT_EQ(shell::state().NextTempCode, 123);
    // The copy also changes the sheet object passed in: its code and header record now name the
    // new sheet, while its list of line records still names the source lines, which the loop below
    // relies on.
    EXPECT_EQ(s.LineCode, 123);
    EXPECT_EQ(s.LineTankaRec, 5);
    // The header is the source's but for the code, code 2 and 3 and the mark.
    store::TankaRecordB expected = source;
    expected.Code = 123;
    expected.Code2 = text::fitText("", 10);
    expected.Code3 = text::fitText("", 10);
    expected.MeisaiMark = "+";
    EXPECT_EQ(header(5), expected);
    // The lines follow in row order, owned by the copy, otherwise the same.
    const MeiSheet copy = LoadMeiSheet(job::ShownJobFiles(), 5);
    ASSERT_EQ(copy.count(), 4);
    for (int32_t row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        store::MeiLineRecord want = line(s.recordOf(row));
        want.OwnerCode = 123;
        // Six line records exist beforehand, so row 1 of the copy is record 7 and row 4 is record
        // 10.
        EXPECT_EQ(copy.recordOf(row), 6 + row);
        EXPECT_EQ(line(copy.recordOf(row)), want);
        EXPECT_EQ(ownerSlot(copy.recordOf(row)), "00123");
    }
    // The source files only grew.
    EXPECT_EQ(bytesOf(jobFile(store::files::kJobTankaData)).substr(0, rdm.size()), rdm);
    EXPECT_EQ(bytesOf(jobFile(store::files::kJobMeiLines)).substr(0, rei.size()), rei);
    // A fresh load of sheet 500 must list the same records, so none of the copied lines has ended
    // up under the source's code.
    EXPECT_EQ(sheet500().SheetLineRecs, s.SheetLineRecs);
}

TEST_F(MeiCopiesTest, BasicCopyProposesTheNextFreeCounterCode) {
    writeCounter(7000);
    ui::ScriptedDialogs dlg;
    dlg.answerText("999").answer(ui::vbOK)                    // below the codes: range message
        .answerText("15000").answer(ui::vbYes)                // outside the user range: Yes asks again
        .answerText("5000").answer(ui::vbOK)                  // in use
        .answerText("１２３４");
    EXPECT_EQ(AskMeiBasicCopyCode(), 1234);
    const auto& c = dlg.calls();
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].prompt, "複写先コードを入力して下さい");
    EXPECT_EQ(c[0].title, "明細表 → 基本明細表複写(B→A)");
    EXPECT_EQ(c[0].defaultText, " 7002");  // 7000 and 7001 are taken
    EXPECT_EQ(c[1].prompt, "コード１は 1000 から 99999 までです");
    EXPECT_EQ(c[1].title, "積算");
    EXPECT_EQ(c[3].prompt, "ユーザー登録は  1001 ～ 9999 までの番号でお願いします。");
    EXPECT_EQ(c[3].buttons, ui::vbYesNoCancel);
    EXPECT_EQ(c[3].icon, ui::vbCritical);
    EXPECT_EQ(c[3].title, "積算");
    EXPECT_EQ(c[5].prompt, "No.5000は既に使用済みです(A)");
    EXPECT_EQ(c[5].title, "明細表→基本明細表複写(B→A)");
    // The question after a refusal proposes the free code again, not the code that was just
    // refused.
    EXPECT_EQ(c[6].defaultText, " 7002");
    EXPECT_EQ(dlg.beeps(), 2);
    EXPECT_EQ(shell::state().NextBasicCode, 7002);  // the counter moves only when a copy is written

    // 1000 is the lowest code the range check lets through, yet lies just below the user range
    // from 1001, so the question appears. No keeps the code, Yes asks for another and Cancel gives
    // up.
    ui::ScriptedDialogs no;
    no.answerText("1000").answer(ui::vbNo);
    EXPECT_EQ(AskMeiBasicCopyCode(), 1000);
    ui::ScriptedDialogs cancel;
    cancel.answerText("15000").answer(ui::vbCancel);
    EXPECT_EQ(AskMeiBasicCopyCode(), std::nullopt);
    ui::ScriptedDialogs quiet;
    quiet.answerText("5000");  // in the user range: no question
    quiet.answer(ui::vbOK).answerText("");
    EXPECT_EQ(AskMeiBasicCopyCode(), std::nullopt);
    // Two inputs and the message that 5000 is in use make three calls; a user range question would
    // have been a fourth.
    EXPECT_EQ(quiet.calls().size(), 3u);
}

TEST_F(MeiCopiesTest, BasicCopyEndsWhenNoCodeIsLeft) {
    // The highest permitted code is occupied and the counter stands on it, so the search for a
    // free code has nowhere to go and ends with one beep before any dialog opens.
    basicPrice({99999, 1, 0, 0});
    writeCounter(99999);
    ui::ScriptedDialogs dlg;
    EXPECT_EQ(AskMeiBasicCopyCode(), std::nullopt);
    EXPECT_TRUE(dlg.calls().empty());
    EXPECT_EQ(dlg.beeps(), 1);
}

TEST_F(MeiCopiesTest, BasicCopyMapsEveryFieldAndLine) {
    MeiSheet s = sheet500();
    const std::string rdm = bytesOf(jobFile(store::files::kJobTankaData));
    const std::string rei = bytesOf(jobFile(store::files::kJobMeiLines));
    const std::string master = bytesOf(dataFile(store::files::kTankaData));
    const int32_t linesBefore = store::MeiLineCountA();
    const store::TankaRecordB b = header(2);

    const int32_t n = CopyMeiSheetToBasic(s, 1234);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(s.LineCode, 1234);
    // The sign tells the two price files apart: a basic copy leaves its record number negative,
    // here -5, where the job copy left 5.
    EXPECT_EQ(s.LineTankaRec, -5);
    ASSERT_EQ(store::FindTankaByCodeA(1234), 5);
    // The search leaves the found record in the shared buffer. It has to be copied out here,
    // because the clearing that follows overwrites that buffer.
    const store::TankaRecordA a = store::state().TankaBufferA;

    store::ClearTankaRecordA();
    store::TankaRecordA want = store::state().TankaBufferA;  // every other field as cleared
    want.Code = 1234;
    want.Name = b.Name;
    want.Spec = b.Spec;
    want.Unit = b.Unit;
    // A basic price has 28 district slots, and each takes the job's second price: 222 for the
    // price and 444 for the other one.
    for (int d = 1; d <= 28; ++d) {
        want.Price[d] = 222;
        want.NijiPrice[d] = 444;
    }
    want.BudgetPrice = 666;
    want.SheetQty = 7;
    want.RegYearMonth = 202412;
    want.ZappiMode = "2";
    want.UnitBase = 2.5;
    want.MeisaiMark = "+";
    want.RateFlag2 = "1";
    want.RateFlag1 = " ";
    want.BudgetManual = "1";
    want.CalcGroup = 3;
    want.CalcItem = 4;
    want.CondCodes = b.CondCodes;
    want.Memo = b.Memo;
    want.SekouQty = 12.5f;
    want.MemoPrint = "1";
    want.Sig4Off = "1";
    want.TwoDecimals = "1";
    want.Multiplier = 1.25f;
    want.PriceKind = "2";
    want.KanzaiFlag = "1";
    EXPECT_EQ(a, want);

    // Lines with the current quantity, marks and note, owned by the new code.
    store::state().TankaBufferA = a;
    // The listing takes no argument and works from the header in the shared buffer, which was
    // cleared for the expected record; that is why the copy's header is put back first.
    ASSERT_EQ(store::ListSheetLinesA(), 4);
    const std::vector<int32_t> recs = store::state().SheetLineRecsA;
    for (int32_t row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        const store::MeiLineRecord job = line(s.recordOf(row));
        const store::MeiLineRecordA l = lineA(recs[static_cast<std::size_t>(row - 1)]);
        EXPECT_EQ(recs[static_cast<std::size_t>(row - 1)], linesBefore + row);
        EXPECT_EQ(l.ComponentCode, job.ComponentCode);
        EXPECT_EQ(l.OwnerCode, 1234);
        // A basic line has a single quantity, taken from the second slot of the job line.
        EXPECT_EQ(l.Quantity, job.Quantity[1]);
        EXPECT_EQ(l.Base1Flag, job.Base1Flag);
        EXPECT_EQ(l.Base2Flag, job.Base2Flag);
        EXPECT_EQ(l.LineNote, job.LineNote);
    }
    EXPECT_EQ(lineA(recs[2]).LineNote, text::fitText("備考", 8));
    // The counter file holds the code used; the job's files are untouched and
    // the master only grew.
    shell::state().NextBasicCode = 0;
    // Loading after the reset to zero shows what the file holds: the code really used, 1234, and
    // not a proposed one.
    shell::LoadTankaCodeCounter();
    EXPECT_EQ(shell::state().NextBasicCode, 1234);
    EXPECT_EQ(bytesOf(jobFile(store::files::kJobTankaData)), rdm);
    EXPECT_EQ(bytesOf(jobFile(store::files::kJobMeiLines)), rei);
    EXPECT_EQ(bytesOf(dataFile(store::files::kTankaData)).substr(0, master.size()), master);
}

}  // namespace
