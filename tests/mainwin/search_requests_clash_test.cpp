// Two windows asking at once, as a person gets there: the reference job's
// list, the sheet viewers, the indirect-cost window's list, the resource
// picker's class search and the where-used list each serve the window that
// opened them, whichever window was made active or opened since. The job's
// list and the reference job's list are opened from every window that opens
// them.
#include <QApplication>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bunrui/bun_sentaku.h"
#include "calc/calculation.h"
#include "calc/forms/cals1_1.h"
#include "calc/forms/register_forms.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/kansetu_window_fixture.h"
#include "lists/forms/bunken.h"
#include "lists/forms/bunken_b.h"
#include "lists/forms/bunken_b_x.h"
#include "lists/forms/koji_l_x.h"
#include "lists/forms/mei_copy.h"
#include "lists/forms/register_forms.h"
#include "lists/forms/tanka_b2.h"
#include "mainwin/listed_rows.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"
#include "shell/state.h"
#include "store/class_master.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace search_requests_clash_test {

class SearchRequestsClash : public editortest::KansetuWindow {
protected:
    void SetUp() override {
        KansetuWindow::SetUp();
        lists::registerForms();
        bunrui::registerForms();
        calc::registerForms();
    }
    // Job 36 with the plain price 2001 (700) and the sheet 2100 of 2001 × 2,
    // chosen as the reference job.
    void referenceJob() {
        referenceJob36({{2001, 2}});
        ASSERT_TRUE(lists::SetReferenceJob(36));
    }
    // The row of `value` in column `col` made active.
    static void selectRow(ui::Grid& g, int col, int32_t value) {
        EXPECT_TRUE(mainwintest::selectListedCode(g, col, value)) << value << " not listed";
    }
    static std::string codeAt(const ui::Grid& g, int row) { return text::trimBlanks(g.getText(2, row)); }
    template <class F>
    static F& loaded(const char* name) {
        EXPECT_TRUE(ui::forms().isLoaded(name)) << name;
        return ui::forms().get<F>(name);
    }
};

// The sheet of slot 1 opens the reference job's list and a sheet viewer of
// it; the user opens a further sheet from slot 1 and works there. A price or
// a sheet copied in the list or the viewer is the next line of slot 1, which
// asked; the sheet of slot 2 stays as it was.
TEST_F(SearchRequestsClash, ACopyFromTheReferenceJobGoesToTheSheetThatOpenedItsList) {
    editor::MEI_b& m = sheetFromBreakdown("41", 3000, {{101, 1}});
    const int32_t second = jobSheet(3050, {{102, 1}});
    referenceJob();
    m.ss.setActiveCell(2, 2);
    m.KBETU.click();
    auto& list = loaded<lists::bunkenBX>(shell::form::bunkenBX);
    ASSERT_NE(editor::OpenMeiSheetB(2, second, m, editor::CommandOf(m, "ss")), nullptr);
    editor::MEI_b& other = slot(2);
    other.ss.setActiveCell(2, 2);

    selectRow(list.ss1, 0, 2001);
    dialogs.answerText("2002");
    list.COPYTANKA.click();
    QApplication::processEvents();
    ASSERT_TRUE(store::LookupTankaB(job::ShownJobFiles(), 2002));
    EXPECT_EQ(codeAt(m.ss, 2), "2002");
    EXPECT_EQ(codeAt(other.ss, 2), "");

    selectRow(list.ss1, 0, 2100);
    list.MCOPY.click();
    auto& v = loaded<lists::MEIcopyX>(shell::form::MEIcopyX);
    activate(other);
    m.ss.setActiveCell(2, 3);
    dialogs.answerText("2200").answer(ui::vbOK);
    v.COPYMEI.click();
    QApplication::processEvents();
    ASSERT_TRUE(store::LookupTankaB(job::ShownJobFiles(), 2200));
    EXPECT_EQ(codeAt(m.ss, 3), "2200");
    EXPECT_EQ(codeAt(other.ss, 2), "");
}

