/*
 * Builds and runs the window that the package table editors share. The layout decides which menu
 * items, choice list and tools appear, and the derived editor supplies loadEditor, commitCell and
 * listChosen. An Enter in the grid goes through commitActiveCell to commitCell inside guarded, and
 * the editor passes the result to applyStore, which updates the cell and may add an empty row.
 * Printing first fills doc_ from the grid, shows it in the page view over the window, and sends
 * that same document to the printer. The package database is opened in Form_Load and closed on
 * unload, so database steps belong between the two.
 */
#include "pricedb/forms/db_pk_frame.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/print/grid_print.h"
#include "platform/print/preview_view.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "pricedb/forms/pack_db_opening.h"
#include "pricedb/pack_db.h"
#include "print/tanka_p.h"
#include "shell/state.h"

namespace pricedb {

namespace {

// The grid's Enter action of each cursor-move option ("右方向" moves to the next cell).
constexpr std::array<int, 5> kEnterActions = {ui::kEnterStay, ui::kEnterUp, ui::kEnterDown, ui::kEnterLeft,
                                              ui::kEnterNext};
const char* const kMoveCaptions[] = {"移動なし", "上方向", "下方向", "左方向", "右方向"};

}  // namespace

// The two optional menu items are added after the fixed ones, and their pointers stay null when
// the layout does not ask for them. Code that touches GYOdelete or BUNKENsaku must therefore test
// the pointer first.
PackTableEditor::PackTableEditor(const PackTableLayout& layout)
    : ui::Form(layout.formName), menuBar(this), fmcancel(menuBar.addItem("閉じる(&Q)")),
      ssprint(menuBar.addItem("印刷(&P)")), Label1(this), Label2(this), Combo1(this), imText3(this), FrameSS(this),
      ss(this), FramePRE(this), Lapage(&FramePRE), ComPREP(&FramePRE), ComPcan(&FramePRE), layout_(layout) {
    if (layout.rowTools) GYOdelete = &menuBar.addItem("行削除(&D)");
    if (layout.searchMenu) BUNKENsaku = &menuBar.addItem("分類(&R)");
    setCaption(layout.caption);
    build();
}

PackTableEditor::~PackTableEditor() = default;

void PackTableEditor::build() {
    // The page view covers the window: nothing behind it shows through.
    FramePRE.setAutoFillBackground(true);
    ssPreview = new printdoc::PreviewView(&FramePRE);
    ssPreview->setFit(printdoc::PreviewView::Fit::PageWidth);
    ComPREP.setCaption("印刷");
    ComPcan.setCaption("中止");
    auto* pre = new QVBoxLayout(&FramePRE);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&Lapage);
    buttons->addStretch(1);
    buttons->addWidget(&ComPREP);
    buttons->addWidget(&ComPcan);
    pre->addLayout(buttons);
    pre->addWidget(ssPreview, 1);

    FrameSS.setCaption("Enter後の移動");
    auto* moves = new QHBoxLayout(&FrameSS);
    for (std::size_t i = 0; i < ComSS.size(); ++i) {
        ComSS[i] = new ui::OptionButton(&FrameSS);
        ComSS[i]->setCaption(kMoveCaptions[i]);
        moves->addWidget(ComSS[i]);
        // The index is captured by value, so each button keeps its own number; ComSS_Click uses it
        // to look up kEnterActions, which must stay in the order of kMoveCaptions.
        ComSS[i]->onClick = [this, i] { ComSS_Click(static_cast<int>(i)); };
    }
    imText3.setLocked(true);

    auto* top = new QGridLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    top->setMenuBar(&menuBar);
    auto* bar = new QHBoxLayout;
    bar->addWidget(&Label1);
    bar->addWidget(&Combo1, 3);
    bar->addWidget(&Label2);
    bar->addWidget(&imText3, 1);
    bar->addWidget(&FrameSS);
    bar->addStretch(1);
    top->addLayout(bar, 0, 0);
    top->addWidget(&ss, 1, 0);
    // The page view spans both rows of the layout, lying over the bar and the grid, so showing or
    // hiding FramePRE is enough to switch views.
    top->addWidget(&FramePRE, 0, 0, 2, 1);
    top->setRowStretch(1, 1);

    const bool list = layout_.listLabel != nullptr;
    Label1.setVisible(list);
    Combo1.setVisible(list);
    Label2.setVisible(list);
    // The unit box needs both a list and the row tools; an editor with a list but without row
    // tools leaves it hidden.
    imText3.setVisible(list && layout_.rowTools);
    FrameSS.setVisible(layout_.rowTools);
    if (list) Label1.setCaption(layout_.listLabel);
    Combo1.setVisibleLines(35);
    FramePRE.setVisible(false);

