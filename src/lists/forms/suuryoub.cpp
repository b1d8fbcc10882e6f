/*
 * Lists the job's price codes with their quantities and lets the user change each price's factor
 * and print mark. Form_Load collects and sorts the codes, computes Totals and fills QtyGrid; after
 * that the handlers share Totals, where grid row k is entry k - 1. Edits in QtyGrid go through
 * StoreQtyCellEdit to the price record, and leaving a row reads that record again. QtyLineGrid
 * shows the works behind one row, and a factor entered there changes only Totals. Printing passes
 * Totals on, provided some price is marked.
 */
#include "lists/forms/suuryoub.h"

#include <QTimer>
#include <QVBoxLayout>

#include <array>

#include "job/koji_store.h"
#include "job/state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/help.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/screen.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/math.h"
#include "platform/vb/pacer.h"
#include "platform/vb/record_file.h"
#include "pricedb/pack_settings.h"
#include "print/qty_totals_print.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/print_request.h"
#include "shell/state.h"

namespace lists {

namespace {

// Colours as the grid takes them (0x00BBGGRR).
constexpr ui::GridColor kWhite = 0xFFFFFF;
constexpr ui::GridColor kCyan = 0xFFFF00;    // RGB(0, 255, 255): the active row
constexpr ui::GridColor kYellow = 0x00FFFF;  // RGB(255, 255, 0): the active cell
constexpr ui::GridColor kRed = 0x0000FF;     // RGB(255, 0, 0): the print check

constexpr int kHelpContext = 5018;

// The handlers and fillRow address columns by their position in this table: 1 is the factor, the
// only unlocked column, and 4 the print mark. Moving an entry means changing those numbers and the
// order of the cells in fillRow.
const ui::GridColumn kQtyColumns[] = {
    {.header = "ｺｰﾄﾞ", .width = 5},
    {.header = "補正", .width = 6, .type = ui::CellType::Number, .decimals = 2, .grouped = true, .min = "-99.99",
     .max = "99.99", .align = ui::HAlign::Right, .locked = false},
    {.header = "数量", .width = 13, .align = ui::HAlign::Right},
    {.header = "補正数量", .width = 13, .align = ui::HAlign::Right},
    {.header = "Check", .width = 5, .align = ui::HAlign::Center},
    {.header = "明細", .width = 3},
    {.header = "種　　別　　１", .width = 25},
    {.header = "種　　別　　２", .width = 25},
    {.header = "単位", .width = 4},
    {.header = "単  価", .width = 12, .type = ui::CellType::Number, .decimals = 0, .grouped = true,
     .align = ui::HAlign::Right},
    {.header = "二次製品", .width = 12, .type = ui::CellType::Number, .decimals = 0, .grouped = true,
     .align = ui::HAlign::Right},
    {.header = "実行予算単価", .width = 12, .type = ui::CellType::Number, .decimals = 0, .grouped = true,
     .align = ui::HAlign::Right},
    {.header = "ｺｰﾄﾞ2", .width = 10},
    {.header = "ｺｰﾄﾞ3", .width = 10},
    {.header = "R-NO", .width = 5},
};

// Column 1 takes the factor of a single work, and column 3 is the corrected quantity that
// enterLineFactor rewrites.
const ui::GridColumn kLineColumns[] = {
    {.header = "", .width = 3},
    {.header = "補正", .width = 6, .type = ui::CellType::Number, .decimals = 2, .grouped = true,
     .align = ui::HAlign::Right, .locked = false},
    {.header = "数量", .width = 13, .align = ui::HAlign::Right},
    {.header = "補正数量", .width = 13, .align = ui::HAlign::Right},
    {.header = "ｺｰﾄﾞ", .width = 5},
    {.header = "工　　　種", .width = 50},
};

// Removes ASCII spaces at the end only, so a full-width space stays; a string of nothing but ASCII
// spaces becomes empty.
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string qtyText(double v) { return shell::FormatAligned(v, "##,###,##0", 3); }
std::string factorText(vb::Single f) { return shell::FormatAligned(vb::ShownValue(f), "#0", 2); }

}  // namespace

// The menu items are references bound in declaration order, so menuBar must stay declared before
// them and each submenu before its entries. The order of the addItem calls is also the order in
// the menu.
suuryoub::suuryoub()
    : ui::Form(shell::form::suuryoub), QtyGrid(this), QtyLineGrid(this), menuBar(this),
      cancel(menuBar.addItem("閉じる(&Q)")), SPRINT(menuBar.addItem("印刷(&P)")),
      TANKAIRI(SPRINT.addItem("単価入り")), TANKANUKI(SPRINT.addItem("単価抜き")),
      vprint(menuBar.addItem("プレビュー(&V)")), vTANKAIRI(vprint.addItem("単価入り")),
      vTANKANUKI(vprint.addItem("単価抜き")), kinou(menuBar.addItem("印字設定")),
      ALLpRINT(menuBar.addItem("印刷一括指定")), PRINTyES(ALLpRINT.addItem("すべて印刷する")),
      poRINTnO(ALLpRINT.addItem("すべて印刷しない")), FONT(menuBar.addItem("フォント(&F)")),
      VSETEI(menuBar.addItem("表示設定(&V)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("数量集計");
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->setMenuBar(&menuBar);
    top->addWidget(&QtyGrid, 2);
    top->addWidget(&QtyLineGrid, 1);
    nijiprint.push_back(&kinou.addItem("すべての単価項目を印字"));
    nijiprint.push_back(&kinou.addItem("二次製品単価のみ印字"));
    // The two items work as a pair of radio buttons: 1 - i is the other one's index, which holds
    // only while the vector has exactly two entries.
    for (std::size_t i = 0; i < nijiprint.size(); ++i)
        nijiprint[i]->onClick = [this, i] {
            nijiprint[i]->setChecked(true);
            nijiprint[1 - i]->setChecked(false);
        };
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
    // The first argument is 1 to print directly and 0 for the preview; the second is 1 with prices
    // and 0 without.
    TANKAIRI.onClick = [this] { runPrint(1, 1); };
    TANKANUKI.onClick = [this] { runPrint(1, 0); };
    vTANKAIRI.onClick = [this] { runPrint(0, 1); };
    vTANKANUKI.onClick = [this] { runPrint(0, 0); };
    PRINTyES.onClick = [this] { setAllChecks(true); };
    poRINTnO.onClick = [this] { setAllChecks(false); };
    FONT.onClick = [] {};
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kHelpContext); };

