// Figures however an input method types them: full-width digits, the minus
// and the point of the kana modes, read by every box that takes figures as
// the digits and signs they are; what a box cannot take is refused with a
// beep, never dropped without a word.
#include "platform/ui/typed_figures.h"

#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/grid.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/im_date.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/scripted_dialogs.h"

#include "ui_keys.h"

namespace typed_figures_test {

using ui::TypedFigures;

TEST(TypedFigures, EachKindOfBoxReadsWhatItTakes) {
    const struct {
        TypedFigures kind;
        const char* typed;
        const char* read;
    } cases[] = {
        {TypedFigures::Digits, "０１２３４５６７８９", "0123456789"},
        {TypedFigures::Digits, "１－２．", "1－2．"},  // a code takes digits alone
        {TypedFigures::Number, "－１，２３４．５", "-1,234.5"},
        {TypedFigures::Number, "ー３。５", "-3.5"},  // the kana modes' minus and point
        {TypedFigures::Number, "ｰ３｡５､６", "-3.5,6"},
        {TypedFigures::Number, "−‐", "--"},
        {TypedFigures::Number, "３／４　ａ", "3／4　ａ"},  // no slash, blank or letter in a number
        {TypedFigures::Date, "２０２７／０１／１０", "2027/01/10"},
        {TypedFigures::Date, "令和　９年１月１０日", "令和 9年1月10日"},
        {TypedFigures::HalfWidth, "ＡＢｃ－１２　！～", "ABc-12 !~"},
        {TypedFigures::HalfWidth, "ーあｱ", "ーあｱ"},  // a kana's prolonged sound stays
        {TypedFigures::None, "１２ー", "１２ー"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::narrowTyped(QString::fromUtf8(c.typed), c.kind).toStdString(), c.read) << c.typed;
}

// ---- the boxes and the grid's number cells ----------------------------------------------

// One box or cell of each kind in a window, entered as a user enters it.
struct Entry {
    uitest::Window window;
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogProvider scope{dialogs};
    std::unique_ptr<QWidget> control;
    std::function<QWidget*()> editor;   // where the keys and the input method go
    std::function<std::string()> held;  // what the box or cell holds, as the program reads it
};

std::string figure(std::optional<double> v) {
    if (!v) return "(empty)";
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", *v);
    return text;
}

std::unique_ptr<Entry> numberBox(double min, const char* editPattern) {
    auto e = std::make_unique<Entry>();
    auto* box = new ui::ImNumber(&e->window);
    e->control.reset(box);
    box->setMinValue(min);
    box->setEditFormat(editPattern);
    box->show();
    box->setFocus();
    e->editor = [box] { return box->editor(); };
    e->held = [box] { return figure(box->value()); };
    return e;
}

std::unique_ptr<Entry> textBox(ui::CharFilter filter) {
    auto e = std::make_unique<Entry>();
    auto* box = new ui::ImText(&e->window);
    e->control.reset(box);
    box->setCharFilter(filter);
    box->show();
    box->setFocus();
    e->editor = [box] { return box->editor(); };
    e->held = [box] { return box->text(); };
    return e;
}

std::unique_ptr<Entry> dateBox() {
    auto e = std::make_unique<Entry>();
    auto* box = new ui::ImDate(&e->window);
    e->control.reset(box);
    box->show();
    box->setFocus();
    e->editor = [box] { return box->editor(); };
    e->held = [box] { return box->valueText(); };
    return e;
}

// A number cell with two decimals, opened for editing by F2.
std::unique_ptr<Entry> numberCell() {
    auto e = std::make_unique<Entry>();
    auto* grid = new ui::Grid(&e->window);
    e->control.reset(grid);
    grid->resize(400, 200);
    grid->setMaxCols(1);
    grid->setMaxRows(1);
    grid->setRow(-1), grid->setCol(1);
    grid->setCellType(ui::CellType::Number);
    grid->setTypeNumberDecPlaces(2);
    grid->show();
    grid->setFocus();
    grid->setActiveCell(1, 1);
    QTest::keyClick(grid->view(), Qt::Key_F2);
    e->editor = [grid]() -> QWidget* { return grid->editor() ? grid->editor() : grid->view(); };
    e->held = [grid] { return grid->getValue(1, 1); };
    return e;
}

// Full-width figures committed as an input method commits them, then Enter:
// each box and cell holds the figure they stand for, or refuses them with a
// beep. Before, the number box showed 「１２」 and held nothing, the code
// box and the number cell dropped them, each without a word.
TEST(TypedFigures, EveryBoxThatTakesFiguresReadsThemHoweverTheyAreTyped) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<Entry>()> make;
        const char* committed;
        const char* held;  // after Enter
        int beeps;
    } cases[] = {
        {"number box", [] { return numberBox(-1000, "####0.00"); }, "１２．５", "12.5", 0},
        {"number box, the kana minus", [] { return numberBox(-1000, "####0"); }, "ー３", "-3", 0},
        {"number box, the full-width minus", [] { return numberBox(-1000, "####0"); }, "－３", "-3", 0},
        {"number box, the kana point", [] { return numberBox(0, "##0.0"); }, "７。５", "7.5", 0},
        {"number box without a minus", [] { return numberBox(0, "####0"); }, "ー３", "(empty)", 1},
        {"number box, a comma while editing", [] { return numberBox(0, "####0"); }, "１、０００", "(empty)", 1},
        {"number box, a letter", [] { return numberBox(0, "####0"); }, "１ａ", "(empty)", 1},
        {"code box", [] { return textBox(ui::CharFilter::Digits); }, "４２", "42", 0},
        {"code box, a letter among the digits", [] { return textBox(ui::CharFilter::Digits); }, "４Ａ２", "42", 1},
        {"half-width box", [] { return textBox(ui::CharFilter::HalfWidth); }, "ＡＢ－１２", "AB-12", 0},
        {"text box keeps what is typed", [] { return textBox(ui::CharFilter::Any); }, "４２号", "４２号", 0},
        {"date box", dateBox, "２０２７／０１／１０", "20270110", 0},
        {"number cell", numberCell, "１，２３４．５", "1234.5", 0},
        {"number cell, the kana minus", numberCell, "ー７", "-7", 0},
        {"number cell, a letter", numberCell, "１ｘ", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Entry> e = c.make();
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.committed));
        QApplication::sendEvent(e->editor(), &commit);
        uitest::enter(e->editor());
        EXPECT_EQ(e->held(), c.held);
        EXPECT_EQ(e->dialogs.beeps(), c.beeps);
    }
}

