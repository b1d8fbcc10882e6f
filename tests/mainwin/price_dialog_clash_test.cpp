// Two sheet windows or a sheet and a price window open at once, as a person
// gets there: the price dialogs and the search lists of the basic windows
// hand their code, and open their sheet, for the window that asked, whatever
// other window was opened or made active since. The basic master's list, by
// words or by class, is opened from every window that opens it.
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bunrui/bun_sentaku.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/uchi.h"
#include "editor/mei_mas_window_fixture.h"
#include "lists/forms/bunken.h"
#include "lists/forms/register_forms.h"
#include "mainwin/listed_rows.h"
#include "master/forms/meitan.h"
#include "master/forms/meitanb.h"
#include "master/forms/tanka_mas.h"
#include "platform/text/fixed_field.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"
#include "shell/state.h"
#include "store/class_master.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace price_dialog_clash_test {

class PriceDialogClash : public editortest::MeiMasWindowTest {
protected:
    void SetUp() override {
        MeiMasWindowTest::SetUp();
        lists::registerForms();
    }
    template <class F>
    static F* loadedDialog(const char* name) {
        auto* d = dynamic_cast<F*>(ui::forms().find(name));
        return d && d->isLoaded() ? d : nullptr;
    }
    static master::MEITANB* jobDialog() { return loadedDialog<master::MEITANB>(shell::form::MEITANB); }
    static master::MEITAN* basicDialog() { return loadedDialog<master::MEITAN>(shell::form::MEITAN); }
    static lists::bunken& list() { return ui::forms().get<lists::bunken>(shell::form::bunken); }

    // Job `job`'s breakdown with the composed job price 2001 on its first
    // line, whose sheet holds the composed price 2002 (one line of
    // `innerLine`); the sheet of 2001 in slot 1 and that of 2002 in slot 2.
    void twoJobSheets(const char* job, int32_t innerLine = 101) {
        editor::uchi& u = openBreakdown(job);
        const int32_t inner = jobSheet(2002, {{innerLine, 1}});
        const int32_t outer = jobSheet(2001, {{2002, 1}});
        typeEnter(u.ss, "2001");
        typeEnter(u.ss, "1");
        u.ss.setActiveCell(2, 1);
        ASSERT_NE(editor::OpenMeiSheetB(1, outer, u, editor::CommandOf(u, "ss")), nullptr);
        editor::MEI_b& top = slot(1);
        top.ss.setActiveCell(2, 1);
        ASSERT_NE(editor::OpenMeiSheetB(2, inner, top, editor::CommandOf(top, "ss")), nullptr);
    }
    // The basic sheet 8500 (one line of the composed 8501, which holds one
    // line of 101) opened from the master form in slot 1, and 8501 in slot 2.
    void twoBasicSheets() {
        const int32_t top = composed(8500);
        const int32_t inner = composed(8501);
        lineOf(8500, 8501, 1);
        lineOf(8501, 101, 1);
        loadIntoMasterForm(8500);
        ASSERT_TRUE(masterForm().ComMEI.isEnabled());
        masterForm().ComMEI.click();
        editor::MEI_MAS& first = slotA(1);
        ASSERT_EQ(first.sheet().SheetRecord, top);
        first.ss.setActiveCell(2, 1);
        ASSERT_NE(editor::OpenMeiMasSheet(2, inner, &first, editor::CommandOf(first, "ss")), nullptr);
    }
    static master::TANKA_MAS& masterForm() {
        if (!ui::forms().isLoaded(shell::form::TANKA_MAS)) {
            ui::forms().load(shell::form::TANKA_MAS);
            activate(ui::forms().get(shell::form::TANKA_MAS));
        }
        return ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
    }
    // Code `code` typed into the master form's code box, as a person loads a price.
    static void loadIntoMasterForm(int32_t code) {
        master::TANKA_MAS& f = masterForm();
        activate(f);
        f.imText1.setText("");
        f.imText1.setFocus();
        uitest::type(f.imText1.editor(), QString::number(code));
        QTest::keyClick(f.imText1.editor(), Qt::Key_Return);
    }
    // The first word of basic price `code`'s name: a search that finds it.
    static std::string wordOf(int32_t code) {
        const std::string name = text::rtrimBlanks(store::LookupTankaA(code).value.Name);
        return name.substr(0, name.find(' '));
    }
    // The word search of a window's 文字 frame over the basic master.
    template <class W>
    static void searchFrom(W& w, ui::MenuItem& menu, const std::string& words) {
        activate(w);
        menu.click();
        w.CheckMJ1.setValue(1);
        w.CheckMJ2.setValue(1);
        w.imTextMJ.setText(words);
        w.imTextMJ.setFocus();
        QTest::keyClick(w.imTextMJ.editor(), Qt::Key_Return);
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunken));
    }
};

