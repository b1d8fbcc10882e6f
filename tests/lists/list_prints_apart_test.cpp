// The list prints beside a breakdown that prints too, on the sample area: a
// list printed, the breakdown's continuous print in the change form
// previewed, the list printed again. The list's pages come out the same both
// times, and the breakdown's pages the same before and after the list's
// print: neither print takes what the other's opener handed over (records,
// where-used code, class, print form). Every command that starts a print of
// sheets asks for the form it chose and the calculation basis as saved when
// it starts.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include <sstream>
#include <string>
#include <vector>

#include "bunrui/bun_sentaku.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_window_fixture.h"
#include "job/forms/kansetu.h"
#include "job/forms/zentai.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "lists/forms/bunken_b.h"
#include "lists/forms/mei_copy.h"
#include "lists/forms/register_forms.h"
#include "lists/forms/tanka_d2.h"
#include "master/forms/register_forms.h"
#include "master/forms/tanka_mas.h"
#include "platform/print/document.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/math.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/class_master.h"
#include "store/mei_store_a.h"
#include "store/tanka_store_a.h"
#include "store/uchi_store.h"

namespace list_prints_apart_test {

class ListPrintsApart : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        print::registerForms();
        master::registerForms();
        lists::registerForms();
        bunrui::registerForms();
        // The installation's line settings: two text lines a table row, as
        // the print settings window stores them. A change-form print uses
        // three and reads these back when it ends.
        program.writeText("lineW32.ini", "0\r\n0\r\n0\r\n0\r\n1\r\n2\r\n0\r\n0\r\n0\r\n");
        shell::ReadLineSettings();
        fileTwoSheetsUnderANewClass();
    }
    // The basic sheet windows' table outlives the test: emptied while the
    // windows can still go.
    void TearDown() override {
        editor::meiMasSlots().reset();
        MeiWindow::TearDown();
    }

    // Two composed basic prices of the sample filed under a small class of a
    // large class the sample does not use; the component of the first one's
    // first priced line is the code whose where-used list is printed.
    void fileTwoSheetsUnderANewClass() {
        store::ExtendLargeClassFile();
        for (int n = store::kClassesPerLevel; n >= 1 && large_ == 0; --n)
            if (!store::LargeClassExists(n)) large_ = n;
        ASSERT_GT(large_, 0) << "every large class is in use";
        store::SaveLargeClass(large_, "試験大");
        store::SaveMiddleClass(large_, 1, 0, "試験中");
        store::SaveSmallClass(large_, 1, 1, 0, "試験小");
        const std::vector<int32_t> composed = store::ComposedPriceRecords();
        ASSERT_GE(composed.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            store::TankaRecordA t = store::GetTankaA(composed[k]);
            t.ClassCode = {static_cast<uint8_t>(large_), 1, 1};
            store::WriteTankaA(composed[k], t);
        }
        const store::BasicSheetLines lines = store::SheetLinesOfA(store::GetTankaA(composed[0]).Code);
        for (const int32_t r : lines.prices)
            if (r > 0 && usedCode_ == 0) usedCode_ = store::GetTankaA(r).Code;
        ASSERT_GT(usedCode_, 0);
    }

    // Every text of the preview's document with its page and place.
    static std::vector<std::string> previewPages() {
        EXPECT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
        std::vector<std::string> out;
        if (!ui::forms().isLoaded(shell::kPreviewForm)) return out;
        for (const auto& e : printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter)) {
            std::ostringstream s;
            s << e.page << " " << e.x << "," << e.y << " " << e.text;
            out.push_back(s.str());
        }
        return out;
    }

    master::TANKA_MAS& basicPriceForm() {
        if (!ui::forms().isLoaded(shell::form::TANKA_MAS)) ui::forms().load(shell::form::TANKA_MAS);
        auto& f = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
        activate(f);
        return f;
    }

    // The classification picker from the basic price form's 分類別, with the
    // new small class chosen by clicks in its three grids.
    bunrui::BUN_SENTAKU& pickerOnTheNewClass() {
        basicPriceForm().bunbetu.click();
        auto& p = ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
        activate(p);
        click(p.ss1, large_);
        click(p.ss2, 1);
        click(p.ss3, 1);
        return p;
    }
    static void click(ui::Grid& g, int row) {
        g.showCell(1, row);
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, g.cellRect(1, row).center());
        QApplication::processEvents();
    }

    // The where-used list of the used code from the basic price form.
    lists::tanka_d2& whereUsedList() {
        master::TANKA_MAS& f = basicPriceForm();
        f.imText1.setText(std::to_string(usedCode_));
        f.ENTER.setValue(true);
        f.SIYOUMEI.click();
        return ui::forms().get<lists::tanka_d2>(shell::form::tanka_d2);
    }

    // The breakdown of job 1 after its first design change, with a line of
    // basic price 101: its print commands include the change form.
    editor::uchi& changedJobsBreakdown() {
        openBreakdown("1").cancel.click();
        const int16_t rec = job::state().CurrentJobRecord;
        job::ReadKojiRecord(rec);
        job::state().JobRecordBuffer.ChangeCount = 1;
        job::WriteKojiRecord(rec);
        editor::uchi& u = openBreakdown("1");
        typeEnter(u, "101");
        typeEnter(u, "2");
        EXPECT_TRUE(u.uchivie2.visible());
        return u;
    }

    int large_ = 0;
    int32_t usedCode_ = 0;
};

