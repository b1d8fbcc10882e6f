// The grid window: the cursor, editing and which events fire when.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/beep_flash.h"
#include "platform/ui/colors.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/unhandled_error.h"

namespace grid_test {

using ui::CellType;
using ui::Grid;

std::string cell(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }

// A window holding a 5x4 grid and a button to take the focus away, with every
// grid event written into a log.
struct GridWindow {
    std::vector<std::string> log;  // first: it outlives the window's last events
    QWidget window;
    Grid* g;
    QLineEdit* other;

    GridWindow() {
        auto* lay = new QVBoxLayout(&window);
        g = new Grid(&window);
        other = new QLineEdit(&window);
        lay->addWidget(g);
        lay->addWidget(other);
        window.resize(600, 400);
        g->setMaxCols(4);
        g->setMaxRows(5);
        g->onLeaveCell = [this](int c, int r, int nc, int nr, bool&) {
            log.push_back("Leave " + cell(c, r) + ">" + cell(nc, nr));
        };
        g->onClick = [this](int c, int r) { log.push_back("Click " + cell(c, r)); };
        g->onDblClick = [this](int c, int r) { log.push_back("DblClick " + cell(c, r)); };
        g->onChange = [this](int c, int r) { log.push_back("Change " + cell(c, r) + "=" + g->getText(c, r)); };
        g->onKeyDown = [this](int16_t& k, int16_t) {
            if (k == 13) log.push_back("KeyDown 13 cell=" + g->getText(g->activeCol(), g->activeRow()));
        };
        g->onKeyPress = [this](int16_t& a) {
            if (a == 13) log.push_back("KeyPress 13");
        };
        g->onKeyUp = [this](int16_t& k, int16_t) {
            if (k == 13) log.push_back("KeyUp 13");
        };
        g->onMouseDown = [this](int16_t b, int16_t, float, float) { log.push_back("MouseDown " + std::to_string(b)); };
        g->onButtonClicked = [this](int c, int r, int d) {
            log.push_back("ButtonClicked " + cell(c, r) + " " + std::to_string(d));
        };
        g->onBlockSelected = [this](int c, int r, int c2, int r2) {
            log.push_back("Block " + cell(c, r) + "-" + cell(c2, r2));
        };
        g->onGotFocus = [this] { log.push_back("GotFocus"); };
        g->onLostFocus = [this] { log.push_back("LostFocus"); };
    }

    void show() {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        g->setFocus();
        QApplication::processEvents();
        log.clear();
    }

    QWidget* viewport() const { return g->view()->viewport(); }
    QPoint centre(int c, int r) const { return g->cellRect(c, r).center(); }
    void click(int c, int r, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(viewport(), b, m, centre(c, r));
    }
    // Keys go where the focus is: the editor while a cell is edited, else the table.
    QWidget* keyTarget() const { return g->editor() ? g->editor() : g->view(); }
    void type(const char* text) {
        for (const char* p = text; *p; ++p) QTest::keyClicks(keyTarget(), QString(QChar(*p)));
    }
    // Press and release each go to whatever has the focus at that moment.
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QTest::keyPress(keyTarget(), k, m);
        QTest::keyRelease(keyTarget(), k, m);
    }
    std::string joined() const {
        std::string s;
        for (const auto& l : log) s += (s.empty() ? "" : " | ") + l;
        return s;
    }
};

// Code changes: which raise events and which do not.
TEST(GridEvents, CodeChangesRaiseLeaveCellOnlyWhenTheCursorMoves) {
    struct Case {
        const char* what;
        std::function<void(Grid&)> act;
        const char* events;
    };
    const Case cases[] = {
        {"write a cell", [](Grid& g) { g.setText(2, 2, "x"); }, ""},
        {"write through Row/Col", [](Grid& g) { g.setRow(3), g.setCol(2), g.setValue(5.0); }, ""},
        {"write the active cell", [](Grid& g) { g.setRow(1), g.setCol(1), g.setText("y"); }, ""},
        {"colour, lock, kind", [](Grid& g) { g.setRow(-1), g.setCol(-1), g.setBackColor(0xFF), g.setLock(true); }, ""},
        {"row count", [](Grid& g) { g.setMaxRows(9); }, ""},
        {"move the cursor", [](Grid& g) { g.setActiveCell(2, 3); }, "Leave 1,1>2,3"},
        {"current cell made active", [](Grid& g) { g.setRow(4), g.setCol(3), g.activateCurrentCell(); },
         "Leave 1,1>3,4"},
        {"to the cell it stands on", [](Grid& g) { g.setActiveCell(1, 1); }, ""},
        {"outside the sheet", [](Grid& g) { g.setActiveCell(1, 6); }, ""},
        {"insert and delete rows", [](Grid& g) { g.insertRows(1, 1), g.deleteRows(2, 1); }, ""},
    };
    for (const auto& c : cases) {
        GridWindow w;
        c.act(*w.g);
        EXPECT_EQ(w.joined(), c.events) << c.what;
    }
}

TEST(GridEvents, CancelInLeaveCellKeepsTheCell) {
    GridWindow w;
    w.g->onLeaveCell = [&](int, int, int, int nr, bool& cancel) { cancel = nr == 3; };
    EXPECT_TRUE(w.g->setActiveCell(2, 2));
    EXPECT_FALSE(w.g->setActiveCell(2, 3));
    EXPECT_EQ(w.g->activeRow(), 2);
    EXPECT_EQ(w.g->activeCol(), 2);
    w.show();
    w.key(Qt::Key_Down);  // the user's move is refused the same way
    EXPECT_EQ(w.g->activeRow(), 2);
    w.key(Qt::Key_Up);
    EXPECT_EQ(w.g->activeRow(), 1);
}

