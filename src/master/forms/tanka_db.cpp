/*
 * Shows the open job's prices as an editable grid and turns keys, clicks and menu choices into
 * calls on the price store. Grid row i stands for ListRecords[i], through which edits, print flags
 * and printing find their price. Narrowing the view swaps ListRecords for a part of
 * ListAllRecords, while ListCodes stays in full-list order, so renumbering belongs to the full
 * view. The handlers made in wire() save the grid's active cell, and leaving a cell redraws its
 * row from the store. closeList ends the run: advice to recalculate, unload, then the breakdown's
 * refresh.
 */
#include "master/forms/tanka_db.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "job/koji_store.h"
#include "job/state.h"
#include "master/code_receiver.h"
#include "master/job_price_store.h"
#include "master/tanka_list.h"
#include "master/unit_names.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace master {

namespace {

constexpr ui::GridColor kWhite = 15, kRowMark = 11, kCellMark = 14, kPrintFlagText = 12;

// A width of 0 keeps a column present but out of sight, as with 変更NO, which codehen opens to width
// 5.
struct Column {
    const char* header;
    double width;
};
// Columns 0..15 of the list.
constexpr Column kColumns[kListCols + 1] = {
    {"ｺｰﾄﾞ", 5},          {"変更NO", 0},       {"明細", 2},     {"種　　別　　１", 25}, {"種　　別　　２", 25},
    {"単位", 6},          {"単  価", 12},      {"二次製品", 12}, {"実行予算単価", 12},   {"ｺｰﾄﾞ2", 10},
    {"ｺｰﾄﾞ3", 10},        {"メモ", 40},        {"日当り作業量", 0}, {"単価区分", 6},    {"登録年月", 8},
    {"明細印刷", 8},
};

ui::GridColor color(int qb) { return static_cast<ui::GridColor>(ui::qbColor(qb)); }

}  // namespace

// The menu items are references returned by addItem, and members are initialised in the order the
// header declares them. menuBar therefore has to stay declared ahead of its items, and VIEWMODE,
// PRINTMENU and PRINTFLAGS ahead of their entries.
TANKA_DB::TANKA_DB()
    : ui::Form(shell::form::TANKA_DB), Label3(this), ss(this), Comcode(this), menuBar(this),
      cancel(menuBar.addItem("閉じる(&Q)")), VIEWMODE(menuBar.addItem("表示モード(&V)")),
      VALL(VIEWMODE.addItem("全表示(&A)")), VTANKA(VIEWMODE.addItem("基本単価(&T)")),
      VMEI(VIEWMODE.addItem("代価表(&M)")), codehen(menuBar.addItem("ｺｰﾄﾞ1付替(&H)")),
      PRINTMENU(menuBar.addItem("印刷(&P)")), dprint(PRINTMENU.addItem("一覧表印刷(&P)")),
      preview2(PRINTMENU.addItem("プレビュー(&V)")), PRINTFLAGS(menuBar.addItem("明細印刷指定（連続印刷）")),
      printall(PRINTFLAGS.addItem("全明細印刷指定")), printallnot(PRINTFLAGS.addItem("全明細印刷無し")) {
    setCaption("臨時単価一覧");
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setMenuBar(&menuBar);
    auto* strip = new QHBoxLayout;
    strip->addWidget(&Label3, 1);
    Comcode.setCaption("コード付替実行");
    strip->addWidget(&Comcode);
    top->addLayout(strip);
    top->addWidget(&ss, 1);
    Label3.setCaption("Enterキーで確定します。明細印刷欄のクリックで連続印刷の対象を切り替えます。");
    wire();
}

// ---- opening -------------------------------------------------------------------------------

void TANKA_DB::Form_Load() {
    LoadTankaList();
    PricesChanged = 0;
    Comcode.setVisible(false);
    Move(0, 285, ui::screenWidthTwips(), 0.9 * ui::screenHeightTwips());
    VTANKA.setChecked(false);
    VMEI.setChecked(false);
    VALL.setChecked(true);
    codehen.setVisible(true);
    if (ListCount > 0) {
        SetupTankaListGrid();
        Show();
        ss.setMaxRows(ListCount);
        FillTankaList();
        ListAllRecords = ListRecords;
        jobCaption();
        ss.setActiveCell(kListPrice, 1);
        MarkActiveCell();
        return;
    }
    ui::msgBox("該当データはありません");
    // Alt+Q is the access key of 閉じる(&Q), so a job without prices closes the window by the same
    // path as the user's own choice.
    ui::SendKeyPress(ui::kKeyAlt, ui::kKeyQ);
}

