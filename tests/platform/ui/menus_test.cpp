#include "platform/ui/menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/form.h"

#include "platform/vb/error.h"
#include "ui_keys.h"

namespace menus_test {

// A shown, active window with a menu bar the test fills.
struct WindowWithBar {
    uitest::Window w;
    ui::MenuBar bar{&w};
    WindowWithBar() { (new QVBoxLayout(&w))->setMenuBar(&bar); }
};

TEST(Menus, AltAndTheAccessKeyChoosesTheCommand) {
    WindowWithBar window;
    uitest::Window& w = window.w;
    ui::MenuBar& bar = window.bar;
    ui::MenuItem& close = bar.addItem("閉じる(&Q)");
    ui::MenuItem& help = bar.addItem("ヘルプ(&H)");
    int closes = 0, helps = 0;
    close.onClick = [&] { ++closes; };
    help.onClick = [&] { ++helps; };
    bar.show();
    QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(helps, 0);
    close.setEnabled(false);
    close.click();
    EXPECT_EQ(closes, 1) << "a disabled entry does nothing";
    close.setEnabled(true);
    close.setVisible(false);
    close.click();
    EXPECT_EQ(closes, 1) << "a hidden entry does nothing";
}

// An entry captioned "-" is a separator line with no text beside it, shown
// and hidden like any entry; a caption set later makes it an entry again.
TEST(Menus, AnEntryCaptionedWithADashIsASeparatorLine) {
    WindowWithBar window;
    ui::MenuItem& print = window.bar.addItem("印刷(&P)");
    print.addItem("プレビュー(&V)");
    ui::MenuItem& line = print.addItem("-");
    print.addItem("フォント(&F)");
    EXPECT_TRUE(line.action()->isSeparator());
    EXPECT_EQ(line.action()->text(), QString());
    line.setVisible(false);
    EXPECT_FALSE(line.visible());
    line.setCaption("印刷設定");
    EXPECT_FALSE(line.action()->isSeparator());
    EXPECT_EQ(line.caption(), "印刷設定");
}

// An entry kept out of sight shares its access key with one in sight: the
// key chooses the one in sight each time it is pressed, the heading's menu
// as well as a command.
TEST(Menus, AnAccessKeySharedWithAHiddenEntryChoosesTheEntryInSight) {
    WindowWithBar window;
    uitest::Window& w = window.w;
    ui::MenuBar& bar = window.bar;
    ui::MenuItem& print = bar.addItem("印刷(&P)");
    ui::MenuItem& direct = print.addItem("単価入り");
    ui::MenuItem& preview = bar.addItem("プレビュー(&V)");
    ui::MenuItem& settings = bar.addItem("表示設定(&V)");
    ui::MenuItem& hiddenPrint = bar.addItem("印字(&P)");
    int previews = 0, settingsChosen = 0;
    preview.onClick = [&] { ++previews; };
    settings.onClick = [&] { ++settingsChosen; };
    direct.onClick = [] {};
    hiddenPrint.onClick = [] {};
    settings.setVisible(false);
    hiddenPrint.setVisible(false);
    bar.show();
    for (int i = 0; i < 3; ++i) QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(previews, 3);
    EXPECT_EQ(settingsChosen, 0);
    for (int i = 0; i < 2; ++i) {
        bar.setActiveAction(nullptr);
        QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
        EXPECT_EQ(bar.activeAction(), print.action()) << i;
        EXPECT_EQ(print.action()->menu()->activeAction(), direct.action()) << i;
    }
    bar.setActiveAction(nullptr);
}

// A window without menus beside the window they belong to: the access keys
// of the owner's menu bar work from it, a command runs and a heading opens
// in the owner's window; a disabled owner or entry answers nothing.
TEST(Menus, AWindowWithoutMenusReachesItsOwnersMenus) {
    ui::Form owner("owner"), statement("statement");
    auto* lay = new QVBoxLayout(&owner);
    ui::MenuBar bar(&owner);
    lay->setMenuBar(&bar);
    ui::MenuItem& close = bar.addItem("閉じる(&Q)");
    ui::MenuItem& print = bar.addItem("印刷(&P)");
    ui::MenuItem& preview = print.addItem("プレビュー(&V)");
    bar.addItem("ヘルプ");  // no access key, nothing to lend
    int closes = 0;
    close.onClick = [&] { ++closes; };
    preview.onClick = [] {};
    owner.show();
    statement.show();
    statement.setMenuOwner(&owner);
    auto chord = [&](Qt::Key k) {
        statement.activateWindow();
        QApplication::setActiveWindow(&statement);
        QTest::keyClick(&statement, k, Qt::AltModifier);
    };
    chord(Qt::Key_Q);
    EXPECT_EQ(closes, 1);
    chord(Qt::Key_P);
    EXPECT_EQ(bar.activeAction(), print.action());
    EXPECT_EQ(print.action()->menu()->activeAction(), preview.action());  // Enter would choose it
    bar.setActiveAction(nullptr);

    close.setEnabled(false);
    chord(Qt::Key_Q);
    close.setEnabled(true);
    owner.setEnabled(false);
    chord(Qt::Key_Q);
    owner.setEnabled(true);
    statement.setMenuOwner(nullptr);
    chord(Qt::Key_Q);
    EXPECT_EQ(closes, 1);
}

TEST(Menus, HeadingsCheckedEntriesAndMenuArrays) {
    uitest::Window w;
    ui::MenuBar bar(&w);
    ui::MenuItem& view = bar.addItem("表示(&V)");
    ui::MenuItem& era = view.addItem("和暦");
    ui::MenuItem& greg = view.addItem("西暦");
    era.setChecked(true);
    EXPECT_TRUE(era.checked());
    EXPECT_FALSE(greg.checked());

    ui::MenuItem& recent0 = view.addItem("工事 1");
    ui::MenuArray recent(recent0, &view);
    std::vector<int> chosen;
    recent.onClick = [&](int16_t i) { chosen.push_back(i); };
    recent.load(2).setCaption("工事 3");
    recent.load(1).setCaption("工事 2");
    const QList<QAction*> acts = view.action()->menu()->actions();
    QStringList captions;
    for (QAction* a : acts) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"和暦", "西暦", "工事 1", "工事 2", "工事 3"}));
    recent[2].click();
    recent[0].click();
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
    recent.unload(1);
    EXPECT_FALSE(recent.exists(1));
    EXPECT_EQ(view.action()->menu()->actions().size(), 4);
    try {
        recent.load(2);
        FAIL() << "loading an existing element must fail";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), 360);
    }
}

}  // namespace