// The sheet of slot 1 opens its job list and a sheet in the viewer; the
// user opens a further sheet from slot 1. A double-click in the viewer still
// hands the code to slot 1's line, and the copy of the viewed sheet is slot
// 1's next line.
TEST_F(SearchRequestsClash, TheJobSheetViewerServesTheSheetThatOpenedItsList) {
    editor::MEI_b& m = sheetFromBreakdown("42", 3000, {{101, 1}});
    jobSheet(3100, {{102, 2}});
    const int32_t second = jobSheet(3050, {{101, 1}});
    m.FILEB.click();
    auto& list = loaded<lists::bunkenB>(shell::form::bunkenB);
    selectRow(list.ss1, 0, 3100);
    list.MCOPY.click();
    auto& v = loaded<lists::MEIcopyB>(shell::form::MEIcopyB);
    ASSERT_NE(editor::OpenMeiSheetB(2, second, m, editor::CommandOf(m, "ss")), nullptr);
    editor::MEI_b& other = slot(2);
    other.ss.setActiveCell(2, 2);

    m.ss.setActiveCell(2, 2);
    v.handOver(2, 1);  // line 1 of the viewed sheet: code 102
    EXPECT_EQ(codeAt(m.ss, 2), "102");
    EXPECT_EQ(codeAt(other.ss, 2), "");

    m.ss.setActiveCell(2, 3);
    dialogs.answerText("3200");
    v.COPYMEI.click();
    QApplication::processEvents();
    ASSERT_TRUE(store::LookupTankaB(job::ShownJobFiles(), 3200));
    EXPECT_EQ(codeAt(m.ss, 3), "3200");
    EXPECT_EQ(codeAt(other.ss, 2), "");
}

// The indirect-cost window's list of job prices stays open while a sheet of
// the job is opened and worked in; a price picked in that list goes into the
// indirect-cost table, not into the sheet.
TEST_F(SearchRequestsClash, TheIndirectCostListPicksForTheIndirectCostTableWhileASheetIsOpen) {
    breakdownWithOneLine();
    const int32_t rec = jobSheet(3300, {{101, 1}});
    store::TankaRecordB plain;
    plain.Code = 3400;
    plain.Name = "臨時単価";
    plain.Price = {500, 500};
    store::AppendTankaB(job::ShownJobFiles(), plain);
    job::KANSETU& k = openKansetu();
    k.ichiran.click();
    auto& list = loaded<lists::bunkenB>(shell::form::bunkenB);
    EXPECT_FALSE(list.COPYTANKA.visible());  // nothing is copied for the indirect costs
    ASSERT_NE(editor::OpenMeiSheetB(1, rec, k, editor::CommandOf(shell::kJobWindowLinks, "openTopSheet")), nullptr);
    editor::MEI_b& m = slot(1);  // made active
    m.ss.setActiveCell(2, 2);
    k.ss.setActiveCell(3, 1);

    list.FillJobPriceList();
    selectRow(list.ss1, 0, 3400);
    list.SendPickToCaller();
    EXPECT_EQ(codeAt(m.ss, 2), "");
    EXPECT_EQ(vb::Val(k.ss.getText(3, 1)), 3400);
}

// The breakdown's class search is open; the resource picker of a calculation
// opens the class picker too, and the user clicks into the breakdown. The
// price picked in the class's list is the picker's resource, not a line of
// the breakdown.
TEST_F(SearchRequestsClash, TheResourcePickersClassSearchPicksForThePickerWhileTheBreakdownsIsOpen) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(1, "土工");
    store::SaveMiddleClass(1, 1, 0, "掘削");
    store::SaveSmallClass(1, 1, 1, 0, "砂");
    store::TankaRecordA a;
    a.Code = 4101;
    a.Name = "川砂";
    a.Unit = "m3";
    for (int d = 1; d <= 28; ++d) a.Price[d] = 700;
    a.ClassCode = {1, 1, 1};
    store::AppendTankaA(a);

    editor::uchi& u = openBreakdown("43");
    u.ss.setActiveCell(2, 1);
    u.BUNKENSAKU.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::BUN_SENTAKU));

    calc::CalcInput item;
    item.group = 1;
    item.item = 3;
    auto& picker = ui::forms().get<calc::CALS1_1>(shell::form::CALS1_1);
    picker.pickFor(item);
    ui::forms().open(shell::form::CALS1_1);
    picker.ss.setActiveCell(1, 1);
    ASSERT_TRUE(picker.BUNRUI.enabled());
    picker.BUNRUI.click();
    auto& classes = loaded<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
    activate(u);

    classes.ss1.setActiveCell(1, 1);
    classes.ss1.onClick(1, 1);
    classes.ss3.setActiveCell(1, 1);
    classes.ss3.onClick(1, 1);
    auto& b = loaded<lists::bunken>(shell::form::bunken);
    selectRow(b.ss1, 0, 4101);
    b.SendPickToCaller();
    EXPECT_EQ(picker.lineCodes().front(), 4101);
    EXPECT_EQ(codeAt(u.ss, 1), "");
    EXPECT_EQ(u.lines().count(), 0);
}