TEST(GridEvents, AHandlerThatMovesTheCursorItselfHasTheLastWord) {
    GridWindow w;
    // A form that sends every move into the entry column 2.
    w.g->onLeaveCell = [&](int, int, int nc, int nr, bool&) {
        if (nc != 2) w.g->setActiveCell(2, nr);
    };
    w.g->setActiveCell(4, 3);
    EXPECT_EQ(w.g->activeCol(), 2);
    EXPECT_EQ(w.g->activeRow(), 3);
}

TEST(GridEvents, TheCursorStaysInsideWhenRowsAreDropped) {
    GridWindow w;
    w.g->setActiveCell(3, 5);
    w.log.clear();
    w.g->setMaxRows(2);
    EXPECT_EQ(w.g->activeRow(), 2);
    w.g->setMaxRows(0);
    EXPECT_EQ(w.g->activeRow(), -1);
    w.g->setMaxRows(4);
    EXPECT_EQ(w.g->activeRow(), 1);
    EXPECT_EQ(w.joined(), "");
}

TEST(GridUser, EnterPutsTheTypedTextInTheCellBeforeTheFormSeesTheKey) {
    GridWindow w;
    w.g->setEditEnterAction(ui::kEnterDown);
    w.show();
    w.type("12");
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.joined(), "Change 1,1=12 | KeyDown 13 cell=12 | KeyPress 13 | Leave 1,1>1,2 | KeyUp 13");
    EXPECT_EQ(w.g->getText(1, 1), "12");
    EXPECT_EQ(w.g->activeRow(), 2);
}

// KeyUp answers only a key pressed in the grid: the release of the Enter that
// closed a message box (or of a key pressed in another window) reaches the
// grid without its press and must not run the grid's key action again.
TEST(GridUser, KeyUpOnlyForAKeyPressedInTheGrid) {
    GridWindow w;
    w.show();
    QTest::keyRelease(w.keyTarget(), Qt::Key_Return);
    EXPECT_EQ(w.joined(), "");

    // A question asked on the release, answered with Enter: the box takes
    // the press, the grid gets the release, and nothing runs twice.
    int asked = 0;
    w.g->onKeyUp = [&](int16_t& k, int16_t) {
        if (k != 13) return;
        ++asked;
        QTest::keyPress(w.other, Qt::Key_Return);  // the press goes to the box
    };
    w.key(Qt::Key_Return);
    QTest::keyRelease(w.keyTarget(), Qt::Key_Return);  // its release to the grid
    EXPECT_EQ(asked, 1);

    // A key held while the focus went elsewhere is released elsewhere.
    QTest::keyPress(w.keyTarget(), Qt::Key_Return);
    w.other->setFocus();
    w.g->setFocus();
    QTest::keyRelease(w.keyTarget(), Qt::Key_Return);
    EXPECT_EQ(asked, 1);

    // Auto-repeat sends releases between the presses: one KeyUp at the end.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w.keyTarget(), &press);
    QApplication::sendEvent(w.keyTarget(), &repeatedRelease);
    QApplication::sendEvent(w.keyTarget(), &release);
    EXPECT_EQ(asked, 2);
}

// Alt with a letter is a chord for a menu or a button; where nothing answers
// to it, the cell gets no character, with or without its editor open.
TEST(GridUser, AnAltChordTypesNothingIntoACell) {
    GridWindow w;
    w.show();
    QTest::keyClick(w.keyTarget(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(w.g->editor(), nullptr);
    EXPECT_EQ(w.g->getText(1, 1), "");
    w.type("7");
    ASSERT_NE(w.g->editor(), nullptr);
    QTest::keyClick(w.keyTarget(), Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(w.keyTarget(), Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier);
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.g->getText(1, 1), "7");
}

TEST(GridUser, EnterActionDecidesWhereTheCursorGoes) {
    struct Case {
        int action, col, row;
        int toCol, toRow;
    };
    const Case cases[] = {
        {ui::kEnterStay, 2, 2, 2, 2}, {ui::kEnterUp, 2, 2, 2, 1},   {ui::kEnterUp, 2, 1, 2, 1},
        {ui::kEnterDown, 2, 2, 2, 3}, {ui::kEnterDown, 2, 5, 2, 5}, {ui::kEnterLeft, 2, 2, 1, 2},
        {ui::kEnterNext, 2, 2, 4, 2},  // column 3 is hidden and skipped
        {ui::kEnterNext, 4, 2, 1, 3}, {ui::kEnterNext, 4, 5, 4, 5},
    };
    for (const auto& c : cases) {
        GridWindow w;
        w.g->setColWidth(3, 0);
        w.g->setEditEnterAction(c.action);
        w.g->setActiveCell(c.col, c.row);
        w.show();
        w.key(Qt::Key_Return);
        EXPECT_EQ(w.g->activeCol(), c.toCol) << c.action << " from " << cell(c.col, c.row);
        EXPECT_EQ(w.g->activeRow(), c.toRow) << c.action << " from " << cell(c.col, c.row);
    }
}

// Home and End keep the row; with Ctrl they go to the first cell of the
// first row and the last cell of the last row, past hidden columns and
// rows. The arrows pressed next go on from there.
TEST(GridUser, HomeAndEndWithAndWithoutCtrl) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int toCol, toRow;
    };
    const Case cases[] = {
        {Qt::Key_Home, {}, 2, 3},
        {Qt::Key_End, {}, 3, 3},
        {Qt::Key_Home, Qt::ControlModifier, 2, 2},
        {Qt::Key_End, Qt::ControlModifier, 3, 4},
    };
    for (const auto& c : cases) {
        GridWindow w;
        w.g->setColWidth(1, 0);
        w.g->setColWidth(4, 0);
        w.g->setRowHeight(1, 0);
        w.g->setRowHeight(5, 0);
        w.g->setActiveCell(3, 3);
        w.show();
        w.key(c.key, c.mods);
        EXPECT_EQ(cell(w.g->activeCol(), w.g->activeRow()), cell(c.toCol, c.toRow)) << c.key << " " << c.mods;
        w.key(Qt::Key_Down);
        w.key(Qt::Key_Right);
        EXPECT_EQ(cell(w.g->activeCol(), w.g->activeRow()), cell(3, std::min(c.toRow + 1, 4)))
            << "arrows after " << c.key << " " << c.mods;
    }
}