// Both vectors start with a filler at index 0, so that grid row numbers index them directly: three
// prices give vectors of four elements and a ListCount of 3. The call is qualified because the
// plain name would find this member itself.
void TANKA_DB::LoadTankaList() {
    const std::vector<TankaListEntry> list = master::LoadTankaList(job::ShownJobFiles());
    ListRecords.assign(1, 0);
    ListCodes.assign(1, 0);
    for (const TankaListEntry& e : list) {
        ListRecords.push_back(e.record);
        ListCodes.push_back(e.code);
    }
    ListCount = ListTotal = static_cast<int>(list.size());
}

void TANKA_DB::jobCaption() {
    const auto& k = job::state().JobRecordBuffer;
    setCaption(std::to_string(k.JobNo) + text::rtrimBlanks(k.JobName1) + text::rtrimBlanks(k.JobName2) + "   " +
               std::to_string(ListCount) + "件");
}

void TANKA_DB::SetupTankaListGrid() {
    ss.setMaxCols(kListCols);
    ss.setColsFrozen(3);
    for (int c = 0; c <= kListCols; ++c) {
        ss.setText(c, 0, kColumns[c].header);
        ss.setColWidth(c, kColumns[c].width);
    }
    // Cell settings go to the column and row chosen last, so each group below selects its column
    // first; row -1 stands for the whole column.
    auto column = [this](int c) {
        ss.setCol(c);
        ss.setRow(-1);
    };
    column(kListNewCode);
    ss.setCellType(ui::CellType::Edit);
    for (int c : {kListSheet, kListMonth, kListSheetPrint}) {
        column(c);
        ss.setCellType(ui::CellType::Static);
        ss.setLock(true);
    }
    for (auto [c, len] : {std::pair{kListName1, 61}, std::pair{kListName2, 61}, std::pair{kListCode2, 10},
                          std::pair{kListCode3, 10}, std::pair{kListMemo, 40}, std::pair{kListKind, 1}}) {
        column(c);
        ss.setCellType(ui::CellType::Edit);
        ss.setTypeMaxEditLen(len);
    }
    for (int c : {kListPrice, kListNiji, kListBudget}) {
        column(c);
        ss.setCellType(ui::CellType::Number);
        ss.setTypeNumberMin("-9999999999");
        ss.setTypeNumberMax("9999999999");
        ss.setTypeNumberShowSep(true);
        ss.setTypeHAlign(ui::HAlign::Right);
    }
    column(kListSekouQty);
    ss.setCellType(ui::CellType::Number);
    ss.setTypeNumberDecPlaces(3);
    ss.setTypeNumberMin("-9999999.999");
    ss.setTypeNumberMax("99999999999");
    ss.setTypeNumberShowSep(true);
    ss.setTypeHAlign(ui::HAlign::Right);
    // The unit names of tani.MAS, each followed by a tab.
    column(kListUnit);
    ss.setCellType(ui::CellType::Combo);
    std::string units;
    for (const std::string& u : ReadUnitNames()) units += u + "\t";
    // Units m and kg give m, tab, kg, tab. With no unit names a lone tab still offers one blank
    // choice.
    ss.setTypeComboBoxList(units.empty() ? "\t" : units);
    column(kListSheetPrint);
    ss.setForeColor(color(kPrintFlagText));
    ss.setTypeHAlign(ui::HAlign::Center);
    ss.setEditEnterAction(ui::kEnterStay);
}

void TANKA_DB::FillTankaList() {
    for (int i = 1; i <= ListCount; ++i) ShowTankaListRow(i);
}

