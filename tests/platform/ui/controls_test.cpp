#include "platform/ui/controls.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control_array.h"
#include "platform/ui/gauge_panel.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/opt_list.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "support/error_of.h"
#include "support/eventually.h"
#include "ui_keys.h"

namespace controls_test {

using testsupport::errorOf;

TEST(ListBox, ClickOnCodeSelectionButNotOnClearAndFailsOutsideTheEntries) {
    ui::ListBox list;
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    for (const char* t : {"ｍ", "ｍ2", "ｍ3"}) list.addItem(t);
    list.addItem("本", 0);
    EXPECT_EQ(list.list(0), "本");
    EXPECT_EQ(list.listCount(), 4);
    EXPECT_EQ(list.listIndex(), -1);
    list.setListIndex(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.text(), "ｍ2");
    EXPECT_EQ(errorOf([&] { list.setListIndex(4); }), 380);
    EXPECT_EQ(errorOf([&] { list.setListIndex(-2); }), 380);
    EXPECT_EQ(list.listIndex(), 2);
    list.clear();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.text(), "");
}

TEST(ListBox, AMouseClickOnTheSelectedEntryIsAClickToo) {
    uitest::Window w;
    ui::ListBox list(&w);
    list.addItem("ｍ");
    list.addItem("本");
    list.show();
    int clicks = 0, doubles = 0;
    list.onClick = [&] { ++clicks; };
    list.onDblClick = [&] { ++doubles; };
    const QPoint p = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.listIndex(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(clicks, 2);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(doubles, 1);
}

// A pick list floated over its place beside the boxes: as high as the place,
// right edges aligned, and wider to the left when an entry needs it, wholly
// inside the window; the boxes beside it do not move.
TEST(ListBox, APickListOverItsPlaceIsAsWideAsItsLongestEntry) {
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* box = new QLineEdit(&window);
    ui::ListBox list(&window);
    auto* place = new QWidget(&window);
    place->setMinimumWidth(list.sizeHint().width());  // as the job form makes it
    grid->addWidget(box, 0, 0);
    grid->addWidget(place, 0, 1);
    ui::floatOver(list, *place, ui::FloatPlace::OverRight);
    window.resize(700, 300);
    window.show();
    list.show();
    QApplication::processEvents();
    const QRect boxAt = box->geometry(), placeAt = place->geometry();
    const auto viewportFits = [&](const QString& entry) {
        return list.viewport()->width() >= list.fontMetrics().horizontalAdvance(entry);
    };

    list.addItem("なし");
    QApplication::processEvents();
    EXPECT_EQ(list.geometry(), placeAt);

    const QString longer = QStringLiteral("発注者が金銭的保証を必要とする（一般管理費+0.04%補正）");
    list.addItem(longer.toStdString());
    QApplication::processEvents();
    EXPECT_GT(list.width(), placeAt.width());
    EXPECT_EQ(list.geometry().right(), placeAt.right());
    EXPECT_EQ(list.height(), placeAt.height());
    EXPECT_TRUE(viewportFits(longer));
    EXPECT_EQ(box->geometry(), boxAt);

    // Longer than the window: as wide as the window, inside it.
    const QString tooLong = longer.repeated(4);
    list.addItem(tooLong.toStdString());
    QApplication::processEvents();
    EXPECT_TRUE(window.rect().contains(list.geometry()));
    EXPECT_EQ(list.width(), window.width());

    list.clear();
    QApplication::processEvents();
    EXPECT_EQ(list.geometry(), placeAt);
}

// A panel floated over a grid paints its own background: the grid's header
// and rows never show through its caption and help text.
TEST(FloatOver, APanelOverTheGridHidesWhatLiesBelowIt) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* below = new QWidget(&window);  // stands for the grid, in a colour nothing else has
    below->setAutoFillBackground(true);
    QPalette magenta = below->palette();
    magenta.setColor(QPalette::Window, Qt::magenta);
    below->setPalette(magenta);
    layout->addWidget(below);
    ui::Frame panel(&window);
    panel.setCaption("基本単価検索");
    auto* inside = new QVBoxLayout(&panel);
    inside->addWidget(new QLabel(QStringLiteral("文字列を入力してください。"), &panel));
    inside->addSpacing(40);
    ui::floatOver(panel, *below, ui::FloatPlace::InsideTopRight);
    window.resize(500, 300);
    window.show();
    panel.show();
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    const QRect r = panel.geometry();
    ASSERT_TRUE(below->geometry().contains(r.center()));
    int showingThrough = 0;
    for (int x = r.left(); x <= r.right(); x += 3)
        for (int y = r.top(); y <= r.bottom(); y += 3) showingThrough += shot.pixelColor(x, y) == QColor(Qt::magenta);
    EXPECT_EQ(showingThrough, 0);
}