    QtyGrid.onClick = [this](int c, int k) {
        // A click on the header row changes nothing, not even the visibility of the line grid.
        if (k <= 0) return;
        hideLineGrid();
        QtyGrid.setRow(k);
        QtyGrid.setCol(c);
        if (c != 4) return;
        const int32_t rec = recordOfRow(k);
        if (rec == 0) return;
        // The record, not the cell, tells whether the mark is set. The cell then gets the opposite
        // text, which StoreQtyCellEdit reads back and writes to the record.
        const QtyPrice p = ReadQtyPrice(Totals.files, rec);
        QtyGrid.setText(4, k, p.printMark == "*" ? "" : "*");
        StoreQtyCellEdit();
    };
    QtyGrid.onKeyDown = [this](int16_t& key, int16_t) {
        if (key != ui::kKeyReturn || QtyGrid.activeCol() != 1) return;
        QtyGrid.setCol(1);
        // A factor above 99 is refused with a beep and not stored, while 99 itself passes. Text
        // without a leading number counts as 0.
        if (vb::Val(QtyGrid.getValue(1, QtyGrid.activeRow())) > 99) {
            ui::beep();
            return;
        }
        StoreQtyCellEdit();
        if (QtyGrid.activeRow() < static_cast<int>(Totals.codes.size())) markActiveCell();
    };
    QtyGrid.onLeaveCell = [this](int, int row, int newCol, int newRow, bool&) {
        if (newRow <= 0) return;
        // The old row is redrawn in white before the new one is coloured, so a move within one row
        // still ends with that row marked.
        if (row >= 1 && row <= static_cast<int>(Totals.codes.size())) refreshRow(row);
        if (newRow >= 1 && newRow <= QtyGrid.maxRows()) {
            paintRow(newRow, true);
            // The cell's yellow has to follow the row's cyan, which would otherwise cover it.
            QtyGrid.setBackColor(newCol, newRow, kYellow);
        }
    };
    QtyGrid.onDblClick = [this](int, int k) {
        hideLineGrid();
        if (k < 1 || k > static_cast<int>(Totals.codes.size())) return;
        // A row flagged as direct opens no line grid on a double-click. The lookup uses k - 1, so
        // it relies on the range check before it.
        if (Totals.direct[static_cast<std::size_t>(k - 1)]) return;
        // ShowQtyByLine takes its row from QtyGrid.row(), so the clicked row is set first.
        QtyGrid.setRow(k);
        ShowQtyByLine();
    };
    QtyGrid.onMouseDown = [this](int16_t button, int16_t, float, float) {
        if (button == 2) ShowQtyByLine();
    };
    QtyLineGrid.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == ui::kKeyReturn && QtyLineGrid.activeCol() == 1) enterLineFactor();
    };
    QtyLineGrid.onDblClick = [this](int, int) { hideLineGrid(); };
    QtyLineGrid.onMouseDown = [this](int16_t button, int16_t, float, float) {
        if (button == 2) hideLineGrid();
    };
}