// A key whose text is a full-width figure (an input method that sends
// keys) is read the same way, the minus of a box that cannot go below 0
// included: refused at the key as the half-width minus is.
TEST(TypedFigures, KeysTypedFullWidthAreReadAsTheirFigures) {
    auto e = numberBox(-100, "##0");
    for (const char* k : {"ー", "１", "２"}) uitest::key(e->editor(), 0, QString::fromUtf8(k));
    uitest::enter(e->editor());
    EXPECT_EQ(e->held(), "-12");

    auto positive = numberBox(0, "##0");
    auto* box = static_cast<ui::ImNumber*>(positive->control.get());
    int refused = 0;
    box->onInvalidInput = [&] { ++refused; };
    uitest::key(positive->editor(), 0, QString::fromUtf8("－"));
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(positive->held(), "(empty)");
}

// ---- a figure with more decimals than a box or cell takes -----------------------------

// A number cell holding 7 with `decimals` places, the cursor on it; the
// first key typed opens it, replacing what it shows.
std::unique_ptr<Entry> numberCellHolding7(int decimals) {
    auto e = std::make_unique<Entry>();
    auto* grid = new ui::Grid(&e->window);
    e->control.reset(grid);
    grid->resize(400, 200);
    grid->setMaxCols(1);
    grid->setMaxRows(1);
    grid->setRow(-1), grid->setCol(1);
    grid->setCellType(ui::CellType::Number);
    grid->setTypeNumberDecPlaces(decimals);
    grid->setText(1, 0, "単価");
    grid->setText(1, 1, "7");
    grid->show();
    grid->setFocus();
    grid->setActiveCell(1, 1);
    e->editor = [grid]() -> QWidget* { return grid->editor() ? grid->editor() : grid->view(); };
    e->held = [grid] { return grid->getValue(1, 1); };
    return e;
}