TEST(ComboBox, DropDownListStartsEmptyAndClicksOnCodeSelection) {
    ui::ComboBox combo;
    int clicks = 0;
    combo.onClick = [&] { ++clicks; };
    combo.addItem("1:00");
    combo.addItem("2:00");
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.text(), "");
    combo.setListIndex(1);
    EXPECT_EQ(combo.text(), "2:00");
    EXPECT_EQ(clicks, 1);
    combo.setVisibleLines(35);
    EXPECT_EQ(combo.maxVisibleItems(), 35);
    combo.clear();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(errorOf([&] { combo.setListIndex(0); }), 380);
}

// The keys of the opened list: with nothing chosen the first Down (or Up)
// takes the first entry, Home the first and End the last, whatever was
// chosen before; Enter chooses the entry and clicks.
TEST(ComboBox, KeysOfTheOpenedListReachEveryEntry) {
    struct Case {
        int before;  // chosen when the list opens
        std::vector<Qt::Key> keys;
        int chosen;
    } cases[] = {
        {-1, {Qt::Key_Down}, 0}, {-1, {Qt::Key_Down, Qt::Key_Down}, 1},
        {-1, {Qt::Key_Up}, 0},   {-1, {Qt::Key_Home}, 0},
        {-1, {Qt::Key_End}, 3},  {-1, {Qt::Key_End, Qt::Key_Home}, 0},
        {2, {Qt::Key_Home}, 0},  {2, {Qt::Key_Down}, 3},
        {0, {Qt::Key_End}, 3},   {3, {Qt::Key_Up}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.before << ", " << c.keys.size() << " keys");
        uitest::Window w;
        ui::ComboBox combo(&w);
        for (const char* t : {"001:a", "002:b", "003:c", "004:d"}) combo.addItem(t);
        if (c.before >= 0) combo.setListIndex(c.before);
        int clicks = 0;
        combo.onClick = [&] { ++clicks; };
        w.show();
        w.activateWindow();
        combo.setFocus();
        combo.showPopup();
        QApplication::processEvents();
        QWidget* list = combo.view();
        ASSERT_TRUE(list->isVisible());
        for (Qt::Key k : c.keys) QTest::keyClick(list, k);
        // The entry the keys reached is the one shown highlighted.
        const QModelIndexList lit = combo.view()->selectionModel()->selectedRows();
        ASSERT_EQ(lit.size(), 1);
        EXPECT_EQ(lit[0].row(), c.chosen);
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(combo.listIndex(), c.chosen);
        EXPECT_EQ(clicks, 1);
    }
}

// A drop-down list opens only by F4, Alt+Down or a click: not by Space, nor
// by the focus arriving with Tab.
TEST(ComboBox, OnlyF4AltDownOrAClickOpenTheList) {
    struct Case {
        const char* how;
        std::function<void(ui::ComboBox&)> act;
        bool opens;
    } cases[] = {
        {"Tab", [](ui::ComboBox& c) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, false},
        {"Space", [](ui::ComboBox& c) { QTest::keyClick(&c, Qt::Key_Space); }, false},
        {"F4", [](ui::ComboBox& c) { QTest::keyClick(&c, Qt::Key_F4); }, true},
        {"Alt+Down", [](ui::ComboBox& c) { QTest::keyClick(&c, Qt::Key_Down, Qt::AltModifier); }, true},
        {"a click", [](ui::ComboBox& c) { QTest::mouseClick(&c, Qt::LeftButton); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        uitest::Window w;
        ui::ImText before(&w);
        ui::ComboBox combo(&w);
        before.show();
        combo.show();
        for (const char* t : {"001:a", "002:b"}) combo.addItem(t);
        if (std::string(c.how) == "Tab")
            before.setFocus();
        else
            combo.setFocus();
        c.act(combo);
        QApplication::processEvents();
        EXPECT_EQ(combo.view()->isVisible(), c.opens);
        EXPECT_EQ(combo.listIndex(), -1);
        combo.hidePopup();
    }
}

TEST(CheckBox, OnlyZeroAndOneDoAnything) {
    ui::CheckBox check;
    int clicks = 0;
    check.onClick = [&] { ++clicks; };
    struct Step {
        int set;
        int value;
        int clicks;
    } steps[] = {{1, 1, 1}, {2, 1, 1}, {-1, 1, 1}, {0, 0, 2}, {0, 0, 2}, {1, 1, 3}};
    for (const auto& s : steps) {
        check.setValue(s.set);
        EXPECT_EQ(check.value(), s.value) << s.set;
        EXPECT_EQ(clicks, s.clicks) << s.set;
    }
}

TEST(CommandButton, AHiddenButtonPressedByCodeRunsClickAtOnce) {
    uitest::Window w;
    ui::CommandButton enter(&w);
    enter.hide();
    std::vector<std::string> log;
    enter.onClick = [&] { log.push_back("click"); };
    log.push_back("before");
    enter.setValue(true);
    log.push_back("after");
    enter.setValue(false);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "click", "after"}));
}