TEST(GridUser, AHandlerCanChangeTheEnterActionForThisPress) {
    GridWindow w;
    w.g->setEditEnterAction(ui::kEnterDown);
    bool refused = true;
    w.g->onKeyDown = [&](int16_t& k, int16_t) {
        if (k == 13) w.g->setEditEnterAction(refused ? ui::kEnterStay : ui::kEnterDown);
    };
    w.show();
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.g->activeRow(), 1);
    refused = false;
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.g->activeRow(), 2);
}

TEST(GridUser, TypedTextStaysInTheCellWhenTheCursorLeavesWithoutEnter) {
    GridWindow w;
    w.show();
    w.type("7");
    w.click(3, 2);
    EXPECT_EQ(w.g->getText(1, 1), "7");
    EXPECT_EQ(w.joined(), "MouseDown 1 | Change 1,1=7 | Leave 1,1>3,2 | Click 3,2");
}

TEST(GridUser, ClicksDoubleClicksAndTheRightButton) {
    GridWindow w;
    w.show();
    w.click(2, 3);
    EXPECT_EQ(w.joined(), "MouseDown 1 | Leave 1,1>2,3 | Click 2,3");
    w.log.clear();
    // Through the window, as the system delivers it: press, release, press + double-click.
    QTest::mouseDClick(w.window.windowHandle(), Qt::LeftButton, {}, w.viewport()->mapTo(&w.window, w.centre(3, 1)));
    EXPECT_EQ(w.joined(), "MouseDown 1 | Leave 2,3>3,1 | Click 3,1 | DblClick 3,1");
    w.g->setEditMode(false);
    w.log.clear();
    w.click(4, 5, Qt::RightButton);
    EXPECT_EQ(w.joined(), "MouseDown 2");
    EXPECT_EQ(w.g->activeCol(), 3);  // the right button leaves the cursor alone
    EXPECT_EQ(w.g->activeRow(), 1);
}

TEST(GridUser, LockedCellsTakeNoTypingWhileProtected) {
    GridWindow w;
    w.g->setRow(-1), w.g->setCol(1), w.g->setLock(true);
    w.g->setText(1, 1, "kept");
    w.show();
    w.type("9");
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.g->getText(1, 1), "kept");
    EXPECT_EQ(w.joined(), "KeyDown 13 cell=kept | KeyPress 13 | KeyUp 13");
    w.g->setProtect(false);
    w.type("9");
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.g->getText(1, 1), "kept9");
}

TEST(GridUser, NumberCellsRefuseValuesOutsideTheirLimits) {
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogProvider scope(dialogs);
    GridWindow w;
    w.g->setRow(-1), w.g->setCol(1);
    w.g->setCellType(CellType::Number);
    w.g->setTypeNumberDecPlaces(1);
    w.g->setTypeNumberMin("-210");
    w.g->setTypeNumberMax("999.9");
    w.g->setText(1, 1, "5");
    w.g->setEditModeReplace(true);
    w.show();
    w.type("1000");
    w.key(Qt::Key_Return);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(w.g->editMode());  // still editing the refused text
    w.key(Qt::Key_Escape);
    EXPECT_EQ(w.g->getText(1, 1), "5.0");
    w.type("12.3");
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.g->getValue(1, 1), "12.3");
    EXPECT_EQ(std::count_if(w.log.begin(), w.log.end(), [](auto& l) { return l.rfind("Change", 0) == 0; }), 1);
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "Change 1,1=12.3"), w.log.end());
}

TEST(GridUser, KeyPressCanSwallowOrReplaceATypedCharacter) {
    GridWindow w;
    w.g->onKeyPress = [](int16_t& a) {
        if (a == 'x') a = 0;
        if (a == 'a') a = 'A';
    };
    w.show();
    w.type("xab");
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.g->getText(1, 1), "Ab");
}

TEST(GridUser, PermanentEditModeOpensEveryCellTheCursorReaches) {
    GridWindow w;
    w.g->setEditEnterAction(ui::kEnterDown);
    w.g->setEditModePermanent(true);
    w.show();
    ASSERT_TRUE(w.g->editMode());
    w.type("a");
    w.key(Qt::Key_Return);
    EXPECT_TRUE(w.g->editMode());
    EXPECT_EQ(w.g->activeRow(), 2);
    w.type("b");
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.g->getText(1, 1), "a");
    EXPECT_EQ(w.g->getText(1, 2), "b");
}

