/*
 * Shows the stored search words in a grid and writes them back when the window closes. Form_Load
 * fills the grid and notes in loadedRecords_ how many records the list reported; Form_QueryUnload
 * hands that number and the grid's rows to SaveSearchWords. Until then changes live only in the
 * grid. The current row is marked by its background colour, which paintRow sets as the cursor
 * moves and as rows are deleted.
 */
#include "maint/forms/mojiedit.h"

#include <QVBoxLayout>

#include "platform/ui/colors.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/search_words.h"

namespace maint {

namespace {

const ui::GridColor kCurrentWord = ui::qbColor(14);
const ui::GridColor kOtherWord = ui::qbColor(15);

}  // namespace

mojiedit::mojiedit()
    : ui::Form(shell::form::mojiedit), ss(this), menuBar(this), SAKUJO(menuBar.addItem("削除(&D)")),
      cancel(menuBar.addItem("閉じる(&Q)")) {
    setCaption("検索文字編集");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&ss);
    resize(420, 520);
    SAKUJO.onClick = [this] { SAKUJO_Click(); };
    cancel.onClick = [this] { Unload(); };
    ss.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        // A move to no row, or to the header, keeps the mark where it is. Going from row 3 to row
        // 5 clears 3 and marks 5.
        if (newRow < 1) return;
        paintRow(row, false);
        paintRow(newRow, true);
    };
    ss.onClick = [this](int, int row) {
        if (row >= 1) paintRow(row, true);
    };
}

void mojiedit::paintRow(int row, bool current) {
    // The range test lets callers pass a row that does not exist, such as a header row.
    if (row >= 1 && row <= ss.maxRows()) ss.setBackColor(1, row, current ? kCurrentWord : kOtherWord);
}

void mojiedit::Form_Load() {
    placeBy([this] { Move(ui::screenWidthTwips() - Width(), 0); });
    ui::GridColumn word;
    word.header = "文字";
    word.width = 42;
    word.locked = false;
    // The empty first entry stands for column 0, which puts the words in column 1, the column used
    // throughout this form.
    const ui::GridColumn columns[] = {{}, word};
    ui::applyColumns(ss, columns);
    ss.setColsFrozen(0);
    ss.setTypeMaxEditLen(1, 1, shell::kSearchWordWidth);
    shell::SearchWordList list;
    shell::TrapFileErrors([&] { list = shell::LoadSearchWords(); });
    loadedRecords_ = list.records;
    ss.setMaxRows(shell::SearchWordRows(static_cast<int>(list.words.size())));
    for (std::size_t k = 0; k < list.words.size(); ++k) ss.setText(1, static_cast<int>(k) + 1, list.words[k]);
    paintRow(1, true);
    ss.setActiveCell(1, 1);
    Show();
}

std::vector<std::string> mojiedit::rows() const {
    std::vector<std::string> out;
    for (int r = 1; r <= ss.maxRows(); ++r) out.push_back(ss.getText(1, r));
    return out;
}

void mojiedit::SAKUJO_Click() {
    // The last remaining row is never deleted, so the grid keeps a row to type in.
    if (ss.maxRows() <= 1) return;
    const int row = ss.activeRow() < 1 ? 1 : ss.activeRow();
    paintRow(row, false);
    const int rows = ss.maxRows();
    ss.deleteRows(row, 1);
    ss.setMaxRows(rows - 1);
    // The grid decides which row is active after the deletion, so it is asked again; a value below
    // 1 falls back to row 1.
    paintRow(ss.activeRow() < 1 ? 1 : ss.activeRow(), true);
}

void mojiedit::Form_QueryUnload(int16_t& cancelUnload, int) {
    // The list goes to the file whichever way the window closes.
    if (!shell::TrapFileErrors([&] { shell::SaveSearchWords(rows(), loadedRecords_); })) cancelUnload = 1;
}

}  // namespace maint
