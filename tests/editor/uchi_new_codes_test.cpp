// Codes of new prices and sheets: the proposed free code and the prompt with
// the checks of each kind, answered through scripted dialogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/uchi_new_codes.h"
#include "editor/uchi_fixture.h"
#include "platform/ui/scripted_dialogs.h"

namespace uchi_new_codes_test {

using editor::AskBreakdownCode;
using editor::NewCodeFor;
using editortest::EditorTest;
using editortest::Price;

// Runs the proposed free code and the code prompt against a small set of taken codes, with no real
// dialog shown. Each test queues the user's answers in the scripted dialogs first, then calls the
// editor, then reads back the result and the recorded calls. Queue and record are shared by every
// prompt within a test, so they are cleared before another scenario starts.
class NewCodes : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // 7000 and 7001 form an unbroken taken run above the counter. 3000 is taken only as a
        // basic price and 2500 only as a job price, so each collision check can be triggered on
        // its own.
        basicPrice(Price{7000, 10, 0, 0});
        basicPrice(Price{7001, 10, 0, 0});
        basicPrice(Price{3000, 10, 0, 0});
        jobPrice(Price{2500, 10, 0, 0});
    }
    ui::ScriptedDialogs dialogs;
};

TEST_F(NewCodes, TheProposedCodeIsTheFirstFreeOneFromTheCounter) {
    area.writeText("n_code0.ini", "7000\r\n");
    // Counting starts at the stored 7000; 7000 and 7001 are taken, which leaves 7002.
    ASSERT_EQ(editor::ProposeBreakdownBasicCode(), 7002);
    EXPECT_EQ(shell::state().NextBasicCode, 7002);
    EXPECT_EQ(area.readText("n_code0.ini"), "7000\r\n");  // the command does not write it

    // With the counter at 0 and its file removed, the job proposal starts at 2000, which no price
    // uses.
    shell::state().NextTempCode = 0;
    std::filesystem::remove(area.file("n0000001.COD"));
    ASSERT_EQ(editor::ProposeBreakdownJobCode(job::ShownJobFiles()), 2000);
    // A counter standing on the taken 2500 must move on by one, to 2501.
    shell::state().NextTempCode = 2500;
    store::SaveNextTankaCodeB(job::ShownJobFiles());
    EXPECT_EQ(editor::ProposeBreakdownJobCode(job::ShownJobFiles()), 2501);
}

TEST_F(NewCodes, AnswersThatEndTheCommand) {
    for (NewCodeFor kind : {NewCodeFor::BasicPrice, NewCodeFor::JobSheet}) {
        dialogs.clear();
        // One answer for each of the four calls below: empty, not a number, zero and Cancel. A
        // call that asked again would use up the answer meant for the next one.
        dialogs.answerText("").answerText("abc").answerText("0").cancel();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(AskBreakdownCode(job::ShownJobFiles(), kind, "7002"), std::nullopt);
        EXPECT_EQ(dialogs.calls()[0].prompt, "登録コードを入力して下さい");
    }
}