// The top sheet makes a new job price; before it is stored the nested sheet
// of its first line opens in slot 2 and is the active window. 登録 hands the
// code to the top sheet, which asked; the nested sheet gets no line.
TEST_F(PriceDialogClash, AJobPriceGoesToTheSheetThatAskedWhenADeeperSheetOpenedMeanwhile) {
    twoJobSheets("61");
    editor::MEI_b& top = slot(1);
    top.ss.setActiveCell(2, 2);
    dialogs.answerText("2100");
    top.SINKITANKAB.click();
    master::MEITANB* d = jobDialog();
    ASSERT_NE(d, nullptr);
    d->imText2.setText("臨時の単価");
    d->imNumber1.setValue(500);

    editor::MEI_b& nested = slot(2);
    ASSERT_EQ(nested.SheetLineCount(), 1);
    activate(*d);
    d->ComPUT.click();

    EXPECT_EQ(jobDialog(), nullptr);
    EXPECT_TRUE(store::LookupTankaB(job::ShownJobFiles(), 2100)) << "the price is stored";
    EXPECT_EQ(nested.SheetLineCount(), 1) << "the nested sheet asked for nothing";
    EXPECT_EQ(nested.ss.getText(2, 1), "101");
    ASSERT_EQ(top.SheetLineCount(), 2);
    EXPECT_EQ(top.ss.getText(2, 2), "2100");
}

// The nested sheet makes a new composed job price and opens its sheet with
// 代価表 after the top sheet was made active: the new sheet opens below the
// nested sheet that asked (slot 3), which stays open.
TEST_F(PriceDialogClash, AJobPricesSheetOpensBelowTheSheetThatAskedWhateverSheetIsActive) {
    twoJobSheets("62");
    editor::MEI_b& nested = slot(2);
    nested.ss.setActiveCell(2, 2);
    dialogs.answerText("2100");
    nested.SINKITANKAB.click();
    master::MEITANB* d = jobDialog();
    ASSERT_NE(d, nullptr);
    d->imText2.setText("新しい明細");
    d->CSOpt1.setListIndex(1);

    slot(1);
    activate(*d);
    d->ComMEI.click();

    editor::MEI_b* made = editor::meiBSlots().loaded(3);
    ASSERT_NE(made, nullptr) << "the sheet opens below the one that asked";
    EXPECT_EQ(made->ownSheetCode(), 2100);
    ASSERT_NE(editor::meiBSlots().loaded(2), nullptr);
    EXPECT_EQ(editor::meiBSlots().loaded(2)->ownSheetCode(), 2002);
}

// The same for a basic price made in the nested basic sheet: its 代価表 opens
// the new sheet in slot 3, though the top basic sheet was active meanwhile.
TEST_F(PriceDialogClash, ABasicPricesSheetOpensBelowTheBasicSheetThatAsked) {
    twoBasicSheets();
    editor::MEI_MAS& nested = slotA(2);
    nested.ss.setActiveCell(2, 2);
    dialogs.answerText("8600");
    nested.SINKITANKA.click();
    master::MEITAN* d = basicDialog();
    ASSERT_NE(d, nullptr);
    d->imText2.setText("新しい明細");
    d->CSOpt1.setListIndex(1);

    slotA(1);
    activate(*d);
    d->ComMEI.click();

    editor::MEI_MAS* made = editor::meiMasSlots().loaded(3);
    ASSERT_NE(made, nullptr) << "the sheet opens below the one that asked";
    EXPECT_EQ(made->ownSheetCode(), 8600);
    ASSERT_NE(editor::meiMasSlots().loaded(2), nullptr);
    EXPECT_EQ(editor::meiMasSlots().loaded(2)->ownSheetCode(), 8501);
}

// The nested basic sheet searches the master; the top basic sheet is made
// active before the pick. The picked price is a line of the nested sheet.
TEST_F(PriceDialogClash, ABasicSheetsSearchPickGoesToThatSheetWhenAnotherWasActivatedMeanwhile) {
    twoBasicSheets();
    editor::MEI_MAS& nested = slotA(2);
    nested.ss.setActiveCell(2, 2);
    searchFrom(nested, nested.moji, wordOf(102));
    editor::MEI_MAS& top = slotA(1);
    const int topLines = top.LineCount();

    lists::bunken& b = list();
    ASSERT_TRUE(mainwintest::selectListedCode(b.ss1, 0, 102));
    b.ss1.onDblClick(3, b.ss1.activeRow());

    EXPECT_EQ(top.LineCount(), topLines) << "the top sheet asked for nothing";
    EXPECT_EQ(text::trimBlanks(top.ss.getText(2, 1)), "8501");
    ASSERT_EQ(nested.LineCount(), 2);
    EXPECT_EQ(text::trimBlanks(nested.ss.getText(2, 2)), "102");
}