TEST(GridUser, CheckButtonAndComboCells) {
    GridWindow w;
    w.g->setRow(-1);
    w.g->setCol(2), w.g->setCellType(CellType::Check);
    w.g->setCol(3), w.g->setCellType(CellType::Button), w.g->setTypeButtonText("全");
    w.g->setCol(4), w.g->setCellType(CellType::Combo), w.g->setTypeComboBoxList("赤\t青\t黄");
    w.show();
    w.click(2, 1);
    w.click(2, 1);
    EXPECT_EQ(w.joined(),
              "MouseDown 1 | Leave 1,1>2,1 | Click 2,1 | Change 2,1=1 | ButtonClicked 2,1 1 | "
              "MouseDown 1 | Click 2,1 | Change 2,1=0 | ButtonClicked 2,1 0");
    w.log.clear();
    w.click(3, 2);
    EXPECT_EQ(w.log.back(), "ButtonClicked 3,2 0");
    w.log.clear();
    w.click(4, 3);
    auto* combo = qobject_cast<QComboBox*>(w.g->editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    combo->hidePopup();
    // The list opens again by F4 or Alt+Down, not by Space.
    QTest::keyClick(combo, Qt::Key_Space);
    EXPECT_FALSE(combo->view()->isVisible());
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
    emit combo->activated(2);  // the user picks 黄
    EXPECT_EQ(w.log.back(), "Change 4,3=黄");
    EXPECT_EQ(w.g->comboIndex(4, 3), 2);
    // A locked button does nothing.
    w.g->setRow(-1), w.g->setCol(3), w.g->setLock(true);
    w.log.clear();
    w.click(3, 4);
    EXPECT_EQ(w.joined(), "MouseDown 1 | Leave 4,3>3,4 | Click 3,4");
}

TEST(GridUser, BlockSelectionReportsItsCorners) {
    GridWindow w;
    w.show();
    w.click(2, 2);
    w.log.clear();
    w.click(3, 4, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(w.log.back(), "Block 2,2-3,4");
    EXPECT_EQ(w.g->selBlockRow(), 2);
    EXPECT_EQ(w.g->selBlockRow2(), 4);
    // A row header picks the whole row, the corner the whole sheet.
    // (The header is pressed through its signal: simulated presses do not reach it offscreen.)
    emit w.g->view()->verticalHeader()->sectionPressed(2);
    EXPECT_EQ(w.log.back(), "Block -1,3--1,3");
    EXPECT_EQ(w.log[w.log.size() - 2], "Click 0,3");
    EXPECT_EQ(w.g->selBlockRow(), 3);
    EXPECT_EQ(w.g->selBlockCol(), -1);
    emit w.g->view()->horizontalHeader()->sectionPressed(1);
    EXPECT_EQ(w.log[w.log.size() - 2], "Click 2,0");
    EXPECT_EQ(w.log.back(), "Block 2,-1-2,-1");
    QTest::mouseClick(w.g->view()->findChild<QAbstractButton*>(), Qt::LeftButton);
    EXPECT_EQ(w.log.back(), "Block -1,-1--1,-1");
    EXPECT_EQ(w.g->selBlockRow(), -1);
    EXPECT_EQ(w.g->selBlockRow2(), -1);
    // A plain click ends the block: the active cell stands for it again.
    w.click(1, 5);
    EXPECT_EQ(w.g->selBlockRow(), 5);
    EXPECT_EQ(w.g->selBlockRow2(), 5);
}

TEST(GridUser, FocusSwitchesTheInputMethodOffAndLeavingReportsRowMinusOne) {
    GridWindow w;
    w.window.show();
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.other->setFocus();
    QApplication::processEvents();
    w.log.clear();
    w.g->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.joined(), "GotFocus");
    EXPECT_FALSE(w.g->view()->testAttribute(Qt::WA_InputMethodEnabled));
    // Half-width keys reach the grid's own key handling also once an edit
    // has handed the focus back to the table (an input method's commit sent
    // to it still opens a cell: typed_figures_test).
    w.type("7");
    w.key(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(w.g->editMode());
    EXPECT_FALSE(w.g->view()->testAttribute(Qt::WA_InputMethodEnabled));
    w.g->setText(1, 1, "");
    w.log.clear();
    w.type("5");
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.joined(), "Change 1,1=5 | Leave 1,1>-1,-1 | LostFocus");
}

TEST(GridUser, CodeRewritingTheEditedCellShowsInTheEditor) {
    GridWindow w;
    w.show();
    w.type("abc");
    w.g->setText(1, 1, "from the form");
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.g->getText(1, 1), "from the form");
    EXPECT_EQ(w.joined(), "KeyDown 13 cell=from the form | KeyPress 13 | KeyUp 13");  // no Change
}

}  // namespace