std::string suuryoub::modeLabel() const { return Totals.scope == kQtyScopeBasic ? "(A) " : "(B) "; }

// Row 1 is records[0]. A row outside the list gives 0, which refreshRow, setAllChecks and the
// click handler take as no record and skip.
int32_t suuryoub::recordOfRow(int row) const {
    if (row < 1 || row > static_cast<int>(Totals.records.size())) return 0;
    return Totals.records[static_cast<std::size_t>(row - 1)];
}

void suuryoub::setupGrids() {
    ui::applyColumns(QtyGrid, kQtyColumns);
    // The -1 stands for the whole column here, as it stands for a whole row in paintRow.
    QtyGrid.setForeColor(4, -1, kRed);
    ui::applyColumns(QtyLineGrid, kLineColumns);
    QtyLineGrid.hide();
}

void suuryoub::Form_Load() {
    const job::KojiRecord& job = job::state().JobRecordBuffer;
    // The reset comes before the scope is set, since it would wipe the scope along with the
    // results of an earlier load.
    Totals = QtyTotals{};
    // A requested scope other than kQtyScopeBasic counts as kQtyScopeJob.
    Totals.scope = qtyTotalsRequest().scope == kQtyScopeBasic ? kQtyScopeBasic : kQtyScopeJob;
    for (std::size_t i = 0; i < nijiprint.size(); ++i) nijiprint[i]->setChecked(i == 0);
    VSETEI.setVisible(false);
    // Show() puts the window on the screen before the codes are collected, so these commands stay
    // hidden until that is done.
    for (ui::MenuItem* m : {&HELP, &SPRINT, &cancel}) m->setVisible(false);
    setCaption("数量集計　 準備中．．．" + modeLabel());
    Show();
    QtyCodeTable table;
    {
        ui::WaitCursor wait;
        table = CollectQtyCodes(job::ShownJobFiles(), job, Totals.scope, pricedb::packSettings().IncludePackQty == 1);
    }
    Move(0, 0, ui::screenWidthTwips(), ui::screenHeightTwips());
    setupGrids();
    for (ui::MenuItem* m : {&HELP, &SPRINT, &cancel}) m->setVisible(true);
    setCaption(modeLabel() + "数量集計");
    QtyGrid.setFocus();
    // A faulty sheet structure or nothing found: the window closes itself
    // once the load is over.
    if (table.aborted) {
        closeAfterLoad();
        return;
    }
    if (table.codes.empty()) {
        ui::msgBox("該当データはありません", ui::vbOKOnly);
        closeAfterLoad();
        return;
    }
    const int n = static_cast<int>(table.codes.size());
    QtyGrid.setMaxRows(n);
    // The sort must come before ComputeQtyTotals, which works from this table; the grid rows are
    // then filled in the order of the entries in Totals.
    SortQtyCodes(table);
    setCaption(modeLabel());
    {
        ui::WaitCursor wait;
        const vb::FileRun files;  // the totals and the rows' prices read the same files
        // Built once, because it depends only on the scope, which does not change during the
        // count.
        const std::string label = modeLabel();
        // The count in the caption a few times a second and at its end: a
        // caption per row made the desktop redraw the title bar thousands
        // of times, at more cost than the totals themselves.
        vb::Pacer pacer;
        Totals = ComputeQtyTotals(job::ShownJobFiles(), job, table, Totals.scope,
                                  [this, &label, &pacer](int k, int count) {
                                      // The last call sets the caption even when the pacer is not
                                      // due, so a count of 250 in the basic scope ends on 250:250
                                      // and not on some earlier number.
                                      if (pacer.due() || k == count)
                                          setCaption(label + "  " + std::to_string(count) + ":" + std::to_string(k));
                                  });
        ui::GridFill fill(QtyGrid);
        for (int k = 1; k <= n; ++k) {
            const QtyPrice p = ReadQtyPrice(Totals.files, Totals.records[static_cast<std::size_t>(k - 1)]);
            // CorrectedRowQty takes the zero-based entry, hence k - 1, while fillRow takes the
            // grid row.
            fillRow(k, p, CorrectedRowQty(Totals, k - 1, p.factor));
        }
    }
    setCaption(modeLabel() + std::to_string(job.JobNo) + rtrim(job.JobName1) + rtrim(job.JobName2) + "   " +
               std::to_string(n) + "件");
    // Both positions are set because both are read: markActiveCell and StoreQtyCellEdit use the
    // active cell, ShowQtyByLine and enterLineFactor use row().
    QtyGrid.setActiveCell(1, 1);
    QtyGrid.setRow(1);
    QtyGrid.setCol(1);
    markActiveCell();
}