// The lists printed beside the breakdown, each into the preview.
enum class ListPrint { ClassSheets, ClassList, WhereUsed };

class ListPrintsApartEach : public ListPrintsApart, public ::testing::WithParamInterface<ListPrint> {
protected:
    void previewList() {
        switch (GetParam()) {
            case ListPrint::ClassSheets:
                pickerOnTheNewClass().PRINT3MEIv.click();
                return;
            case ListPrint::ClassList:
                pickerOnTheNewClass().PRINT3v.click();
                return;
            case ListPrint::WhereUsed:
                whereUsedList().dprintV.click();
                return;
        }
    }
};

TEST_P(ListPrintsApartEach, TheListAndTheBreakdownPrintTheSameWhicheverPrintedBetween) {
    editor::uchi& u = changedJobsBreakdown();
    // The continuous print's first run stores the job's indirect costs, which
    // its ratios then show: a plain run first, so that both runs below print
    // the same figures.
    activate(u);
    u.uchivie3.click();
    const auto changeFormPreview = [&] {
        activate(u);
        u.uchivie2.click();  // the continuous print in the change form
        return previewPages();
    };

    previewList();
    const std::vector<std::string> listBefore = previewPages();
    ASSERT_FALSE(listBefore.empty());
    const std::vector<std::string> breakdownBefore = changeFormPreview();
    ASSERT_FALSE(breakdownBefore.empty());

    previewList();
    const std::vector<std::string> listAfter = previewPages();
    EXPECT_EQ(listAfter, listBefore);
    EXPECT_EQ(changeFormPreview(), breakdownBefore);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListPrintsApartEach,
                         ::testing::Values(ListPrint::ClassSheets, ListPrint::ClassList, ListPrint::WhereUsed),
                         [](const ::testing::TestParamInfo<ListPrint>& i) {
                             switch (i.param) {
                                 case ListPrint::ClassSheets:
                                     return std::string("ClassSheets");
                                 case ListPrint::ClassList:
                                     return std::string("ClassList");
                                 case ListPrint::WhereUsed:
                                     break;
                             }
                             return std::string("WhereUsedList");
                         });

// What a print was asked: its document, form and calculation basis.
struct Asked {
    std::string job;
    int16_t change = -1, calcBasis = -1;
};

