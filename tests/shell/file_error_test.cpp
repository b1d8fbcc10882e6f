/*
 * Checks the path from a runtime error number to what the user is told and what the caller does
 * next. FileErrorBox shows a box for a number it knows and turns the pressed button into an
 * answer; HandleFileError builds on such answers and ends the program for an unknown number, and
 * EndWithErrorBox always does so in these tests. Scripted dialogs supply the button and record the
 * boxes, so no test waits for a user. A refusal that carries its own text takes a separate way,
 * with repeats muted between BeginRoad and EndRoad.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "shell/file_error.h"

namespace file_error_test {

const std::string kDevice = "デバイスが準備されていません。";
const std::string kDisk = "ディスクが準備されていません。";
const std::string kFull = "ディスクがいっぱいです。";
const std::string kName = "ファイル名が正しくありません。または、ファイルが有りません。";
const std::string kPath = "指定されたパスが存在しません。";
const std::string kMode = "このモードではファイルをオープンできません。";
const std::string kOpen = "ファイルはすでにオープンされています。";
const std::string kEof =
    "ファイルの EOF記号が標準と異なります。または、EOF記号を越えてデータを読み込もうとしました。";

TEST(FileErrorBox, ShowsTheMessageAndButtonsOfEachKnownError) {
    struct Case {
        int error;
        // A reference, so it must name one of the constants above, which outlive the table; a
        // temporary string would be gone before the loop reads it.
        const std::string& message;
        int buttons;
        int press;
        int answer;
    };
    const Case cases[] = {
        {68, kDevice, ui::vbRetryCancel, ui::vbRetry, 0},
        {6, kDevice, ui::vbRetryCancel, ui::vbCancel, 2},
        {-1, kDevice, ui::vbRetryCancel, ui::vbRetry, 0},
        {-2147467259, kDevice, ui::vbRetryCancel, ui::vbCancel, 2},
        {71, kDisk, ui::vbRetryCancel, ui::vbRetry, 0},
        {71, kDisk, ui::vbRetryCancel, ui::vbCancel, 2},
        {57, kFull, ui::vbOKOnly, ui::vbOK, 2},
        {61, kFull, ui::vbOKOnly, ui::vbOK, 2},  // a full disk on this host
        {64, kName, ui::vbOKOnly, ui::vbOK, 2},
        {52, kName, ui::vbOKOnly, ui::vbOK, 2},
        {76, kPath, ui::vbOKOnly, ui::vbOK, 2},
        {54, kMode, ui::vbOKOnly, ui::vbOK, 2},
        {55, kOpen, ui::vbOKOnly, ui::vbOK, 2},
        {62, kEof, ui::vbOKOnly, ui::vbOK, 2},
    };
    for (const auto& c : cases) {
        ui::ScriptedDialogs dlg;
        // The button has to be queued before the call, since FileErrorBox returns only once its
        // box is answered.
        dlg.answer(c.press);
        EXPECT_EQ(shell::FileErrorBox(c.error), c.answer) << c.error;
        // An assertion that stops the test, because last() below needs a recorded call.
        ASSERT_EQ(dlg.calls().size(), 1u) << c.error;
        const ui::DialogCall& call = dlg.last();
        EXPECT_EQ(call.prompt, c.message) << c.error;
        EXPECT_EQ(call.title, "エラー") << c.error;
        EXPECT_EQ(call.buttons, c.buttons) << c.error;
        EXPECT_EQ(call.icon, ui::vbExclamation) << c.error;
    }
}

// Answer 3 means that no box was shown and the number is left to the caller; error 0 gives 0, the
// same answer as Retry.
TEST(FileErrorBox, NoBoxForErrorZeroOrAnUnknownNumber) {
    ui::ScriptedDialogs dlg;
    EXPECT_EQ(shell::FileErrorBox(0), 0);
    EXPECT_EQ(shell::FileErrorBox(53), 3);  // file not found is not in the table
    EXPECT_EQ(shell::FileErrorBox(70), 3);
    EXPECT_EQ(shell::FileErrorBox(75), 3);
    EXPECT_EQ(shell::FileErrorBox(vb::PlatformError(58)), 3);
    EXPECT_TRUE(dlg.calls().empty());
}

TEST(FileErrorBox, EveryButtonMapsOntoAnAnswer) {
    // Retry and Yes share 0, Cancel, OK and Abort share 2. No gives 3, and so does 0, which is no
    // button at all.
    const std::pair<int, int> cases[] = {
        {ui::vbRetry, 0}, {ui::vbYes, 0}, {ui::vbIgnore, 1}, {ui::vbCancel, 2},
        {ui::vbOK, 2},    {ui::vbAbort, 2}, {ui::vbNo, 3},   {0, 3},
    };
    for (auto [button, answer] : cases) EXPECT_EQ(shell::FileErrorAnswer(button), answer) << button;
}

// Replaces the action that ends the program with a counter, so a test can see that the end was
// reached and go on. The action holds a pointer to the fixture, so TearDown must take it out
// before the fixture is destroyed.
class ProgramEnd : public ::testing::Test {
protected:
    void SetUp() override {
        shell::setProgramEndAction([this] { ++ends; });
    }
    void TearDown() override { shell::setProgramEndAction(nullptr); }
    int ends = 0;
};

TEST_F(ProgramEnd, NumberColonTextThenTheProgramEnds) {
    ui::ScriptedDialogs dlg;
    dlg.answer(ui::vbOK);
    // The action returns here, and the exception is what leaves the function; a count of 1 shows
    // that the action ran before it got out.
    EXPECT_THROW(shell::EndWithErrorBox(vb::PlatformError(53)), shell::ProgramEnded);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(dlg.calls().size(), 1u);
    EXPECT_EQ(dlg.last().prompt, "53:" + vb::errorText(53));
    EXPECT_EQ(dlg.last().title, "エラー");
    EXPECT_EQ(dlg.last().buttons, ui::vbOKOnly);
}

TEST_F(ProgramEnd, HandleFileErrorEndsOnlyForAnUnknownNumber) {
    {
        // File not found: no file-error box, the number box, then the end.
        ui::ScriptedDialogs dlg;
        dlg.answer(ui::vbOK);
        EXPECT_THROW(shell::HandleFileError(vb::PlatformError(53)), shell::ProgramEnded);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(dlg.messages(), std::vector<std::string>{"53:" + vb::errorText(53)});
    }
    {
        // Disk not ready, Retry: the caller repeats the statement.
        ui::ScriptedDialogs dlg;
        dlg.answer(ui::vbRetry);
        EXPECT_EQ(shell::HandleFileError(vb::PlatformError(71)), 0);
        // Still the 1 from the block above: a retry adds no program end.
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(dlg.messages(), std::vector<std::string>{kDisk});
    }
}

}  // namespace

namespace file_error_test {

const std::string kRefusal = "/area/ の n0000001.UCH はリンクのため、使えません。";

// Which errors go to the file-error dialog: the known file errors and a
// file refused by name, not the standard text of 75 nor the other runtime
// errors; and the words a procedure says an error in.
TEST(FileErrors, ARefusalByNameIsAFileErrorSaidInItsOwnWords) {
    // The two rows for 75 differ only in the text given to the error, and that alone makes the
    // first a file error. Number 6 is not one here, although FileErrorBox has a message for it.
    const struct {
        vb::PlatformError error;
        bool fileError;
        std::string said;
    } cases[] = {
        {vb::PlatformError(75, kRefusal), true, kRefusal},
        {vb::PlatformError(75), false, "75:" + vb::errorText(75)},
        {vb::PlatformError(61), true, "61:" + vb::errorText(61)},
        {vb::PlatformError(6), false, "6:" + vb::errorText(6)},
        {vb::PlatformError(53), false, "53:" + vb::errorText(53)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.what());
        EXPECT_EQ(shell::IsFileError(c.error), c.fileError);
        EXPECT_EQ(shell::ErrorMessage(c.error), c.said);
    }
}

// A refusal is said with OK and leaves the command; on one road it is said
// once however often the road meets it, and another refusal is said too.
TEST_F(ProgramEnd, ARefusalIsSaidOncePerRoadAndNeverEnds) {
    ui::ScriptedDialogs dlg;
    // No answer is queued in this test, so its boxes count as unexpected; the empty handler takes
    // them without failing.
    dlg.onUnexpected = [](const std::string&) {};
    const vb::PlatformError other(75, "/area/ の nM-DATA.mas はフォルダーのため、使えません。");
    shell::BeginRoad();
    EXPECT_EQ(shell::HandleFileError(vb::PlatformError(75, kRefusal)), shell::kFileErrorLeave);
    EXPECT_EQ(shell::HandleFileError(vb::PlatformError(75, kRefusal)), shell::kFileErrorLeave);
    // Sent through FileErrorBox instead of HandleFileError, yet on the same road: the other text
    // is new there, so it is shown.
    EXPECT_EQ(shell::FileErrorBox(other), shell::kFileErrorLeave);
    shell::EndRoad();
    // Three errors leave two messages: the second call was muted but still returned
    // kFileErrorLeave, so the caller stops either way.
    EXPECT_EQ(dlg.messages(), (std::vector<std::string>{kRefusal, other.text()}));
    EXPECT_EQ(dlg.calls().front().buttons, ui::vbOKOnly);
    // The next road says it again.
    shell::BeginRoad();
    shell::FileErrorBox(vb::PlatformError(75, kRefusal));
    shell::EndRoad();
    // Two boxes from the first road and one from the second, as BeginRoad forgets what was said
    // before.
    EXPECT_EQ(dlg.messages().size(), 3u);
    EXPECT_EQ(ends, 0);
}

}  // namespace file_error_test