// The keyboard presses the focused button with Enter (either Enter key) as
// with Space; Enter with Ctrl or Alt, a disabled button and a button without
// the focus do nothing, and a form that swallows the Enter in KeyDown keeps it.
TEST(CommandButton, EnterPressesTheFocusedButton) {
    uitest::Window w;
    ui::CommandButton ok(&w), other(&w);
    ok.setCaption("見積作成(&M)");
    ok.show();
    other.show();
    int clicks = 0;
    ok.onClick = [&] { ++clicks; };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int clicks;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},      {Qt::Key_Enter, Qt::KeypadModifier, 1},
        {Qt::Key_Space, Qt::NoModifier, 1},       {Qt::Key_Return, Qt::ControlModifier, 0},
        {Qt::Key_Return, Qt::AltModifier, 0},     {Qt::Key_Escape, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        ok.setFocus();
        clicks = 0;
        QTest::keyClick(&ok, c.key, c.mods);
        EXPECT_EQ(clicks, c.clicks) << c.key << " " << c.mods;
    }
    clicks = 0;
    other.setFocus();
    QTest::keyClick(&other, Qt::Key_Return);
    ok.setEnabled(false);
    QTest::keyClick(&ok, Qt::Key_Return);
    ok.setEnabled(true);
    ok.setFocus();
    ok.onKeyDown = [](int16_t& k, int16_t) {
        if (k == 13) k = 0;
    };
    QTest::keyClick(&ok, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
}