// The request ends with the window, so that a later opening does not find the scope of this one.
void suuryoub::Form_Unload(int16_t&) { forgetQtyTotalsRequest(); }

// Runs the window's 閉じる once the load is over, whichever window has the
// focus then (the editor behind it is disabled, so it must not get the key).
void suuryoub::closeAfterLoad() {
    // A handler the event loop runs: what it raises goes to the program's handler.
    QTimer::singleShot(0, this, [this] { ui::runGuarded([this] { cancel.click(); }); });
}

// Fills grid row k from entry k - 1 of Totals and the price p. writeRow starts at column 1, so
// cells[0] is column 1 and cells[3] the print mark in column 4; the code in column 0 is set
// separately.
void suuryoub::fillRow(int k, const QtyPrice& p, double corrected) {
    const auto i = static_cast<std::size_t>(k - 1);
    // A whole price is shown without decimals and any other with two: 1200 gets 0 decimals, 1200.5
    // gets 2.
    const auto price = [](double v) {
        ui::GridCellView c;
        c.text = ui::Grid::numberText(v);
        // cut: whether a figure is whole: nothing is cut
        c.decimals = v == static_cast<double>(static_cast<int64_t>(v)) ? 0 : 2;
        return c;
    };
    std::array<ui::GridCellView, 14> cells;
    // Shows the factor as EffectiveQtyFactor returns it, which need not be the raw value in the
    // record.
    cells[0].text = factorText(EffectiveQtyFactor(p.factor));
    cells[1].text = qtyText(Totals.totals[i]);
    cells[2].text = qtyText(corrected);
    // Only a lone asterisk counts as a mark; other content of the field is shown as blank.
    cells[3].text = p.printMark == "*" ? "*" : "";
    cells[4].text = p.mark;
    cells[5].text = p.name;
    cells[6].text = p.spec;
    cells[7].text = p.unit;
    cells[8] = price(p.price);
    cells[9] = price(p.niji);
    cells[10] = price(p.budget);
    cells[11].text = p.code2;
    cells[12].text = p.code3;
    cells[13].text = shell::FormatAligned(Totals.records[i], "######", 0);
    QtyGrid.writeRow(k, cells, 1);
    QtyGrid.setText(0, k, shell::FormatAligned(Totals.codes[i], "#####", 0));
}

