#include "lists/forms/tanka_d.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>
#include <vector>

#include "lists/bulk_actions.h"
#include "lists/forms/list_grid_columns.h"
#include "lists/forms/price_range_boxes.h"
#include "lists/list_columns.h"
#include "master/forms/tanka_mas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/help.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/tanka_store_a.h"

namespace lists {

namespace {

constexpr int kHelpContext = 6004;
constexpr ui::GridColor kWhite = 0xFFFFFF;
constexpr ui::GridColor kYellow = 0x00FFFF;
constexpr const char* kNothingListed = "該当データはありません";
constexpr const char* kListTitle = "基本単価一覧";

bool registered(const char* name) { return ui::forms().has(name); }

}  // namespace

tanka_d::tanka_d()
    : ui::Form(shell::form::tanka_d),
      menuBar(this),
      cancel(menuBar.addItem("閉じる(&Q)")),
      sortMenu(menuBar.addItem("ソート(&S)")),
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
    static constexpr std::array<const char*, 7> kSortItems{"コード順", "種別名順(&N)", "分類順(&B)", "登録順(&R)",
                                                           "コード２順", "コード３順", "CODE"};
    for (std::size_t k = 0; k < kSortItems.size(); ++k) SORTX[k] = &sortMenu.addItem(kSortItems[k]);
    setCaption(kListTitle);
    buildLayout();
    wireControls();
}

void tanka_d::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(&menuBar);
    auto* band = new QHBoxLayout;
    SetUpRangeBoxes(Label1, imNumber1, Label2, imNumber2);
    Command1.setCaption("1～(&1)");
    Command2.setCaption("-100(&-)");
    Command3.setCaption("+100(&+)");
    Command4.setCaption("最終(&E)");
    band->addWidget(&Label1);
    band->addWidget(&imNumber1);
    band->addWidget(&Label2);
    band->addWidget(&imNumber2);
    for (ui::CommandButton* b : {&Command1, &Command2, &Command3, &Command4}) band->addWidget(b);
    band->addStretch(1);
    layout->addLayout(band);
    layout->addWidget(&ss, 1);
    List1.setParent(this);
    List1.setVisible(false);
}

void tanka_d::wireControls() {
    chain_.wire(RangeBoxEntries(imNumber1, imNumber2, RangeFrom, [this] { rangeEntered(); }));
    Command1.onClick = [this] { movePage(FirstPageStart()); };
    Command2.onClick = [this] {
        const int32_t start = PreviousPageStart(List.entries.count(), PageStart);
        if (start != PageStart) movePage(start);
    };
    Command3.onClick = [this] {
        const int32_t start = NextPageStart(List.entries.count(), PageStart);
        if (start != PageStart) movePage(start);
    };
    Command4.onClick = [this] { movePage(LastPageStart(List.entries.count())); };
    for (std::size_t k = 0; k < SORTX.size(); ++k) SORTX[k]->onClick = [this, k] { sortBy(static_cast<int>(k)); };
    for (ui::MenuItem* item : {&VALL, &VTANKA, &VMEI}) item->onClick = [this, item] { filterBy(*item); };
    dprint.onClick = [this] { runPrint(1); };
    dprintV.onClick = [this] { runPrint(0); };
    BUNSET.onClick = [this] { bulkClassify(); };
    ALLsakujo.onClick = [this] { bulkDelete(); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kHelpContext); };
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { cancel.click(); });

    ss.onDblClick = [this](int, int row) {
        if (row >= 1) PickPriceRow();
    };
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) PickPriceRow();
    };
    ss.onMouseDown = [this](int16_t button, int16_t, float, float) {
        if (button == 2) PickPriceRow();
    };
    // Leaving a row redraws it from its record, so a price changed in
    // TANKA_MAS after a pick shows its new values.
    ss.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        if (newRow < 1) return;
        if (row >= 1 && row <= ss.maxRows()) {
            ss.setBackColor(-1, row, kWhite);
            ShowPriceRow(row);
        }
        ss.setBackColor(-1, newRow, kYellow);
    };
}

