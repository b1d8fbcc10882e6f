/*
 * Keeps the lines in a vector and treats the grid as a drawing of it, so cell text counts only
 * once a commit has read it back. Enter in the grid, Enter in the code box and the picker's button
 * all end in setValue(true) on a hidden button, whose click handler runs the commit at once. Each
 * source makes its target cell active first, because the commits read the active row and never the
 * sender's text. A commit then stores the value, redraws the row from its line and moves the
 * cursor.
 */
#include "demo_form.h"

#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "platform/ui/grid_number.h"

namespace griddemo {

namespace {
// Colours hold red in the lowest byte and blue in the highest, so 0x00FFFF is red plus green,
// which gives yellow.
constexpr ui::GridColor kWhite = 0xFFFFFF;
constexpr ui::GridColor kYellow = 0x00FFFF;
}  // namespace

DemoForm::DemoForm(QWidget* parent) : ui::Form("DEMO", parent) {
    auto* lay = new QVBoxLayout(this);
    imText1 = new ui::ImText(this);
    ss = new ui::Grid(this);
    lay->addWidget(imText1);
    lay->addWidget(ss);
    for (int i = 0; i < 2; ++i) {
        ENTER[i] = new ui::CommandButton(this);
        ENTER[i]->setCaption("ENTER");
        ENTER[i]->hide();
    }
    ENTER[kCommitCode]->onClick = [this] { commitCode(); };
    ENTER[kCommitQty]->onClick = [this] { commitQty(); };

    resize(640, 400);

    // Enter in the code box hands the code over as another window would.
    imText1->onKeyPress = [this](int16_t& key) {
        if (key != 13) return;
        // Zeroing the key swallows the Enter, so the box does nothing further with it.
        key = 0;
        ss->setRow(ss->activeRow());
        ss->setCol(kColCode);
        ss->setText(imText1->text());
        ss->activateCurrentCell();
        // The commit runs inside this call, so the box is emptied only after its code has been
        // taken from the cell.
        ENTER[kCommitCode]->setValue(true);
        imText1->setText("");
        ss->setFocus();
    };

    ss->onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) commitGridCell();
    };
    // Leaving a row throws away what was typed there and not committed.
    ss->onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        // With no row to go to, the old row keeps its text and its highlight.
        if (newRow < 1) return;
        // White comes before yellow so that a move within one row, where row equals newRow, still
        // ends highlighted.
        paintRow(row, kWhite);
        showRow(row);
        paintRow(newRow, kYellow);
    };
}

void DemoForm::Form_Load() {
    lines.clear();
    ss->setMaxCols(3);
    ss->setMaxRows(1);
    ss->setText(kColCode, 0, "コード");
    ss->setText(kColName, 0, "名称");
    ss->setText(kColQty, 0, "数量");
    ss->setColWidth(kColCode, 6);
    ss->setColWidth(kColName, 20);
    ss->setColWidth(kColQty, 10.5);
    // Row -1 with column -1 addresses every cell. The row stays -1 below, so each setCol selects a
    // whole column: code and quantity are unlocked again, the name stays locked.
    ss->setRow(-1), ss->setCol(-1), ss->setLock(true);
    ss->setProtect(true);
    ss->setCol(kColCode);
    ss->setCellType(ui::CellType::Number);
    ss->setTypeNumberDecPlaces(0);
    ss->setTypeNumberMin("-210");
    ss->setTypeNumberMax("99999");
    ss->setLock(false);
    ss->setCol(kColName);
    ss->setCellType(ui::CellType::Static);
    ss->setCol(kColQty);
    ss->setCellType(ui::CellType::Number);
    ss->setTypeNumberDecPlaces(2);
    ss->setTypeNumberShowSep(true);
    ss->setTypeNumberMin("-9999999.99");
    ss->setTypeNumberMax("9999999.99");
    ss->setLock(false);
    ss->setEditEnterAction(ui::kEnterStay);  // the commit decides where the cursor goes
    ss->setActiveCell(kColCode, 1);
    paintRow(1, kYellow);
}

