#include "editor/forms/sheet_widgets.h"

#include <QFrame>
#include <QGridLayout>

#include <string>
#include <vector>

#include "editor/mei_words.h"
#include "maint/dic_db.h"
#include "platform/db/connection.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/file_names.h"
#include "shell/format.h"
#include "shell/paths.h"
#include "shell/search_words.h"
#include "shellui/search_word_list_box.h"
#include "store/state.h"

namespace editor {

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

void LayoutSheetColumns(ui::Grid& ss, const SheetColumn (&columns)[23], int32_t lineCount, double rowHeight) {
    constexpr int kCols = 22;
    ss.setMaxCols(kCols);
    ss.setMaxRows(lineCount + 1);
    ss.setEditEnterAction(ui::kEnterStay);
    ss.setProtect(true);
    ss.setCol(-1);
    ss.setRow(-1);
    ss.setLock(true);
    for (int c : {6, 2, 3, 13}) {
        ss.setCol(c);
        ss.setRow(-1);
        ss.setLock(false);
    }
    ss.setColsFrozen(4);
    for (int r = 1; r <= ss.maxRows(); ++r) ss.setRowHeight(r, rowHeight);
    for (int c = 1; c <= kCols; ++c) {
        const SheetColumn& col = columns[c];
        ss.setCol(c);
        ss.setRow(-1);
        ss.setCellType(col.type);
        ss.setColWidth(c, col.width);
        ss.setText(c, 0, col.header);
        if (col.type == ui::CellType::Number) {
            ss.setTypeNumberDecPlaces(0);
            ss.setTypeNumberShowSep(true);
            ss.setTypeHAlign(ui::HAlign::Right);
        }
    }
    ss.setCol(2);
    ss.setTypeNumberShowSep(false);
    ss.setTypeNumberMin("-210");
    ss.setTypeNumberMax("99999");
    const int16_t codeKind = store::state().CodeKind;
    ss.setColWidth(3, codeKind != 0 ? 9 : 0);
    ss.setText(3, 0, codeKind == 2 ? "ｺｰﾄﾞ3" : "ｺｰﾄﾞ2");
    ss.setCol(3);
    ss.setEditModeReplace(true);  // a code typed on a code cell replaces it
    ss.setCol(4);
    ss.setTypeEditMultiLine(true);
    ss.setTypeMaxEditLen(61);
    ss.setCol(6);
    ss.setTypeNumberDecPlaces(3);
    ss.setTypeNumberMin("-9999999.999");
    ss.setTypeNumberMax("9999999.999");
    for (int c : {11, 12}) {
        std::string name = store::state().CostItemNames[c == 11 ? 2 : 4];
        ss.setText(c, 0, shell::SqueezeBlanks(name));
    }
    ss.setCol(13);
    ss.setTypeMaxEditLen(8);
    ss.setTypeHAlign(ui::HAlign::Left);
}

void ListNameWords(ui::ImText& box, ui::ListBox& list, int16_t key) {
    if (maint::dicState().DicDbEnabled == 0) return;
    const std::string t = text::trimBlanks(box.text());
    if (t.empty()) {
        list.clear();
        list.setVisible(false);
        return;
    }
    if (key < 8 || (key >= 32 && key <= 45)) return;  // blank, paging and cursor keys list nothing
    list.clear();
    std::vector<std::string> words;
    try {
        db::Connection c;
        c.open(maint::dicState().DicDbConnString);
        words = FindSheetWords(c, t);
    } catch (const vb::PlatformError& e) {
        ui::msgBox(std::to_string(e.number()) + ":" + e.text(), ui::vbOKOnly, "エラー");
        box.setText("");
        return;
    }
    if (words.empty()) return;
    list.setVisible(true);
    for (const std::string& w : words) list.addItem(w);
}

void AddNameWord(ui::ImText& box, ui::ListBox& list) {
    if (maint::dicState().DicDbEnabled != 1 || maint::dicState().DicAutoAdd != 1) return;
    list.setVisible(false);
    try {
        db::Connection c;
        c.open(maint::dicState().DicDbConnString);
        AddSheetWord(c, box.text());
    } catch (const vb::PlatformError& e) {
        ui::msgBox(std::to_string(e.number()) + ":" + e.text(), ui::vbOKOnly, "エラー");
    }
}

void LoadUnitNames(ui::ListBox& list) {
    list.clear();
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
