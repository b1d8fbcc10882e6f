/*
 * Lists the unit prices of the job on show, those a word search finds or, without words, the whole
 * set, and acts on the active or selected rows. FillJobPriceList() fills two parallel arrays, a
 * record number and a key for each grid row, and the row texts are written from those records.
 * Pick, copy, delete and sheet view look in the store again, because a price may have been deleted
 * since its row was drawn. The request decides where a picked code or a copy goes, and is dropped
 * on unload.
 */
#include "lists/forms/bunken_b.h"

#include <array>

#include "job/koji_store.h"
#include "lists/forms/pick_hand_over.h"
#include "lists/forms/search_window_place.h"
#include "lists/job_price_copy.h"
#include "lists/price_search.h"
#include "lists/search_lists.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/sort.h"
#include "shell/refresh_hold.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "shellui/window_help.h"
#include "store/state.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_b.h"

namespace lists {

namespace {

bool loaded(const char* name) { return ui::forms().isLoaded(name); }

}  // namespace

bunkenB::bunkenB()
    : SearchWindow(shell::form::bunkenB), cancel(menuBar.addItem("閉じる(&Q)")),
      saidisp(menuBar.addItem("再表示(&V)")), MCOPY(menuBar.addItem("明細表表示(&C)")),
      COPYTANKA(menuBar.addItem("単価ｺﾋﾟｰ(&O)")), SAKUJO(menuBar.addItem("削除(&D)")),
      SIYOUMEI(menuBar.addItem("使用明細一覧(&E)")), HELP(menuBar.addItem("ﾍﾙﾌﾟ(&H)")) {
    layOut(cancel);
    MCOPY.onClick = [this] { openSheetViewer(); };
    saidisp.onClick = [this] { FillJobPriceList(); };
    COPYTANKA.onClick = [this] { copyPrice(); };
    SAKUJO.onClick = [this] { deleteRows(); };
    SIYOUMEI.onClick = [this] { openWhereUsed(); };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    wirePicks(true);
    ss1.onClick = [this](int, int row) {
        // A plain click makes a block of one row; a click on the heading leaves the selection as
        // it was.
        if (row >= 1) BlockFirstRow = BlockLastRow = row;
    };
    ss1.onBlockSelected = [this](int, int row, int, int row2) {
        BlockFirstRow = row;
        BlockLastRow = row2;
    };
    // A deleted or changed price shows its stored state once its row is left.
    wireRowRefresh();
}

void bunkenB::Form_Load() {
    BlockFirstRow = BlockLastRow = 0;
    clearRows();
    SearchWords.clear();
    if (loaded(shell::form::bunken)) ui::forms().unload(shell::form::bunken);
    const shell::PickRequest r = request();
    COPYTANKA.setVisible(r.copyTo != PickTarget::None);
    setHeadings();
    FillJobPriceList();
    // setHeadings() gives this column width 10 in either case, so it is narrowed to 0 afterwards
    // when CodeKind is 0.
    ss1.setColWidth(1, store::state().CodeKind != 0 ? 10 : 0);
    PlaceSearchWindow(*this, ss1, menuBar, 1.25, r.pickTo == PickTarget::Package);
    Show();
}

void bunkenB::Form_Unload(int16_t&) {
    forgetRequest();
    forgetSearch();
    if (ui::forms().isLoaded(shell::form::MEIcopyB))
        ui::forms().unload(shell::form::MEIcopyB);
    clearRows();
}

void bunkenB::setHeadings() {
    const std::array<ui::GridColumn, kJobSearchCols> columns = {{
        {.header = "ｺｰﾄﾞ", .width = 6},
        {.header = CodeColumnHeading(store::state().CodeKind), .width = 10},
        {.header = "明細", .width = 2},
        {.header = "種　　別　　１", .width = 26},
        {.header = "種　　別　　２", .width = 26},
        {.header = "単位", .width = 4},
        {.header = "単価", .width = 14, .align = ui::HAlign::Right},
        {.header = "備考", .width = 12},
    }};
    ui::applyColumns(ss1, columns);
    ss1.setMaxRows(0);
}

void bunkenB::FillJobPriceList() {
    // Results gather in a local while the search lets events through, so the rows still on show
    // keep matching RowRecords until it ends.
    SearchRows rows;
    if (!searched().words.empty()) {
        SearchWords = searched().words;
        {
            const shell::StopDialogScope dialog(shell::form::kenstop);
            const shell::StopToken& stop = dialog.stop();
            const shell::ActivateRefreshHold hold;
            ui::WaitCursor wait;
            // A stopped search lists what it found so far.
            rows = WordSearchJob(job::ShownJobFiles(), SearchWords, searched().kind, [&stop] {
                       // Events must run before the test, or a press of 中止 in the dialog would not
                       // be noticed.
                       ui::doEvents();
                       return stop.stopRequested();
                   }).rows;
        }
    } else {
        rows = ListAllJobPrices(job::ShownJobFiles());
    }
    setCaption(JobSearchCaption(SearchWords, rows.count()));
    clearRows();
    // Slot 0 stays in front of the found records, so that grid row 1 reads index 1.
    RowRecords.insert(RowRecords.end(), rows.records.begin(), rows.records.end());
    RowCodes.insert(RowCodes.end(), rows.keys.begin(), rows.keys.end());
    shell::SortWithIndex(RowRecords, RowCodes, RowCount());
    // A selection made on the rows before belongs to another list.
    BlockFirstRow = BlockLastRow = 0;
    // The old active row is whitened before the row count changes; otherwise its yellow could stay
    // on a row of the new list.
    if (ss1.activeRow() >= 1 && ss1.activeRow() <= ss1.maxRows()) paintRow(ss1.activeRow(), kWhite);
    ss1.setMaxRows(RowCount());
    if (RowCount() > 0) {
        showAllRows();
        return;
    }
    ui::msgBox("該当データはありません", ui::vbOKOnly, std::string());
    closeSoon();
}

void bunkenB::ShowListRow(int row) {
    // The record is read at the moment of drawing, so drawing a row again shows what the store
    // holds then.
    const store::TankaRecordB p = store::GetTankaB(job::ShownJobFiles(), RowRecords[static_cast<std::size_t>(row)]);
    writeRowTexts(row, JobSearchRowTexts(p, store::state().CodeKind));
}

void bunkenB::SendPickToCaller() {
    const int row = ss1.activeRow();
    if (row < 1 || row > RowCount()) return;
    // The cell can still show the code of a price deleted since, so the record decides, not the
    // text.
    if (store::GetTankaB(job::ShownJobFiles(), RowRecords[static_cast<std::size_t>(row)]).Code == 0) return;  // deleted meanwhile
    const std::string code = ss1.getValue(0, row);
    if (!(vb::Val(code) > 0)) return;
    const shell::PickRequest r = request();
    HandCodeTo(r.pickTo, code, r.pickTo == PickTarget::JobSheet, r.sheetSlot);
}

void bunkenB::copyPrice() {
    const int row = ss1.activeRow();
    if (row < 1 || row > RowCount() || RowRecords[static_cast<std::size_t>(row)] == 0) return;
    if (request().copyTo == PickTarget::None) return;
    // CLng rounds to a 32-bit number, hence the limit: 2147483647.4 still fits, while 2147483647.5
    // would round past the largest value. Outside the range no lookup is made and the empty result
    // leads to the beep.
    const double v = vb::Val(ss1.getValue(0, row));
    // cut: a code read from a cell, a whole number
    const auto found = v > 0 && v < 2147483647.5 ? store::LookupTankaB(job::ShownJobFiles(), vb::CLng(v)) : store::Found<store::TankaRecordB>{};
    if (!found) {
        ui::beep();
        return;
    }
    // A "+" price has a sheet of its own and takes the composed copy; only a plain price is asked
    // for a new code below.
    if (found.value.MeisaiMark == "+") {
        copyComposedPrice(shell::form::MEIcopyB, found.record);
        return;
    }
    const int32_t code = AskFreeJobCode(job::ShownJobFiles(), {"複写先コードを入力して下さい", "単価複写", "", "単価複写(B)", false});
    // 0 means no code was given, and nothing is copied.
    if (code == 0) return;
    CopyJobPrice(job::ShownJobFiles(), found.record, code);
    handCopy(code);
}

void bunkenB::deleteRows() {
    const RowBlock rows = DeletionRows(BlockFirstRow, BlockLastRow, ss1.activeRow(), RowCount());
    // A first row of 0 means there is nothing to delete.
    if (rows.first == 0) return;
    // The second button is the default, so Enter alone answers No, both to the deletion and to the
    // redisplay question.
    const int style = ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2;
    if (rows.single()) {
        const int32_t r = RowRecords[static_cast<std::size_t>(ss1.activeRow())];
        if (r == 0) return;
        // The title takes its number from the record; code 0 marks a price already deleted.
        const int32_t code = store::GetTankaB(job::ShownJobFiles(), r).Code;
        if (code == 0) return;
        if (ui::msgBox("選択されたデータを削除します。", style, "No." + std::to_string(code)) != ui::vbYes) return;
        // A single deletion that fails ends here without the redisplay question. In a block the
        // results are not looked at: rows 3 to 5 make three attempts and the question follows
        // regardless.
        if (!DeleteListedJobPrice(job::ShownJobFiles(), r)) return;
    } else {
        if (ui::msgBox("選択された複数データを削除します。", style, BlockTitle(rows)) != ui::vbYes) return;
        // The row arrays stay unchanged during the loop, so deleting one price does not shift the
        // rows after it.
        for (int i = rows.first; i <= rows.last; ++i) DeleteListedJobPrice(job::ShownJobFiles(), RowRecords[static_cast<std::size_t>(i)]);
    }
    if (ui::msgBox("表示しなおしますか？", style, std::string()) == ui::vbYes) FillJobPriceList();
}

// The base method needs its qualified name, because this one without arguments hides it.
void bunkenB::openWhereUsed() { SearchWindow::openWhereUsed(activeCode()); }

// The sheet of the active row in MEIcopyB; a beep for a plain price.
void bunkenB::openSheetViewer() {
    const int row = ss1.activeRow();
    if (row < 1 || row > RowCount() || RowRecords[static_cast<std::size_t>(row)] == 0) return;
    if (store::GetTankaB(job::ShownJobFiles(), RowRecords[static_cast<std::size_t>(row)]).Code == 0) return;
    if (!viewsSheets()) return;
    ss1.setActiveCell(0, row);
    // Only codes from 1 to 99999 are looked up. For others the decltype merely names the result
    // type, without calling the lookup, and gives an empty result that ends in the beep.
    const double code = vb::Val(ss1.getValue(0, row));
    // cut: a code read from a cell, a whole number
    const auto found = code > 0 && code < 100000 ? store::LookupTankaB(job::ShownJobFiles(), vb::CLng(code)) : decltype(store::LookupTankaB(job::ShownJobFiles(), 0)){};
    if (!found || found.value.MeisaiMark != "+") {
        ui::beep();
        return;
    }
    openViewer(shell::form::MEIcopyB, found.record);
}

}  // namespace lists