// Reads the price afresh, so the row shows what is stored and not what was typed. The new-number
// column is skipped: its content lives only in the grid until ReassignTempCodes reads it, and a
// redraw must not lose it.
void TANKA_DB::ShowTankaListRow(int row) {
    const store::TankaRecordB p = store::GetTankaB(job::ShownJobFiles(), ListRecords[static_cast<std::size_t>(row)]);
    const auto texts = TankaListRowTexts(p);
    ss.setRow(row);
    for (int c = 0; c <= kListCols; ++c) {
        if (c == kListNewCode) continue;
        ss.setCol(c);
        if (c == kListPrice || c == kListNiji || c == kListBudget) {
            const double v = c == kListPrice ? p.Price[1] : c == kListNiji ? p.NijiPrice[1] : p.BudgetPrice[1];
            // Decimals are set for each cell ahead of its text: 1250 gets none, 1250.5 gets two.
            ss.setTypeNumberDecPlaces(HasFraction(v) ? 2 : 0);
        }
        ss.setText(c, row, texts[static_cast<std::size_t>(c)]);
    }
}

// ---- marking -------------------------------------------------------------------------------

void TANKA_DB::UnmarkRow(int row) {
    // Rows outside the grid are ignored, which covers an active row of 0. Marks are set cell by
    // cell, so the cells are whitened one by one as well as through the row.
    if (row < 1 || row > ss.maxRows()) return;
    ss.setRow(row);
    ss.setCol(-1);
    ss.setBackColor(color(kWhite));
    for (int c = 1; c <= kListCols; ++c) {
        ss.setCol(c);
        ss.setBackColor(color(kWhite));
    }
}

void TANKA_DB::MarkActiveCell() {
    const int row = ss.activeRow();
    if (row < 1) return;
    ss.setRow(row);
    for (int c = 1; c <= kListCols; ++c) {
        ss.setCol(c);
        ss.setBackColor(color(c == ss.activeCol() ? kCellMark : kRowMark));
    }
}

// ---- cells ---------------------------------------------------------------------------------

void TANKA_DB::SaveTankaListCell() {
    CellError = 0;
    const int row = ss.activeRow(), col = ss.activeCol();
    ss.setRow(row);
    ss.setCol(col);
    // The row limit keeps the ListRecords index valid; columns below kListSheet, such as the new
    // numbers, are not saved here.
    if (col < kListSheet || col > kListSheetPrint || row < 1 || row > ListCount) return;
    const ListCellResult res =
        master::SaveTankaListCell(job::ShownJobFiles(), ListRecords[static_cast<std::size_t>(row)], col, ss.getValue(col, row));
    if (res.priceChanged) PricesChanged = 1;
    if (res.duplicate) CellError = 1;
    // The answer decides what the cell shows: its text replaces what was typed, also when the
    // entry was refused or a duplicate. A duplicate raises CellError as well, which keeps the
    // cursor on the cell.
    if (res.written || res.refused || res.duplicate) {
        if (col == kListPrice || col == kListNiji || col == kListBudget)
            ss.setTypeNumberDecPlaces(HasFraction(vb::Val(res.cellText)) ? 2 : 0);
        ss.setText(col, row, res.cellText);
    }
    if (res.written) ss.setText(kListMonth, row, TankaListRowTexts(store::GetTankaB(job::ShownJobFiles(), ListRecords[static_cast<std::size_t>(row)]))[kListMonth]);
}

