// The job list, the job search and the whole-work list as a person uses them
// beside the job form and the whole-work form: 一覧, sort, direction, pick;
// 検索 with marks; the breakdown viewer; the range boxes.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "job/forms/ktoroku.h"
#include "job/forms/register_forms.h"
#include "job/forms/zentai.h"
#include "job/koji_store.h"
#include "job/master_files.h"
#include "job/printed_job.h"
#include "job/state.h"
#include "job/zentai_store.h"
#include "lists/forms/bunken_b_x.h"
#include "lists/forms/koji_ken.h"
#include "lists/forms/koji_l.h"
#include "lists/forms/koji_l_x.h"
#include "lists/forms/register_forms.h"
#include "lists/forms/zkoji_l.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "print/print_jobs.h"
#include "print/request.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/pick_request.h"
#include "shell/print_handover.h"
#include "shell/print_request.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "shellui/open_for_request.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/data_area.h"
#include "support/written_once.h"
#include "support/printer_titles.h"
#include "tools/sample_area.h"

namespace job_list_windows_test {

class JobListWindows : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        job::registerForms();
        lists::registerForms();
        shell::registerStopDialogs();
        shell::state().DateMode = "1";
    }
    void TearDown() override {
        ui::forms().reset();
        DataArea::TearDown();
    }
    void prepareArea() override { testsupport::copySampleArea(area.path()); }

    template <class F>
    static F& open(const char* name) {
        ui::forms().load(name);
        auto& f = dynamic_cast<F&>(ui::forms().get(name));
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        return f;
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // A job stored at record r with its index slot.
    static job::KojiRecord addJob(int32_t r, int32_t no, const std::string& name1, int16_t orderer = 0,
                                  int16_t route = 0, double direct = 0) {
        job::KojiRecord rec;
        rec.JobNo = no;
        rec.JobName1 = name1;
        rec.OrdererCode = orderer;
        rec.RouteCode = route;
        rec.District = static_cast<int16_t>(r);
        rec.DirectCost = {direct, direct};
        rec.ContractPrice = {direct * 2, direct * 2};
        rec.SubmitDate = "20230401";
        rec.EstimateKind = "1";
        rec.WorkType = 1;
        job::state().JobRecordBuffer = rec;
        job::StoreKojiRecordWithSlot(r, job::state().JobRecordBuffer);
        job::state().JobRecordBuffer = job::KojiRecord{};
        return job::GetKojiRecord(r);
    }
    static std::vector<std::string> column(const ui::Grid& g, int col) {
        std::vector<std::string> out;
        for (int r = 1; r <= g.maxRows(); ++r) out.push_back(g.getText(col, r));
        return out;
    }
    static lists::koji_l& list() { return ui::forms().get<lists::koji_l>(shell::form::koji_l); }
    static bool loaded(const char* name) { return ui::forms().isLoaded(name); }
    // Types a job number into KTOROKU and opens the job with Enter.
    static void showJob(job::KTOROKU& f, const char* number) {
        f.imNO.setFocus();
        uitest::type(f.imNO.editor(), number);
        QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
        settle();
    }

    // A stand-in window registered under `name` that runs `onLoad` when loaded.
    static void stubForm(const char* name, std::function<void()> onLoad) {
        // A stand-in takes the request its window takes.
        struct Stub : ui::Form, shell::PickRequestTaker {
            Stub(const char* n, std::function<void()> f) : ui::Form(n), load(std::move(f)) {}
            void Form_Load() override {
                if (load) load();
            }
            std::function<void()> load;
        };
        ui::forms().add(name, [name, onLoad] { return std::make_unique<Stub>(name, onLoad); });
    }

    ui::ScriptedDialogs dialogs;
};