// Each where-used list names the code of the window that opened it, while
// the other windows that open one stay open (each opener made active first,
// as a click into it does).
TEST_F(SearchRequestsClash, EachWhereUsedListListsTheCodeOfItsOpener) {
    editor::uchi& u = openBreakdown("44");
    const int32_t sheet = jobSheet(3000, {{101, 1}});
    jobSheet(3100, {{3000, 1}});
    jobSheet(3200, {{3100, 1}});
    u.ss.setActiveCell(2, 1);
    typeEnter(u.ss, "3000");
    typeEnter(u.ss, "1");
    u.ss.setActiveCell(2, 2);
    typeEnter(u.ss, "101");
    typeEnter(u.ss, "1");
    u.ICHIRAN.click();
    auto& jobList = loaded<lists::bunkenB>(shell::form::bunkenB);
    selectRow(jobList.ss1, 0, 3100);
    const auto listed = [] { return ui::forms().get<lists::tanka_B2>(shell::form::tanka_B2).UseCode; };

    activate(u);
    u.ss.setActiveCell(2, 2);
    u.SIYOUMEI.click();
    EXPECT_EQ(listed(), 101);
    activate(jobList);
    jobList.SIYOUMEI.click();
    EXPECT_EQ(listed(), 3100);

    u.ss.setActiveCell(2, 1);
    ASSERT_NE(editor::OpenMeiSheetB(1, sheet, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    m.SIYOUMEI.click();
    EXPECT_EQ(listed(), 3000);
    activate(jobList);
    jobList.SIYOUMEI.click();
    EXPECT_EQ(listed(), 3100);
}

// Who opens the job's list or the reference job's list.
enum class Asker { Breakdown, TopJobSheet, NestedJobSheet, IndirectCost };
enum class List { Job, ReferenceJob };
struct ListCase {
    Asker asker;
    List list;
};

class JobListClash : public SearchRequestsClash, public ::testing::WithParamInterface<ListCase> {
protected:
    // The job's plain price 3400, listed in the job's list.
    static void plainJobPrice() {
        store::TankaRecordB plain;
        plain.Code = 3400;
        plain.Name = "臨時単価";
        plain.Price = {500, 500};
        store::AppendTankaB(job::ShownJobFiles(), plain);
    }
    // The list opened by `menu` of the asking window.
    void openListBy(ui::MenuItem& jobList, ui::MenuItem& referenceList) {
        if (GetParam().list == List::ReferenceJob) {
            referenceJob();
            referenceList.click();
            ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunkenBX));
        } else {
            jobList.click();
            ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunkenB));
        }
    }
    // The list's answer: a pick of 3400 from the job's list, a copy of the
    // reference job's 2001 as 2002.
    void answer() {
        if (GetParam().list == List::ReferenceJob) {
            auto& list = loaded<lists::bunkenBX>(shell::form::bunkenBX);
            selectRow(list.ss1, 0, 2001);
            dialogs.answerText("2002");
            list.COPYTANKA.click();
            QApplication::processEvents();
            ASSERT_TRUE(store::LookupTankaB(job::ShownJobFiles(), 2002));
        } else {
            auto& list = loaded<lists::bunkenB>(shell::form::bunkenB);
            list.FillJobPriceList();
            selectRow(list.ss1, 0, 3400);
            list.SendPickToCaller();
        }
    }
    std::string answered() const { return GetParam().list == List::ReferenceJob ? "2002" : "3400"; }
};

