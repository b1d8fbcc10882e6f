/*
 * Lists the prices of the open job that use one code. Form_Load takes the code its opener handed
 * over and scans the job into UseRecords, and FillUseListB draws a row for each record found. The
 * grid keeps no link to the records beyond the row number, so sortBy reorders UseRecords and then
 * fills the grid again. showRow reads a record afresh each time, and runPrint passes on the
 * records in their current order.
 */
#include "lists/forms/tanka_b2.h"

#include <QVBoxLayout>

#include <array>

#include "job/koji_store.h"
#include "lists/forms/bunken.h"
#include "lists/forms/bunken_b.h"
#include "lists/job_where_used.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace lists {

namespace {

constexpr int kWhite = 15, kYellow = 14;

// Columns 9 and 13 have no width but still receive a text from JobUseRowTexts; dropping one would
// shift the columns after it.
const ui::GridColumn kColumns[kJobUseCols] = {
    {.header = "No", .width = 5},
    {.header = "明細", .width = 2},
    {.header = "ｺｰﾄﾞ", .width = 5},
    {.header = "種　　別　　１", .width = 20},
    {.header = "種　　別　　２", .width = 20},
    {.header = "単位", .width = 4},
    {.header = "単  価", .width = 12, .align = ui::HAlign::Right},
    {.header = "二次製品", .width = 12, .align = ui::HAlign::Right},
    {.header = "実行予算単価", .width = 12, .align = ui::HAlign::Right},
    {.header = "", .width = 0},
    {.header = "ｺｰﾄﾞ2", .width = 10},
    {.header = "ｺｰﾄﾞ3", .width = 10},
    {.header = "メモ", .width = 40},
    {.header = "", .width = 0},
};

}  // namespace

tanka_B2::tanka_B2()
    : ui::Form(shell::form::tanka_B2), ss(this), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")),
      sort(menuBar.addItem("ソート(&S)")), PRINTMENU(menuBar.addItem("印刷(&P)")),
      dprint(PRINTMENU.addItem("一覧表印刷(&P)")), dprintV(PRINTMENU.addItem("プレビュー(&D)")),
      FONT(PRINTMENU.addItem("フォント(&F)")) {
    setCaption("使用明細一覧");
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setMenuBar(&menuBar);
    top->addWidget(&ss, 1);
    // sortBy casts an item's position to JobUseSort, so these captions must stay in the order of
    // that enumeration.
    for (const char* t : {"コード順", "種別名順(&N)", "登録順(&R)", "コード２順", "コード３順"})
        SORTX.push_back(&sort.addItem(t));
    for (int i = 0; i < static_cast<int>(SORTX.size()); ++i)
        SORTX[static_cast<std::size_t>(i)]->onClick = [this, i] { sortBy(i); };
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
    dprint.onClick = [this] { runPrint(1); };
    dprintV.onClick = [this] { runPrint(0); };
    FONT.onClick = [] {};
    // The row left is read again (edits made meanwhile show), the new one marked.
    ss.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        if (newRow < 1 || row < 1 || row > UseRecords.count()) return;
        showRow(row);
        // White before yellow, so that a move within one row leaves it marked.
        paintRow(row, kWhite);
        paintRow(newRow, kYellow);
    };
}

// The code the opener handed; nothing to list without one.
int32_t tanka_B2::readCode() const { return queriedCode(); }