TEST_F(JobListWindows, ListOpensSortedByNumberSortsAndAPickOpensTheJob) {
    addJob(1, 17, "b");
    addJob(2, 230, "a");
    addJob(3, 5, "c");
    auto& job = open<job::KTOROKU>(shell::form::KTOROKU);
    job::state().JobListMode = 1;
    job.ichiran.click();
    settle();
    ASSERT_TRUE(loaded(shell::form::koji_l));
    auto& l = list();
    EXPECT_EQ(job::state().JobListMode, 0);
    EXPECT_EQ(l.Caption(), "積算データ一覧 :  3 件登録");
    EXPECT_EQ(column(l.ss, 1), (std::vector<std::string>{"    230", "     17", "      5"}));
    EXPECT_EQ(column(l.ss, 0), (std::vector<std::string>{"    3", "    2", "    1"}));
    EXPECT_EQ(l.ss.getText(2, 1), "R 05/04/01");
    EXPECT_TRUE(l.SORTX[0]->checked());

    l.Comsort.click();
    EXPECT_EQ(l.Comsort.caption(), "降り順");
    EXPECT_EQ(column(l.ss, 1), (std::vector<std::string>{"      5", "     17", "    230"}));
    l.SORTX[1]->click();  // 工事名順: a, b, c
    EXPECT_EQ(column(l.ss, 3), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(l.SORTX[1]->checked());
    EXPECT_FALSE(l.SORTX[0]->checked());

    // The active row moves with the cursor; Enter picks its job.
    l.ss.setActiveCell(1, 3);
    const auto yellow = static_cast<ui::GridColor>(ui::qbColor(14)), white = static_cast<ui::GridColor>(ui::qbColor(15));
    EXPECT_EQ(l.ss.styleAt(4, 3).backColor, yellow);
    EXPECT_EQ(l.ss.styleAt(4, 1).backColor, white);
    // The pick takes the number of the row's job, not the cell's text (here
    // another text than the number).
    l.ss.setText(1, 3, "1,234");
    l.ss.setFocus();
    int16_t enter = 13;
    l.ss.onKeyDown(enter, 0);
    settle();
    EXPECT_FALSE(loaded(shell::form::koji_l));
    EXPECT_EQ(job::state().CurrentJobNo, 5);
    EXPECT_EQ(job.imNO.text(), "5");
}


TEST_F(JobListWindows, RangeBoxesRebuildAndARangeWithoutJobsEmptiesTheGrid) {
    addJob(1, 17, "b");
    addJob(2, 230, "a");
    addJob(3, 5, "c");
    ui::forms().load(shell::form::koji_l);
    auto& l = list();
    l.SORTX[1]->click();  // the checked sort is kept for the rebuild
    struct Case {
        double lower, upper;
        std::vector<std::string> numbers;  // column 1, top row first
        int beeps;
    };
    const std::vector<Case> cases = {
        {5, 17, {"      5", "     17"}, 0},  // by name (b, c), descending
        {17, 17, {"     17"}, 0},
        {18, 5, {"     17"}, 1},   // upper below lower: refused, the list stays
        {6, 16, {}, 1},             // nothing in the range: the grid is emptied
    };
    for (const Case& c : cases) {
        dialogs.clear();
        if (c.numbers.empty()) dialogs.answer(ui::vbOK);
        l.imNumber1.setValue(c.lower);
        l.lowerBoundEntered();
        l.imNumber2.setValue(c.upper);
        l.upperBoundEntered();
        EXPECT_EQ(column(l.ss, 1), c.numbers) << c.lower << ".." << c.upper;
        EXPECT_EQ(dialogs.beeps(), c.beeps) << c.lower << ".." << c.upper;
    }
    EXPECT_EQ(dialogs.last().prompt, "該当データはありません");
    EXPECT_EQ(dialogs.last().title, "積算データ一覧");
    EXPECT_EQ(l.Caption(), "積算データ一覧 :  0 件登録");
    // Nothing listed: a pick, a sort and a print find no row and do nothing.
    l.SORTX[0]->click();
    l.pickActiveRow();
    EXPECT_FALSE(loaded(shell::form::koji_l));
}

TEST_F(JobListWindows, NothingToListClosesTheListAgain) {
    dialogs.answer(ui::vbOK);
    ui::forms().load(shell::form::koji_l);
    settle();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"該当データはありません"});
    EXPECT_FALSE(loaded(shell::form::koji_l));
}