// The master form searches the master; before the pick its price's sheet is
// opened with 代価表. The pick goes to the master form's code box, not into
// the sheet as a new line.
TEST_F(PriceDialogClash, TheMasterFormsSearchPickNeverBecomesALineOfItsSheet) {
    composed(8500);
    lineOf(8500, 101, 1);
    master::TANKA_MAS& f = masterForm();
    searchFrom(f, f.MOJIKEN, wordOf(102));
    loadIntoMasterForm(8500);
    f.ComMEI.click();
    editor::MEI_MAS& sheet = slotA(1);
    ASSERT_EQ(sheet.LineCount(), 1);

    ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunken));
    lists::bunken& b = list();
    ASSERT_TRUE(mainwintest::selectListedCode(b.ss1, 0, 102));
    b.ss1.onDblClick(3, b.ss1.activeRow());

    EXPECT_EQ(sheet.LineCount(), 1) << "the sheet asked for nothing";
    EXPECT_EQ(text::trimBlanks(sheet.ss.getText(2, 1)), "101");
    EXPECT_EQ(f.imText1.text(), "102");
}

// A basic sheet opened from the nested job sheet is copied into the job
// after the top job sheet was made active: the copy's code goes into the
// nested job sheet, which opened the basic sheet; the top sheet's lines stay.
TEST_F(PriceDialogClash, ABasicSheetsCopyIntoTheJobGoesToTheJobSheetThatOpenedIt) {
    const int32_t basic = composed(8500);
    lineOf(8500, 101, 1);
    twoJobSheets("63", 8500);
    editor::MEI_b& nested = slot(2);
    nested.ss.setActiveCell(2, 2);
    ASSERT_NE(editor::OpenMeiMasSheet(1, basic, &nested, editor::CommandOf(nested, "ss")), nullptr);
    editor::MEI_b& top = slot(1);
    editor::MEI_MAS& sheet = slotA(1);
    ASSERT_TRUE(sheet.COPYMEIB.visible());

    dialogs.answerText("2300");
    sheet.COPYMEIB.click();

    EXPECT_TRUE(store::LookupTankaB(job::ShownJobFiles(), 2300)) << "the copy is a price of the job";
    EXPECT_EQ(top.SheetLineCount(), 1) << "the top sheet asked for nothing";
    EXPECT_EQ(top.ss.getText(2, 1), "2002");
    ASSERT_EQ(nested.SheetLineCount(), 2);
    EXPECT_EQ(nested.ss.getText(2, 2), "2300");
}

// Who opens the basic master's list, and how.
enum class Asker { Breakdown, TopJobSheet, NestedJobSheet, MasterForm, TopBasicSheet, NestedBasicSheet };
enum class Search { Words, Class };
struct ListCase {
    Asker asker;
    Search search;
};

class BasicListClash : public PriceDialogClash, public ::testing::WithParamInterface<ListCase> {
protected:
    // The classed price 4101 "川砂" of small class 1-1-1 "砂".
    static constexpr int32_t kClassed = 4101;
    void SetUp() override {
        PriceDialogClash::SetUp();
        bunrui::registerForms();
        store::ExtendLargeClassFile();
        store::SaveLargeClass(1, "土工");
        store::SaveMiddleClass(1, 1, 0, "掘削");
        store::SaveSmallClass(1, 1, 1, 0, "砂");
        store::TankaRecordA a;
        a.Code = kClassed;
        a.Name = "川砂";
        a.Unit = "m3";
        for (int d = 1; d <= 28; ++d) a.Price[d] = 700;
        a.ClassCode = {1, 1, 1};
        store::AppendTankaA(a);
    }
    // The list of 4101 opened from `w`: its word search over the basic
    // master, or its class search through the class picker.
    template <class W>
    void searchIn(W& w, ui::MenuItem& words, ui::MenuItem& classes) {
        if constexpr (requires { w.OptionMJ; }) w.OptionMJ[0].setValue(true);
        if (GetParam().search == Search::Words) {
            searchFrom(w, words, "川砂");
            return;
        }
        activate(w);
        classes.click();
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::BUN_SENTAKU));
        auto& picker = ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
        picker.ss1.setActiveCell(1, 1);
        picker.ss1.onClick(1, 1);
        picker.ss3.setActiveCell(1, 1);
        picker.ss3.onClick(1, 1);
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunken));
    }
    static std::string cell(const ui::Grid& g, int row) { return text::trimBlanks(g.getText(2, row)); }
    // Of two sheets of one book in slots 1 and 2 (`slotOf` makes the window
    // of a slot active), the top or the nested one searches and the other
    // is made active; where the pick would land in each.
    template <class W, class SlotOf>
    void oneOfTwoSheetsAsks(SlotOf slotOf, bool top, std::function<std::string()>& asked,
                            std::function<std::string()>& other) {
        W& asker = slotOf(top ? 1 : 2);
        asker.ss.setActiveCell(2, 2);
        searchIn(asker, asker.moji, asker.BUNKENsaku);
        W& second = slotOf(top ? 2 : 1);
        second.ss.setActiveCell(2, 2);
        asked = [&asker] { return cell(asker.ss, 2); };
        other = [&second] { return cell(second.ss, 2); };
    }
};