// Enter in the name column commits nothing, as neither test matches.
void DemoForm::commitGridCell() {
    const int col = ss->activeCol();
    ss->setRow(ss->activeRow());
    ss->setCol(col);
    if (col == kColCode) ENTER[kCommitCode]->setValue(true);
    if (col == kColQty) ENTER[kCommitQty]->setValue(true);
}

// The code in column 1 of the active row becomes the row's line.
void DemoForm::commitCode() {
    const int row = ss->activeRow();
    auto code = ui::parseGridNumber(ss->getValue(kColCode, row));
    // Looks the code up with count, since indexing the map would add the unknown code. A refused
    // code is replaced by what the line held, or by blanks in the entry row.
    if (!code || catalog.count(static_cast<int>(*code)) == 0) {
        ui::beep();
        showRow(row);
        return;
    }
    const bool entryRow = row > static_cast<int>(lines.size());
    // With two lines, row 3 is the entry row: the push makes three lines and the grid grows to
    // four rows. An existing line changes only its code and keeps its quantity.
    if (entryRow) {
        lines.push_back(Line{static_cast<int>(*code), 0});
        ss->setMaxRows(static_cast<int>(lines.size()) + 1);
    } else {
        lines[static_cast<size_t>(row - 1)].code = static_cast<int>(*code);
    }
    showRow(row);
    ss->setActiveCell(kColQty, row);
}

// The quantity of the active row; then on to the next row's code.
void DemoForm::commitQty() {
    const int row = ss->activeRow();
    if (row > static_cast<int>(lines.size())) {  // no line yet: the code comes first
        ui::beep();
        showRow(row);
        ss->setActiveCell(kColCode, row);
        return;
    }
    auto qty = ui::parseGridNumber(ss->getValue(kColQty, row));
    // An empty or unreadable quantity is stored as 0.
    lines[static_cast<size_t>(row - 1)].qty = qty ? *qty : 0;
    showRow(row);
    // Row + 1 exists, because the grid has one row more than there are lines.
    ss->setActiveCell(kColCode, row + 1);
}

// Redraws one row from its line, or blanks it when it has none. It moves the grid's current row
// and column, so callers must set them again before using them.
void DemoForm::showRow(int row) {
    if (row < 1 || row > ss->maxRows()) return;
    if (row > static_cast<int>(lines.size())) {
        ss->setText(kColCode, row, "");
        ss->setText(kColName, row, "");
        ss->setText(kColQty, row, "");
        return;
    }
    const Line& l = lines[static_cast<size_t>(row - 1)];
    ss->setText(kColCode, row, std::to_string(l.code));
    ss->setText(kColName, row, catalog[l.code]);
    ss->setRow(row);
    ss->setCol(kColQty);
    // Set as a number, so the cell applies its own format: 1234.5 reads 1,234.50.
    ss->setValue(l.qty);
}

void DemoForm::paintRow(int row, ui::GridColor color) {
    if (row < 1 || row > ss->maxRows()) return;
    ss->setRow(row);
    ss->setCol(-1);
    ss->setBackColor(color);
}

// Keeps a reference to the opener, which must outlive this window.
PickForm::PickForm(DemoForm& target, QWidget* parent) : ui::Form("PICK", parent), target_(target) {
    auto* lay = new QVBoxLayout(this);
    imText1 = new ui::ImText(this);
    OK = new ui::CommandButton(this);
    OK->setCaption("決定");
    lay->addWidget(imText1);
    lay->addWidget(OK);
    // The hand-over: write the code into the opener's grid, press its ENTER, close.
    OK->onClick = [this] {
        ui::Grid& g = *target_.ss;
        g.setRow(g.activeRow());
        g.setCol(kColCode);
        g.setText(imText1->text());
        g.activateCurrentCell();
        target_.ENTER[kCommitCode]->setValue(true);
        Unload();
    };
}

}  // namespace griddemo
