/*
 * Shows the numbered records of a range in a sortable grid, from which one can be picked or the
 * whole grid printed; derived windows supply records, sort keys, row texts and the taker of the
 * pick. buildList fills JobList, SortList orders it and fillGrid lays it out in the chosen
 * direction: a new range runs all three, a change of direction only the last. JobRowRecords and
 * JobRowPositions tie grid rows to the list, with an unused element 0 because grid rows count from
 * 1. After a change to JobList the grid has to be filled again before a row is used.
 */
#include "lists/forms/number_list_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "lists/forms/list_grid_columns.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/vb/record_file.h"
#include "print/table_print.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shell/state.h"

namespace lists {

namespace {

// QBasic colour numbers, which color() turns into grid colours: yellow marks the active row, white
// the others.
constexpr int kYellow = 14, kWhite = 15;
constexpr int kRangeBoxes = 2;

ui::GridColor color(int qb) { return static_cast<ui::GridColor>(ui::qbColor(qb)); }

}  // namespace

NumberListForm::NumberListForm(const Design& design)
    : ui::Form(design.name), Label1(this), imNumber1(this), Label2(this), imNumber2(this), Comsort(this), ss(this),
      List1(this), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")), sort(menuBar.addItem("ソート(&S)")),
      PRINTMENU(menuBar.addItem("印刷(&P)")), dprint(PRINTMENU.addItem("一覧表印刷(&P)")),
      dprintV(PRINTMENU.addItem("プレビュー(&D)")), FONT(PRINTMENU.addItem("フォント(&F)")),
      columns_(design.columns), listName_(design.name) {
    for (const char* c : design.sortCaptions) SORTX.push_back(&sort.addItem(c));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setMenuBar(&menuBar);
    auto* strip = new QHBoxLayout;
    Label1.setCaption("出力範囲");
    Label2.setCaption("～");
    strip->addWidget(&Label1);
    strip->addWidget(&imNumber1);
    strip->addWidget(&Label2);
    strip->addWidget(&imNumber2);
    strip->addWidget(&Comsort);
    strip->addStretch(1);
    top->addLayout(strip);
    top->addWidget(&ss, 1);
    List1.setVisible(false);
    for (ui::ImNumber* box : {&imNumber1, &imNumber2}) {
        box->setMinValue(0);
        box->setMaxValue(kLastListedNo);
        box->setDisplayFormat("#######");
        box->setEditFormat("#######");
    }
    ui::applyColumns(ss, GridColumnsOf(columns_));
    ss.setColsFrozen(design.frozenColumns);

    // Neither entry names a check or a next box: the two handlers judge the number and move the
    // focus themselves.
    chain_.wire({
        {.box = &imNumber1, .number = 1, .enter = [this] { lowerBoundEntered(); }},
        {.box = &imNumber2, .number = kRangeBoxes, .enter = [this] { upperBoundEntered(); }},
    });
    Comsort.onClick = [this] { flipDirection(); };
    cancel.onClick = [this] { closeList(); };
    setCloseAction([this] { closeList(); });
    // i is captured by value, so each item keeps its own index as its sort number after the loop
    // has ended.
    for (std::size_t i = 0; i < SORTX.size(); ++i)
        SORTX[i]->onClick = [this, i] { sortBy(static_cast<int>(i)); };
    dprint.onClick = [this] { printList(1); };
    dprintV.onClick = [this] { printList(0); };
    ss.onDblClick = [this](int, int row) {
        if (row >= 1) pickActiveRow();
    };
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) pickActiveRow();
    };
    // Button 2 is the right button; it picks the active row, and the pointer position is not
    // looked at.
    ss.onMouseDown = [this](int16_t button, int16_t, float, float) {
        if (button == 2) pickActiveRow();
    };
    // The row left turns white and its texts are written again from its record. A move to a row
    // below 1 leaves the highlight where it is. A move within one row paints it white and then
    // yellow, which is why the new row comes last.
    ss.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        if (newRow < 1) return;
        if (row >= 1 && row < static_cast<int>(JobRowRecords.size())) {
            paintRow(row, false);
            writeGridRow(row);
        }
        paintRow(newRow, true);
    };
}

// ---- opening ---------------------------------------------------------------------------------