void tanka_d::SetupPriceGrid() {
    ui::applyColumns(ss, GridColumnsOf(kPriceListColumns));
    ss.setMaxRows(0);
}

void tanka_d::Form_Load() {
    setWidth(ui::screenWidthTwips());
    placeBy([this] { Move(0, 0); });
    RangeFrom = kFirstPriceCode;
    RangeTo = kLastPriceCode;
    List = PriceList{};
    Page = PricePage{};
    SetupPriceGrid();
    VALL.setChecked(true);
    VTANKA.setChecked(false);
    VMEI.setChecked(false);
    for (std::size_t k = 0; k < SORTX.size(); ++k) SORTX[k]->setChecked(k == static_cast<std::size_t>(PriceSort::Record));
    Show();
    PageStart = FirstPageStart();
    imNumber1.setValue(static_cast<double>(RangeFrom));
    imNumber2.setValue(static_cast<double>(RangeTo));
    LoadPriceList();
    if (List.entries.empty()) {
        ui::beep();
        ui::msgBox(kNothingListed, ui::vbOKOnly, std::string());
        imNumber1.setFocus();
        return;
    }
    ShowPricePage();
}

void tanka_d::Form_Unload(int16_t&) {
    for (const char* name : {shell::form::BUNSETEI, shell::form::BUN_SENTAKU})
        if (registered(name) && ui::forms().isLoaded(name)) ui::forms().unload(name);
}

void tanka_d::LoadPriceList() {
    ui::WaitCursor hourglass;
    List = lists::LoadPriceList(RangeFrom, RangeTo);
    setCaption(PriceListCaption(List.entries.count()));
}

PriceFilter tanka_d::filter() const {
    if (VTANKA.checked()) return PriceFilter::Plain;
    if (VMEI.checked()) return PriceFilter::Composed;
    return PriceFilter::All;
}

PriceSort tanka_d::tickedSort() const {
    for (std::size_t k = 0; k < SORTX.size(); ++k)
        if (SORTX[k]->checked()) return static_cast<PriceSort>(k);
    return PriceSort::Record;
}

void tanka_d::ShowPricePage() {
    UnmarkActiveRow();
    {
        ui::WaitCursor hourglass;
        Page = lists::ShowPricePage(List.entries, PageStart, filter());
        ui::GridFill fill(ss);
        ss.setMaxRows(static_cast<int>(Page.records.size()));
        for (int row = 1; row <= ss.maxRows(); ++row) ShowPriceRow(row);
        ss.setColWidth(kNameCol, Page.nameWidth);
        ss.setColWidth(kSpecCol, Page.specWidth);
    }
    MarkFirstRow();
}

void tanka_d::ShowPriceRow(int row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    if (i >= Page.records.size()) return;
    const store::TankaRecordA p = store::GetTankaA(Page.records[i]);
    const auto texts = PriceRowTexts(Page.positions[i], p, shell::state().CurrentDistrict);
    std::array<ui::GridCellView, kPriceListCols> cells;
    for (std::size_t c = 0; c < texts.size(); ++c) cells[c].text = texts[c];
    ss.writeRow(row, cells, 0);
}

void tanka_d::UnmarkActiveRow() {
    const int row = ss.activeRow();
    if (row >= 1 && row <= ss.maxRows()) ss.setBackColor(-1, row, kWhite);
}

void tanka_d::MarkFirstRow() {
    if (ss.maxRows() < 1) return;
    ss.setActiveCell(1, 1);
    ss.setBackColor(-1, 1, kYellow);
}

void tanka_d::enablePaging(bool on) {
    for (ui::CommandButton* b : {&Command1, &Command2, &Command3, &Command4}) b->setEnabled(on);
}

void tanka_d::movePage(int32_t start) {
    PageStart = start;
    ShowPricePage();
}

