// Picks from the search windows into the indirect-cost window (its 一覧)
// and into a basic sheet window, which refuses its own code.
#include <QApplication>

#include <string>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "editor/kansetu_window_fixture.h"
#include "editor/mei_mas_window_fixture.h"
#include "job/forms/kansetu.h"
#include "job/koji_store.h"
#include "lists/forms/bunken.h"
#include "lists/forms/bunken_b.h"
#include "lists/forms/register_forms.h"
#include "master/forms/register_forms.h"
#include "shell/form_names.h"
#include "shellui/open_for_request.h"
#include "store/tanka_store_b.h"

namespace search_receivers_test {

// Drives both search lists against real receiving windows and checks where a double-clicked row
// ends up. The code goes into the active row of the window that asked, so each test sets the
// active cell before it picks. The job list feeds the indirect costs, the basic list a sheet that
// refuses its own code.
class SearchIntoIndirectCosts : public editortest::KansetuWindow {
protected:
    void SetUp() override {
        KansetuWindow::SetUp();
        master::registerForms();
        lists::registerForms();
    }
};

TEST_F(SearchIntoIndirectCosts, TheJobListPicksIntoTheActiveRowAndOffersNoCopy) {
    breakdownWithOneLine();
    store::TankaRecordB p;
    p.Code = 2001;
    p.Name = "交通誘導員";
    p.Unit = "式";
    p.Price = {1000000, 1000000};
    store::AppendTankaB(job::ShownJobFiles(), p);
    job::KANSETU& k = openKansetu();
    k.ss.setActiveCell(3, 1);
    k.ichiran.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunkenB));
    auto& l = ui::forms().get<lists::bunkenB>(shell::form::bunkenB);
    EXPECT_FALSE(l.COPYTANKA.visible());
    ASSERT_EQ(l.ss1.getText(0, 1), " 2001");
    doubleClick(l.ss1, 3, 1);
    QApplication::processEvents();
    EXPECT_EQ(k.ss.getText(3, 1), "2001");
    EXPECT_EQ(k.ss.getText(8, 1), "交通誘導員");
    // The job record is read again so that the check covers what was stored, not just the grid;
    // grid row 1 is TsumiageCodeCur[0].
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    EXPECT_EQ(job::state().JobRecordBuffer.TsumiageCodeCur[0], 2001);
}

class SearchIntoBasicSheet : public editortest::MeiMasWindowTest {
protected:
    void SetUp() override {
        MeiMasWindowTest::SetUp();
        lists::registerForms();
    }
};

TEST_F(SearchIntoBasicSheet, APickFillsTheActiveRowButNeverTheSheetsOwnCode) {
    plain(7001, 100, 1);
    const int32_t own = composed(7500);
    // Sheet 7500 gets one line, 7001, which leaves row 2 as the first empty row for the pick.
    lineOf(7500, 7001, 1.0);
    editor::MEI_MAS* w = editor::OpenMeiMasSheet(1, own, nullptr, editor::CommandOf(shell::form::uchi, "ss"));
    ASSERT_NE(w, nullptr);
    activate(*w);
    auto& sh = shell::state();
    sh.WorkArea = 0;
    // The words are handed over before the list opens, because its rows are counted right after
    // opening.
    shell::HandSearch(shell::form::bunken, {.words = "7", .kind = 3});  // both names hold a 7
    // The sheet's search: picks come back into it, nothing is copied.
    shell::OpenForRequest(shell::form::bunken, {shell::CodeTaker::BasicSheet, shell::CodeTaker::None, w->OwnSlot});
    auto& b = ui::forms().get<lists::bunken>(shell::form::bunken);
    ASSERT_EQ(b.RowCount(), 2);
    ASSERT_EQ(b.ss1.getText(0, 2), " 7500");
    w->ss.setActiveCell(2, 2);
    // Row 2 holds 7500, the sheet's own code: the pick is refused with one beep and the cell stays
    // empty.
    doubleClick(b.ss1, 3, 2);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(w->ss.getText(2, 2), "");
    // The refusal leaves the list open and the active row unchanged, so 7001 can be picked
    // straight away.
    doubleClick(b.ss1, 3, 1);
    QApplication::processEvents();
    EXPECT_EQ(w->ss.getText(2, 2), "7001");
}

}  // namespace