// The row read again from its record: its factor, check and corrected
// quantity as they now stand.
void suuryoub::refreshRow(int k) {
    // Painting comes first, so that even a row without a record loses the active colour.
    paintRow(k, false);
    const int32_t rec = recordOfRow(k);
    if (rec == 0) return;
    const QtyPrice p = ReadQtyPrice(Totals.files, rec);
    fillRow(k, p, CorrectedRowQty(Totals, k - 1, p.factor));
}

void suuryoub::paintRow(int row, bool active) {
    if (row < 1 || row > QtyGrid.maxRows()) return;
    QtyGrid.setBackColor(-1, row, active ? kCyan : kWhite);
}

void suuryoub::markActiveCell() {
    const int row = QtyGrid.activeRow();
    if (row <= 0) return;
    paintRow(row, true);
    QtyGrid.setBackColor(QtyGrid.activeCol(), row, kYellow);
}

// Works on the active cell of QtyGrid and writes just that one field: the factor from column 1 or
// the print mark from column 4. In the other columns it does nothing.
void suuryoub::StoreQtyCellEdit() {
    const int c = QtyGrid.activeCol();
    const int k = QtyGrid.activeRow();
    if ((c != 1 && c != 4) || k < 1) return;
    const int32_t rec = recordOfRow(k);
    const std::string text = QtyGrid.getValue(c, k);
    // A write that fails goes through the file-error box (retry, or leave
    // the record as it was).
    if (c == 1) {
        const auto factor = static_cast<float>(vb::Val(text));  // cut: a typed factor for its Single field
        shell::TrapFileErrors([&] { WriteQtyFactor(Totals.files, rec, factor); });
        // The works of this row in Totals take the factor too, so that the line grid does not open
        // with an outdated one.
        SetWorkFactors(Totals, k - 1, factor);
    } else {
        shell::TrapFileErrors([&] { WriteQtyPrintMark(Totals.files, rec, text); });
    }
}

void suuryoub::hideLineGrid() { QtyLineGrid.hide(); }

void suuryoub::ShowQtyByLine() {
    const int k = QtyGrid.row();
    // Rebuilt in the order of the lines, so that line j of the grid is element j - 1 and
    // enterLineFactor can find its work again.
    QtyDetailLines.clear();
    if (k < 1 || k > static_cast<int>(Totals.codes.size())) return;
    const auto& works = Totals.works[static_cast<std::size_t>(k - 1)];
    if (works.empty()) {
        hideLineGrid();
        return;
    }
    QtyLineGrid.setMaxRows(static_cast<int>(works.size()));
    int n = 0;
    for (const QtyWork& w : works) {
        ++n;
        QtyDetailLines.push_back(w.work);
        std::array<ui::GridCellView, 5> cells;
        cells[0].text = factorText(w.factor);
        cells[1].text = qtyText(w.quantity);
        cells[2].text = qtyText(CorrectedQty(w.quantity, w.factor));
        // Work numbers start at 1 and the tables at 0: work 3 has its code in workCodes[2] and its
        // name in workNames[2].
        cells[3].text = shell::FormatAligned(Totals.workCodes[static_cast<std::size_t>(w.work - 1)], "#####", 0);
        cells[4].text = Totals.workNames[static_cast<std::size_t>(w.work - 1)];
        QtyLineGrid.writeRow(n, cells, 1);
    }
    // The line grid takes at most half the window: 400 pixels in a window 800 high.
    QtyLineGrid.setMaximumHeight(height() / 2);
    QtyLineGrid.show();
}