void tanka_d::rangeEntered() {
    RangeTo = static_cast<int32_t>(imNumber2.value().value_or(0));
    LoadPriceList();
    if (List.entries.empty()) {
        PageStart = FirstPageStart();
        ShowPricePage();
        ui::beep();
        ui::msgBox(kNothingListed, ui::vbOKOnly, std::string(kListTitle));
        enablePaging(false);
        imNumber1.setFocus();
        return;
    }
    try {
        ui::WaitCursor hourglass;
        std::vector<ListKey> keys = PriceSortKeys(tickedSort(), List.entries);
        SortList(List.entries, keys);
        PageStart = FirstPageStart();
        ShowPricePage();
        enablePaging(true);
        ss.setFocus();
    } catch (const std::exception&) {
        // A failed sort or display ends here without a message.
    }
}

void tanka_d::sortBy(int k) {
    if (List.entries.empty() || SORTX[static_cast<std::size_t>(k)]->checked()) return;
    try {
        ui::WaitCursor hourglass;
        std::vector<ListKey> keys = PriceSortKeys(static_cast<PriceSort>(k), List.entries);
        SortList(List.entries, keys);
        PageStart = FirstPageStart();
        ShowPricePage();
        for (std::size_t i = 0; i < SORTX.size(); ++i) SORTX[i]->setChecked(i == static_cast<std::size_t>(k));
    } catch (const std::exception&) {
        ui::msgBox("並べ替えはできません", ui::vbOKOnly);
    }
}

void tanka_d::filterBy(ui::MenuItem& item) {
    if (List.entries.empty() || item.checked()) return;
    for (ui::MenuItem* m : {&VALL, &VTANKA, &VMEI}) m->setChecked(m == &item);
    movePage(FirstPageStart());
}

void tanka_d::PickPriceRow() {
    const int row = ss.activeRow();
    if (row < 1) return;
    const std::string code = ss.getText(kCodeCol, row);
    if (!(vb::Val(code) > 0) || shell::state().CallerMode != -1) return;
    if (!registered(shell::form::TANKA_MAS) || !ui::forms().isLoaded(shell::form::TANKA_MAS)) return;
    auto& editor = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
    editor.imText1.setText(code);
    editor.ENTER.setValue(true);
}

void tanka_d::ShowClassOnRows(const std::string& text) {
    ui::GridFill fill(ss);
    for (int row = 1; row <= ss.maxRows(); ++row)
        if (vb::Val(ss.getText(kPosCol, row)) > 0) ss.setText(kClassCol, row, text);
}

void tanka_d::bulkDelete() {
    if (!BulkDeletePrices(List).ran) return;
    LoadPriceList();
    if (List.entries.empty()) {
        ss.setMaxRows(0);
        Page = PricePage{};
        imNumber1.setFocus();
        return;
    }
    ShowPricePage();
}

void tanka_d::bulkClassify() {
    if (!registered(shell::form::BUN_SENTAKU) || !BeginBulkClassification(List)) return;
    shell::PickRequest classify;
    classify.classTo = shell::ClassTaker::RangeSetting;
    shell::HandPickRequest(shell::form::BUN_SENTAKU, classify);
    ui::forms().load(shell::form::BUN_SENTAKU);
    ui::Form& picker = *ui::forms().find(shell::form::BUN_SENTAKU);
    picker.setCaption(picker.Caption() + ClassificationRangeCaption(List.from, List.to));
}

void tanka_d::runPrint(int16_t direct) {
    if (List.entries.empty() || !registered(shell::form::TANKA_D_PR)) return;
    shell::PrintHandover& h = shell::printHandover();
    h.DirectPrint = direct;
    h.PrintRecordList = List.entries.records;
    h.WhereUsedCode = 0;
    ui::forms().load(shell::form::TANKA_D_PR);
    ui::forms().unload(shell::form::TANKA_D_PR);
}

}  // namespace lists
