// The breakdown and sheet grids through the keyboard and the mouse as a new
// user meets them: a value typed over a quantity or a code replaces it, a
// text that is no number is refused and changes no file.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/mei_window_fixture.h"
#include "platform/ui/beep_flash.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace entry_keys_window_test {

namespace fs = std::filesystem;
using editortest::MeiWindow;

class EntryKeys : public MeiWindow {
protected:
    // Every file of the data area with its bytes.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root.path() / "area")) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            out[e.path().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
        return out;
    }
};

TEST_F(EntryKeys, AQuantityOrCodeTypedOverTheCellReplacesIt) {
    editor::uchi& u = twoLines("41");
    u.ss.setActiveCell(6, 1);
    typeEnter(u, "20");
    EXPECT_EQ(stored(u, 1).Quantity[1], 20.0f);
    EXPECT_EQ(u.ss.getText(6, 1), "20.000");
    u.ss.setActiveCell(6, 2);
    typeEnter(u, "1.5");
    EXPECT_EQ(stored(u, 2).Quantity[1], 1.5f);
    // F2 edits in place: the digits go after the value.
    u.ss.setActiveCell(6, 2);
    QTest::keyClick(u.ss.view(), Qt::Key_F2);
    typeEnter(u, "5");
    EXPECT_FLOAT_EQ(static_cast<float>(stored(u, 2).Quantity[1]), 1.55f);
    // A code typed over a code replaces it too.
    u.ss.setActiveCell(2, 1);
    typeEnter(u, "103");
    EXPECT_EQ(stored(u, 1).Code, 103);
    EXPECT_EQ(stored(u, 1).Quantity[1], 20.0f);
}

// The code typed with the input method on: the first key reaches the cell
// half-width and opens it, the input method commits the rest full-width
// (「1０３」); or the input method commits the whole code on the cell. Each
// way the line takes the code typed. Before, the cell read 「1０３」 as no code
// and the line was left without a word.
TEST_F(EntryKeys, ACodeTypedFullWidthByTheInputMethodIsTheCodeItsDigitsSay) {
    editor::uchi& u = twoLines("45");
    const struct {
        const char* firstKey;
        const char* committed;
        int32_t code;
    } cases[] = {{"1", "０３", 103}, {"", "１０１", 101}};
    for (const auto& c : cases) {
        u.ss.setActiveCell(2, 1);
        QApplication::processEvents();
        if (*c.firstKey) QTest::keyClicks(u.ss.view(), c.firstKey);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.committed));
        QApplication::sendEvent(keyTarget(u.ss), &commit);
        QTest::keyClick(keyTarget(u.ss), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(stored(u, 1).Code, c.code) << c.committed;
        EXPECT_EQ(u.ss.getText(2, 1), std::to_string(c.code)) << c.committed;
    }
}

TEST_F(EntryKeys, ANumberThatCannotBeReadIsRefusedAndNoFileChanges) {
    editor::uchi& u = twoLines("42");
    const auto before = files();
    const store::UchiRecord line1 = stored(u, 1);
    // The quantity cell says what it takes; a code is refused with the beep.
    const std::string limit = "-9999999.999～9999999.999 の範囲で設定してください";
    struct Case {
        int col;
        const char* text;
    } cases[] = {{6, "1.2151.5"}, {6, "abc"}, {6, "-"}, {2, "12a"}, {2, "1.0.1"}};
    for (const Case& c : cases) {
        const int beeps = dialogs.beeps();
        const std::size_t said = dialogs.messages().size();
        if (c.col == 6) dialogs.answer(ui::vbOK);
        u.ss.setActiveCell(c.col, 1);
        QTest::keyClicks(u.ss.view(), "7");
        ASSERT_TRUE(u.ss.editMode());
        // Whatever way the text came in (an input method, a paste), Enter checks it.
        qobject_cast<QLineEdit*>(u.ss.editor())->setText(QString::fromLatin1(c.text));
        QTest::keyClick(u.ss.editor(), Qt::Key_Return);
        EXPECT_GE(dialogs.beeps(), beeps + 1) << c.text;
        if (c.col == 6) {
            ASSERT_EQ(dialogs.messages().size(), said + 1) << c.text;
            EXPECT_EQ(dialogs.messages().back(), limit) << c.text;
        } else {
            EXPECT_EQ(dialogs.messages().size(), said) << c.text;
        }
        EXPECT_NE(ui::currentBeepFlash(), nullptr) << c.text;  // the refusal is also seen
        QTest::keyClick(keyTarget(u.ss), Qt::Key_Escape);
        EXPECT_EQ(u.ss.getText(6, 1), "2.000") << c.text;
        EXPECT_EQ(u.ss.getText(2, 1), "101") << c.text;
        EXPECT_EQ(stored(u, 1).Quantity[1], line1.Quantity[1]) << c.text;
        EXPECT_EQ(stored(u, 1).Amount[1], line1.Amount[1]) << c.text;
    }
    u.ss.setActiveCell(2, 3);
    EXPECT_EQ(files(), before);
}