// A number box holding 7 under `editPattern`, entered.
std::unique_ptr<Entry> numberBoxHolding7(const char* editPattern) {
    auto e = numberBox(0, editPattern);
    auto* box = static_cast<ui::ImNumber*>(e->control.get());
    box->setValue(7);
    box->setRefusalTitle("単価");
    box->setFocus();
    QApplication::processEvents();
    // Its text selected, as when the user comes to it: what is typed replaces it.
    if (auto* line = box->findChild<QLineEdit*>()) line->selectAll();
    return e;
}

// Sends `text` as the road types it: main keys, the number pad, or an input
// method's commit.
enum class Road { MainKeys, NumberPad, Commit };
void typeBy(Road road, QWidget* at, const QString& text) {
    if (road == Road::Commit) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(at, &commit);
        return;
    }
    for (const QChar c : text) {
        const int k = c == u'.' ? Qt::Key_Period : Qt::Key_0 + (c.unicode() - u'0');
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : at, static_cast<Qt::Key>(k),
                        road == Road::NumberPad ? Qt::KeypadModifier : Qt::NoModifier);
    }
}

// A point typed into a box or cell without decimals, or decimals past its
// places, by any road: the whole figure is refused at Enter with a word, the
// box or cell keeps what it held (never 1234567 for 12345.67, never 12.3 for
// 12.34) and the focus stays. Before, the point was dropped with a beep and
// the digits joined, and an extra decimal was dropped the same way.
TEST(TypedFigures, AFigureWithMoreDecimalsThanItsBoxTakesIsRefusedWhole) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<Entry>()> make;
        Road road;
        const char* typed;
        const char* held;     // after Enter
        const char* refusal;  // "" when taken
    } cases[] = {
        {"box without decimals", [] { return numberBoxHolding7("######0"); }, Road::MainKeys, "12345.67", "7",
         "整数で設定してください"},
        {"box without decimals, number pad", [] { return numberBoxHolding7("######0"); }, Road::NumberPad,
         "123.5", "7", "整数で設定してください"},
        {"box without decimals, input method", [] { return numberBoxHolding7("######0"); }, Road::Commit,
         "１２３．５", "7", "整数で設定してください"},
        {"box with one decimal, two typed", [] { return numberBoxHolding7("##0.0"); }, Road::MainKeys, "12.34", "7",
         "小数点以下 1 桁までで設定してください"},
        {"box with one decimal, one typed", [] { return numberBoxHolding7("##0.0"); }, Road::NumberPad, "12.3",
         "12.3", ""},
        {"box without decimals, digits alone", [] { return numberBoxHolding7("######0"); }, Road::Commit,
         "１２３", "123", ""},
        {"cell without decimals", [] { return numberCellHolding7(0); }, Road::MainKeys, "12345.67", "7",
         "整数で設定してください"},
        {"cell without decimals, number pad", [] { return numberCellHolding7(0); }, Road::NumberPad, "123.5", "7",
         "整数で設定してください"},
        {"cell with two decimals, three typed", [] { return numberCellHolding7(2); }, Road::MainKeys, "1.234", "7",
         "小数点以下 2 桁までで設定してください"},
        {"cell with two decimals, two typed", [] { return numberCellHolding7(2); }, Road::NumberPad, "1.23", "1.23",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Entry> e = c.make();
        if (*c.refusal) e->dialogs.answer(ui::vbOK);
        e->dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << "unexpected " << what; };
        typeBy(c.road, e->editor(), QString::fromUtf8(c.typed));
        uitest::enter(e->editor());
        QApplication::processEvents();
        EXPECT_EQ(e->held(), c.held);
        if (*c.refusal) {
            EXPECT_EQ(e->dialogs.messages(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(e->dialogs.last().title, "単価");
            EXPECT_GE(e->dialogs.beeps(), 1);
            // The focus where the user was: in the box, or in the cell's editor.
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && (focus == e->control.get() || e->control->isAncestorOf(focus)));
        } else {
            EXPECT_TRUE(e->dialogs.messages().empty());
        }
    }
}

