/*
 * Builds and runs the parts that both kinds of sheet window use: the column table and its layout,
 * the checks on keys typed in the grid, and the lists beside the header boxes. A window takes
 * SheetColumns, changes its own columns and passes the table to LayoutSheetColumns. Afterwards its
 * grid events go through SheetEnterGoesOn, SheetNoteTyped and TypeRateCode, which all rely on the
 * fixed column numbers of that table and on one entry row below the sheet's lines.
 */
#include "editor/forms/sheet_widgets.h"

#include <QFrame>
#include <QGridLayout>

#include <string>
#include <vector>

#include "editor/mei_words.h"
#include "maint/dic_db.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/file_names.h"
#include "shell/format.h"
#include "shell/paths.h"
#include "shell/search_words.h"
#include "shellui/search_word_list_box.h"
#include "store/state.h"

namespace editor {

// A caption takes one column of its own. From column 0, a control with a caption and span 3 puts
// the caption in column 0 and the control in 1..3, and the next one starts at column 4.
void SheetHeaderRows::place(QWidget& control, const char* caption, int span) {
    control.setParent(&window_);
    if (caption) grid_.addWidget(ui::captionFor(control, caption), row_, col_++);
    grid_.addWidget(&control, row_, col_, 1, span);
    col_ += span;
}

void SheetHeaderRows::nextRow() {
    ++row_;
    col_ = 0;
}

void ShowAsAmounts(std::initializer_list<ui::Label*> labels) {
    for (ui::Label* l : labels) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
}

ui::GridColumn SheetAmountColumn(const char* header, double width) {
    return {.header = header, .width = width, .type = ui::CellType::Number, .decimals = 0, .grouped = true,
            .align = ui::HAlign::Right};
}

SheetColumnTable SheetColumns() {
    // Kind 0 gives the second code column width 0 rather than leaving it out, so the columns after
    // it keep their numbers.
    const int16_t codeKind = store::state().CodeKind;
    const auto baseMark = [](int rateLine) {
        std::string name = store::state().CostItemNames[rateLine];
        return ui::GridColumn{.header = shell::SqueezeBlanks(name), .width = 3, .type = ui::CellType::Static};
    };
    constexpr auto kStatic = ui::CellType::Static;
    constexpr auto kEdit = ui::CellType::Edit;
    // An element's position is its column number, so unnamed and zero-width entries must stay in
    // place. The note, for example, is element 13, the number SheetNoteTyped tests.
    return {{
        // The row numbers keep the grid's own header column.
        {.header = "", .width = ui::GridModel::kStandardHeaderColWidth},
        {.header = "明細", .width = 3, .type = kStatic},
        {.header = "ｺｰﾄﾞ", .width = 5, .type = ui::CellType::Number, .decimals = 0, .min = "-210", .max = "99999",
         .align = ui::HAlign::Right, .locked = false},
        {.header = codeKind == 2 ? "ｺｰﾄﾞ3" : "ｺｰﾄﾞ2", .width = codeKind != 0 ? 9.0 : 0.0, .type = kEdit,
         .locked = false, .replace = true},
        {.header = "種　　別", .width = 28, .type = kEdit, .maxLen = 61, .multiLine = true},
        {.header = "単位", .width = 4, .type = kEdit},
        {.header = "数 量", .width = 13, .type = ui::CellType::Number, .decimals = 3, .grouped = true,
         .min = kLineQtyMin, .max = kLineQtyMax, .align = ui::HAlign::Right, .locked = false},
        {.header = "", .width = 0, .type = kStatic},
        SheetAmountColumn("単  価", 12),
        SheetAmountColumn("", 0),
        SheetAmountColumn("", 0),
        baseMark(2),
        baseMark(4),
        {.header = "備考", .width = 8, .type = kEdit, .align = ui::HAlign::Left, .locked = false, .maxLen = 8},
        SheetAmountColumn("", 12),
        SheetAmountColumn("管材費", 12),
        SheetAmountColumn("二次製品単価", 12),
        SheetAmountColumn("二次製品金額", 14),
        SheetAmountColumn("実行予算単価", 12),
        SheetAmountColumn("実行予算金額", 14),
        {.header = "分類番号", .width = 9, .type = kStatic},
        {.header = "", .width = 40, .type = kStatic},
        {.header = "区分", .width = 4, .type = kStatic},
    }};
}

void LayoutSheetColumns(ui::Grid& ss, const SheetColumnTable& columns, int32_t lineCount, double rowHeight) {
    // The extra row is the entry row: a sheet of 5 lines gets 6 rows, and an empty sheet still
    // gets one.
    ss.setMaxRows(lineCount + 1);
    ss.setEditEnterAction(ui::kEnterStay);
    ui::applyColumns(ss, columns);
    ss.setColsFrozen(4);
    for (int r = 1; r <= ss.maxRows(); ++r) ss.setRowHeight(r, rowHeight);
    // The window is used again for the next sheet it opens: nothing the
    // last one showed stays in a row this sheet's lines leave empty.
    if (ss.maxCols() >= 1 && ss.maxRows() >= 1) ss.clearRange(1, 1, ss.maxCols(), ss.maxRows());
}

bool SheetEnterGoesOn(ui::Grid& ss, int32_t lineCount) {
    const int c = ss.activeCol(), r = ss.activeRow();
    // The current cell is set to the active one first, so that a commit that follows works on the
    // cell where Enter was pressed.
    ss.setCol(c);
    ss.setRow(r);
    // With 5 lines the entry row is 6, so Enter on row 7 moves the cursor to column 2 of row 6 and
    // commits nothing.
    if (r > lineCount + 1) {
        ss.setCol(2);
        ss.setRow(lineCount + 1);
        ss.setActiveCell(2, lineCount + 1);
        return false;
    }
    // Val gives 0 for an empty cell and for a typed 0 alike, so both are refused. Only the code
    // column is checked this way.
    if (c == 2 && vb::Val(ss.getValue(2, r)) == 0) {
        ui::beep();
        return false;
    }
    return true;
}

void SheetNoteTyped(ui::Grid& ss, int32_t lineCount, const std::function<bool(int row, const std::string&)>& store) {
    const int c = ss.activeCol(), r = ss.activeRow();
    // Changes in other columns, or below the entry row, never reach `store`.
    if (c != 13 || r < 1 || r > lineCount + 1) return;
    if (!store(r, ss.getText(13, r))) ss.setText(13, r, "");
}

void TypeRateCode(ui::Grid& ss, ui::CommandButton& commitCode, int index) {
    const int r = ss.activeRow();
    if (r < 1) return;
    ss.setRow(r);
    ss.setCol(2);
    // Index 0 types -2 and index 3 types -5.
    ss.setText(2, r, std::to_string(-2 - index));
    // Setting the value presses the button, so the code has to be in the cell before this.
    commitCode.setValue(true);
}

void ListNameWords(ui::ImText& box, ui::ListBox& list, int16_t key) {
    if (maint::dicState().DicDbEnabled == 0) return;
    // The empty test comes before the key test, so the key that deletes the last character still
    // hides the list.
    const std::string t = text::trimBlanks(box.text());
    if (t.empty()) {
        list.clear();
        list.setVisible(false);
        return;
    }
    // Backspace (8) and Delete (46) lie outside these ranges and search again with the shortened
    // text.
    if (key < 8 || (key >= 32 && key <= 45)) return;  // blank, paging and cursor keys list nothing
    list.clear();
    std::vector<std::string> words;
    try {
        // Opening the database and searching it share one try, so a failure of either is reported
        // the same way.
        words = FindSheetWords(maint::OpenDicDb(), t);
    } catch (const vb::PlatformError& e) {
        if (vb::stoppedByUser(e)) return;  // the check of the database stopped: no list, the text stays
        ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly, "エラー");
        box.setText("");
        return;
    }
    if (words.empty()) return;
    list.setVisible(true);
    for (const std::string& w : words) list.addItem(w);
}

void AddNameWord(ui::ImText& box, ui::ListBox& list) {
    // Both settings must be 1; otherwise the list is not hidden either.
    if (maint::dicState().DicDbEnabled != 1 || maint::dicState().DicAutoAdd != 1) return;
    list.setVisible(false);
    try {
        AddSheetWord(maint::OpenDicDb(), box.text());
    } catch (const vb::PlatformError& e) {
        // Unlike in ListNameWords, the box keeps its text after an error.
        if (!vb::stoppedByUser(e)) ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly, "エラー");
    }
}

void LoadUnitNames(ui::ListBox& list) {
    list.clear();
    // Each name is added as soon as it is read, so the names before a read error stay in the list.
    vb::trySkip([&] {
        vb::SettingsReader r(shell::programFile(shell::files::kUnitNames));
        while (!r.atEnd()) list.addItem(r.readText());
    });
}

void FillSearchWords(ui::ListBox& list) {
    shell::SearchWordListBox target(list);
    shell::FillSearchWordList(target);
}

}  // namespace editor
