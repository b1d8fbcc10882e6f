/*
 * Shows a long price list one page at a time. LoadPriceList fills List for the range RangeFrom to
 * RangeTo, then ShowPricePage cuts a page from it at PageStart under the checked filter and draws
 * the grid from Page. The paging buttons and filter items only change PageStart or the checks and
 * draw again; List is read anew on loading, on reload and after a bulk deletion. List, PageStart
 * and Page have to agree, so whatever replaces List must redraw or clear the page before rows are
 * used again.
 */
#include "lists/forms/tanka_d.h"

#include <array>
#include <string>

#include "lists/bulk_actions.h"
#include "lists/forms/command_windows.h"
#include "lists/forms/list_grid_columns.h"
#include "lists/list_columns.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/help.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/tanka_store_a.h"

namespace lists {

namespace {

constexpr int kHelpContext = 6004;
constexpr const char* kNothingListed = "該当データはありません";
constexpr const char* kListTitle = "基本単価一覧";

}  // namespace

// The menu items are references into the tree under menuBar and are bound in the order the header
// declares them. A menu therefore has to be declared before its items: dispmenu before VALL,
// printmenu before dprint.
tanka_d::tanka_d()
    : BasicPriceListForm(shell::form::tanka_d, kListTitle,
                         {"コード順", "種別名順(&N)", "分類順(&B)", "登録順(&R)", "コード２順", "コード３順", "CODE"}),
      dispmenu(menuBar.addItem("表示(&V)")),
      VALL(dispmenu.addItem("全表示(&A)")),
      VTANKA(dispmenu.addItem("基本単価(&T)")),
      VMEI(dispmenu.addItem("代価表(&M)")),
      printmenu(menuBar.addItem("印刷(&P)")),
      dprint(printmenu.addItem("一覧表印刷(&P)")),
      dprintV(printmenu.addItem("プレビュー(&D)")),
      FONT(printmenu.addItem("フォント(&F)")),
      BUNSET(menuBar.addItem("分類設定(&R)")),
      ALLsakujo(menuBar.addItem("一括削除")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    Command1.setCaption("1～(&1)");
    Command2.setCaption("-100(&-)");
    Command3.setCaption("+100(&+)");
    Command4.setCaption("最終(&E)");
    buildLayout({&Command1, &Command2, &Command3, &Command4});
    wireControls();
}

void tanka_d::wireControls() {
    wireList();
    Command1.onClick = [this] { movePage(FirstPageStart()); };
    Command2.onClick = [this] {
        // At the first page the start comes back unchanged, and the page is then left alone, so
        // the active row stays where it is. Command3 does the same at the other end.
        const int32_t start = PreviousPageStart(List.entries.count(), PageStart);
        if (start != PageStart) movePage(start);
    };
    Command3.onClick = [this] {
        const int32_t start = NextPageStart(List.entries.count(), PageStart);
        if (start != PageStart) movePage(start);
    };
    Command4.onClick = [this] { movePage(LastPageStart(List.entries.count())); };
    // The handler copies the pointer, so it still knows its own item after the loop has ended.
    for (ui::MenuItem* item : {&VALL, &VTANKA, &VMEI}) item->onClick = [this, item] { filterBy(*item); };
    // The first argument tells direct printing (1) from the preview (0). The second is 0 here,
    // where tanka_d2 passes the code its list was made for.
    dprint.onClick = [this] { printListed(1, 0); };
    dprintV.onClick = [this] { printListed(0, 0); };
    BUNSET.onClick = [this] { bulkClassify(); };
    ALLsakujo.onClick = [this] { bulkDelete(); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kHelpContext); };
    // Leaving a row redraws it from its record (rowLeft), so a price changed
    // in TANKA_MAS after a pick shows its new values.
}

void tanka_d::SetupPriceGrid() {
    ui::applyColumns(ss, GridColumnsOf(kPriceListColumns));
    ss.setMaxRows(0);
}

// The order matters: the old list and page are dropped first, the filter checks are reset before
// ShowPricePage reads them through filter(), and the range is opened before LoadPriceList uses
// RangeFrom and RangeTo.
void tanka_d::Form_Load() {
    requireRequest();
    List = PriceList{};
    Page = PricePage{};
    SetupPriceGrid();
    VALL.setChecked(true);
    VTANKA.setChecked(false);
    VMEI.setChecked(false);
    openOnWholeRange();
    PageStart = FirstPageStart();
    LoadPriceList();
    // With nothing to list the form stays open with the zero rows SetupPriceGrid left, and the
    // focus goes to imNumber1.
    if (List.entries.empty()) {
        ui::beep();
        ui::msgBox(kNothingListed, ui::vbOKOnly, std::string());
        imNumber1.setFocus();
        return;
    }
    ShowPricePage();
}

void tanka_d::Form_Unload(int16_t&) {
    forgetRequest();
    // The picker and BUNSETEI serve this list, and BUNSETEI writes into its grid, so neither may
    // stay open once the list is gone.
    for (const char* name : {shell::form::BUNSETEI, shell::form::BUN_SENTAKU})
        if (ui::forms().isLoaded(name)) ui::forms().unload(name);
}