// An access key written in the caption presses the button with Alt.
TEST(CommandButton, TheAccessKeyOfTheCaptionPressesIt) {
    uitest::Window w;
    ui::CommandButton ok(&w), other(&w), last(&w);
    ok.setCaption("見積作成(&M)");
    last.setCaption("終了(&K)");
    for (ui::CommandButton* b : {&ok, &other, &last}) b->show();
    other.setFocus();
    int clicks = 0, lastClicks = 0;
    ok.onClick = [&] { ++clicks; };
    last.onClick = [&] { ++lastClicks; };
    // The access key shows the button pressed for a moment, then clicks.
    QTest::keyClick(&other, Qt::Key_M, Qt::AltModifier);
    testsupport::eventually([&] { EXPECT_EQ(clicks, 1); });
    // A key no caption holds clicks nothing: the access key of another
    // button pressed after it clicks that one a moment later, by which time a
    // click of the first key would have come too.
    QTest::keyClick(&other, Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(&other, Qt::Key_K, Qt::AltModifier);
    testsupport::eventually([&] { EXPECT_EQ(lastClicks, 1); });
    EXPECT_EQ(clicks, 1);
}

TEST(OptionButtonArray, ClickWithTheIndexAndOneSelectedInTheFrame) {
    uitest::Window w;
    ui::Frame frame(&w);
    frame.setCaption("表示");
    ui::OptionButton first(&frame);
    first.setCaption("全て");
    ui::ControlArray<ui::OptionButton> options(first);
    std::vector<int> clicked;
    options.wire([&](int16_t i, ui::OptionButton& b) { b.onClick = [&clicked, i] { clicked.push_back(i); }; });
    for (int16_t i = 1; i <= 2; ++i) options.load(i);
    EXPECT_EQ(options[2].caption(), "全て");
    EXPECT_FALSE(options[2].isVisibleTo(&frame)) << "loaded elements start hidden";
    options[2].setValue(true);
    options[0].setValue(true);
    options[0].setValue(true);  // already selected: no second Click
    EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
    EXPECT_FALSE(options[2].value());

    // Value False clears the selected one too, with no Click: none of the
    // frame is selected, and a later choice selects as before.
    options[0].setValue(false);
    EXPECT_FALSE(options[0].value());
    EXPECT_FALSE(options[1].value());
    EXPECT_FALSE(options[2].value());
    options[1].setValue(true);
    EXPECT_EQ(clicked, (std::vector<int>{2, 0, 1}));
    options[2].setValue(true);
    EXPECT_FALSE(options[1].value()) << "still one selected in the frame";
}

TEST(ControlArray, ElementsAreCopiesOfElementZeroWithTheirOwnIndex) {
    uitest::Window w;
    ui::ImNumber box0(&w);
    box0.setMaxValue(3276.6);
    box0.setMinValue(0);
    box0.setEditFormat("###0.0");
    box0.setDisplayFormat("####0.0");
    box0.setGeometry(10, 20, 80, 22);
    ui::ControlArray<ui::ImNumber> boxes(box0);
    std::vector<int> changed;
    boxes.wire([&](int16_t i, ui::ImNumber& b) { b.onChange = [&changed, i] { changed.push_back(i); }; });
    ui::ImNumber& b3 = boxes.load(3);
    EXPECT_EQ(b3.maxValue(), 3276.6);
    EXPECT_EQ(b3.editFormat(), "###0.0");
    EXPECT_EQ(b3.displayFormat(), "####0.0");
    EXPECT_EQ(b3.geometry(), box0.geometry());
    EXPECT_TRUE(b3.isEmpty()) << "the value is not copied";
    b3.setValue(12.9);
    boxes[0].setValue(1.0);
    EXPECT_EQ(changed, (std::vector<int>{3, 0}));
    EXPECT_EQ(boxes.ubound(), 3);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(errorOf([&] { boxes[2]; }), 340);
    EXPECT_EQ(errorOf([&] { boxes.load(3); }), 360);
    EXPECT_EQ(errorOf([&] { boxes.unload(0); }), 362);
    boxes.unload(3);
    EXPECT_FALSE(boxes.exists(3));
}

TEST(Label, CaptionColoursAndClick) {
    uitest::Window w;
    ui::Label label(&w);
    label.resize(100, 20);
    label.show();
    label.setCaption("工 事 名");
    label.setBackColor(QColor(0, 255, 255));
    int clicks = 0;
    label.onClick = [&] { ++clicks; };
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(label.caption(), "工 事 名");
    EXPECT_EQ(label.backColor(), QColor(0, 255, 255));
    // The back colour is what the label paints under its text, also after a
    // change of colour and the same colour set again.
    EXPECT_EQ(label.grab().toImage().pixelColor(1, 1), QColor(0, 255, 255));
    label.setBackColor(QColor(255, 255, 0));
    label.setBackColor(QColor(255, 255, 0));
    EXPECT_EQ(label.grab().toImage().pixelColor(98, 18), QColor(255, 255, 0));
}

TEST(OptList, PicksByPositionAndRefusesPositionsOutsideTheList) {
    ui::OptList opt;
    std::vector<int> picks;
    opt.onClick = [&](int16_t p) { picks.push_back(p); };
    opt.setTitle("土質");
    for (const char* t : {"砂", "粘性土", "レキ質土"}) opt.addItem(t);
    opt.addItem("岩", 1);
    EXPECT_EQ(opt.list(1), "岩");
    EXPECT_EQ(opt.listIndex(), -1);
    opt.setListIndex(2);
    EXPECT_EQ(opt.text(), "粘性土");
    EXPECT_EQ(errorOf([&] { opt.setListIndex(4); }), 380);
    EXPECT_EQ(opt.listIndex(), 2) << "a refused position leaves the selection";
    opt.setListIndex(-1);
    EXPECT_EQ(opt.text(), "");
    opt.clear();
    EXPECT_EQ(opt.listCount(), 0);
    EXPECT_EQ(opt.title(), "土質") << "clearing keeps the title";
    EXPECT_EQ(picks, (std::vector<int>{2}));
}

TEST(OptList, TheUsersPickReportsItsPosition) {
    uitest::Window w;
    ui::OptList opt(&w);
    opt.show();
    for (const char* t : {"無", "有"}) opt.addItem(t);
    std::vector<int> picks;
    opt.onClick = [&](int16_t p) { picks.push_back(p); };
    auto* list = opt.listWidget();
    const QPoint p = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);  // the same entry again
    EXPECT_EQ(picks, (std::vector<int>{1, 1}));
}