TEST_F(JobListWindows, SearchListsTheJobsOfTheMarkedOrderersAndRoutes) {
    addJob(1, 10, "orderer 1 route 2", 1, 2);
    addJob(2, 20, "orderer 1 no route", 1, 0);
    addJob(3, 30, "orderer 3 route 2", 3, 2);
    addJob(4, 40, "orderer 1 route 2 again", 1, 2);
    job::SaveMasterNames(job::MasterKind::Orderer, {"山田市", "", "川上町"});
    auto& job = open<job::KTOROKU>(shell::form::KTOROKU);
    job.KENSAKU.click();
    settle();
    EXPECT_EQ(job::state().JobListMode, 1);
    ASSERT_TRUE(loaded(shell::form::KOJI_KEN));
    auto& ken = ui::forms().get<lists::KOJI_KEN>(shell::form::KOJI_KEN);
    // Row r stands for code r; a free code shows no name.
    EXPECT_EQ(column(ken.ssHachu, 2).size(), 99u);
    EXPECT_EQ((std::vector<std::string>{ken.ssHachu.getText(2, 1), ken.ssHachu.getText(2, 2), ken.ssHachu.getText(2, 3)}),
              (std::vector<std::string>{"山田市", "", "川上町"}));
    dialogs.answer(ui::vbOK);
    ken.KENSTART.click();  // nothing marked: nothing opens, and the window says why
    EXPECT_FALSE(loaded(shell::form::koji_l));
    ASSERT_EQ(dialogs.messages(),
              std::vector<std::string>{"検索する発注者か路線名の行をクリックして「*」を付けてください。"});
    EXPECT_EQ(dialogs.last().title, "工事検索");
    ken.toggleMark(0, 1);
    ken.toggleMark(0, 0);  // the header row is no mark
    EXPECT_EQ(ken.ssHachu.getText(1, 0), "Check");
    ken.toggleMark(1, 2);
    ken.toggleMark(1, 5);
    ken.toggleMark(1, 5);  // a second click clears the mark
    EXPECT_EQ(ken.ssHachu.getText(1, 1), "*");
    EXPECT_EQ(ken.ssRosen.getText(1, 5), "");
    ken.KENSTART.click();
    settle();
    ASSERT_TRUE(loaded(shell::form::koji_l));
    auto& l = list();
    EXPECT_EQ(l.Caption(), "検索積算データ一覧 :  2 件検索");
    EXPECT_EQ(column(l.ss, 1), (std::vector<std::string>{"     40", "     10"}));
    // The search window stays beside the list; a pick closes both.
    EXPECT_TRUE(loaded(shell::form::KOJI_KEN));
    l.ss.setActiveCell(1, 2);
    l.pickActiveRow();
    settle();
    EXPECT_FALSE(loaded(shell::form::KOJI_KEN));
    EXPECT_FALSE(loaded(shell::form::koji_l));
    EXPECT_EQ(job::state().CurrentJobNo, 10);
}

// Space, Enter and "*" on the current row mark and unmark it as a click does,
// without typing into the row, so that a keyboard user marks rows and runs
// the search with 検索開始 (Alt+O).
TEST_F(JobListWindows, SearchRowsAreMarkedFromTheKeyboard) {
    addJob(1, 10, "orderer 1 route 3", 1, 3);
    addJob(2, 20, "orderer 2 route 3", 2, 3);
    addJob(3, 30, "orderer 1 route 4", 1, 4);
    job::SaveMasterNames(job::MasterKind::Orderer, {"山田市", "川上町"});
    auto& job = open<job::KTOROKU>(shell::form::KTOROKU);
    job.KENSAKU.click();
    settle();
    ASSERT_TRUE(loaded(shell::form::KOJI_KEN));
    auto& ken = ui::forms().get<lists::KOJI_KEN>(shell::form::KOJI_KEN);
    ken.activate();
    QApplication::setActiveWindow(&ken);
    struct Case {
        int grid, row;
        Qt::Key key;
        const char* typed;  // the key's text
        const char* mark;   // the row's mark afterwards
    };
    const Case cases[] = {
        {0, 1, Qt::Key_Space, " ", "*"},     {0, 2, Qt::Key_Asterisk, "*", "*"},
        {0, 2, Qt::Key_Return, "\r", ""},    {1, 3, Qt::Key_Return, "\r", "*"},
        {1, 4, Qt::Key_Space, " ", "*"},     {1, 4, Qt::Key_Asterisk, "*", ""},
    };
    for (const Case& c : cases) {
        ui::Grid& g = ken.grid(c.grid);
        g.setFocus();
        g.setActiveCell(2, c.row);
        const std::string name = g.getText(2, c.row);
        QTest::sendKeyEvent(QTest::KeyAction::Click, g.view(), c.key, QString::fromLatin1(c.typed), Qt::NoModifier);
        SCOPED_TRACE(std::to_string(c.grid) + "/" + std::to_string(c.row) + " " + c.typed);
        EXPECT_EQ(g.getText(1, c.row), c.mark);
        EXPECT_EQ(g.getText(2, c.row), name) << "the key types nothing into the row";
        EXPECT_EQ(g.editor(), nullptr);
        EXPECT_EQ(g.activeRow(), c.row) << "the cursor stays on the row it marked";
    }
    QTest::keyClick(ken.ssHachu.view(), Qt::Key_O, Qt::AltModifier);
    settle();
    ASSERT_TRUE(loaded(shell::form::koji_l));
    // Orderer 1 and route 3 are marked, orderer 2 and route 4 are not.
    EXPECT_EQ(list().Caption(), "検索積算データ一覧 :  1 件検索");
    EXPECT_EQ(column(list().ss, 1), (std::vector<std::string>{"     10"}));
}

