/*
 * Runs a window that lists unit prices of a code range, with reading and showing left to the
 * derived class. A new upper bound goes through rangeEntered() and a sort item through sortBy();
 * both sort listed() in place before showListed() draws it. The leave-cell handler and the two
 * mark methods keep the active row yellow. A picked code can go on to the editor window through
 * handToEditor(), and printing takes the records in their present order.
 */
#include "lists/forms/basic_price_list_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>

#include "lists/forms/price_range_boxes.h"
#include "master/forms/tanka_mas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/print_request.h"

namespace lists {

namespace {

constexpr ui::GridColor kWhite = 0xFFFFFF;
// Colours are in blue-green-red order, so 0x00FFFF is full green plus full red.
constexpr ui::GridColor kYellow = 0x00FFFF;
constexpr const char* kNothingListed = "該当データはありません";

}  // namespace

BasicPriceListForm::BasicPriceListForm(const char* name, const char* title,
                                       std::initializer_list<const char*> sortItems)
    : ui::Form(name),
      menuBar(this),
      cancel(menuBar.addItem("閉じる(&Q)")),
      sortMenu(menuBar.addItem("ソート(&S)")),
      title_(title) {
    // An item's index in SORTX is cast to and from PriceSort, so the items must keep the order of
    // that enum.
    for (const char* item : sortItems) SORTX.push_back(&sortMenu.addItem(item));
    setCaption(title_);
}

void BasicPriceListForm::buildLayout(std::initializer_list<ui::CommandButton*> buttons) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(&menuBar);
    auto* band = new QHBoxLayout;
    SetUpRangeBoxes(Label1, imNumber1, Label2, imNumber2);
    band->addWidget(&Label1);
    band->addWidget(&imNumber1);
    band->addWidget(&Label2);
    band->addWidget(&imNumber2);
    for (ui::CommandButton* b : buttons) band->addWidget(b);
    band->addStretch(1);
    layout->addLayout(band);
    layout->addWidget(&ss, 1);
    List1.setParent(this);
    List1.setVisible(false);
}

void BasicPriceListForm::wireList() {
    chain_.wire(RangeBoxEntries(imNumber1, imNumber2, RangeFrom, [this] { rangeEntered(); }));
    for (std::size_t k = 0; k < SORTX.size(); ++k) SORTX[k]->onClick = [this, k] { sortBy(static_cast<int>(k)); };
    cancel.onClick = [this] { Unload(); };
    // Closing goes through the menu item, so both ways out run the same handler.
    setCloseAction([this] { cancel.click(); });

    ss.onDblClick = [this](int, int row) {
        // Row 0 is the heading; a double click there picks nothing.
        if (row >= 1) pickRow();
    };
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) pickRow();
    };
    ss.onMouseDown = [this](int16_t button, int16_t, float, float) {
        if (button == 2) pickRow();
    };
    ss.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        // Without a new row the old one keeps its colour and rowLeft() is not called.
        if (newRow < 1) return;
        // The row left may lie past the end once the list has become shorter. On a move within one
        // row, white is painted first and yellow after it, so the row ends yellow, but rowLeft()
        // still runs.
        if (row >= 1 && row <= ss.maxRows()) {
            ss.setBackColor(-1, row, kWhite);
            rowLeft(row);
        }
        ss.setBackColor(-1, newRow, kYellow);
    };
}

void BasicPriceListForm::openOnWholeRange() {
    setWidth(ui::screenWidthTwips());
    placeBy([this] { Move(0, 0); });
    RangeFrom = kFirstPriceCode;
    RangeTo = kLastPriceCode;
    // Only the tick is set here; the sorting itself happens when a range is entered.
    for (std::size_t k = 0; k < SORTX.size(); ++k)
        SORTX[k]->setChecked(k == static_cast<std::size_t>(PriceSort::Record));
    Show();
    imNumber1.setValue(static_cast<double>(RangeFrom));
    imNumber2.setValue(static_cast<double>(RangeTo));
}

void BasicPriceListForm::unmarkActiveRow() {
    const int row = ss.activeRow();
    if (row >= 1 && row <= ss.maxRows()) ss.setBackColor(-1, row, kWhite);
}

void BasicPriceListForm::markFirstRow() {
    if (ss.maxRows() < 1) return;
    ss.setActiveCell(1, 1);
    ss.setBackColor(-1, 1, kYellow);
}

PriceSort BasicPriceListForm::tickedSort() const {
    for (std::size_t k = 0; k < SORTX.size(); ++k)
        if (SORTX[k]->checked()) return static_cast<PriceSort>(k);
    // With no item ticked the list falls back to record order.
    return PriceSort::Record;
}

void BasicPriceListForm::rangeEntered() {
    // An empty box counts as 0. RangeFrom is not read here; wireList() gave it to the box entries.
    RangeTo = static_cast<int32_t>(imNumber2.value().value_or(0));  // cut: a typed code, a whole number
    reload();
    if (listed().empty()) {
        // The empty list is shown before the message, so the rows of the former range are gone
        // while it is open.
        showListed();
        ui::beep();
        ui::msgBox(kNothingListed, ui::vbOKOnly, title_);
        enableListCommands(false);
        imNumber1.setFocus();
        return;
    }
    try {
        ui::WaitCursor hourglass;
        std::vector<ListKey> keys = PriceSortKeys(tickedSort(), listed());
        SortList(listed(), keys);
        showListed();
        enableListCommands(true);
        ss.setFocus();
    } catch (const std::exception&) {
        // A failed sort or display ends here without a message.
    }
}

void BasicPriceListForm::sortBy(int k) {
    // Choosing the order already ticked does nothing.
    if (listed().empty() || SORTX[static_cast<std::size_t>(k)]->checked()) return;
    try {
        ui::WaitCursor hourglass;
        std::vector<ListKey> keys = PriceSortKeys(static_cast<PriceSort>(k), listed());
        SortList(listed(), keys);
        showListed();
        // The tick moves only after sorting and showing went through; if either throws, it stays
        // on the former order.
        for (std::size_t i = 0; i < SORTX.size(); ++i) SORTX[i]->setChecked(i == static_cast<std::size_t>(k));
    } catch (const std::exception&) {
        ui::msgBox("並べ替えはできません", ui::vbOKOnly);
    }
}

void BasicPriceListForm::handToEditor(const std::string& code) {
    // Val gives 0 for a blank or non-numeric text, which is dropped here.
    if (!(vb::Val(code) > 0)) return;
    if (!ui::forms().isLoaded(shell::form::TANKA_MAS)) return;
    auto& editor = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
    editor.imText1.setText(code);
    // The code must be in the text box before ENTER is set, since the editor takes it from there.
    editor.ENTER.setValue(true);
}

void BasicPriceListForm::printListed(int16_t direct, int32_t whereUsedCode) {
    if (listed().empty() || !shell::hasPrint(shell::form::TANKA_D_PR)) return;
    shell::PrintRequest request;
    request.DirectPrint = direct;
    request.PrintRecordList = listed().records;
    request.WhereUsedCode = whereUsedCode;
    // Both conditions are needed: a where-used list printed with `direct` other than 1 keeps the
    // request's default title.
    if (whereUsedCode > 0 && direct == 1) request.PrintJobTitle = "使用明細 印刷";
    shell::runPrint(shell::form::TANKA_D_PR, request);
}

}  // namespace lists