// A list the focus passes through by Tab or Shift+Tab chooses nothing (Qt
// made its first entry current, which the lists report as a pick); the
// first arrow key then chooses the first entry.
TEST(ListBox, TabAndShiftTabIntoAListChooseNothing) {
    struct Case {
        const char* list;
        Qt::Key key;
    } cases[] = {{"ListBox", Qt::Key_Tab}, {"ListBox", Qt::Key_Backtab},
                 {"OptList", Qt::Key_Tab}, {"OptList", Qt::Key_Backtab}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.key == Qt::Key_Tab ? " Tab" : " Shift+Tab"));
        uitest::Window w;
        ui::ImNumber before(&w);
        ui::ListBox list(&w);
        ui::OptList opt(&w);
        ui::CommandButton after(&w);
        const bool isList = std::string(c.list) == "ListBox";
        QWidget* entries = isList ? static_cast<QWidget*>(&list) : opt.listWidget();
        (isList ? static_cast<QWidget&>(opt) : static_cast<QWidget&>(list)).setVisible(false);
        QWidget::setTabOrder(&before, entries);
        QWidget::setTabOrder(entries, &after);
        std::vector<int> picks;
        list.onClick = [&] { picks.push_back(list.listIndex()); };
        opt.onClick = [&](int16_t p) { picks.push_back(p); };
        for (const char* t : {"ｍ", "ｍ2", "基"}) {
            list.addItem(t);
            opt.addItem(t);
        }
        for (QWidget* x : std::initializer_list<QWidget*>{&before, isList ? entries : &opt, &after}) x->show();
        QWidget* from = c.key == Qt::Key_Tab ? static_cast<QWidget*>(&before) : &after;
        from->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key);
        ASSERT_TRUE(entries->hasFocus());
        EXPECT_EQ(isList ? list.listIndex() : opt.listIndex(), -1);
        EXPECT_EQ(picks, std::vector<int>{});
        QTest::keyClick(entries, Qt::Key_Down);
        EXPECT_EQ(picks, std::vector<int>{0});
    }
}

// A list drawn open for a box hides once the focus goes to another control
// of the window; it stays while the focus is in the box or the list, or in
// another window (a message box over it).
TEST(ListBox, AListOpenForABoxHidesOnceTheFocusHasLeftBoth) {
    uitest::Window w;
    ui::ImText unit(&w);
    ui::ListBox list(&w);
    ui::CommandButton ok(&w);
    for (QWidget* x : std::initializer_list<QWidget*>{&unit, &list, &ok}) x->show();
    QWidget::setTabOrder(&unit, &ok);
    QWidget::setTabOrder(&ok, &list);
    list.addItem("ｍ");
    list.hideWhenFocusLeaves({&unit});
    unit.setFocus();
    list.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(list.isVisible()) << "the focus in the list";
    unit.setFocus();
    uitest::Window other;
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    EXPECT_TRUE(list.isVisible()) << "the focus in another window";
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    QTest::keyClick(unit.editor(), Qt::Key_Tab);
    EXPECT_FALSE(list.isVisible()) << "Tab on from the box";
    list.show();
    list.setFocus();
    ok.setFocus();
    EXPECT_FALSE(list.isVisible()) << "the focus gone on from the list";
}

TEST(GaugePanel, PercentStaysWithinTheGauge) {
    ui::GaugePanel panel;
    panel.setGaugeStyle(1);
    panel.setCaption("コピー中");
    struct Case {
        int set;
        int shown;
    } cases[] = {{0, 0}, {37, 37}, {100, 100}, {140, 100}, {-5, 0}};
    for (const auto& c : cases) {
        panel.setPercent(c.set);
        EXPECT_EQ(panel.percent(), c.shown) << c.set;
    }
    EXPECT_EQ(panel.caption(), "コピー中");
    EXPECT_EQ(panel.gaugeColor(), QColor(0, 0, 128));
}

// Not a test: a picture of a row of buttons with the focus on one, for a
// person to see the focus ring. Disabled in the test runs;
// scripts/window_shots.sh runs it under a virtual X server.
TEST(ControlShots, DISABLED_FocusedButton) {
    QWidget w;
    auto* row = new QHBoxLayout(&w);
    ui::CommandButton put(&w), ok(&w), cancel(&w);
    put.setCaption("登録(&O)");
    ok.setCaption("見積作成(&M)");
    cancel.setCaption("中止");
    for (ui::CommandButton* b : {&put, &ok, &cancel}) row->addWidget(b);
    w.move(100, 100);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ok.setFocus();
    QTest::qWait(400);
    const char* dir = std::getenv("WINDOW_SHOTS_DIR");
    const QString path = QDir(QString::fromLocal8Bit(dir ? dir : ".")).filePath(QStringLiteral("focused_button.png"));
    EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
}

}  // namespace