// The list is opened from each window that opens it; another window that
// takes codes is opened or made active before the answer (a sheet over the
// breakdown or the indirect-cost window, the other of two sheets). The
// picked or copied code reaches the window that opened the list, and only it.
TEST_P(JobListClash, TheAnswerReachesTheWindowThatOpenedTheList) {
    std::function<std::string()> asked, other;  // where the code would land in each
    switch (GetParam().asker) {
    case Asker::Breakdown: {
        editor::uchi& u = openBreakdown("45");
        plainJobPrice();
        const int32_t record = jobSheet(3000, {{101, 1}});
        u.ss.setActiveCell(2, 1);
        openListBy(u.ICHIRAN, u.KBETU);
        ASSERT_NE(editor::OpenMeiSheetB(1, record, u, editor::CommandOf(u, "ss")), nullptr);
        editor::MEI_b& sheet = slot(1);
        sheet.ss.setActiveCell(2, 2);
        asked = [&u] { return codeAt(u.ss, 1); };
        other = [&sheet] { return codeAt(sheet.ss, 2); };
        break;
    }
    case Asker::TopJobSheet:
    case Asker::NestedJobSheet: {
        editor::MEI_b& m = sheetFromBreakdown("46", 3000, {{101, 1}});
        plainJobPrice();
        const int32_t second = jobSheet(3050, {{102, 1}});
        ASSERT_NE(editor::OpenMeiSheetB(2, second, m, editor::CommandOf(m, "ss")), nullptr);
        const bool top = GetParam().asker == Asker::TopJobSheet;
        editor::MEI_b& asker = slot(top ? 1 : 2);
        asker.ss.setActiveCell(2, 2);
        openListBy(asker.FILEB, asker.KBETU);
        editor::MEI_b& sheet = slot(top ? 2 : 1);
        sheet.ss.setActiveCell(2, 2);
        asked = [&asker] { return codeAt(asker.ss, 2); };
        other = [&sheet] { return codeAt(sheet.ss, 2); };
        break;
    }
    case Asker::IndirectCost: {
        breakdownWithOneLine();
        plainJobPrice();
        const int32_t record = jobSheet(3300, {{101, 1}});
        job::KANSETU& k = openKansetu();
        k.ss.setActiveCell(3, 1);
        openListBy(k.ichiran, k.ichiran);
        ASSERT_NE(editor::OpenMeiSheetB(1, record, k, editor::CommandOf(shell::kJobWindowLinks, "openTopSheet")),
                  nullptr);
        editor::MEI_b& sheet = slot(1);
        sheet.ss.setActiveCell(2, 2);
        k.ss.setActiveCell(3, 1);
        asked = [&k] { return std::to_string(static_cast<int32_t>(vb::Val(k.ss.getText(3, 1)))); };
        other = [&sheet] { return codeAt(sheet.ss, 2); };
        break;
    }
    }
    answer();
    EXPECT_EQ(asked(), answered());
    EXPECT_EQ(other(), "");
}

// "BreakdownJobList", "NestedJobSheetReferenceJobList", ...
std::string caseName(const ::testing::TestParamInfo<ListCase>& info) {
    static const char* const askers[] = {"Breakdown", "TopJobSheet", "NestedJobSheet", "IndirectCost"};
    return std::string(askers[static_cast<int>(info.param.asker)]) +
           (info.param.list == List::Job ? "JobList" : "ReferenceJobList");
}

// The indirect-cost window opens the job's list only.
std::vector<ListCase> everyOpenerOfEitherList() {
    std::vector<ListCase> out;
    for (Asker a : {Asker::Breakdown, Asker::TopJobSheet, Asker::NestedJobSheet}) {
        out.push_back({a, List::Job});
        out.push_back({a, List::ReferenceJob});
    }
    out.push_back({Asker::IndirectCost, List::Job});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryOpener, JobListClash, ::testing::ValuesIn(everyOpenerOfEitherList()), caseName);

}  // namespace search_requests_clash_test

namespace search_requests_clash_test {

// The breakdown's word search is open when the user opens the class picker
// from a sheet; 再表示 in the word search still searches its own words, and
// the picker does not start on a class the search left.
TEST_F(SearchRequestsClash, AWordSearchKeepsItsWordsWhileTheClassPickerOpensForASheet) {
    editor::MEI_b& m = sheetFromBreakdown("46", 3000, {{101, 1}});
    auto& u = ui::forms().get<editor::uchi>(shell::form::uchi);
    activate(u);
    u.moji.click();
    u.CheckMJ1.setValue(1);
    u.CheckMJ2.setValue(0);
    u.OptionMJ[0].setValue(true);
    u.imTextMJ.setText("砕石");
    u.imTextMJ.setFocus();
    QTest::keyClick(u.imTextMJ.editor(), Qt::Key_Return);
    auto& b = loaded<lists::bunken>(shell::form::bunken);
    ASSERT_EQ(b.SearchWords, "砕石");
    const int found = b.RowCount();
    ASSERT_GT(found, 0);

    activate(m);
    m.BUNKENsaku.click();
    auto& picker = loaded<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
    EXPECT_EQ(picker.pickedClass(), "");

    b.saidisp.click();
    ASSERT_TRUE(b.isLoaded());
    EXPECT_EQ(b.SearchWords, "砕石");
    EXPECT_EQ(b.Caption().rfind("文字検索 [砕石]", 0), 0u) << b.Caption();
    EXPECT_EQ(b.RowCount(), found);
}

}  // namespace search_requests_clash_test