TEST_F(NewCodes, ChecksOfEachKindInTheirOrder) {
    struct Case {
        const char* name;
        NewCodeFor kind;
        std::vector<std::string> answers;  // input texts; "#n" a message-box button n
        // No value means the command ended without a code.
        std::optional<int32_t> result;
        std::vector<std::string> messages;  // prompts of the message boxes shown
        // Empty leaves the title unchecked, even where a message box is expected.
        std::string lastTitle;              // title of the last message box
    };
    const Case cases[] = {
        {"full-width digits", NewCodeFor::JobSheet, {"１２３４"}, 1234, {}, ""},
        {"job sheet out of range asks again without a message", NewCodeFor::JobSheet, {"100000", "2600"}, 2600, {}, ""},
        {"job sheet taken by a job price", NewCodeFor::JobSheet, {"2500", "#1", "2600"}, 2600,
         {"No.2500は既に作成済みです(B)"}, "明細表作成(B)"},
        {"job sheet over a basic price: Ignore takes it", NewCodeFor::JobSheet, {"3000", "#5"}, 3000,
         {"No.3000は基本単価で使用済みです"}, "新規明細表作成(B)"},
        {"job sheet over a basic price: Retry asks again", NewCodeFor::JobSheet, {"3000", "#4", "2700"}, 2700,
         {"No.3000は基本単価で使用済みです"}, "新規明細表作成(B)"},
        {"job sheet over a basic price: Abort ends", NewCodeFor::JobSheet, {"3000", "#3"}, std::nullopt,
         {"No.3000は基本単価で使用済みです"}, "新規明細表作成(B)"},
        {"job price taken", NewCodeFor::JobPrice, {"2500", "#1", "2600"}, 2600, {"No.2500は既に作成済みです"},
         "新規単価作成(B)"},
        {"basic price out of range", NewCodeFor::BasicPrice, {"100000", "#1", "7002"}, 7002,
         {"コード１は 1 から 99999 までです"}, ""},
        {"basic sheet out of range", NewCodeFor::BasicSheet, {"100000", "#1", "7002"}, 7002,
         {"コード１は 1 から 99999までです"}, ""},
        {"basic code outside the user range: No keeps it", NewCodeFor::BasicPrice, {"500", "#7"}, 500,
         {"ユーザー登録は  1001 ～ 9999 までの番号でお願いします。"}, ""},
        {"basic code outside the user range: Yes asks again", NewCodeFor::BasicPrice, {"1", "#6", "7002"}, 7002,
         {"ユーザー登録は  1001 ～ 9999 までの番号でお願いします。"}, ""},
        {"basic code outside the user range: Cancel ends", NewCodeFor::BasicPrice, {"500", "#2"}, std::nullopt,
         {"ユーザー登録は  1001 ～ 9999 までの番号でお願いします。"}, ""},
        {"basic price taken by a job price", NewCodeFor::BasicPrice, {"2500", "#1", "7002"}, 7002,
         {"No.2500は既に臨時で使用済みです(B)"}, "新規単価作成(A)"},
        {"basic price taken", NewCodeFor::BasicPrice, {"3000", "#1", "7002"}, 7002, {"No.3000は既に使用済みです(A)"},
         "新規単価作成(A)"},
        {"basic sheet taken", NewCodeFor::BasicSheet, {"3000", "#1", "7002"}, 7002, {"No.3000は既に作成済みです(A)"},
         "新規明細表作成(A)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        for (const std::string& a : c.answers) {
            // "#5" becomes button 5, Ignore; other entries are typed into the input box.
            if (a[0] == '#') dialogs.answer(std::stoi(a.substr(1)));
            else dialogs.answerText(a);
        }
        EXPECT_EQ(AskBreakdownCode(job::ShownJobFiles(), c.kind, "7002"), c.result);
        EXPECT_EQ(dialogs.messages(), c.messages);
        // Catches a check that was skipped without changing the result: for "500", "#7" the code
        // is 500 either way, but the unused button would stay queued.
        EXPECT_EQ(dialogs.pending(), 0u);
        if (c.lastTitle.empty()) continue;
        std::string title;
        // Input boxes are recorded among the calls too, so only message boxes may set the title.
        for (const ui::DialogCall& call : dialogs.calls())
            if (call.kind == ui::DialogKind::MsgBox) title = call.title;
        EXPECT_EQ(title, c.lastTitle);
    }
}

TEST_F(NewCodes, TheSecondPromptOffersTheLastAnswerThatPassedTheRange) {
    dialogs.answerText("2500").answer(ui::vbOK).answerText("2600");
    ASSERT_EQ(AskBreakdownCode(job::ShownJobFiles(), NewCodeFor::JobPrice, "2000"), 2600);
    // Input, message, input; the count must hold before the third call is indexed.
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[0].defaultText, "2000");
    EXPECT_EQ(dialogs.calls()[0].title, "新規単価");
    // 2500 is within the range but taken, so it replaces the 2000 passed in as the offered text.
    EXPECT_EQ(dialogs.calls()[2].defaultText, "2500");
    // A new job sheet never proposes a code.
    dialogs.clear();
    // The same answers for a job sheet: neither the 2000 passed in nor the refused 2500 appears as
    // the offered text.
    dialogs.answerText("2500").answer(ui::vbOK).answerText("2600");
    AskBreakdownCode(job::ShownJobFiles(), NewCodeFor::JobSheet, "2000");
    EXPECT_EQ(dialogs.calls()[0].defaultText, "");
    EXPECT_EQ(dialogs.calls()[0].title, "新規明細表");
    EXPECT_EQ(dialogs.calls()[2].defaultText, "");
}

}  // namespace