// Replaces List and the caption but leaves PageStart, Page and the grid as they were, so the
// caller has to draw afterwards. The lists:: prefix is needed because this member hides the free
// function of the same name.
void tanka_d::LoadPriceList() {
    ui::WaitCursor hourglass;
    List = lists::LoadPriceList(RangeFrom, RangeTo);
    setCaption(PriceListCaption(List.entries.count()));
}

// VALL is not read: when neither of the other two is checked, the filter is All.
PriceFilter tanka_d::filter() const {
    if (VTANKA.checked()) return PriceFilter::Plain;
    if (VMEI.checked()) return PriceFilter::Composed;
    return PriceFilter::All;
}

void tanka_d::ShowPricePage() {
    unmarkActiveRow();
    {
        ui::WaitCursor hourglass;
        // From here on grid row r stands for Page.records[r - 1] and Page.positions[r - 1]. The
        // rows are sized from the same page before the loop, which runs up to maxRows().
        Page = lists::ShowPricePage(List.entries, PageStart, filter());
        ui::GridFill fill(ss);
        ss.setMaxRows(static_cast<int>(Page.records.size()));
        for (int row = 1; row <= ss.maxRows(); ++row) ShowPriceRow(row);
        ss.setColWidth(kNameCol, Page.nameWidth);
        ss.setColWidth(kSpecCol, Page.specWidth);
    }
    // The inner block has ended by now, so the wait cursor and the grid fill are finished before
    // the first row is marked.
    markFirstRow();
}

void tanka_d::ShowPriceRow(int row) {
    // Row 0 turns into the largest size_t value, so the one test below refuses both a row under 1
    // and a row past the page. That also covers a row left after bulkDelete has emptied Page.
    const std::size_t i = static_cast<std::size_t>(row - 1);
    if (i >= Page.records.size()) return;
    // The record is fetched again at each drawing, which is what lets rowLeft show values changed
    // in the meantime.
    const store::TankaRecordA p = store::GetTankaA(Page.records[i]);
    const auto texts = PriceRowTexts(Page.positions[i], p, shell::state().CurrentDistrict);
    std::array<ui::GridCellView, kPriceListCols> cells;
    for (std::size_t c = 0; c < texts.size(); ++c) cells[c].text = texts[c];
    ss.writeRow(row, cells, 0);
}

void tanka_d::enableListCommands(bool on) {
    for (ui::CommandButton* b : {&Command1, &Command2, &Command3, &Command4}) b->setEnabled(on);
}

void tanka_d::movePage(int32_t start) {
    PageStart = start;
    ShowPricePage();
}

void tanka_d::showListed() { movePage(FirstPageStart()); }

void tanka_d::filterBy(ui::MenuItem& item) {
    // Choosing the item already checked does nothing, so the page is not thrown back to the start.
    // Otherwise the loop leaves just the chosen item checked, and filter() reads those checks
    // during the redraw.
    if (List.entries.empty() || item.checked()) return;
    for (ui::MenuItem* m : {&VALL, &VTANKA, &VMEI}) m->setChecked(m == &item);
    movePage(FirstPageStart());
}

void tanka_d::PickPriceRow() {
    const int row = ss.activeRow();
    // Picks go to the master form that opened the list.
    if (row < 1 || request().pickTo != shell::CodeTaker::BasicPriceForm) return;
    handToEditor(ss.getValue(kCodeCol, row));
}

// Changes only the cells on screen, not Page or a record. A row counts when its position cell
// reads as a number above 0: "12" is written to, a blank cell gives 0 and is passed over.
void tanka_d::ShowClassOnRows(const std::string& text) {
    ui::GridFill fill(ss);
    for (int row = 1; row <= ss.maxRows(); ++row)
        if (vb::Val(ss.getValue(kPosCol, row)) > 0) ss.setText(kClassCol, row, text);
}

void tanka_d::bulkDelete() {
    // When the deletion did not run, the list, page and grid stay as they are.
    if (!BulkDeletePrices(List).ran) return;
    LoadPriceList();
    if (List.entries.empty()) {
        ss.setMaxRows(0);
        // Page is cleared along with the rows, so that no later redraw reaches a record of the old
        // list.
        Page = PricePage{};
        imNumber1.setFocus();
        return;
    }
    ShowPricePage();
}

void tanka_d::bulkClassify() {
    const auto range = BeginBulkClassification(List);
    if (!range) return;
    shell::PickRequest classify;
    classify.classTo = shell::ClassTaker::RangeSetting;
    classify.rangeFrom = range->from;
    classify.rangeTo = range->to;
    // The request is handed over before the window loads, so that it is there when the picker's
    // own loading runs.
    shell::HandPickRequest(shell::form::BUN_SENTAKU, classify);
    shell::ListedWindow(CommandWindows(), formName(), "BUNSET", shell::form::BUN_SENTAKU).Load();
    // Comes after Load, because find needs the picker to be open. The range is then added behind
    // the caption the picker gave itself.
    ui::Form& picker = *ui::forms().find(shell::form::BUN_SENTAKU);
    picker.setCaption(picker.Caption() + ClassificationRangeCaption(List.from, List.to));
}

}  // namespace lists