namespace grid_test {

TEST(GridLayoutView, FrozenColumnsStayWhileTheOthersScrollByWholeColumns) {
    GridWindow w;
    w.g->setMaxCols(20);
    w.g->setColsFrozen(2);
    w.g->setColWidth(4, 0);  // hidden by width: stays hidden whatever the scroll
    w.show();
    w.g->showCell(15, 1);
    EXPECT_EQ(w.g->leftCol(), 15);
    auto hidden = [&](int c) { return w.g->view()->isColumnHidden(c - 1); };
    EXPECT_FALSE(hidden(1));
    EXPECT_FALSE(hidden(2));
    EXPECT_TRUE(hidden(3));
    EXPECT_TRUE(hidden(14));
    EXPECT_FALSE(hidden(15));
    // Scrolled-off columns keep their widths and contents.
    EXPECT_DOUBLE_EQ(w.g->colWidth(3), 9.0);
    w.g->setText(3, 1, "x");
    EXPECT_EQ(w.g->getText(3, 1), "x");
    // Moving the cursor left of the view scrolls back to it.
    w.g->setActiveCell(5, 1);
    EXPECT_EQ(w.g->leftCol(), 5);
    EXPECT_TRUE(hidden(3));
    EXPECT_TRUE(hidden(4));
    EXPECT_FALSE(hidden(5));
    w.g->showCell(1, 1);  // a frozen column is always in view: nothing scrolls
    EXPECT_EQ(w.g->leftCol(), 5);
}

// The sideways bar is there exactly while the columns do not fit the room the
// view leaves them, whatever changed that room last.
TEST(GridLayoutView, TheSidewaysBarShowsOnlyWhileTheColumnsDoNotFit) {
    GridWindow w;
    w.show();
    const auto bars = w.g->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(bars.size(), 1);
    const QScrollBar* bar = bars.front();
    auto columns = [&] {
        int total = 0;
        for (int c = 0; c < w.g->maxCols(); ++c) total += w.g->view()->columnWidth(c);
        return total;
    };
    EXPECT_FALSE(bar->isVisible());
    w.g->setColWidth(4, 200);
    EXPECT_TRUE(bar->isVisible());
    w.g->setColWidth(4, 9);
    EXPECT_FALSE(bar->isVisible());

    // Columns just narrower than the view: rows enough for a vertical bar take
    // the room away, and dropping them gives it back.
    const int room = w.g->view()->viewport()->width();
    const double cw = w.g->charWidth();
    w.g->setColWidth(4, w.g->colWidth(4) + (room - columns() - cw) / cw);
    ASSERT_LT(columns(), room);
    ASSERT_GT(columns() + w.g->view()->verticalScrollBar()->sizeHint().width(), room);
    EXPECT_FALSE(bar->isVisible());
    w.g->setMaxRows(200);
    QApplication::processEvents();
    ASSERT_TRUE(w.g->view()->verticalScrollBar()->isVisible());
    EXPECT_TRUE(bar->isVisible());
    w.g->setMaxRows(5);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace

namespace grid_test {

TEST(GridUser, ARuntimeErrorInAHandlerGoesToTheProgramsHandler) {
    std::vector<int> reported;
    auto previous = ui::setUnhandledErrorHandler([&](const vb::PlatformError& e) { reported.push_back(e.number()); });
    {
        GridWindow w;
        w.g->onClick = [](int, int) { vb::raise(11); };
        w.g->onKeyDown = [](int16_t& k, int16_t) {
            if (k == 13) vb::raise(6);
        };
        w.show();
        w.click(2, 2);
        w.type("4");
        w.key(Qt::Key_Return);
        EXPECT_EQ(reported, (std::vector<int>{11, 6}));
        EXPECT_EQ(w.g->getText(2, 2), "4");  // the grid goes on working
        EXPECT_EQ(w.g->activeRow(), 2);
    }
    ui::setUnhandledErrorHandler(previous);
}

}  // namespace

namespace grid_test {

TEST(GridUser, AnotherWindowTakingTheFocusIsNoMoveBetweenControls) {
    GridWindow w;
    w.show();
    w.type("5");
    QWidget box;  // stands for a message box or a companion window
    auto* field = new QLineEdit(&box);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    field->setFocus();
    QApplication::processEvents();
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QApplication::processEvents();
    EXPECT_EQ(w.joined(), "");
    EXPECT_TRUE(w.g->editMode());  // still editing what was typed
}

}  // namespace

namespace grid_test {

TEST(GridLayoutView, ChangesMadeWithRedrawOffAreShownWhenItGoesBackOn) {
    GridWindow w;
    w.show();
    w.g->setReDraw(false);
    w.g->setMaxRows(40);
    w.g->setColWidth(2, 0);
    w.g->setRowHeight(3, 0);
    w.g->setText(1, 40, "last");
    w.g->insertRows(1, 1);
    EXPECT_EQ(w.joined(), "");
    w.g->setReDraw(true);
    auto* m = w.g->view()->model();
    EXPECT_EQ(m->rowCount(), 40);
    EXPECT_TRUE(w.g->view()->isColumnHidden(1));
    // The hidden row 3 moved down to row 4 (view index 3), its height with it.
    EXPECT_TRUE(w.g->view()->isRowHidden(3));
    EXPECT_FALSE(w.g->view()->isRowHidden(2));
    EXPECT_EQ(m->data(m->index(39, 0)).toString(), "");  // "last" fell off the end by the insert
}

}  // namespace

namespace grid_test {

// A window whose column 1 holds numbers with three decimals, 12.5 in row 1.
struct NumberGrid : GridWindow {
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogProvider scope{dialogs};
    NumberGrid() {
        g->setRow(-1), g->setCol(1);
        g->setCellType(CellType::Number);
        g->setTypeNumberDecPlaces(3);
        g->setText(1, 1, "12.5");
    }
    std::string editorText() const {
        auto* le = qobject_cast<QLineEdit*>(g->editor());
        return le ? le->text().toStdString() : "(no editor)";
    }
};

TEST(GridNumberEntry, TypingOverANumberReplacesItAndF2OrADoubleClickEditsInPlace) {
    struct Case {
        const char* how;
        std::function<void(NumberGrid&)> open;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"typed over", [](NumberGrid&) {}, "20", "20.000"},
        {"typed over", [](NumberGrid&) {}, "1.5", "1.500"},
        {"F2", [](NumberGrid& w) { w.key(Qt::Key_F2); }, "1", "12.510"},
        {"double-click",
         [](NumberGrid& w) {
             QTest::mouseDClick(w.window.windowHandle(), Qt::LeftButton, {},
                                w.viewport()->mapTo(&w.window, w.centre(1, 1)));
         },
         "25", "12.525"},
    };
    for (const Case& c : cases) {
        NumberGrid w;
        w.show();
        c.open(w);
        w.type(c.typed);
        w.key(Qt::Key_Return);
        EXPECT_EQ(w.g->getText(1, 1), c.shown) << c.how << " " << c.typed;
    }
}

TEST(GridNumberEntry, DeleteAndBackspaceEditTheTextAndNeverTypeAControlCharacter) {
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Backspace}) {
        NumberGrid w;
        w.show();
        QTest::keyClick(w.g->view(), k);
        ASSERT_TRUE(w.g->editMode()) << k;
        EXPECT_EQ(w.editorText(), "") << k;  // the content is cleared for a new entry
        w.key(Qt::Key_Escape);
        EXPECT_EQ(w.g->getText(1, 1), "12.500") << k;  // Escape keeps the value
        // Inside the editor both keys remove characters.
        w.key(Qt::Key_F2);
        QTest::keyClick(w.g->editor(), Qt::Key_Home);
        QTest::keyClick(w.g->editor(), Qt::Key_Delete);
        QTest::keyClick(w.g->editor(), Qt::Key_End);
        QTest::keyClick(w.g->editor(), Qt::Key_Backspace);
        EXPECT_EQ(w.editorText(), "2.") << k;
        w.key(Qt::Key_Return);
        EXPECT_EQ(w.g->getText(1, 1), "2.000") << k;
    }
    // In a text cell Delete types nothing either.
    GridWindow t;
    t.g->setText(1, 1, "abc");
    t.show();
    QTest::keyClick(t.g->view(), Qt::Key_Delete, {});
    t.type("x");
    t.key(Qt::Key_Return);
    EXPECT_EQ(t.g->getText(1, 1), "x");
}