TEST_F(JobListWindows, ViewerDrawsTheListedJobAndLeavesTheShownJobForTheEstimate) {
    const job::KojiRecord shown = addJob(1, 17, "shown", 0, 0, 1000);
    addJob(2, 230, "viewed", 0, 0, 999999);
    // What the print is asked to draw, and what the shown job is meanwhile.
    std::vector<std::string> drawn;
    shell::registerPrint(shell::kUchiPrintJob, [&](const shell::PrintRequest& r) {
        ASSERT_TRUE(r.Job);
        drawn.push_back(std::to_string(r.Job->Job.JobNo) + " " + r.Job->Files.base + " " +
                        std::to_string(r.Job->District) + " / " + std::to_string(job::state().JobRecordBuffer.JobNo) +
                        " " + job::ShownJobFiles().base + " " + std::to_string(shell::state().CurrentDistrict));
    });
    std::string estimated;
    stubForm(shell::form::uchi, [&] { estimated = job::ShownJobFiles().base; });
    auto& job = open<job::KTOROKU>(shell::form::KTOROKU);
    showJob(job, "17");
    ASSERT_EQ(job::state().CurrentJobNo, 17);
    job.ichiran.click();
    settle();
    auto& l = list();
    ASSERT_EQ(l.ss.getText(1, 1), "    230");
    l.uchiview.click();
    EXPECT_EQ(drawn, std::vector<std::string>{"230 n0000230 2 / 17 n0000017 1"});
    EXPECT_EQ(job::state().JobRecordBuffer, shown);
    EXPECT_EQ(job::ShownJobFiles().base, "n0000017");
    EXPECT_EQ(shell::state().CurrentDistrict, 1);
    l.cancel.click();
    job.activate();
    job.ComOK.click();
    settle();
    EXPECT_EQ(estimated, "n0000017");
    EXPECT_EQ(job::GetKojiRecord(1), shown);
    EXPECT_EQ(job::GetKojiRecord(2).JobNo, 230);
}

// The viewer draws the listed job while other windows stay open: the shown
// job's breakdown. While the drawing lets events through, those windows must
// still see their own job: only the print reads the listed job, in the plain
// form its request asks for.
TEST_F(JobListWindows, ViewerLeavesTheOpenWindowsTheirPriceBookAndPrintForm) {
    print::registerForms();
    addJob(1, 17, "shown", 0, 0, 1000);
    addJob(2, 230, "viewed", 0, 0, 999999);
    for (int32_t n = 1; n <= 3; ++n) {
        store::ClearUchiRecord();
        store::state().UchiLineBuffer.Code = -1;
        store::state().UchiLineBuffer.HeadingName = "工種" + std::to_string(n);
        store::WriteUchiLine(job::JobFilesOf(230), n);
    }
    auto& job = open<job::KTOROKU>(shell::form::KTOROKU);
    showJob(job, "17");
    ASSERT_EQ(job::state().CurrentJobNo, 17);
    job.ichiran.click();
    settle();
    std::vector<std::pair<std::string, bool>> seen;
    QTimer::singleShot(0, [&] { seen.emplace_back(print::requestedJobFiles().base, print::changeFormRequested()); });
    list().uchiview.click();
    ASSERT_TRUE(loaded(shell::kPreviewForm));
    const auto drawn = printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter);
    EXPECT_NE(std::find_if(drawn.begin(), drawn.end(), [](const auto& e) { return e.text.find("工種2") != std::string::npos; }),
              drawn.end());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (std::pair<std::string, bool>{"n0000230", false}));
    EXPECT_EQ(print::requestedJobFiles().base, "n0000017");  // outside the print: the shown job
}