// Each command that starts a print, from the windows of a job after its
// first change and a basic sheet: the form it asks for, and for a print of
// sheets the calculation basis as the saved setting says when it starts,
// which another window switches (here the classification picker's
// 計算基礎印字, off and on again). The breakdown's change-form print before
// any of them makes no difference to the form the others ask for: the whole
// work's statement, which has no change form, is asked for plain.
TEST_F(ListPrintsApart, EveryStarterAsksForItsFormAndTheSavedCalculationBasis) {
    std::vector<Asked> asked;
    for (const char* job : {shell::kMeiPrintJob, shell::kContinuousPrintJob, shell::kClassSheetPrintJob,
                            shell::kZentaiKeihiPrintJob})
        shell::registerPrint(job, [&asked, job](const shell::PrintRequest& r) {
            asked.push_back({job, r.ChangePrintMode, r.CalcBasisPrintFlag});
        });
    editor::uchi& u = changedJobsBreakdown();
    const int32_t sheetRecord = jobSheet(3000, {{101, 1}});
    editor::MEI_b* sheet = editor::OpenMeiSheetB(1, sheetRecord, u, editor::CommandOf(u, "ss"));
    ASSERT_NE(sheet, nullptr);
    editor::MEI_MAS* basic = editor::OpenMeiMasSheet(1, store::ComposedPriceRecords().at(0), nullptr,
                                                     editor::CommandOf(shell::form::uchi, "ss"));
    ASSERT_NE(basic, nullptr);
    shell::HandSearch(shell::form::bunkenB, {.words = "明細", .kind = 3});
    shell::OpenForRequest(shell::form::bunkenB, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    auto& list = ui::forms().get<lists::bunkenB>(shell::form::bunkenB);
    for (int r = 1; r <= list.RowCount(); ++r)
        if (vb::Val(list.ss1.getText(0, r)) == 3000) list.ss1.setActiveCell(3, r);
    list.MCOPY.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEIcopyB));
    auto& viewer = ui::forms().get<lists::MEIcopyB>(shell::form::MEIcopyB);
    bunrui::BUN_SENTAKU& picker = pickerOnTheNewClass();
    activate(u);
    u.KANSETUKEIHI.click();
    auto& indirect = ui::forms().get<job::KANSETU>(shell::form::KANSETU);
    ui::forms().get<job::ZENTAI>(shell::form::ZENTAI).takeMode(job::ZentaiMode::WholeWork);
    auto& wholeWork = dynamic_cast<job::ZENTAI&>(ui::forms().open(shell::form::ZENTAI));

    struct Starter {
        const char* what;
        ui::MenuItem& command;
        const char* job;
        int16_t change;
        bool sheets = true;  // the print draws detail sheets
    };
    const Starter starters[] = {
        {"breakdown, continuous, change form", u.uchivie2, shell::kContinuousPrintJob, 1},
        {"job sheet", sheet->MEIVIEW, shell::kMeiPrintJob, 0},
        {"job sheet, change form", sheet->MEIVIEWHEN, shell::kMeiPrintJob, 1},
        {"job sheet viewer", viewer.MEIVIEW, shell::kMeiPrintJob, 0},
        {"basic sheet", basic->MEIVIEW, shell::kMeiPrintJob, 0},
        {"sheets of a class", picker.PRINT3MEIv, shell::kClassSheetPrintJob, 0},
        {"whole work's statement", wholeWork.keiview, shell::kZentaiKeihiPrintJob, 0, false},
        {"breakdown, continuous", u.uchivie3, shell::kContinuousPrintJob, 0},
        {"indirect costs, continuous, change form", indirect.renzokuhenV, shell::kContinuousPrintJob, 1},
        {"indirect costs, continuous", indirect.renzokuV, shell::kContinuousPrintJob, 0},
    };
    ASSERT_EQ(store::ReadCalcBasisFlag(), 0);
    for (const int16_t saved : {1, 0}) {
        picker.KEISANP.click();
        ASSERT_EQ(store::ReadCalcBasisFlag(), saved);
        for (const Starter& st : starters) {
            SCOPED_TRACE(std::string(st.what) + ", calculation basis saved as " + std::to_string(saved));
            asked.clear();
            st.command.click();
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].job, st.job);
            EXPECT_EQ(asked[0].change, st.change);
            if (st.sheets) {
                EXPECT_EQ(asked[0].calcBasis, saved);
            }
        }
    }
}

}  // namespace list_prints_apart_test