TEST_F(EntryKeys, TheSheetQuantityTypedOverReplacesAndAnUnreadableOneChangesNoFile) {
    editor::uchi& u = openBreakdown("43");
    const int32_t top = jobSheet(2041, {{101, 12.5}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    auto quantity = [&] {
        store::ClearMeiLine();
        store::ReadMeiLine(job::ShownJobFiles(), m.sheet().recordOf(1));
        return store::state().MeiLineBuffer.Quantity[1];
    };
    m.ss.setActiveCell(6, 1);
    typeEnter(m.ss, "20");
    EXPECT_EQ(quantity(), 20);
    EXPECT_EQ(m.ss.getText(6, 1), "20.000");

    const auto before = files();
    m.ss.setActiveCell(6, 1);
    QTest::keyClicks(m.ss.view(), "1");
    // (a text the cell's pattern refuses beeps as it arrives too)
    qobject_cast<QLineEdit*>(m.ss.editor())->setText("1.2151.5");
    const int beeps = dialogs.beeps();
    QTest::keyClick(m.ss.editor(), Qt::Key_Return);
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    QTest::keyClick(keyTarget(m.ss), Qt::Key_Escape);
    EXPECT_EQ(m.ss.getText(6, 1), "20.000");
    EXPECT_EQ(quantity(), 20);
    EXPECT_EQ(files(), before);
}

TEST_F(EntryKeys, AClickThatHidesTheMoveButtonsLeavesTheRowUnderThePointerInPlace) {
    editor::uchi& u = twoLines("44");
    QApplication::processEvents();
    ASSERT_TRUE(u.commae.isVisible());
    const QPoint gridAt = u.ss.mapTo(&u, QPoint(0, 0));
    const QPoint pointer = u.ss.cellRect(4, 1).center();
    QTest::mouseClick(u.ss.view()->viewport(), Qt::LeftButton, {}, pointer);
    QApplication::processEvents();
    EXPECT_FALSE(u.commae.isVisible());  // the click did hide the buttons
    EXPECT_EQ(u.ss.mapTo(&u, QPoint(0, 0)), gridAt);
    EXPECT_EQ(u.ss.view()->indexAt(pointer).row(), 0);  // still row 1 under the pointer

    // The lists and panels that come and go show over the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{&u.List1, &u.ListDic, &u.FrameMJ, &u.Frame1, &u.Frame3}) {
        w->setVisible(true);
        QApplication::processEvents();
        EXPECT_EQ(u.ss.mapTo(&u, QPoint(0, 0)), gridAt) << w->metaObject()->className();
        EXPECT_EQ(u.ss.view()->indexAt(pointer).row(), 0);
        EXPECT_TRUE(u.rect().contains(w->geometry())) << "wholly inside the window";
        // Opaque: the word-search panel's caption and help text never print
        // over the grid's header and first rows.
        EXPECT_TRUE(w->autoFillBackground()) << w->metaObject()->className();
        w->setVisible(false);
    }
}

TEST_F(EntryKeys, EveryRatioCellFollowsACommittedQuantity) {
    editor::uchi& u = twoLines("45");
    typeEnter(u, "103");
    typeEnter(u, "4");
    auto number = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), ','), t.end());
        return t.find_first_not_of(' ') == std::string::npos ? 0.0 : std::stod(t);
    };
    auto check = [&](const char* when) {
        double total = 0;
        for (int r = 1; r <= 3; ++r) total += number(u.ss.getText(9, r));
        ASSERT_GT(total, 0);
        double sum = 0;
        std::vector<std::string> shown;
        for (int r = 1; r <= 3; ++r) {
            shown.push_back(u.ss.getText(20, r));
            EXPECT_NEAR(number(shown.back()), number(u.ss.getText(9, r)) / total * 100, 0.1) << when << " row " << r;
            sum += number(shown.back());
        }
        EXPECT_NEAR(sum, 100, 0.3) << when;
        // Exactly what a redraw of the whole grid shows.
        u.ShowAllUchiRows();
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(shown[static_cast<size_t>(r - 1)], u.ss.getText(20, r)) << when;
    };
    check("after entry");
    for (const char* q : {"50", "0.5", "7"}) {
        u.ss.setActiveCell(6, 2);
        typeEnter(u, q);
        check(q);
    }
}

// The caption a window shows for a value or box ("" when none).
std::string captionOf(const QWidget& window, const QWidget& value) {
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy() == &value && l->isVisibleTo(&window)) return l->text().toStdString();
    return {};
}

TEST_F(EntryKeys, EveryValueTheWindowsShowHasItsCaption) {
    editor::uchi& u = openBreakdown("46");
    const std::pair<const QWidget*, const char*> breakdown[] = {
        {&u.LabelCODE, "工事No"},       {&u.LabelKNM1, "工事名"},      {&u.Labelkei[1], "合計金額"},
        {&u.LabelNIJI[1], "二次製品"},  {&u.LabelJIKO[1], "実行予算"}, {&u.Labelkei[2], "処分費等"},
        {&u.Label1TAISHOU, "対象金額"}, {&u.LabelNISU, "水替日数"},
    };
    for (auto [value, caption] : breakdown) EXPECT_EQ(captionOf(u, *value), caption) << caption;

    const int32_t top = jobSheet(2041, {{101, 1}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    const std::pair<const QWidget*, const char*> sheet[] = {
        {&m.Label2, "ｺｰﾄﾞ"},     {&m.imText1, "名称"},     {&m.imText2, "規格"},      {&m.imText3, "単位"},
        {&m.imNumber1, "単位当り"}, {&m.imText4, "ｺｰﾄﾞ2"},  {&m.imText5, "ｺｰﾄﾞ3"},    {&m.imNumber2, "換算値"},
        {&m.imBai, "倍"},          {&m.imNsekou, "施工量"}, {&m.imMEMO, "メモ"},      {&m.Label7, "合計"},
        {&m.Label5, "諸雑費"},      {&m.Labelkei[1], "単価"}, {&m.LabelNIJI[1], "二次製品単価"},
        {&m.Labelkei[2], "処分費"},
    };
    for (auto [value, caption] : sheet) EXPECT_EQ(captionOf(m, *value), caption) << caption;
    // The initial-estimate amounts are hidden on a job without a change, their captions with them.
    EXPECT_FALSE(m.Labelkei[0].isVisibleTo(&m));
    EXPECT_EQ(captionOf(m, m.Labelkei[0]), "");
}

}  // namespace