// ---- full-width digits on a grid cell not yet edited ---------------------------------

// A code cell (a text cell taking figures, replaced by what is typed) or a
// number cell holding `held`, the cursor on it, no editor open.
std::unique_ptr<Entry> cellNotEdited(ui::CellType type, const char* held) {
    auto e = std::make_unique<Entry>();
    auto* grid = new ui::Grid(&e->window);
    e->control.reset(grid);
    grid->resize(400, 200);
    grid->setMaxCols(1);
    grid->setMaxRows(1);
    ui::GridColumn columns[2] = {{}, {.header = "ｺｰﾄﾞ", .type = type, .locked = false, .replace = true,
                                      .figures = type == ui::CellType::Edit ? TypedFigures::Digits : TypedFigures::None}};
    if (type == ui::CellType::Number) columns[1].decimals = 0;
    ui::applyColumns(*grid, columns);
    grid->setText(1, 1, held);
    grid->show();
    grid->setFocus();
    grid->setActiveCell(1, 1);
    QApplication::processEvents();
    e->editor = [grid]() -> QWidget* { return grid->editor() ? grid->editor() : grid->view(); };
    e->held = [grid] { return grid->getText(1, 1); };
    return e;
}

// The breakdown's code cell with the input method on: the first key reaches
// the cell half-width and opens it, the input method then commits the rest
// full-width; or the input method commits the whole code on a cell not yet
// edited. Each way the cell holds the digits typed. Before, 「5１０１」 stayed
// in a code cell and read as no code (the line was not made, without a
// word), and a commit on a cell not yet edited was lost.
TEST(TypedFigures, FullWidthDigitsOpenAGridCellAndAreReadAsDigits) {
    const struct {
        const char* what;
        ui::CellType type;
        const char* firstKey;   // a half-width key on the cell first; "" none
        const char* committed;  // then the input method's commit
        const char* held;       // after Enter
    } cases[] = {
        {"code cell, a key then the input method", ui::CellType::Edit, "5", "１０１", "5101"},
        {"code cell, the input method alone", ui::CellType::Edit, "", "５１０１", "5101"},
        {"code cell, a letter is kept for the commit to refuse", ui::CellType::Edit, "", "５Ａ", "5Ａ"},
        {"number cell, the input method alone", ui::CellType::Number, "", "１２３", "123"},
        {"number cell, a key then the input method", ui::CellType::Number, "4", "５６", "456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Entry> e = cellNotEdited(c.type, "2001");
        if (*c.firstKey) QTest::keyClicks(e->editor(), QString::fromUtf8(c.firstKey));
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.committed));
        QApplication::sendEvent(e->editor(), &commit);
        uitest::enter(e->editor());
        QApplication::processEvents();
        EXPECT_EQ(e->held(), c.held);
        EXPECT_TRUE(e->dialogs.messages().empty());
    }
    // A full-width digit arriving as a key (an input method that sends keys)
    // opens a number cell as it opens a text cell.
    const std::unique_ptr<Entry> e = cellNotEdited(ui::CellType::Number, "7");
    uitest::key(e->editor(), 0, QString::fromUtf8("８"));
    uitest::enter(e->editor());
    EXPECT_EQ(e->held(), "8");
}

}  // namespace typed_figures_test
