// Deleting a job sheet: the question, the lines and the header cleared in
// place with their index slots, other sheets left alone; and the options the
// sheet window switches.
#include <gtest/gtest.h>

#include <string>

#include "editor/mei_delete.h"
#include "support/area_job.h"
#include "editor/mei_options.h"
#include "editor/uchi_lines.h"
#include "job/job_settings.h"
#include "platform/ui/scripted_dialogs.h"
#include "store/file_names.h"
#include "store/mei_store.h"
#include "store/job_files.h"
#include "store/uchi_store.h"
#include "uchi_fixture.h"

namespace mei_delete_test {

using namespace editor;
using editortest::EditorTest;

class MeiDeleteTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        basicPrice({101, 10, 0, 0});
        jobPrice({201, 100, 0, 0});                   // record 1
        jobPrice({500, 0, 0, 0, " ", " ", true});     // record 2, the sheet deleted
        jobPrice({600, 0, 0, 0, " ", " ", true});     // record 3, another sheet using 500
        for (int32_t code : {201, 101, 201, -2, 201}) addLine(500, code, 2);  // records 1..5
        addLine(600, 500, 1);                                                 // record 6
    }
    static int32_t addLine(int32_t owner, int32_t code, double qty) {
        store::ClearMeiLine();
        auto& l = store::state().MeiLineBuffer;
        l.OwnerCode = owner;
        l.ComponentCode = code;
        l.Quantity = {0, qty};
        return store::AppendMeiLine(job::ShownJobFiles());
    }
    static store::MeiLineRecord line(int32_t rec) {
        store::ClearMeiLine();
        store::ReadMeiLine(job::ShownJobFiles(), rec);
        return store::state().MeiLineBuffer;
    }
    static std::string slot(std::string_view ext, int32_t r) {
        return store::SlotIndex(testsupport::areaJob("n0000001").path(ext), store::kCodeSlots).readSlot(r);
    }

    ui::ScriptedDialogs dlg;
};

TEST_F(MeiDeleteTest, YesClearsTheSheetAndItsLinesInPlace) {
    MeiSheet s = LoadMeiSheet(job::ShownJobFiles(), 2);
    ASSERT_EQ(s.count(), 5);
    const int32_t linesBefore = store::MeiLineCount(job::ShownJobFiles());
    const int32_t pricesBefore = store::TankaRecordCountB(job::ShownJobFiles());
    dlg.answer(ui::vbYes).answer(ui::vbYes);  // used by 600: go on; then delete
    ASSERT_TRUE(DeleteMeiSheet(s));
    const ui::DialogCall& q = dlg.last();
    EXPECT_EQ(q.prompt, "本明細書を削除します。");
    EXPECT_EQ(q.buttons, ui::vbYesNo);
    EXPECT_EQ(q.icon, ui::vbCritical);
    EXPECT_EQ(q.defaultButton, ui::vbDefaultButton2);
    EXPECT_EQ(q.title, "");
    // Five free line records with their slots "00000"; the files keep their length.
    EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), linesBefore);
    for (int32_t rec = 1; rec <= 5; ++rec) {
        SCOPED_TRACE(rec);
        EXPECT_EQ(line(rec), store::MeiLineRecord{});
        EXPECT_EQ(slot(store::files::kJobMeiComponentIndex, rec), "00000");
        EXPECT_EQ(slot(store::files::kJobMeiOwnerIndex, rec), "00000");
    }
    // The header is a free record: code 0, indexes cleared.
    EXPECT_EQ(store::TankaRecordCountB(job::ShownJobFiles()), pricesBefore);
    store::ReadTankaB(job::ShownJobFiles(), 2);
    EXPECT_EQ(store::state().TankaBufferB.Code, 0);
    EXPECT_EQ(store::FindTankaByCodeB(job::ShownJobFiles(), 500), 0);
    // The other sheet's line that used 500 is untouched.
    EXPECT_EQ(line(6).ComponentCode, 500);
    EXPECT_EQ(line(6).OwnerCode, 600);
}

TEST_F(MeiDeleteTest, ABreakdownLineOfTheDeletedCodeIsRegisteredNowhere) {
    writeLines({{500, 1}});
    MeiSheet s = LoadMeiSheet(job::ShownJobFiles(), 2);
    dlg.answer(ui::vbYes).answer(ui::vbYes);  // used by 600: go on; then delete
    ASSERT_TRUE(DeleteMeiSheet(s));
    UchiLines lines = LoadUchiLines(job::ShownJobFiles());
    lines.LineCode = 500;
    ResolveUchiCode(lines);
    EXPECT_EQ(lines.LineTankaRec, 0);
}