// A work's own factor, kept while the window is open.
void suuryoub::enterLineFactor() {
    const int j = QtyLineGrid.activeRow();
    // This is row(), not activeRow(), because ShowQtyByLine listed the works of that row; j and k
    // must refer to the same list.
    const int k = QtyGrid.row();
    if (j < 1 || j > static_cast<int>(QtyDetailLines.size()) || k < 1) return;
    auto& works = Totals.works[static_cast<std::size_t>(k - 1)];
    for (QtyWork& w : works) {
        if (w.work != QtyDetailLines[static_cast<std::size_t>(j - 1)]) continue;
        // cut: a typed factor as its Single field will hold it
        w.factor = EffectiveQtyFactor(static_cast<float>(vb::Val(QtyLineGrid.getValue(1, j))));
        QtyLineGrid.setText(3, j, qtyText(CorrectedQty(w.quantity, w.factor)));
    }
}

void suuryoub::setAllChecks(bool on) {
    const std::string prompt = on ? "全データを印刷するように設定します。" : "全データを印刷しないように設定します。";
    if (ui::msgBox(prompt, ui::vbYesNo, std::string("印刷")) != ui::vbYes) return;
    const int col = QtyGrid.activeCol(), row = QtyGrid.activeRow();
    for (int k = 1; k <= static_cast<int>(Totals.codes.size()); ++k) {
        const int32_t rec = recordOfRow(k);
        if (rec == 0) continue;
        QtyGrid.setText(4, k, on ? "*" : "");
        // A write that is given up ends the loop: the records before it keep the new mark, and
        // those after it are not touched.
        if (!shell::TrapFileErrors([&] { WriteQtyPrintMark(Totals.files, rec, on ? "*" : ""); })) break;
    }
    // Writes the active cell as well: in column 1 this stores the factor standing there, in column
    // 4 it repeats the mark.
    StoreQtyCellEdit();
    QtyGrid.setActiveCell(col, row);
}

void suuryoub::runPrint(int16_t direct, int16_t withPrice) {
    if (!shell::hasPrint(shell::form::SUURYOUB_PR)) return;
    // Only checked prices are printed: with none the print would be an empty
    // table totalling 0.
    bool marked = false;
    // A failed read ends here, so a file error is not followed by the message that nothing is
    // marked.
    if (!shell::TrapFileErrors([&] { marked = AnyQtyPriceMarked(Totals); })) return;
    if (!marked) {
        ui::msgBox("印刷する単価がありません。印刷する単価の Check 欄をクリックして「*」を付けるか、"
                   "印刷一括指定の「すべて印刷する」を選んでください。",
                   ui::vbExclamation, std::string("印刷"));
        return;
    }
    shell::PrintRequest request;
    request.DirectPrint = direct;
    // Totals goes to the print as it stands, including factors entered for single works, which
    // exist only in this window.
    request.Content = print::QtyTotalsContent{Totals, withPrice, nijiprint[1]->checked()};
    shell::runPrint(shell::form::SUURYOUB_PR, request);
    // A direct print brings this window up again; a preview does not.
    if (direct == 1) Show();
}

void registerQtyTotalsForms() { ui::forms().add<suuryoub>(shell::form::suuryoub); }

}  // namespace lists