void NumberListForm::Form_Load() {
    placeTopLeftFullWidth();
    // Each load starts from the full range and direction 1, whatever the fields held before.
    JobRangeLower = kFirstListedNo;
    JobRangeUpper = kLastListedNo;
    ListDescending = 1;
    Comsort.setCaption("昇り順");
    JobList = RecordList{};
    JobRowRecords.assign(1, 0);
    JobRowPositions.assign(1, 0);
    ss.setMaxRows(0);
    CheckedSort = openingSort();
    checkSort(CheckedSort);
    // The window is shown before the records are read, so it is already on screen during a long
    // scan.
    Show();
    {
        // The list reads the job file and its index once for every row: in
        // one run they are looked at on disk once, not at every read.
        const vb::FileRun run;
        JobRecordTotal = recordTotal();
        imNumber1.setValue(JobRangeLower);
        imNumber2.setValue(JobRangeUpper);
        ScannedList built = buildList();
        JobList = std::move(built.list);
        setCaption(listCaption(JobList.count()));
        if (!JobList.empty()) {
            // Without a sort at opening, the rows follow the order buildList delivered.
            if (sortsAtOpening()) {
                std::vector<ListKey> keys = sortKeys(CheckedSort, JobList);
                SortList(JobList, keys);
            }
            fillGrid();
            return;
        }
    }
    // Reached only with an empty list and outside the block above, so the file run has ended
    // before the message box waits for the user. The Alt+Q sent afterwards is the access key of
    // 閉じる, which ends in closeList.
    ui::beep();
    ui::msgBox("該当データはありません", ui::vbOKOnly, std::string());
    ui::SendKeyPress(ui::kKeyAlt, ui::kKeyQ);
}

// ---- the grid --------------------------------------------------------------------------------

void NumberListForm::fillGrid() {
    const vb::FileRun run;
    if (JobList.empty()) {
        // A range that found nothing empties the grid: no row is left that the
        // list no longer holds.
        ss.setMaxRows(0);
        JobRowRecords.assign(1, 0);
        JobRowPositions.assign(1, 0);
        return;
    }
    const int old = ss.activeRow();
    if (old >= 1) paintRow(old, false);
    // The order holds positions in JobList, not record numbers. If it begins with 4, grid row 1
    // gets JobRowPositions[1] = 4 and JobRowRecords[1] = JobList.records[4].
    const std::vector<int32_t> order = FillOrder(JobList.count(), ListDescending == 1, JobRecordTotal);
    JobRowRecords.assign(1, 0);
    JobRowPositions.assign(1, 0);
    {
        ui::GridFill fill(ss);
        ss.setMaxRows(static_cast<int>(order.size()));
        int row = 0;
        for (int32_t p : order) {
            ++row;
            // Both row maps grow before the row is written, because writeGridRow looks the row up
            // in them.
            JobRowRecords.push_back(JobList.records[static_cast<std::size_t>(p)]);
            JobRowPositions.push_back(p);
            writeGridRow(row);
        }
    }
    if (ss.maxRows() >= 1) {
        ss.setActiveCell(1, 1);
        paintRow(1, true);
    }
}

void NumberListForm::writeGridRow(int row) {
    const auto r = static_cast<std::size_t>(row);
    std::vector<ui::GridCellView> cells;
    for (std::string& t : rowTexts(JobRowPositions[r], JobRowRecords[r])) cells.push_back({.text = std::move(t)});
    ss.writeRow(row, cells, 0);
}

// Rows outside the grid are ignored, so a caller may pass an active row without checking it first.
// Column -1 addresses the whole row.
void NumberListForm::paintRow(int row, bool active) {
    if (row < 1 || row > ss.maxRows()) return;
    ss.setBackColor(-1, row, color(active ? kYellow : kWhite));
}

// ---- range, sort, direction ------------------------------------------------------------------

void NumberListForm::lowerBoundEntered() {
    // An empty box counts as 0. A refused number leaves JobRangeLower as it was, and an accepted
    // one rebuilds nothing yet: the list follows when the upper bound is accepted.
    const double typed = imNumber1.value().value_or(0);
    if (LowerBoundEntry(typed) != RangeEntry::Accepted) {
        ui::beep();
        return;
    }
    JobRangeLower = typed;
    imNumber2.setFocus();
}