TEST(GridNumberEntry, AnUnparsableNumberIsRefusedWithTheBeepAndTheCellKeepsItsValue) {
    for (const char* bad : {"1.2151.5", "abc", "-", ".", "1e", "1,2.3.4", "0x10"}) {
        NumberGrid w;
        w.show();
        w.type("7");
        // However the text got there (input method, paste), Enter checks it
        // (a text the cell's pattern refuses beeps as it arrives too).
        qobject_cast<QLineEdit*>(w.g->editor())->setText(QString::fromLatin1(bad));
        const int beeps = w.dialogs.beeps();
        w.key(Qt::Key_Return);
        EXPECT_EQ(w.dialogs.beeps(), beeps + 1) << bad;
        EXPECT_EQ(w.g->getValue(1, 1), "12.5") << bad;
        // The form saw no change and no Enter, only the key going up.
        EXPECT_EQ(w.joined(), "KeyUp 13") << bad;
        // The editor shows the kept value, selected: the next key replaces it.
        EXPECT_EQ(w.editorText(), "12.5") << bad;
        w.type("3");
        w.key(Qt::Key_Return);
        EXPECT_EQ(w.g->getText(1, 1), "3.000") << bad;
    }
}

TEST(GridNumberEntry, TheBeepFlashesTheActiveCell) {
    NumberGrid w;
    w.show();
    w.g->setActiveCell(1, 2);
    w.type("9");
    qobject_cast<QLineEdit*>(w.g->editor())->setText("9..");
    w.key(Qt::Key_Return);
    QWidget* flash = ui::currentBeepFlash();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->isVisible());
    const QRect cell = w.g->cellRect(1, 2);
    EXPECT_EQ(flash->geometry(), QRect(w.viewport()->mapTo(&w.window, cell.topLeft()), cell.size()));
    // Mouse clicks go through it to the grid, and it goes away by itself.
    EXPECT_TRUE(flash->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(QTest::qWaitFor([] { return ui::currentBeepFlash() == nullptr; }, ui::kBeepFlashMs + 5000));
}

TEST(GridLayoutView, AColumnHoldsItsDigitsAndItsCaption) {
    GridWindow w;
    w.g->setColWidth(1, 5);
    w.g->setColWidth(2, 3);
    w.g->setText(1, 1, "90001");
    w.g->setText(2, 0, "水替");  // wider than three digits
    w.show();
    const QFontMetrics cells(w.g->view()->font());
    const QFontMetrics captions(w.g->view()->horizontalHeader()->font());
    EXPECT_GE(w.g->view()->columnWidth(0), cells.horizontalAdvance(QStringLiteral("90001")) + 6);
    EXPECT_GE(w.g->view()->columnWidth(1), captions.horizontalAdvance(QStringLiteral("水替")));
    // What the cell shows is the whole code, not an elided one.
    const QRect r = w.g->cellRect(1, 1);
    EXPECT_GE(r.width(), cells.horizontalAdvance(QStringLiteral("90001")) + 6);
}

// What CP932 cannot hold never reaches a text cell: the editor drops it with
// one beep, whichever editor the cell has and however the text came in.
TEST(GridUser, TextCellsRefuseCharactersAStoredTextCannotHold) {
    for (const bool multiLine : {false, true}) {
        ui::ScriptedDialogs dialogs;
        ui::ScopedDialogProvider scope(dialogs);
        GridWindow w;
        w.g->setRow(-1), w.g->setCol(1);
        w.g->setTypeEditMultiLine(multiLine);
        w.show();
        const auto typeText = [&w](const char* utf8) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(utf8));
            QApplication::sendEvent(w.keyTarget(), &press);
        };
        typeText("工");
        ASSERT_NE(w.g->editor(), nullptr) << multiLine;
        typeText("事");
        typeText("😀");
        EXPECT_EQ(dialogs.beeps(), 1) << multiLine;
        typeText("テスト");
        w.key(Qt::Key_Return);
        EXPECT_EQ(w.g->getText(1, 1), "工事テスト") << multiLine;
        EXPECT_EQ(dialogs.beeps(), 1) << multiLine;
        // The first key of an edit is checked too.
        w.g->setActiveCell(1, 2);
        typeText("😀");
        EXPECT_EQ(dialogs.beeps(), 2) << multiLine;
        w.key(Qt::Key_Return);
        EXPECT_EQ(w.g->getText(1, 2), "") << multiLine;
    }
}