TEST_F(MeiDeleteTest, NoChangesNothing) {
    MeiSheet s = LoadMeiSheet(job::ShownJobFiles(), 2);
    const store::MeiLineRecord before = line(1);
    dlg.answer(ui::vbYes).answer(ui::vbNo);
    EXPECT_FALSE(DeleteMeiSheet(s));
    EXPECT_EQ(line(1), before);
    EXPECT_EQ(store::FindTankaByCodeB(job::ShownJobFiles(), 500), 2);
}

TEST_F(MeiDeleteTest, ASheetInUseAsksFirstAndNoKeepsIt) {
    MeiSheet s = LoadMeiSheet(job::ShownJobFiles(), 2);
    const auto before = areaFiles();
    dlg.answer(ui::vbNo);
    EXPECT_FALSE(DeleteMeiSheet(s));
    ASSERT_EQ(dlg.calls().size(), 1u);
    EXPECT_EQ(dlg.last().title, "500は明細No600 に使用中です");
    EXPECT_EQ(areaFiles(), before);
}

TEST_F(MeiDeleteTest, OnlyTheSheetsOwnLinesAreCleared) {
    // A row map that (wrongly) points at another sheet's line leaves it alone.
    MeiSheet s = LoadMeiSheet(job::ShownJobFiles(), 2);
    s.SheetLineRecs.push_back(6);
    dlg.answer(ui::vbYes).answer(ui::vbYes);  // used by 600: go on; then delete
    ASSERT_TRUE(DeleteMeiSheet(s));
    EXPECT_EQ(line(6).OwnerCode, 600);
}

// ---- Options --------------------------------------------------------------

TEST_F(MeiDeleteTest, PrintOptionsAndTheWarningAreStoredAtOnce) {
    // Unchecking stores 1 (not printed); checking again stores 0.
    EXPECT_FALSE(ToggleCalcBasisPrint(true));
    EXPECT_EQ(store::ReadCalcBasisFlag(), 1);
    EXPECT_TRUE(ToggleCalcBasisPrint(false));
    EXPECT_EQ(store::ReadCalcBasisFlag(), 0);

    int16_t prn = -1;
    EXPECT_FALSE(ToggleCodePrint(true));
    job::ReadPrnCodeSetting(prn);
    EXPECT_EQ(prn, 1);
    EXPECT_EQ(job::state().CodePrintOff, 1);
    EXPECT_TRUE(ToggleCodePrint(false));
    job::ReadPrnCodeSetting(prn);
    EXPECT_EQ(prn, 0);

    // The warning survives a restart through showa.ini.
    EXPECT_FALSE(ToggleFileAMessage(true));
    job::state().ShowFileAMessage = 1;
    job::ReadShowaSetting();
    EXPECT_EQ(job::state().ShowFileAMessage, 0);
    EXPECT_TRUE(ToggleFileAMessage(false));
    job::state().ShowFileAMessage = 0;
    job::ReadShowaSetting();
    EXPECT_EQ(job::state().ShowFileAMessage, 1);
}

TEST_F(MeiDeleteTest, TheRoundingChoiceIsStoredAndRecomputed) {
    // One line of 201 at 123.45 × 100 = 12345: the sheet's price shows the rounding.
    jobPrice({700, 0, 0, 0, " ", " ", true});  // record 4
    addLine(700, 201, 123.45);
    MeiSheet s = LoadMeiSheet(job::ShownJobFiles(), 4);
    struct Case {
        SozappiChoice choice;
        const char* stored;
        double price;
    };
    for (const Case c : {Case{SozappiChoice::ThreeDigits, "2", 12400}, Case{SozappiChoice::FourDigits, "1", 12350},
                         Case{SozappiChoice::None, " ", 12345}}) {
        StoreSozappiOption(s, c.choice);
        store::ReadTankaB(job::ShownJobFiles(), 4);
        EXPECT_EQ(store::state().TankaBufferB.ZappiMode, c.stored);
        EXPECT_EQ(store::state().TankaBufferB.Price[1], c.price);
        EXPECT_EQ(s.Totals.price, c.price);
    }
}

}  // namespace