TEST_F(JobListWindows, RegisteringAfterTheListChangesOnlyWhatTheBoxesChanged) {
    // Jobs 17 and 18 are alike; 18 is registered without the list, 17 after
    // a list over jobs with other amounts: both must be stored alike.
    addJob(1, 17, "shown", 0, 0, 1000);
    addJob(2, 18, "shown", 0, 0, 1000);
    addJob(3, 230, "other", 2, 3, 999999);
    addJob(4, 5, "another", 4, 5, 123456);
    auto& job = open<job::KTOROKU>(shell::form::KTOROKU);
    for (const char* number : {"18", "17"}) {
        SCOPED_TRACE(number);
        job.ComCAN.click();
        showJob(job, number);
        ASSERT_EQ(job::state().CurrentJobNo, std::atoi(number));
        if (std::string(number) == "17") {
            job.ichiran.click();
            settle();
            list().SORTX[1]->click();  // reads every listed job again
            list().cancel.click();
            EXPECT_FALSE(loaded(shell::form::koji_l));
            job.activate();
        }
        job.imNAM2.setText("second line");
        job.ComPUT.click();
    }
    job::KojiRecord seventeen = job::GetKojiRecord(1), eighteen = job::GetKojiRecord(2);
    EXPECT_EQ(seventeen.JobName2.substr(0, 11), "second line");
    EXPECT_EQ(seventeen.DirectCost, eighteen.DirectCost);
    seventeen.JobNo = eighteen.JobNo;
    seventeen.District = eighteen.District;
    EXPECT_EQ(seventeen, eighteen);
}

TEST_F(JobListWindows, WholeWorkListPicksIntoZentaiAndOpensItWhenClosed) {
    for (auto [r, no] : {std::pair{1, 8}, std::pair{2, 3}}) {
        job::ZentaiRecord z;
        z.ZentaiNo = no;
        z.ZentaiName1 = "whole " + std::to_string(no);
        z.ZentaiInUse = "1";
        job::StoreZentai(r, z, true);
    }
    for (bool zentaiOpen : {true, false}) {
        SCOPED_TRACE(zentaiOpen);
        if (zentaiOpen) {
            auto& zentai = open<job::ZENTAI>(shell::form::ZENTAI);
            zentai.ichiran.click();
        } else {
            ui::forms().unload(shell::form::ZENTAI);
            ui::forms().load(shell::form::Zkoji_l);  // as KANSETU's 一覧 opens it
        }
        settle();
        ASSERT_TRUE(loaded(shell::form::Zkoji_l));
        auto& l = ui::forms().get<lists::Zkoji_l>(shell::form::Zkoji_l);
        EXPECT_EQ(l.Caption(), "全体工事データ一覧 :  2 件登録");
        // Registration order, the last record on top.
        EXPECT_EQ(column(l.ss, 1), (std::vector<std::string>{"      3", "      8"}));
        EXPECT_TRUE(l.SORTX[2]->checked());
        l.SORTX[0]->click();
        EXPECT_EQ(column(l.ss, 1), (std::vector<std::string>{"      8", "      3"}));
        l.ss.setActiveCell(1, 2);
        l.ss.setText(1, 2, "8,000");  // the pick takes the record's number, not the cell's text
        l.pickActiveRow();
        settle();
        EXPECT_FALSE(loaded(shell::form::Zkoji_l));
        ASSERT_TRUE(loaded(shell::form::ZENTAI));
        EXPECT_EQ(job::state().CurrentZentaiNo, 3);
    }
}