// The list is opened from each window that opens it; another window that
// takes codes is made active before the pick (a sheet opened over the
// breakdown, the other of two sheets, the master form's price's sheet). The
// picked code reaches the window that opened the list, and only it.
TEST_P(BasicListClash, ThePickReachesTheWindowThatOpenedTheList) {
    std::function<std::string()> asked, other;  // where the pick would land in each
    switch (GetParam().asker) {
    case Asker::Breakdown: {
        editor::uchi& u = openBreakdown("71");
        const int32_t record = jobSheet(2001, {{101, 1}});
        u.ss.setActiveCell(2, 1);
        searchIn(u, u.moji, u.BUNKENSAKU);
        ASSERT_NE(editor::OpenMeiSheetB(1, record, u, editor::CommandOf(u, "ss")), nullptr);
        editor::MEI_b& sheet = slot(1);
        sheet.ss.setActiveCell(2, 2);
        asked = [&u] { return cell(u.ss, 1); };
        other = [&sheet] { return cell(sheet.ss, 2); };
        break;
    }
    case Asker::TopJobSheet:
    case Asker::NestedJobSheet: {
        twoJobSheets("72");
        oneOfTwoSheetsAsks<editor::MEI_b>([this](int16_t s) -> editor::MEI_b& { return slot(s); },
                                          GetParam().asker == Asker::TopJobSheet, asked, other);
        break;
    }
    case Asker::MasterForm: {
        const int32_t record = composed(8500);
        lineOf(8500, 101, 1);
        master::TANKA_MAS& f = masterForm();
        searchIn(f, f.MOJIKEN, f.BUNRUIKEN);
        // A sheet opened over the form (its 代価表 would close the class picker
        // and with it the list).
        ASSERT_NE(editor::OpenMeiMasSheet(1, record, &f, editor::CommandOf(shell::kJobWindowLinks, "openBasicSheet")),
                  nullptr);
        editor::MEI_MAS& sheet = slotA(1);
        sheet.ss.setActiveCell(2, 2);
        asked = [&f] { return f.imText1.text(); };
        other = [&sheet] { return cell(sheet.ss, 2); };
        break;
    }
    case Asker::TopBasicSheet:
    case Asker::NestedBasicSheet: {
        twoBasicSheets();
        oneOfTwoSheetsAsks<editor::MEI_MAS>([this](int16_t s) -> editor::MEI_MAS& { return slotA(s); },
                                            GetParam().asker == Asker::TopBasicSheet, asked, other);
        break;
    }
    }
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunken));
    lists::bunken& b = list();
    ASSERT_TRUE(mainwintest::selectListedCode(b.ss1, 0, kClassed));
    b.ss1.onDblClick(3, b.ss1.activeRow());
    EXPECT_EQ(asked(), std::to_string(kClassed));
    EXPECT_EQ(other(), "");
}

// "BreakdownByWords", "NestedBasicSheetByClass", ...
std::string caseName(const ::testing::TestParamInfo<ListCase>& info) {
    static const char* const askers[] = {"Breakdown",  "TopJobSheet",   "NestedJobSheet",
                                         "MasterForm", "TopBasicSheet", "NestedBasicSheet"};
    return std::string(askers[static_cast<int>(info.param.asker)]) +
           (info.param.search == Search::Words ? "ByWords" : "ByClass");
}

std::vector<ListCase> everyOpenerEitherWay() {
    std::vector<ListCase> out;
    for (Asker a : {Asker::Breakdown, Asker::TopJobSheet, Asker::NestedJobSheet, Asker::MasterForm,
                    Asker::TopBasicSheet, Asker::NestedBasicSheet})
        for (Search s : {Search::Words, Search::Class}) out.push_back({a, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryOpener, BasicListClash, ::testing::ValuesIn(everyOpenerEitherWay()), caseName);

}  // namespace price_dialog_clash_test
