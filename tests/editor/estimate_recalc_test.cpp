// The estimate-wide recalculation on the sample data area: composed prices
// used by the breakdown are recomputed, unregistered codes listed.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/vb/pacer.h"

#include "editor/estimate_recalc.h"
#include "platform/ui/scripted_dialogs.h"
#include "store/recalc_progress.h"
#include "tools/sample_area.h"
#include "shell/format.h"
#include "uchi_fixture.h"

namespace estimate_recalc_test {

using namespace editor;
using editortest::EditorTest;

// Gathers the notice texts of a run into one string in the order they arrive, so a test can check
// both wording and order. Level captions and colours are dropped.
struct Notices : store::RecalcProgress {
    std::string list;
    void setLevelCaption(int, const std::string&) override {}
    void setLevelColour(int, int) override {}
    void appendNotice(const std::string& text) override { list += text; }
};

class EstimateRecalcTest : public EditorTest {
protected:
    void SetUp() override {
        sample::writeSampleArea(area.path().string());
        EditorTest::SetUp();
        // The first composed basic price of the area, with its stored price.
        for (int32_t r = 1; r <= store::TankaRecordCountA(); ++r) {
            store::BlankTankaStringsA();
            // Each read fills the one shared TankaBufferA, so code and price are copied out as
            // soon as a record marked "+" turns up.
            store::ReadTankaA(r);
            if (store::state().TankaBufferA.MeisaiMark == "+") {
                composedRec = r;
                composedCode = store::state().TankaBufferA.Code;
                price = store::state().TankaBufferA.Price[1];
                break;
            }
        }
        // With no composed price found, composedRec is still 0 and SetUp ends here, before
        // anything is written. The price must differ from 0 because 0 is the spoiled value:
        // otherwise a recomputed price would look like an untouched one.
        ASSERT_GT(composedRec, 0);
        ASSERT_NE(price, 0);
        // Spoil its price so that a recomputation shows.
        for (int d = 1; d <= 28; ++d) store::state().TankaBufferA.Price[d] = 0;
        // The loop stopped right after reading this record, so the buffer still holds it and only
        // the prices change on disk.
        store::WriteTankaA(composedRec);
    }
    // Reads the record afresh, since the shared buffer may hold something else after a run.
    double storedPrice() {
        store::BlankTankaStringsA();
        store::ReadTankaA(composedRec);
        return store::state().TankaBufferA.Price[1];
    }
    Notices notices;
    int32_t composedRec = 0, composedCode = 0;
    double price = 0;
};

TEST_F(EstimateRecalcTest, RecomputesUsedSheetsAndListsUnregisteredCodes) {
    updateJob([](job::KojiRecord& r) {
        r.TsumiageCodeCur[6] = -1;  // amount from the breakdown: passed over
        r.TsumiageCodeCur[0] = 0;
    });
    // A basic-only code as piled-up item No2: items search the job prices only.
    updateJob([&](job::KojiRecord& r) { r.TsumiageCodeCur[1] = composedCode; });
    updateJob([](job::KojiRecord& r) { r.ShikyuCode[1] = 99; });  // No10
    // The kShokei row gives no notice but still counts as a line, hence three captions for three
    // rows.
    UchiLines lines = writeLines({{composedCode, 1}, {kShokei, 0, false, "x"}, {123, 1}});

    std::vector<std::string> captions;
    const EstimateRecalcResult result = RunEstimateRecalc(lines, job::state().JobRecordBuffer, {.progress = &notices},
                                                          [&](const std::string& c) { captions.push_back(c); });

    EXPECT_EQ(storedPrice(), price);
    // Notices come in walk order: breakdown lines first, then the items. Codes are right-aligned
    // to five places, so 123 gets two leading blanks and 99 three.
    const std::vector<std::string> entries = {
        "内訳表で No   123が未登録です\r",
        "積上経費で No " + shell::FormatAligned(composedCode, "#####", 0) + "が未登録です\r",
        "追加項目で No    99が未登録です\r"};
    EXPECT_EQ(result.unregistered, entries);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(notices.list, entries[0] + entries[1] + entries[2]);
    EXPECT_EQ(captions, (std::vector<std::string>{"積算データ 再計算  [ 3 : 1 ]", "積算データ 再計算  [ 3 : 2 ]",
                                                  "積算データ 再計算  [ 3 : 3 ]"}));
}

TEST_F(EstimateRecalcTest, StopEndsTheLineWalkButNotTheItems) {
    updateJob([](job::KojiRecord& r) { r.TsuikaCode[1] = 98; });  // No14
    UchiLines lines = writeLines({{124, 1}, {composedCode, 1}});
    shell::StopToken stop;
    const EstimateRecalcResult result = RunEstimateRecalc(
        lines, job::state().JobRecordBuffer, {.stop = stop, .progress = &notices}, [&stop](const std::string& c) {
            // The stop is asked for from inside the caption of row 2, so row 1 has already
            // reported 124 while the composed price on row 2 is not yet recomputed.
            if (c.find(": 2 ]") != std::string::npos) stop.requestStop();
        });
    // Still the 0 that SetUp wrote.
    EXPECT_EQ(storedPrice(), 0);  // row 2 never reached
    EXPECT_EQ(notices.list, "内訳表で No   124が未登録です\r追加項目で No    98が未登録です\r");
    EXPECT_EQ(result.unregistered,
              (std::vector<std::string>{"内訳表で No   124が未登録です\r", "追加項目で No    98が未登録です\r"}));
    EXPECT_TRUE(result.stopped);
}

// At the program's pace the caption changes a few times a second, not on
// every line, and the last line is always shown.
TEST_F(EstimateRecalcTest, TheCaptionFollowsAFewTimesASecond) {
    std::vector<editortest::Line> many(300, editortest::Line{123, 1});
    UchiLines lines = writeLines(many);
    // At 100 seconds the interval outlasts the run, so of 300 lines only the first and the last
    // get a caption.
    vb::setProgressInterval(std::chrono::milliseconds(100000));
    std::vector<std::string> captions;
    RunEstimateRecalc(lines, job::state().JobRecordBuffer, {.progress = &notices},
                      [&](const std::string& c) { captions.push_back(c); });
    // The interval is not tied to this fixture and would outlive the test; at 0 every line gets
    // its caption, as the first test expects.
    vb::setProgressInterval(std::chrono::milliseconds(0));
    EXPECT_EQ(captions, (std::vector<std::string>{"積算データ 再計算  [ 300 : 1 ]", "積算データ 再計算  [ 300 : 300 ]"}));
}

TEST_F(EstimateRecalcTest, Questions) {
    ui::ScriptedDialogs dlg;
    // Answers are used up in the order of the questions; the print question is asked twice to
    // cover both No and Yes.
    dlg.answer(ui::vbYes).answer(ui::vbNo).answer(ui::vbYes);
    EXPECT_TRUE(ConfirmEstimateRecalc());
    EXPECT_FALSE(AskPrintUnregisteredList());
    EXPECT_TRUE(AskPrintUnregisteredList());
    EXPECT_EQ(dlg.calls()[0].prompt, "実行していいですか？");
    EXPECT_EQ(dlg.calls()[0].title, "積算データ 再計算");
    EXPECT_EQ(dlg.calls()[0].style, 52);
    EXPECT_EQ(dlg.calls()[1].prompt, "リストを印刷しますか");
    EXPECT_EQ(dlg.calls()[1].title, "未登録データがあります");
    EXPECT_EQ(dlg.calls()[1].style, 20);
}

}  // namespace