    fmcancel.onClick = [this] { vb::trySkip([this] { Unload(); }); };
    ssprint.onClick = [this] { ssprint_Click(); };
    if (GYOdelete) GYOdelete->onClick = [this] { GYOdelete_Click(); };
    ComPREP.onClick = [this] { ComPREP_Click(); };
    ComPcan.onClick = [this] { ComPcan_Click(); };
    // An index of -1, meaning no entry, is dropped here, so listChosen can use its argument as a
    // position without testing it.
    Combo1.onClick = [this] {
        if (Combo1.listIndex() >= 0) listChosen(Combo1.listIndex());
    };
    // A click on the header row 0 keeps the earlier selection. A click on row 4 stores {4, 4}, the
    // single-row form that GYOdelete_Click requires.
    ss.onClick = [this](int, int row) {
        if (row != 0) SelectedRow = {row, row};
    };
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) commitActiveCell();
    };
    QObject::connect(ssPreview->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ShowPreviewPage(); });
}

const db::Connection& PackTableEditor::conn() const { return PackDbConnection(); }

// Only a PlatformError is caught; other exceptions pass through. A stop by the user gives false
// without a message. What the step changed before it failed is not undone here, so a step should
// write to the grid after its database call.
bool PackTableEditor::guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const vb::PlatformError& e) {
        if (!vb::stoppedByUser(e)) ui::msgBox(e.text(), ui::vbOKOnly | ui::vbExclamation, std::string(layout_.caption));
        return false;
    }
}

// When the database cannot be opened the method returns before Show and loadEditor. An editor with
// a list starts with its grid hidden, which also keeps ssprint_Click from printing until the grid
// is shown.
void PackTableEditor::Form_Load() {
    Move(0, 0, ui::screenWidthTwips(), 0.95 * ui::screenHeightTwips());
    if (!OpenPackDbForWindow(*this, layout_.caption)) return;
    setCaption(std::string(layout_.caption) + " " + shell::state().PackDbPath);
    Show();
    FramePRE.setVisible(false);
    SelectedRow = {0, 0};
    // No cursor move chosen, as at the first opening: Enter leaves the
    // cursor where it is.
    for (ui::OptionButton* o : ComSS) o->setValue(false);
    ss.setEditEnterAction(ui::kEnterStay);
    if (layout_.listLabel != nullptr) {
        ss.setVisible(false);
        guarded([this] { loadEditor(); });
        Combo1.setFocus();
    } else {
        ss.setVisible(true);
        guarded([this] { loadEditor(); });
        ss.setFocus();
    }
}

// The connection is closed before unloadEditor runs, so an override must not count on conn().
void PackTableEditor::Form_QueryUnload(int16_t&, int) {
    ClosePackDb();
    unloadEditor();
}

// The cell position is saved in EditCol and EditRow before the commit. Header cells, with row or
// column 0, are ignored.
void PackTableEditor::commitActiveCell() {
    EditCol = ss.activeCol();
    EditRow = ss.activeRow();
    if (EditRow < 1 || EditCol < 1) return;
    ss.setRow(EditRow);
    guarded([this] { commitCell(EditCol, EditRow); });
}

// Beep, message and nothing leave the cell as typed and return false. After a store the cell takes
// s.shown, the text as stored, before a new record adds the next empty row at the end.
bool PackTableEditor::applyStore(const CellStore& s, int col, int row) {
    switch (s.kind) {
    case CellStore::Kind::Nothing: return false;
    case CellStore::Kind::Beep: ui::beep(); return false;
    case CellStore::Kind::Message: ui::msgBox(s.message, ui::vbOKOnly); return false;
    case CellStore::Kind::Stored: break;
    }
    if (s.announced) ui::msgBox(kNewRecordNotice, ui::vbOKOnly);
    ss.setText(col, row, s.shown);
    if (s.added) appendEmptyRow();
    return true;
}

void PackTableEditor::appendEmptyRow() { ss.setMaxRows(ss.maxRows() + 1); }

void PackTableEditor::setNumberCell(int col, int row, double v) {
    ss.setText(col, row, v == 0 ? std::string() : ui::GridModel::numberText(v));
}

// The name decides: a number without a standard item empties both cells, so an unknown number does
// not stay beside an old name.
void PackTableEditor::ShowStandardItem(int32_t number, int group, int col, int row) {
    const auto name = StdItemName(conn(), group, number);
    ss.setText(col, row, name ? std::to_string(number) : std::string());
    ss.setText(col + 1, row, name.value_or(std::string()));
}