void TANKA_DB::wire() {
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key != 13) return;
        const int col = ss.activeCol();
        // Enter confirms only in the columns from kListName1 to kListKind. The cursor then goes
        // down one row, or stays put on the last row and after a duplicate.
        if (col < kListName1 || col > kListKind) return;
        SaveTankaListCell();
        const int row = ss.activeRow();
        if (CellError == 1) {
            ss.setActiveCell(col, row);
        } else if (row < ss.maxRows()) {
            ss.setActiveCell(col, row + 1);
        }
    };
    ss.onChange = [this](int col, int row) {
        // A picked unit is stored at once, without Enter. SaveTankaListCell works on the active
        // cell, so the changed cell is made active first.
        if (col == kListUnit && row >= 1) {
            ss.setActiveCell(col, row);
            SaveTankaListCell();
        }
    };
    ss.onClick = [this](int col, int row) {
        if (col != kListSheetPrint || row < 1 || row > ListCount) return;
        if (auto cell = ToggleSheetPrint(job::ShownJobFiles(), ListRecords[static_cast<std::size_t>(row)])) ss.setText(col, row, *cell);
    };
    ss.onLeaveCell = [this](int col, int row, int newCol, int newRow, bool&) {
        if (newRow < 1) return;
        if (row >= 1 && row <= ListCount) {
            // The old row is whitened before the new one is coloured, so a move within one row
            // ends with its marks in place.
            UnmarkRow(row);
            ShowTankaListRow(row);  // an edit not confirmed is dropped
        }
        ss.setRow(newRow);
        for (int c = 1; c <= kListCols; ++c) {
            ss.setCol(c);
            ss.setBackColor(color(c == newCol ? kCellMark : kRowMark));
        }
    };
    ss.onGotFocus = [this] { ui::SetImeOpen(this, 0); };

    cancel.onClick = [this] { closeList(); };
    setCloseAction([this] { closeList(); });
    VALL.onClick = [this] {
        if (ListCount == 0 || VALL.checked()) return;
        UnmarkRow(ss.activeRow());
        // Restoring the full record list makes it line up with ListCodes by position again, so
        // codehen can return below.
        ListRecords = ListAllRecords;
        ListCount = ListTotal;
        ss.setMaxRows(ListCount);
        FillTankaList();
        setCaption("分類別訂正 : " + std::to_string(ListCount) + "件");
        ss.setActiveCell(kListPrice, 1);
        MarkActiveCell();
        VALL.setChecked(true);
        VTANKA.setChecked(false);
        VMEI.setChecked(false);
        codehen.setVisible(true);
    };
    VMEI.onClick = [this] { showView(VMEI, true); };
    VTANKA.onClick = [this] { showView(VTANKA, false); };
    codehen.onClick = [this] {
        if (Comcode.isVisible()) {
            Comcode.setVisible(false);
            ss.setColWidth(kListNewCode, 0);
        } else {
            Comcode.setVisible(true);
            ss.setColWidth(kListNewCode, 5);
            ss.setText(kListNewCode, 0, "変更NO");
        }
    };
    Comcode.onClick = [this] { ReassignTempCodes(); };
    printall.onClick = [this] { setAllPrintFlags(true); };
    printallnot.onClick = [this] { setAllPrintFlags(false); };
    dprint.onClick = [this] { runPrint(1); };
    preview2.onClick = [this] { runPrint(0); };
}

// Filters the full list and not the rows on show, so one narrowed view can lead straight to the
// other. With records 7, 3 and 9, of which only 3 carries "+", the sheet view holds the filler 0
// and 3, so n is 1 and the caption ends in 1 (3) 件.
void TANKA_DB::showView(ui::MenuItem& item, bool sheets) {
    if (ListCount == 0 || item.checked()) return;
    std::vector<int32_t> shown{0};
    for (int i = 1; i <= ListTotal; ++i) {
        const int32_t r = ListAllRecords[static_cast<std::size_t>(i)];
        if ((store::GetTankaB(job::ShownJobFiles(), r).MeisaiMark == "+") == sheets) shown.push_back(r);
    }
    const int n = static_cast<int>(shown.size()) - 1;
    // Nothing has been changed up to here, so an empty result simply leaves the current view
    // standing.
    if (n == 0) {
        ui::beep();
        return;
    }
    UnmarkRow(ss.activeRow());
    ListRecords = shown;
    ListCount = n;
    ss.setMaxRows(n);
    FillTankaList();
    setCaption("分類別訂正 : " + std::to_string(n) + " (" + std::to_string(ListTotal) + ") 件");
    ss.setActiveCell(sheets ? kListName1 : kListPrice, 1);
    MarkActiveCell();
    VALL.setChecked(false);
    VTANKA.setChecked(&item == &VTANKA);
    VMEI.setChecked(&item == &VMEI);
    Comcode.setVisible(false);
    // Renumbering pairs ListRecords with ListCodes by position, which a narrowed list breaks, so
    // its menu item, button and column are put out of reach.
    codehen.setVisible(false);
    ss.setColWidth(kListNewCode, 0);
}