TEST(GridNumberEntry, ARefusedNumberIsReportedToTheForm) {
    NumberGrid w;
    w.g->setTypeNumberMin("0");
    w.g->setTypeNumberMax("100");
    std::vector<std::string> refused;
    w.g->onEditRefused = [&](int c, int r) { refused.push_back(cell(c, r)); };
    w.show();
    w.g->setActiveCell(1, 3);
    for (const char* bad : {"-5", "1000"}) {
        w.type(bad);
        w.key(Qt::Key_Return);
        w.key(Qt::Key_Escape);
    }
    w.type("100");
    w.key(Qt::Key_Return);
    EXPECT_EQ(refused, (std::vector<std::string>{"1,3", "1,3"}));
    EXPECT_EQ(w.dialogs.beeps(), 2);
    EXPECT_EQ(w.g->getValue(1, 3), "100");
}

}  // namespace

namespace grid_test {

// What the view of a grid shows: the caption, text and colour of every cell,
// each row's height and hidden state, each column's width.
std::string shownView(Grid& g) {
    const QTableView* v = g.view();
    const QAbstractItemModel* m = v->model();
    std::string s = "rows " + std::to_string(m->rowCount()) + " cols " + std::to_string(m->columnCount()) + "\n";
    for (int c = 0; c < m->columnCount(); ++c)
        s += m->headerData(c, Qt::Horizontal).toString().toStdString() + ":" + std::to_string(v->columnWidth(c)) +
             (v->isColumnHidden(c) ? "h" : "") + " ";
    for (int r = 0; r < m->rowCount(); ++r) {
        s += "\n" + m->headerData(r, Qt::Vertical).toString().toStdString() + " " + std::to_string(v->rowHeight(r)) +
             (v->isRowHidden(r) ? "h" : "");
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            s += " [" + m->data(i).toString().toStdString() + " " +
                 m->data(i, Qt::ForegroundRole).value<QBrush>().color().name().toStdString() + "]";
        }
    }
    return s;
}

// The layout and the rows of a breakdown-like window, written cell by cell.
void fillSheet(Grid& g, int rows, const std::string& mark) {
    g.setMaxCols(4);
    g.setMaxRows(rows);
    g.setColWidth(0, 3);
    g.setColWidth(2, 0);
    g.setColWidth(3, 6);
    g.setText(1, 0, "種　　別");
    g.setText(3, 0, "数量");
    g.setText(4, 0, "金額（税抜き）");
    g.setCol(4);
    g.setRow(-1);
    g.setCellType(CellType::Number);
    g.setTypeNumberShowSep(true);
    g.setRowHeight(-1, Grid::kStandardRowHeight * 1.8);
    g.setRowHeight(3, 0);
    for (int r = 1; r <= rows; ++r) {
        g.setCol(1);
        g.setRow(r);
        g.setForeColor(r % 2 ? 0x0000FF : 0);
        g.setText(1, r, mark + std::to_string(r));
        g.setText(3, r, std::to_string(r * 3));
        g.setText(4, r, std::to_string(r * 1000));
    }
}

// Filling with redraw off shows exactly what the same fill shows cell by
// cell: contents, colours, captions widening their columns, row heights and
// hidden rows and columns.
TEST(GridLayoutView, AFillWithRedrawOffShowsWhatTheSameFillShowsCellByCell) {
    GridWindow byCell, filled;
    byCell.show();
    filled.show();
    fillSheet(*byCell.g, 200, "行");
    {
        const ui::GridFill fill(*filled.g);
        fillSheet(*filled.g, 200, "行");
        EXPECT_EQ(filled.g->view()->verticalHeader()->count(), 5) << "the view waits for the end of the fill";
    }
    EXPECT_TRUE(filled.g->reDraw());
    EXPECT_EQ(shownView(*filled.g), shownView(*byCell.g));
}

// Writing the rows again with redraw off (a recalculation) shows the new
// contents and leaves the cursor and the scrolled position where they were;
// fills nest, and the outer one decides when the view catches up.
TEST(GridLayoutView, RewritingTheRowsWithRedrawOffKeepsTheCursorAndTheScrolledPosition) {
    GridWindow w;
    w.show();
    fillSheet(*w.g, 200, "行");
    w.g->setActiveCell(3, 150);
    w.g->view()->verticalScrollBar()->setValue(40);  // the user scrolled away from the cursor
    QApplication::processEvents();
    const int scrolled = w.g->view()->verticalScrollBar()->value();
    w.log.clear();
    {
        const ui::GridFill outer(*w.g);
        {
            const ui::GridFill inner(*w.g);
            for (int r = 1; r <= 200; ++r) w.g->setText(1, r, "再" + std::to_string(r));
        }
        EXPECT_FALSE(w.g->reDraw()) << "the inner fill ends inside the outer one";
    }
    QApplication::processEvents();
    EXPECT_EQ(w.g->view()->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(w.g->activeRow(), 150);
    EXPECT_EQ(w.g->activeCol(), 3);
    const QAbstractItemModel* m = w.g->view()->model();
    EXPECT_EQ(m->data(m->index(149, 0)).toString().toStdString(), "再150");
    EXPECT_EQ(w.joined(), "") << "no event for code writes";
}

// Writes by address (a highlighted row, a recoloured column, a row given in
// one call) leave the current cell, the cursor and the scrolled position
// where they were and raise no event, with redraw on or off.
TEST(GridLayoutView, WritesByAddressKeepTheCurrentCellTheCursorAndTheScrolledPosition) {
    const std::vector<ui::GridCellView> row = {{.text = "新", .foreColor = 0x0000FF}, {}, {.text = "12"}};
    const struct {
        const char* what;
        std::function<void(Grid&)> write;
    } cases[] = {
        {"a row highlighted", [](Grid& g) { g.setBackColor(-1, 160, 0x00FFFF); }},
        {"a column locked", [](Grid& g) { g.setLock(3, -1, true); }},
        {"one cell recoloured", [](Grid& g) { g.setForeColor(1, 2, 0x0000FF); }},
        {"a row in one call", [&row](Grid& g) { g.writeRow(170, row, 2); }},
        {"rows in one call inside a fill",
         [&row](Grid& g) {
             const ui::GridFill fill(g);
             for (int r = 1; r <= 200; ++r) g.writeRow(r, row);
         }},
    };
    for (const auto& k : cases) {
        GridWindow w;
        w.show();
        fillSheet(*w.g, 200, "行");
        w.g->setActiveCell(3, 150);
        w.g->setRow(7);
        w.g->setCol(2);
        w.g->view()->verticalScrollBar()->setValue(40);
        QApplication::processEvents();
        const int scrolled = w.g->view()->verticalScrollBar()->value();
        w.log.clear();
        k.write(*w.g);
        QApplication::processEvents();
        EXPECT_EQ(w.g->view()->verticalScrollBar()->value(), scrolled) << k.what;
        EXPECT_EQ(w.g->activeRow(), 150) << k.what;
        EXPECT_EQ(w.g->activeCol(), 3) << k.what;
        EXPECT_EQ(w.g->row(), 7) << k.what;
        EXPECT_EQ(w.g->col(), 2) << k.what;
        EXPECT_EQ(w.joined(), "") << k.what;
    }
}

}  // namespace