TEST_F(JobListWindows, PrintHandsTheGridAsShownToTheTablePrint) {
    addJob(1, 17, "県道改良工事", 0, 0, 1234567);
    addJob(2, 230, "河川工事", 0, 0, 89);
    std::vector<shell::PrintRequest> handed;
    shell::registerPrint(shell::form::KOJI_L_PR, [&](const shell::PrintRequest& r) { handed.push_back(r); });
    ui::forms().load(shell::form::koji_l);
    auto& l = list();
    l.Comsort.click();  // ascending: 17 first
    l.dprint.click();
    ASSERT_EQ(handed.size(), 1u);
    const shell::PrintRequest& h = handed[0];
    EXPECT_EQ(h.DirectPrint, 1);
    EXPECT_EQ(h.PrintJobTitle, "積算データ一覧 印刷");
    EXPECT_EQ(h.TableTitle.substr(0, h.TableTitle.find("|", h.TableTitle.find("|") + 1)),
              "積算データ一覧|1～9999999");
    EXPECT_EQ(h.TableFormat, "+>9|+^13|+<40|+<40|+>17|+>17|+<20|+<26;");
    ASSERT_EQ(h.TableRows.size(), 3u);
    EXPECT_EQ(h.TableRows[0][0], "工事No");
    EXPECT_EQ(h.TableRows[1], (std::vector<std::string>{"     17", "R 05/04/01", "県道改良工事", "",
                                                        "      1,234,567", "    2,469,134", "", ""}));
    EXPECT_EQ(h.TableRows[2][0], "    230");
    // プレビュー names no job title.
    l.dprintV.click();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].DirectPrint, 0);
    EXPECT_EQ(handed[1].PrintJobTitle, "");
}

// 一覧表印刷 through the table print: the printer gets the list under the
// title its request names, and a preview after it is not titled by it.
TEST_F(JobListWindows, PrintSendsTheListUnderTheTitleOfItsRequest) {
    addJob(1, 17, "県道改良工事", 0, 0, 1234567);
    print::registerForms();
    testsupport::PrinterTitles printer;
    ui::forms().load(shell::form::koji_l);
    auto& l = list();
    dialogs.confirmPrint();
    l.dprint.click();
    EXPECT_EQ(printer.sent, std::vector<std::string>{"積算データ一覧 印刷"});
    l.dprintV.click();
    ASSERT_TRUE(loaded(shell::kPreviewForm));
    EXPECT_EQ(ui::forms().get<print::tanka_p>(shell::kPreviewForm).JobTitle, "");
    EXPECT_EQ(printer.sent.size(), 1u);
}