void NumberListForm::upperBoundEntered() {
    const double typed = imNumber2.value().value_or(0);
    switch (UpperBoundEntry(typed, JobRangeLower)) {
    case RangeEntry::Ignored:
        return;
    case RangeEntry::Refused:
        ui::beep();
        imNumber2.setFocus();
        return;
    case RangeEntry::Accepted:
        break;
    }
    JobRangeUpper = static_cast<int32_t>(typed);  // cut: a typed number (job, record, class), a whole number
    rebuild();
}

void NumberListForm::rebuild() {
    ScannedList built;
    {
        const vb::FileRun run;
        built = buildList();
    }
    JobList = std::move(built.list);
    setCaption(listCaption(JobList.count()));
    if (JobList.empty()) {
        // With JobList empty this clears the grid and both row maps, so no old row can be picked
        // once the message is gone.
        fillGrid();
        ui::beep();
        ui::msgBox("該当データはありません", ui::vbOKOnly, std::string("積算データ一覧"));
        imNumber1.setFocus();
        return;
    }
    ui::WaitCursor hourglass;
    {
        const vb::FileRun run;
        // Unlike at opening, the list is sorted here in every window, by the item checked at the
        // moment.
        std::vector<ListKey> keys = sortKeys(CheckedSort, JobList);
        SortList(JobList, keys);
        fillGrid();
    }
    ss.setFocus();
}

void NumberListForm::sortBy(int item) {
    if (JobList.empty() || item == CheckedSort) return;
    ui::WaitCursor hourglass;
    const vb::FileRun run;
    // The keys belong to the chosen item and the list as it now stands. The direction is no part
    // of them; fillGrid applies it when it lays out the rows.
    std::vector<ListKey> keys = sortKeys(item, JobList);
    SortList(JobList, keys);
    fillGrid();
    CheckedSort = item;
    checkSort(item);
}

void NumberListForm::checkSort(int item) {
    for (std::size_t i = 0; i < SORTX.size(); ++i) SORTX[i]->setChecked(static_cast<int>(i) == item);
}

// JobList keeps its order; only the rows are laid out anew from the changed flag. The caption
// pairs 1 with 昇り順 and 0 with 降り順, as Form_Load does at the start.
void NumberListForm::flipDirection() {
    ListDescending = ListDescending == 1 ? 0 : 1;
    Comsort.setCaption(ListDescending == 1 ? "昇り順" : "降り順");
    fillGrid();
}

// ---- pick, print, close ----------------------------------------------------------------------

int32_t NumberListForm::activeNumber() {
    // JobRowRecords has one element more than the grid has rows: with 3 rows its size is 4, so
    // rows 1 to 3 pass and anything else gives 0.
    const int row = ss.activeRow();
    if (row < 1 || row >= static_cast<int>(JobRowRecords.size())) return 0;
    return numberOf(JobRowRecords[static_cast<std::size_t>(row)]);
}

void NumberListForm::pickActiveRow() {
    // The number is handed over before Unload, while the row maps still stand. With no active
    // record nothing is handed over, but the list closes all the same.
    if (const int32_t number = activeNumber(); number > 0) handOver(number);
    Unload();
}

void NumberListForm::printList(int16_t direct) {
    if (JobList.empty() || !shell::hasPrint(shell::form::KOJI_L_PR)) return;
    shell::PrintRequest request;
    request.DirectPrint = direct;
    if (direct == 1) request.PrintJobTitle = printJobTitle();
    request.TableTitle = print::ListPrintHeader(printTitle(), JobRangeLower, JobRangeUpper);
    request.TableFormat = TableFormatOf(columns_);
    // The titles come first, then the cells as the grid shows them, so the print follows the
    // present sort and direction; 3 grid rows give 4 table rows.
    request.TableRows.assign(1, TableTitlesOf(columns_));
    std::vector<std::string> cells(columns_.size());
    for (int row = 1; row <= ss.maxRows(); ++row) {
        for (std::size_t c = 0; c < cells.size(); ++c) cells[c] = ss.getText(static_cast<int>(c), row);
        request.TableRows.push_back(TableRowOf(cells));
    }
    shell::runPrint(shell::form::KOJI_L_PR, request);
    if (direct == 1) Show();
}

void NumberListForm::closeList() { Unload(); }

}  // namespace lists