void TANKA_DB::setAllPrintFlags(bool print) {
    if (ui::msgBox(print ? "全明細を印刷するように設定します。" : "全明細を印刷しないように設定します。", ui::vbYesNo,
                   std::string("連続印刷")) != ui::vbYes)
        return;
    const int col = ss.activeCol(), row = ss.activeRow();
    // Only the rows on show are flagged; in a narrowed view the other prices keep their flags. The
    // filler at element 0 is left out.
    std::vector<int32_t> rows(ListRecords.begin() + 1, ListRecords.begin() + 1 + ss.maxRows());
    const std::vector<int32_t> written = SetSheetPrint(job::ShownJobFiles(), rows, print);
    for (int i = 1; i <= ss.maxRows(); ++i)
        if (std::find(written.begin(), written.end(), ListRecords[static_cast<std::size_t>(i)]) != written.end())
            ss.setText(kListSheetPrint, i, print ? "*" : "");
    ss.setActiveCell(col, row);
}

// ---- the reassignment ----------------------------------------------------------------------

void TANKA_DB::ReassignTempCodes() {
    std::vector<ReassignRow> rows;
    for (int i = 1; i <= ListCount; ++i)
        rows.push_back({ListRecords[static_cast<std::size_t>(i)], ListCodes[static_cast<std::size_t>(i)],
                        ss.getText(kListNewCode, i)});
    const std::optional<std::vector<CodeMove>> moves = PlanReassignment(rows);
    if (!moves || moves->empty()) return;
    {
        ui::WaitCursor hourglass;
        try {
            if (const auto rewritten = RenumberJobPrices(job::ShownJobFiles(), *moves))
                job::FollowRewrittenJob(job::state().CurrentJobRecord, *rewritten);
        } catch (const vb::PlatformError& e) {
            // Nothing was renumbered: every file is as it was.
            ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly | ui::vbCritical,
                       std::string("コード付替"));
            return;
        }
    }
    UnmarkRow(ss.activeRow());
    // Renumbering can move rows in a list sorted by code, so records and codes are read again
    // together.
    LoadTankaList();
    ss.setColWidth(kListNewCode, 0);
    Comcode.setVisible(false);
    ss.setMaxRows(ListCount);
    FillTankaList();
    ListAllRecords = ListRecords;
    // ShowTankaListRow leaves this column alone, so the applied numbers have to be cleared here or
    // the next run would read them again.
    for (int i = 1; i <= ListCount; ++i) ss.setText(kListNewCode, i, "");
    jobCaption();
    ss.setActiveCell(kListPrice, 1);
    MarkActiveCell();
}

// ---- print and close -----------------------------------------------------------------------

void TANKA_DB::runPrint(int16_t direct) {
    if (ListCount == 0 || !shell::hasPrint(shell::kTankaListPrintJob)) return;
    shell::PrintRequest request;
    request.DirectPrint = direct;
    // The list goes over with its filler, so three rows give four elements. A narrowed view prints
    // just the rows on show.
    request.PrintRecordList.assign(ListRecords.begin(), ListRecords.begin() + 1 + ListCount);
    shell::runPrint(shell::kTankaListPrintJob, request);
    if (direct == 1) Show();
}

void TANKA_DB::closeList() {
    ListRecords.assign(1, 0);
    ListCodes.assign(1, 0);
    ListAllRecords.assign(1, 0);
    if (PricesChanged == 1)
        ui::msgBox("単価が変更されています。再計算することをお薦めします。", ui::vbOKOnly | ui::vbExclamation,
                   std::string());
    Unload();
    // The refresh comes after Unload and uses no member of this form. The link may be unset, hence
    // the test.
    if (const auto& refresh = jobPriceLinks().refreshBreakdown) refresh();
}

void TANKA_DB::Form_Unload(int16_t&) {
    if (ui::forms().isLoaded(shell::kPreviewForm))
        ui::forms().unload(shell::kPreviewForm);
}

void TANKA_DB::Form_Resize() {}

}  // namespace master