// The reference-job picker: the open job is not listed, the rows come in
// record order from the last, the date is Western; a pick sets the
// reference job from the index and opens bunkenBX, and the open job's record
// in JobRecordBuffer is left exactly as it was.
TEST_F(JobListWindows, ReferenceJobPickerSkipsTheOpenJobAndSetsTheReferenceJob) {
    addJob(1, 17, "open");
    addJob(2, 230, "reference");
    addJob(3, 5, "other");
    job::state().CurrentJobNo = 17;
    job::state().CurrentJobRecord = 1;
    job::ReadKojiRecord(1);
    const job::KojiRecord before = job::state().JobRecordBuffer;
    bool bunkenBXLoaded = false;
    stubForm(shell::form::bunkenBX, [&] { bunkenBXLoaded = true; });

    // Opened as the breakdown's 他工事参照 opens it.
    shell::HandPickRequest(shell::form::koji_lX, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    ui::forms().load(shell::form::koji_lX);
    auto& l = ui::forms().get<lists::koji_lX>(shell::form::koji_lX);
    EXPECT_EQ(column(l.ss, 1), (std::vector<std::string>{"      5", "    230"}));
    EXPECT_EQ(l.ss.getText(2, 1), "2023/ 4/ 1");
    EXPECT_EQ(l.Caption(), lists::JobListCaption(2));

    l.ss.setActiveCell(3, 2);
    l.pickActiveRow();
    EXPECT_FALSE(loaded(shell::form::koji_lX));
    EXPECT_TRUE(bunkenBXLoaded);
    EXPECT_EQ(store::state().OtherJobRecord, 2);
    EXPECT_EQ(job::ReferenceJobFiles().base, "n0000230");
    EXPECT_EQ(job::state().JobRecordBuffer, before);
    EXPECT_EQ(job::state().CurrentJobRecord, 1);

    // A number the index does not hold clears the reference job.
    EXPECT_FALSE(lists::SetReferenceJob(999));
    EXPECT_EQ(store::state().OtherJobRecord, 0);
    EXPECT_EQ(job::ReferenceJobFiles().base, "");
    EXPECT_EQ(lists::WesternSubmitDate("        "), "");
    EXPECT_EQ(lists::WesternSubmitDate("20241231"), "2024/12/31");
}

// The reference job's prices: listed by code with the reference job's
// number and name in the caption; a plain one copies into the open job under
// the proposed code (a code the open job has is refused and proposed
// again), the reference job's files stay byte for byte as they were, and the
// open job's record in JobRecordBuffer is not replaced.
TEST_F(JobListWindows, ReferenceJobPricesCopyIntoTheOpenJob) {
    addJob(1, 17, "open");
    addJob(2, 230, "reference", 0, 0);
    job::state().CurrentJobNo = 17;
    job::state().CurrentJobRecord = 1;
    job::ReadKojiRecord(1);
    const job::KojiRecord before = job::state().JobRecordBuffer;
    auto price = [](int32_t jobNo, int32_t code, double p, const char* mark) {
        store::TankaRecordB t;
        t.Code = code;
        t.Name = "単価" + std::to_string(code);
        t.Code2 = "X" + std::to_string(code);
        t.Price = {p, p};
        t.MeisaiMark = mark;
        store::AppendTankaB(job::JobFilesOf(jobNo), t);
    };
    price(230, 2002, 1234.5, " ");
    price(230, 2001, 500, " ");
    price(230, 2100, 9000, "+");
    price(17, 2002, 1, " ");  // the open job already has 2002
    lists::SetReferenceJob(230);
    auto& sh = shell::state();
    sh.WorkArea = 1;
    const auto otherFiles = [&] {
        std::string all;
        for (const char* ext : {".RDM", ".RX", ".RX2", ".RX3"}) all += area.readText(std::string("n0000230") + ext);
        return all;
    };
    const std::string otherBefore = otherFiles();

    shell::HandPickRequest(shell::form::bunkenBX, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    ui::forms().load(shell::form::bunkenBX);
    auto& l = ui::forms().get<lists::bunkenBX>(shell::form::bunkenBX);
    EXPECT_EQ(l.Caption(), "230:reference3件");
    ASSERT_EQ(l.RowCount(), 3);
    EXPECT_EQ(column(l.ss1, 0), (std::vector<std::string>{" 2001", " 2002", " 2100"}));
    EXPECT_EQ(text::trimBlanks(l.ss1.getText(6, 2)), "1,235");  // no decimals in this list
    EXPECT_EQ(job::state().JobRecordBuffer, before);

    // A composed price goes with its sheet: the sheet viewer opens on it and
    // asks for the code of its copy; left without one, nothing is copied and
    // the viewer stays on the sheet.
    l.ss1.setActiveCell(3, 3);
    dialogs.answerText("");
    l.copyPrice();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].title, "明細表複写");
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::MEIcopyX));
    EXPECT_FALSE(store::LookupTankaB(job::ShownJobFiles(), 2100));
    ui::forms().unload(shell::form::MEIcopyX);
    dialogs.clear();
    // 2002 is taken: refused, proposed again; 2003 is free.
    l.ss1.setActiveCell(3, 2);
    dialogs.answerText(" 2002").answer(ui::vbOK).answerText("2003");
    l.copyPrice();
    EXPECT_EQ(dialogs.calls()[0].defaultText, " 2002");
    EXPECT_EQ(dialogs.calls()[1].prompt, "No.2002は既に作成済みです(B)");
    EXPECT_EQ(text::trimBlanks(dialogs.calls()[2].defaultText), "2002");
    const auto copy = store::LookupTankaB(job::ShownJobFiles(), 2003);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.value.Price[1], 1234.5);
    EXPECT_EQ(text::rtrimBlanks(copy.value.Code2), "X2002");
    EXPECT_EQ(otherFiles(), otherBefore);
    EXPECT_EQ(shell::state().NextTempCode, 2003);
}

}  // namespace
