// Pictures of the job list, the job search and the whole-work list, driven by
// the keyboard under a virtual X server, and the list printed into the
// preview and saved through its PDF command (scripts/job_list_shots.sh).
// Disabled in the suite: it needs a real display.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "job/forms/ktoroku.h"
#include "job/forms/register_forms.h"
#include "job/forms/zentai.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "job/zentai_store.h"
#include "lists/forms/koji_ken.h"
#include "lists/forms/koji_l.h"
#include "lists/forms/register_forms.h"
#include "lists/forms/zkoji_l.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/printer.h"
#include "platform/ui/scripted_dialogs.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "support/data_area.h"
#include "support/eventually.h"
#include "support/print_settings.h"
#include "support/written_once.h"
#include "tools/sample_area.h"

namespace job_list_shots_test {

// Walks through the job list, the job search and the whole-work list in one long session and saves
// a picture of the screen at each stage. The set-up registers the real forms over a copy of the
// sample area, and the test then stores its own jobs and whole works before opening a window. Keys
// go to whichever widget has the focus, so each step depends on the window and focus the previous
// one left. Waits are retried checks, since activation and picks may finish later than the call
// that starts them.
class JobListShots : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        shell::registerStopDialogs();
        print::registerForms();
        job::registerForms();
        lists::registerForms();
        // Fixes the page size, so the preview pictures do not depend on a printer's default paper.
        ui::printer().PaperSize = ui::kPaperA4;
        printtest::usePrintSettings();
        shell::state().DateMode = "1";
    }
    void TearDown() override {
        // The windows are dropped before the data area they read from is torn down.
        ui::forms().reset();
        DataArea::TearDown();
    }
    void prepareArea() override { testsupport::copySampleArea(area.path()); }

    static void shot(const char* name) {
        // Gives the window system 300 ms to paint before the screen is taken.
        QTest::qWait(300);
        const char* dir = std::getenv("WINDOW_SHOTS_DIR");
        ASSERT_NE(dir, nullptr);
        const QString path = QString(dir) + "/" + name;
        // Window 0 is the whole screen, so the picture shows all visible windows. Saving fails if
        // the directory does not exist, and the path is then printed.
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path)) << path.toStdString();
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
        // goes on with its next step.
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k, m);
    }
    // The window the keys go to next, once the window system has made it
    // active.
    static void activeIs(QWidget& window) {
        // The check is repeated because a window becomes active only when the window system
        // reports it, some time after it is shown.
        testsupport::eventually([&window] { ASSERT_EQ(QApplication::activeWindow(), &window); });
    }
    static void type(const char* text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
    }
    static void addJob(int32_t r, int32_t no, const char* name1, const char* name2, int16_t orderer,
                       const char* ordererName, int16_t route, const char* routeName, double direct,
                       const char* date) {
        job::KojiRecord rec;
        rec.JobNo = no;
        rec.JobName1 = name1;
        rec.JobName2 = name2;
        rec.OrdererCode = orderer;
        rec.OrdererName = ordererName;
        rec.RouteCode = route;
        rec.RouteName = routeName;
        rec.District = 1;
        rec.WorkType = 1;
        rec.EstimateKind = "1";
        rec.DirectCost = {direct, direct};
        // The price is 1.4 times the direct cost and the tax is a tenth of that price. A direct
        // cost of 4,500,000 gives 6,300,000 and 630,000.
        rec.ContractPrice = {direct * 1.4, direct * 1.4};
        rec.TaxAmount = {direct * 0.14, direct * 0.14};
        rec.SubmitDate = date;
        job::state().JobRecordBuffer = rec;
        job::StoreKojiRecordWithSlot(r, job::state().JobRecordBuffer);
        // Empties the shared buffer again, so the forms opened later do not find the last stored
        // job in it.
        job::state().JobRecordBuffer = job::KojiRecord{};
    }

    ui::ScriptedDialogs dialogs;
};

