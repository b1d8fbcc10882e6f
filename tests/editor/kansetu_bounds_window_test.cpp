// The indirect-cost window never stores or computes with a value its boxes
// cannot take: a factor typed past its range, codes the job form refuses, and
// a computation that overflows on a record it cannot price, which leaves the
// job as it was and the program running.
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "job/forms/kansetu.h"
#include "job/kansetu_rules.h"
#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "kansetu_window_fixture.h"
#include "platform/vb/record_file.h"
#include "store/figure_bound.h"
#include "support/folder_files.h"
#include "support/full_disk.h"

namespace kansetu_bounds_window_test {

using editortest::KansetuWindow;

std::string jobFile() { return vb::BinaryFile::readAll(job::jobFilePath()); }

// Every file of the job's area, to find what a refused computation wrote.
testsupport::FolderFiles areaFiles() {
    return testsupport::readFolderFiles(std::filesystem::path(job::jobFilePath()).parent_path());
}

TEST_F(KansetuWindow, AFactorTypedPastItsRangeIsNeitherStoredNorComputedWith) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    activate(f);
    const std::string before = jobFile();
    const job::KojiRecord start = onDisk();
    typeInto(f.imNuHOSEIK, "9");  // the box's text is selected when it gets the focus  // a factor the box takes: stored and computed at once
    EXPECT_EQ(onDisk().KyotuFactor[1], 9.0f);
    const job::KojiRecord atNine = onDisk();
    uitest::type(f.imNuHOSEIK.editor(), "9999999");
    EXPECT_EQ(onDisk(), atNine) << "every digit past the range waits";
    dialogs.answer(ui::vbOK);
    const int beeps = dialogs.beeps();
    QTest::keyClick(f.imNuHOSEIK.editor(), Qt::Key_Return);
    EXPECT_EQ(dialogs.last().prompt, "-9.9～9.9 の範囲で設定してください");
    EXPECT_EQ(dialogs.last().title, "共通仮設費補正");
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    // The box is back at its factor before the edit, and so is the job.
    EXPECT_EQ(start.KyotuFactor[1], static_cast<float>(*f.imNuHOSEIK.value()));
    EXPECT_EQ(jobFile(), before);
}

TEST_F(KansetuWindow, CodesTheJobFormRefusesAreNeitherStoredNorComputedWith) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    struct Case {
        ui::ImText* box;
        const char* code;
    };
    const Case cases[] = {{&f.imKOSHU, "26"}, {&f.imKOSHU, "99"}, {&f.imKOSHU, "0"}, {&f.imMAE, "9"},
                          {&f.imMAE, "0"},    {&f.imHOSEI, "9"},  {&f.imHOSEI, "7"}, {&f.imIMAGE, "7"},
                          {&f.imHOSHO, "8"},  {&f.imHOSHO, "4"},  {&f.imHOSHO, ""},  {&f.imZUIno, "26"}};
    for (const Case& c : cases) {
        const std::string shown = c.box->text();
        const std::string before = jobFile();
        c.box->setFocus();
        c.box->setText(c.code);  // as typed: the box's commit step runs
        EXPECT_EQ(jobFile(), before) << c.code;
        const int beeps = dialogs.beeps();
        QTest::keyClick(c.box->editor(), Qt::Key_Return);
        EXPECT_EQ(dialogs.beeps(), beeps + 1) << "Enter on " << c.code;
        EXPECT_EQ(jobFile(), before) << c.code;
        c.box->setText(shown);
    }
    // A code in range is stored and computed with as before.
    f.imMAE.setText("2");
    EXPECT_EQ(onDisk().AdvanceClass[1], "2");
    EXPECT_EQ(onDisk().IppanAmount[1], 20970000);
}

TEST_F(KansetuWindow, AComputationThatOverflowsKeepsTheJobAsItWasAndTheProgramRunning) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    // A direct cost that reads as a number but that no computation can price
    // (past what a Currency holds), behind the window's back.
    {
        const store::FiguresUnboundForTest older;  // as a build before the bound stored it
        job::state().JobRecordBuffer =
            job::StoreJobField(job::state().CurrentJobRecord, [](job::KojiRecord& r) { r.DirectCost[1] = 9.9e14; });
    }
    const std::string before = jobFile();
    const std::string advance = f.imMAE.text();
    std::string ended;
    testsupport::ProgramErrorHandling handling(ended);
    dialogs.onUnexpected = [](const std::string&) {};
    f.imMAE.setText("2");
    EXPECT_EQ(ended, "");
    EXPECT_EQ(jobFile(), before);
    EXPECT_EQ(f.imMAE.text(), advance) << "the box shows what the job holds";
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.last().title, job::kKeihiTitle);
    // The words name the box and what no computation passes.
    EXPECT_EQ(dialogs.last().prompt, "前 払 い：工事費の計算が 922,337,203,685,477 円を超えるため設定できません。");
}

// Opened on a direct cost an older build stored past what the indirect costs
// are worked in, the window says the overflow once and opens on the job as
// stored: no byte of the job record or of any file of the area changes.
TEST_F(KansetuWindow, OpenedOnADirectCostItCannotWorkInItSaysSoAndWritesNothing) {
    breakdownWithOneLine();
    {
        const store::FiguresUnboundForTest older;  // as a build before the bound stored it
        job::state().JobRecordBuffer =
            job::StoreJobField(job::state().CurrentJobRecord, [](job::KojiRecord& r) { r.DirectCost[1] = 9.9e14; });
    }
    const std::string record = jobFile();
    const testsupport::FolderFiles before = areaFiles();
    std::string ended;
    testsupport::ProgramErrorHandling handling(ended);
    dialogs.clear();
    dialogs.onUnexpected = [](const std::string&) {};
    openKansetu();
    EXPECT_EQ(ended, "");
    EXPECT_EQ(jobFile(), record);
    EXPECT_EQ(testsupport::filesChanged(before, areaFiles()), "");
    int said = 0;
    for (const std::string& m : dialogs.messages()) said += m == "6:オーバーフローしました。" ? 1 : 0;
    EXPECT_EQ(said, 1);
}

}  // namespace