// ---- cursor move and row deletion ----------------------------------------------------------

void PackTableEditor::ComSS_Click(int index) {
    if (index < 0 || index >= static_cast<int>(kEnterActions.size())) return;
    ss.setEditEnterAction(kEnterActions[static_cast<std::size_t>(index)]);
    ss.setFocus();
}

// The selection must be one row above the last, because the last row is the empty one for new
// input. With 10 rows, rows 1 to 9 can be deleted and row 10 cannot.
void PackTableEditor::GYOdelete_Click() {
    const int row = SelectedRow[0];
    if (ss.activeRow() < 1 || ss.maxRows() <= 1 || row <= 0 || row >= ss.maxRows() || SelectedRow[0] != SelectedRow[1])
        return;
    // The last column holds the record's key. A row not yet stored has no positive key there and
    // is left alone.
    const double key = vb::Val(ss.getValue(ss.maxCols(), row));
    if (!(key > 0)) return;
    guarded([&] {
        const std::string table = rowTable();
        if (table.empty()) return;
        const int answer = ui::msgBox("選択されたデータを削除します。", ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2,
                                      std::to_string(row) + "行");
        if (answer == ui::vbNo) return;
        // The grid row is removed only after the record has been deleted, so a deletion that fails
        // leaves the row in view.
        if (!DeletePackRecord(conn(), table, static_cast<int32_t>(key))) return;  // cut: a typed code, a whole number
        ss.deleteRows(row, 1);
        ss.setMaxRows(ss.maxRows() - 1);
        // The row that moved up is not the one the user chose.
        SelectedRow = {0, 0};
    });
}

// ---- print with the page view --------------------------------------------------------------

void PackTableEditor::ssprint_Click() {
    if (ss.maxRows() < 1 || !ss.isVisible()) return;
    const bool list = layout_.listLabel != nullptr;
    if (list && Combo1.listIndex() < 0) return;
    printdoc::GridPrintSettings s;
    s.header = PackTablePrintHeader(layout_.printTitle, list ? Combo1.list(Combo1.listIndex()) : std::string(),
                                    QDate::currentDate().toString("yyyy/MM/dd").toStdString());
    s.jobName = "スプレッドシート";
    s.progressText = "印 刷 中";
    s.landscape = true;
    // The page view receives a pointer to doc_, so the document is a member that lives on after
    // this method. ComPREP_Click later prints these pages without reading the grid again.
    doc_ = printdoc::Document();
    printdoc::PrintGridPages(doc_, ss, s);
    ssPreview->setDocument(&doc_);
    showPreview(true);
    ShowPreviewPage();
}

void PackTableEditor::ShowPreviewPage() {
    const int count = static_cast<int>(doc_.pages().size());
    if (count == 0) return Lapage.setCaption(std::string());
    const QScrollBar* bar = ssPreview->verticalScrollBar();
    // The scroll position is scaled to the pages. With 4 pages, maximum 3000 and page step 1000,
    // the span is 4000; value 1000 gives 1 + 1000 * 4 / 4000 = 2, and value 3000 gives 4.
    const int span = bar->maximum() + bar->pageStep();
    const int page = span > 0 ? std::min(count, 1 + bar->value() * count / span) : 1;
    Lapage.setCaption(PageLabel(page, count));
}

void PackTableEditor::showPreview(bool on) {
    FramePRE.setVisible(on);
    if (on) FramePRE.raise();
    ssprint.setVisible(!on);
    if (GYOdelete) GYOdelete->setVisible(!on);
    if (BUNKENsaku) BUNKENsaku->setEnabled(!on);
    // Detaches the document when the view closes, so that the view holds no pointer to doc_ when
    // the next print replaces it.
    if (!on) ssPreview->setDocument(nullptr);
}

void PackTableEditor::ComPREP_Click() {
    ui::PrintRequest request;
    request.setupOnly = true;
    request.Flags = 64;
    request.orientation = 2;
    try {
        if (!ui::showPrinter(request)) return;  // cancelled: the page view stays
    } catch (const vb::PlatformError&) {
        return;
    }
    {
        printdoc::GridPrintSettings s;
        s.jobName = "スプレッドシート";
        s.progressText = "印 刷 中";
        // The progress object lives for this block, so it is gone before the page view is hidden.
        const printdoc::GridPrintProgress progress(s);
        if (print::tanka_p::printerOutput())
            print::tanka_p::printerOutput()(doc_, request, s.jobName, print::tanka_p::ProgressBox::Omitted);
    }
    showPreview(false);
}

void PackTableEditor::ComPcan_Click() { showPreview(false); }

}  // namespace pricedb