namespace grid_test {

// What the screen shows, taken from the window's backing store (not painted
// afresh), so that a part the grid failed to have repainted shows as it was.
QImage Shown(GridWindow& w) {
    QApplication::processEvents();
    return w.window.screen()->grabWindow(w.window.winId()).toImage();
}

QColor ShownAt(GridWindow& w, const QImage& shot, QPoint inViewport) {
    return shot.pixelColor(w.viewport()->mapTo(&w.window, inViewport));
}

// The grid repaints only the cells a change touches: the cursor frame leaves
// the cell it left, reaches the new one, and stays through the focus going
// away and coming back; a row coloured and a cell rewritten show at once.
TEST(GridPaint, CursorFrameRowColoursAndCellsShowAsTheyChange) {
    GridWindow w;
    w.show();
    ASSERT_TRUE(w.g->setActiveCell(1, 1));
    const QColor frame = ui::toQColor(w.g->focusHighlightColor());
    // A point on the frame's left edge of a cell, and the cell's middle.
    const auto edge = [&](int c, int r) {
        const QRect rc = w.g->cellRect(c, r);
        return QPoint(rc.left() + 1, rc.center().y());
    };
    QImage shot = Shown(w);
    EXPECT_EQ(ShownAt(w, shot, edge(1, 1)), frame);

    ASSERT_TRUE(w.g->setActiveCell(3, 2));
    shot = Shown(w);
    EXPECT_NE(ShownAt(w, shot, edge(1, 1)), frame);
    EXPECT_EQ(ShownAt(w, shot, edge(3, 2)), frame);

    w.other->setFocus();
    shot = Shown(w);
    EXPECT_EQ(ShownAt(w, shot, edge(3, 2)), frame);
    w.g->setFocus();
    shot = Shown(w);
    EXPECT_EQ(ShownAt(w, shot, edge(3, 2)), frame);

    const QColor yellow = ui::toQColor(ui::qbColor(14));
    w.g->setBackColor(-1, 4, ui::qbColor(14));
    shot = Shown(w);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(ShownAt(w, shot, w.g->cellRect(c, 4).topLeft() + QPoint(3, 3)), yellow) << c;
    EXPECT_NE(ShownAt(w, shot, w.g->cellRect(2, 3).topLeft() + QPoint(3, 3)), yellow);

    w.g->setBackColor(-1, 4, ui::qbColor(15));
    w.g->setText(2, 5, "8888888888");
    shot = Shown(w);
    EXPECT_NE(ShownAt(w, shot, w.g->cellRect(2, 4).topLeft() + QPoint(3, 3)), yellow);
    const QRect written = w.g->cellRect(2, 5);
    bool inked = false;
    for (int x = written.left() + 2; x < written.right() - 2 && !inked; ++x)
        inked = shot.pixelColor(w.viewport()->mapTo(&w.window, QPoint(x, written.center().y()))).lightness() < 128;
    EXPECT_TRUE(inked) << "the written text is on screen";
}

// Counts the paints of one widget.
struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A window disabled for a long run loses and takes back the activation (to
// and from a stop dialog) without its cells being painted again: disabled,
// they look the same either way. Enabled again, the grid shows its cells as
// a fresh paint of them does, a cell written while disabled included.
TEST(GridPaint, ActivationOfADisabledWindowPaintsNoCells) {
    GridWindow w;
    w.show();
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 4; ++c) w.g->setText(c, r, std::to_string(r * 10 + c));
    Shown(w);
    Paints paints;
    w.viewport()->installEventFilter(&paints);

    w.window.setEnabled(false);
    Shown(w);
    EXPECT_GT(paints.count, 0) << "disabling paints the cells in the disabled colours";
    for (const QEvent::Type change : {QEvent::WindowDeactivate, QEvent::WindowActivate, QEvent::WindowDeactivate}) {
        paints.count = 0;
        QEvent e(change);
        QApplication::sendEvent(&w.window, &e);
        Shown(w);
        EXPECT_EQ(paints.count, 0) << change;
    }
    w.g->setText(2, 3, "8888888888");

    paints.count = 0;
    w.window.setEnabled(true);
    const QImage shot = Shown(w);
    EXPECT_GT(paints.count, 0);
    const QImage fresh = w.viewport()->grab().toImage().convertToFormat(shot.format());
    const QRect onScreen(w.viewport()->mapTo(&w.window, QPoint(0, 0)), w.viewport()->size());
    EXPECT_TRUE(shot.copy(onScreen) == fresh) << "the cells as a fresh paint shows them";
}

}  // namespace