// The DISABLED_ prefix makes GoogleTest skip this test unless disabled tests are asked for
// explicitly.
TEST_F(JobListShots, DISABLED_JobListSearchAndWholeWorkList) {
    addJob(1, 17, "県道改良工事", "第２工区", 1, "山田市", 2, "市道１号線", 12345678, "20230401");
    addJob(2, 230, "河川護岸工事", "", 3, "川上町", 0, "", 987654321, "20240115");
    addJob(3, 5, "舗装補修工事", "その１", 1, "山田市", 2, "市道１号線", 4500000, "20191001");
    // Record order differs from number order: record 1 holds number 8 and record 2 holds number 3.
    for (auto [r, no] : {std::pair{1, 8}, std::pair{2, 3}}) {
        job::ZentaiRecord z;
        z.ZentaiNo = no;
        z.ZentaiName1 = no == 8 ? "県道改良工事（全体）" : "河川総合整備";
        z.ZentaiInUse = "1";
        z.ZentaiChokko = 20000000.0 * no;
        job::StoreZentai(r, z, true);
    }
    ui::forms().load(shell::form::KTOROKU);
    auto& job = ui::forms().get<job::KTOROKU>(shell::form::KTOROKU);
    job.activate();
    activeIs(job);

    // 一覧 from the job form's menu, then a range typed into the boxes.
    job.ichiran.click();
    auto& l = ui::forms().get<lists::koji_l>(shell::form::koji_l);
    activeIs(l);
    shot("koji_l.png");
    l.imNumber1.setFocus();
    key(Qt::Key_End);
    // Seven backspaces clear even the longest number, 9999999. Extra ones on an empty box change
    // nothing.
    for (int i = 0; i < 7; ++i) key(Qt::Key_Backspace);
    type("5");
    // Return confirms the lower bound and moves on to the second box, which the next keys reach
    // through the focus.
    key(Qt::Key_Return);
    for (int i = 0; i < 7; ++i) key(Qt::Key_Backspace);
    type("100");
    key(Qt::Key_Return);
    shot("koji_l_range.png");
    // The range 5 to 100 takes in jobs 5 and 17 and leaves out 230.
    testsupport::eventually([&] { EXPECT_EQ(l.ss.maxRows(), 2); });

    // The table printed into the preview and saved as a PDF.
    const char* dir = std::getenv("WINDOW_SHOTS_DIR");
    l.dprintV.click();
    shot("koji_l_preview.png");
    // The file name and the OK must be queued before the click, in the order the PDF command asks
    // for them.
    dialogs.answerFile(std::string(dir) + "/koji_l.pdf").answer(ui::vbOK);
    ui::forms().get<print::tanka_p>(shell::kPreviewForm).makePDF.click();
    ui::forms().unload(shell::kPreviewForm);

    // ビュアー over the active row's job: the breakdown in the preview.
    l.activate();
    l.uchiview.click();
    shot("koji_l_viewer.png");
    // Unloads the preview only if the viewer opened one, so the next step starts from the list
    // either way.
    if (ui::forms().isLoaded(shell::kPreviewForm)) ui::forms().unload(shell::kPreviewForm);

    // Down to job 5 and Enter: the job form opens it.
    l.activate();
    l.activateWindow();
    activeIs(l);
    l.ss.setFocus();
    // The list runs from the highest number down, so row 1 is job 17 and one step down reaches job
    // 5.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    testsupport::eventually([] { EXPECT_EQ(job::state().CurrentJobNo, 5); });
    shot("KTOROKU_picked.png");

    // 検索 with orderer 1 and route 2 marked.
    job.KENSAKU.click();
    auto& ken = ui::forms().get<lists::KOJI_KEN>(shell::form::KOJI_KEN);
    // The first argument picks the grid, 0 for orderers and 1 for routes, and the second is the
    // row, which equals the code. Jobs 17 and 5 have orderer 1 and route 2; job 230 matches
    // neither.
    ken.toggleMark(0, 1);
    ken.toggleMark(1, 2);
    shot("KOJI_KEN.png");
    ken.KENSTART.click();
    shot("koji_l_search.png");
    ui::forms().unload(shell::form::koji_l);
    ui::forms().unload(shell::form::KOJI_KEN);

    // The whole-work list from ZENTAI's 一覧.
    ui::forms().load(shell::form::ZENTAI);
    auto& zentai = ui::forms().get<job::ZENTAI>(shell::form::ZENTAI);
    zentai.activate();
    zentai.ichiran.click();
    auto& z = ui::forms().get<lists::Zkoji_l>(shell::form::Zkoji_l);
    z.activate();
    z.activateWindow();
    activeIs(z);
    shot("Zkoji_l.png");
    z.ss.setFocus();
    key(Qt::Key_Return);
    // The last record is shown on top, so Enter on the first row picks record 2, whose number is
    // 3.
    testsupport::eventually([] { EXPECT_EQ(job::state().CurrentZentaiNo, 3); });
    shot("ZENTAI_picked.png");
}

}  // namespace
