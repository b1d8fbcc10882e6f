// The small windows around the basic unit-price form: unit names, district
// names, the registration chart, and the word list of the name boxes.
#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maint/dic_db.h"
#include "maint/dic_words.h"
#include "master/forms/chiku_mas.h"
#include "master/forms/jokyobu.h"
#include "master/forms/register_forms.h"
#include "master/forms/tani_mas.h"
#include "master/forms/tanka_mas.h"
#include "master_window_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/text_db_template.h"
#include "platform/text/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/ui_keys.h"
#include "shell/state.h"
#include "store/slot_index.h"

namespace mastertest {
namespace master_windows_test {

// Drives the windows as a user would: a test opens a form, types or clicks, closes it and then
// compares controls, shared state and the files on disk. The base fixture resets and registers the
// forms and sets district 1 before the window opens. Files are read back after the close, since
// closing is what writes them. The scripted dialogs take queued answers in place of message boxes,
// so an answer must be queued before the action that raises the box.
class MasterWindows : public MasterWindowTest {
protected:
    ui::ScriptedDialogs dialogs;
};

// The close box saves as 閉じる does: the files never lag behind the window.
TEST_F(MasterWindows, DistrictNamesAndTheCurrentDistrictAreWrittenOnEveryClose) {
    auto& f = openWindow<master::CHIKU_MAS>("CHIKU_MAS");
    EXPECT_TRUE(f.Option3D1[0]->value());  // no NOWKUBU3.INI: district 1
    f.imText1[2]->setFocus();
    uitest::type(f.imText1[2]->editor(), QStringLiteral("Kita"));
    f.imText1[3]->setFocus();
    // The boxes count from 0 and the districts from 1, so box 2 fills name 3. The shared state
    // holds the name as soon as focus has moved on, before the window closes.
    EXPECT_EQ(store::state().DistrictNames[3], "Kita");
    f.Option3D1[11]->click();
    EXPECT_EQ(shell::state().CurrentDistrict, 12);
    f.Unload(ui::vbFormControlMenu);
    const std::string names = area.readText("N_TKUBUN.MAS");
    // The file is 28 names of 30 bytes with no separators; district 3 starts at byte (3 − 1) × 30
    // = 60 and is filled up with blanks.
    ASSERT_EQ(names.size(), 28u * 30);
    EXPECT_EQ(names.substr(60, 30), "Kita" + std::string(26, ' '));
    EXPECT_EQ(names.substr(0, 30), std::string(30, ' '));
    EXPECT_EQ(program.readText("NOWKUBU3.INI"), "12\r\n");

    // Opened again: the stored names and district.
    auto& again = openWindow<master::CHIKU_MAS>("CHIKU_MAS");
    EXPECT_EQ(again.imText1[2]->text(), "Kita");
    EXPECT_TRUE(again.Option3D1[11]->value());
    again.CANCEL.click();
    EXPECT_FALSE(again.isLoaded());
}

TEST_F(MasterWindows, UnitNamesStartFromTheDefaultsAndReachTheUnitListOnClose) {
    // The price window is opened first and stays open, because its unit list must follow the
    // change when the unit window closes.
    auto& t = openWindow<master::TANKA_MAS>("TANKA_MAS");
    auto& u = openWindow<master::tani_mas>("tani_mas");
    EXPECT_EQ(u.ss.getText(1, 1), "ｍ　");
    EXPECT_EQ(u.ss.getText(1, 37), "供日");
    EXPECT_EQ(u.ss.getText(1, 38), "");
    u.ss.setText(1, 38, "袋");
    u.ss.setText(1, 5, "　　");  // two ideographic spaces: not written
    u.cancel.click();
    EXPECT_FALSE(u.isLoaded());
    const std::string file = program.readText("tani.MAS");
    // The names are stored in CP932 between quotes: four bytes for the name, two quotes and CR LF
    // make the 8 bytes compared.
    EXPECT_EQ(file.substr(0, 8), "\"\x82\x8d\x81\x40\"\r\n");
    EXPECT_NE(file.find("\"" + text::toCp932("袋") + "\"\r\n"), std::string::npos);
    // 37 default names plus 袋 in row 38, less the blanked row 5, leave 37 lines. The names close
    // up over the gap, so 袋 ends at index 36 of the list.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 37);
    ASSERT_EQ(t.List1.listCount(), 37);
    EXPECT_EQ(t.List1.list(36), "袋");
}

TEST_F(MasterWindows, TheChartMarksEveryRegisteredCodeAndCountsThem) {
    price(1);
    price(1000);
    // A free record has code 0. It takes up record 3 but gets no mark, so four records give a
    // count of 3.
    freeRecord();
    price(1001);
    auto& j = openWindow<master::JOKYOBU>("JOKYOBU");
    EXPECT_EQ(j.DrawingFinished, 1);
    EXPECT_EQ(j.MarkedCount, 3);
    EXPECT_EQ(j.Caption(), "基本単価  3件 登録  ");
    std::vector<ui::FormCanvas::Op> marks;
    for (const auto& op : j.canvas.ops())
        if (op.kind == ui::FormCanvas::Op::FilledBox) marks.push_back(op);
    ASSERT_EQ(marks.size(), 3u);
    // These repeat the chart's own scale from the font's size, so the expected positions hold for
    // whatever font is in use. A row holds 1000 codes at 6 units each: code 1000 is 999 steps from
    // the left edge, code 1001 starts the next row, one h lower.
    const double h = j.canvas.TextHeight("H") * 0.93;
    const double w = j.canvas.TextWidth("H") * 1.2 * 0.9;
    EXPECT_EQ(marks[0].x1, std::round(8 * w));           // code 1: left edge of row 1
    EXPECT_EQ(marks[1].x1, std::round(6 * 999 + 8 * w));  // code 1000: right end of row 1
    EXPECT_EQ(marks[2].x1, std::round(8 * w));           // code 1001: left edge of row 2
    EXPECT_EQ(marks[0].y1, std::round(2 * h + h / 4));
    EXPECT_EQ(marks[2].y1, std::round(3 * h + h / 4));
    j.cancel.click();
    EXPECT_FALSE(j.isLoaded());
}

// The word list takes quotes and percent signs as characters; a query that
// fails shows its error and keeps what was typed.
TEST_F(MasterWindows, NameBoxWordListBindsTheTypedTextAndKeepsItWhenTheQueryFails) {
    const std::string path = area.file("dic.mdb");
    db::buildTextDatabaseTemplate(path);
    {
        db::Connection c;
        c.open(path);
        for (const char* w : {"コンクリート", "コンテナ", "O'Brien", "100%砕石"}) maint::AddDicWord(c, "種別", w);
    }
    auto& dic = maint::dicState();
    dic.DicDbEnabled = 1;
    dic.DicAutoAdd = 1;
    dic.DicDbConnString = maint::DicConnStringFor(path);
    auto& f = openWindow<master::TANKA_MAS>("TANKA_MAS");
    f.imText1.setText("3001");
    f.ENTER.click();
    ASSERT_EQ(QApplication::focusWidget(), f.imText2.editor());

    uitest::type(f.imText2.editor(), QStringLiteral("コン"));
    ASSERT_TRUE(f.ListDic.isVisibleTo(&f));
    ASSERT_EQ(f.ListDic.listCount(), 2);
    EXPECT_EQ(f.ListDic.list(0), "コンクリート");
    f.ListDic.setListIndex(1);
    EXPECT_EQ(f.imText2.text(), "コンテナ");

    f.imText2.setText("");
    uitest::type(f.imText2.editor(), QStringLiteral("O'"));
    ASSERT_EQ(f.ListDic.listCount(), 1);
    EXPECT_EQ(f.ListDic.list(0), "O'Brien");
    f.imText2.setText("");
    // "0%" stands at the third character of "100%砕石", so a match inside a word counts, not just
    // one at its start.
    uitest::type(f.imText2.editor(), QStringLiteral("0%"));
    ASSERT_EQ(f.ListDic.listCount(), 1);
    EXPECT_EQ(f.ListDic.list(0), "100%砕石");
    EXPECT_TRUE(dialogs.calls().empty());

    // Enter adds a new name with its apostrophe as typed.
    f.imText2.setText("");
    uitest::type(f.imText2.editor(), QStringLiteral("D'Arcy"));
    uitest::enter(f.imText2.editor());
    {
        db::Connection c;
        c.open(path);
        EXPECT_EQ(maint::FindDicWords(c, "種別", "D'A"), std::vector<std::string>{"D'Arcy"});
    }

    // The connection string is changed while the window stays open, so the next keystroke's query
    // is the one that fails.
    dic.DicDbConnString = maint::DicConnStringFor(area.file("missing.mdb"));
    f.imText3.setFocus();
    dialogs.answer(ui::vbOK);
    uitest::type(f.imText3.editor(), QStringLiteral("U"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().title, "エラー");
    EXPECT_EQ(f.imText3.text(), "U");
}

}  // namespace
}  // namespace mastertest