void tanka_B2::Form_Load() {
    UseRecords = RecordList{};
    // The bottom edge lies at 90% of the screen height: on a screen 10000 twips high, a window of
    // 3000 starts at 6000.
    Move(0, 0.9 * ui::screenHeightTwips() - Height(), 0.45 * ui::screenWidthTwips(), Height());
    ui::applyColumns(ss, kColumns);
    // The order of the scan counts as 登録順, so item 2 starts checked and sortBy ignores a click on
    // it until another order is chosen.
    for (std::size_t i = 0; i < SORTX.size(); ++i) SORTX[i]->setChecked(i == 2);
    UseCode = readCode();
    Show();
    // A code of 0 would find the free slots of the index: nothing to list.
    if (UseCode <= 0) {
        // Alt+Q is the access key of 閉じる, so the window closes through its own menu command.
        ui::SendKeyPress(ui::kKeyAlt, ui::kKeyQ);
        return;
    }
    {
        ui::WaitCursor wait;
        UseRecords = ScanWhereUsedJob(job::ShownJobFiles(), UseCode).entries;
    }
    setCaption(JobWhereUsedCaption(UseCode, UseRecords.count()));
    if (UseRecords.count() != 0) {
        FillUseListB();
        return;
    }
    ui::beep();
    ui::msgBox("該当データはありません", ui::vbOKOnly, std::string());
    ui::SendKeyPress(ui::kKeyAlt, ui::kKeyQ);
}

void tanka_B2::Form_Unload(int16_t&) { forgetQueriedCode(); }

void tanka_B2::FillUseListB() {
    // The old mark is cleared first, because the active cell goes back to row 1 after the fill.
    if (ss.activeRow() >= 1) paintRow(ss.activeRow(), kWhite);
    ui::WaitCursor wait;
    {
        ui::GridFill fill(ss);
        ss.setMaxRows(UseRecords.count());
        for (int i = 1; i <= UseRecords.count(); ++i) showRow(i);
    }
    if (UseRecords.count() > 0) {
        ss.setActiveCell(1, 1);
        paintRow(1, kYellow);
    }
}

void tanka_B2::showRow(int row) {
    // The records are indexed by the grid row itself, without subtracting 1. texts[0] is the row
    // heading, so column c takes texts[c] from cells[c - 1].
    const auto texts = JobUseRowTexts(row, store::GetTankaB(job::ShownJobFiles(), UseRecords.records[static_cast<std::size_t>(row)]));
    std::array<ui::GridCellView, kJobUseCols - 1> cells;
    for (int c = 1; c < kJobUseCols; ++c) cells[static_cast<std::size_t>(c - 1)].text = texts[static_cast<std::size_t>(c)];
    ss.writeRow(row, cells, 1);
    ss.setText(0, row, texts[0]);
}

void tanka_B2::paintRow(int row, int qb) {
    if (row < 1 || row > ss.maxRows()) return;
    ss.setBackColor(-1, row, static_cast<ui::GridColor>(ui::qbColor(qb)));
}

void tanka_B2::sortBy(int index) {
    if (UseRecords.empty() || SORTX[static_cast<std::size_t>(index)]->checked()) return;
    try {
        ui::WaitCursor wait;
        std::vector<ListKey> keys = JobUseSortKeys(job::ShownJobFiles(), static_cast<JobUseSort>(index), UseRecords);
        SortList(UseRecords, keys);
        FillUseListB();
        // The check mark moves only after the sort and the refill have succeeded; an exception
        // skips this line and leaves the previous order checked.
        for (std::size_t i = 0; i < SORTX.size(); ++i) SORTX[i]->setChecked(static_cast<int>(i) == index);
    } catch (const std::exception&) {
        ui::msgBox("並べ替えはできません");
    }
}

void tanka_B2::runPrint(int16_t direct) {
    // Nothing is printed for an empty list or when the print form is not available.
    if (UseRecords.empty() || !shell::hasPrint(shell::form::TANKA_D_PR)) return;
    shell::PrintRequest request;
    request.DirectPrint = direct;
    request.PrintRecordList = UseRecords.records;
    request.JobWhereUsedCode = UseCode;
    // Only a direct print gets this title; the preview keeps the request's default.
    if (direct == 1) request.PrintJobTitle = "使用明細 印刷";
    shell::runPrint(shell::form::TANKA_D_PR, request);
    if (direct == 1) Show();
}

void tanka_B2::Form_Resize() {}

// Registers this window together with two search windows, so one call makes all three available by
// name.
void registerSearchLists() {
    ui::forms().add<tanka_B2>(shell::form::tanka_B2);
    ui::forms().add<bunken>(shell::form::bunken);
    ui::forms().add<bunkenB>(shell::form::bunkenB);
}

}  // namespace lists
