#include "lists/forms/tanka_d2.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <vector>

#include "lists/forms/list_grid_columns.h"
#include "lists/forms/price_range_boxes.h"
#include "lists/list_columns.h"
#include "master/forms/tanka_mas.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "print/state.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace lists {

namespace {

constexpr ui::GridColor kWhite = 0xFFFFFF;
constexpr ui::GridColor kYellow = 0x00FFFF;
constexpr const char* kTitle = "使用明細一覧";
constexpr int kWhereUsedCodeCol = 2;

master::TANKA_MAS* editorWindow() {
    if (!ui::forms().has(shell::form::TANKA_MAS) || !ui::forms().isLoaded(shell::form::TANKA_MAS)) return nullptr;
    return &ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
}

}  // namespace

tanka_d2::tanka_d2()
    : ui::Form(shell::form::tanka_d2),
      menuBar(this),
      cancel(menuBar.addItem("閉じる(&Q)")),
      sort(menuBar.addItem("ソート(&S)")),
      PRINTMENU(menuBar.addItem("印刷(&P)")),
      dprint(PRINTMENU.addItem("一覧表印刷(&P)")),
      dprintV(PRINTMENU.addItem("プレビュー(&D)")),
      FONT(PRINTMENU.addItem("フォント(&F)")) {
    static constexpr std::array<const char*, 6> kSortItems{"コード順",   "種別名順(&N)", "分類順(&B)",
                                                           "登録順(&R)", "コード２順",   "コード３順"};
    for (std::size_t k = 0; k < kSortItems.size(); ++k) SORTX[k] = &sort.addItem(kSortItems[k]);
    setCaption(kTitle);
    buildLayout();
    wireControls();
}

void tanka_d2::buildLayout() {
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
    band->addStretch(1);
    layout->addLayout(band);
    layout->addWidget(&ss, 1);
    List1.setParent(this);
    List1.setVisible(false);
}

void tanka_d2::wireControls() {
    chain_.wire(RangeBoxEntries(imNumber1, imNumber2, UseRangeFrom, [this] { rangeEntered(); }));
    for (std::size_t k = 0; k < SORTX.size(); ++k) SORTX[k]->onClick = [this, k] { sortBy(static_cast<int>(k)); };
    dprint.onClick = [this] { runPrint(1); };
    dprintV.onClick = [this] { runPrint(0); };
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { cancel.click(); });

    ss.onDblClick = [this](int, int row) {
        if (row >= 1) PickUseRow();
    };
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) PickUseRow();
    };
    ss.onMouseDown = [this](int16_t button, int16_t, float, float) {
        if (button == 2) PickUseRow();
    };
    ss.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        if (newRow < 1) return;
        if (row >= 1 && row <= ss.maxRows()) ss.setBackColor(-1, row, kWhite);
        ss.setBackColor(-1, newRow, kYellow);
    };
}

std::string tanka_d2::codeText() const {
    const master::TANKA_MAS* editor = editorWindow();
    return editor ? editor->imText1.text() : std::string();
}

void tanka_d2::SetupUseGrid() {
    ui::applyColumns(ss, GridColumnsOf(kWhereUsedColumns));
    ss.setMaxRows(0);
}

void tanka_d2::Form_Load() {
    setWidth(ui::screenWidthTwips());
    placeBy([this] { Move(0, 0); });
    UseRangeFrom = kFirstPriceCode;
    UseRangeTo = kLastPriceCode;
    Uses = WhereUsedList{};
    const int d = shell::state().CurrentDistrict;
    setCaption(std::string(kTitle) + "  " + (d >= 1 && d <= 28 ? store::state().DistrictNames[d] : std::string()));
    SetupUseGrid();
    for (std::size_t k = 0; k < SORTX.size(); ++k) SORTX[k]->setChecked(k == static_cast<std::size_t>(PriceSort::Record));
    Show();
    imNumber1.setValue(static_cast<double>(UseRangeFrom));
    imNumber2.setValue(static_cast<double>(UseRangeTo));
    ScanWhereUsedMaster();
    if (Uses.entries.count() > 0) {
        FillUseList();
        return;
    }
    ui::beep();
    ui::msgBox("該当データはありません", ui::vbOKOnly);
    ui::SendKeyPress(ui::kKeyAlt, ui::kKeyQ);
}

void tanka_d2::ScanWhereUsedMaster() {
    ui::WaitCursor hourglass;
    const std::string code = codeText();
    Uses = ScanWhereUsed(static_cast<int32_t>(vb::Val(code)), UseRangeFrom, UseRangeTo);
    setCaption(WhereUsedCaption(code, Uses.entries.count()));
}

void tanka_d2::FillUseList() {
    const int active = ss.activeRow();
    if (active >= 1 && active <= ss.maxRows()) ss.setBackColor(-1, active, kWhite);
    {
        ui::WaitCursor hourglass;
        ui::GridFill fill(ss);
        ss.setMaxRows(Uses.entries.count());
        int longestName = 0, longestSpec = 0;
        for (int row = 1; row <= ss.maxRows(); ++row) {
            const store::TankaRecordA p = store::GetTankaA(Uses.entries.records[static_cast<std::size_t>(row)]);
            longestName = std::max(longestName, text::byteWidth(text::rtrimBlanks(p.Name)));
            longestSpec = std::max(longestSpec, text::byteWidth(text::rtrimBlanks(p.Spec)));
            ShowUseRow(row);
        }
        ss.setColWidth(kNameCol, longestName == 0 ? 6 : longestName);
        ss.setColWidth(kSpecCol, longestSpec);
    }
    if (ss.maxRows() >= 1) {
        ss.setActiveCell(1, 1);
        ss.setBackColor(-1, 1, kYellow);
    }
}

void tanka_d2::ShowUseRow(int row) {
    const store::TankaRecordA p = store::GetTankaA(Uses.entries.records[static_cast<std::size_t>(row)]);
    const auto texts = WhereUsedRowTexts(row, p, shell::state().CurrentDistrict);
    std::array<ui::GridCellView, kPriceListCols - 1> cells;
    for (std::size_t c = 0; c < texts.size(); ++c) cells[c].text = texts[c];
    ss.writeRow(row, cells, 0);
}

void tanka_d2::rangeEntered() {
    UseRangeTo = static_cast<int32_t>(imNumber2.value().value_or(0));
    ScanWhereUsedMaster();
    if (Uses.entries.count() == 0) {
        FillUseList();
        ui::beep();
        ui::msgBox("該当データはありません", ui::vbOKOnly, std::string(kTitle));
        imNumber1.setFocus();
        return;
    }
    try {
        ui::WaitCursor hourglass;
        for (std::size_t k = 0; k < SORTX.size(); ++k)
            if (SORTX[k]->checked()) {
                std::vector<ListKey> keys = PriceSortKeys(static_cast<PriceSort>(k), Uses.entries);
                SortList(Uses.entries, keys);
            }
        FillUseList();
        ss.setFocus();
    } catch (const std::exception&) {
        // A failed sort or fill ends here without a message.
    }
}

void tanka_d2::sortBy(int k) {
    if (Uses.entries.empty() || SORTX[static_cast<std::size_t>(k)]->checked()) return;
    try {
        ui::WaitCursor hourglass;
        std::vector<ListKey> keys = PriceSortKeys(static_cast<PriceSort>(k), Uses.entries);
        SortList(Uses.entries, keys);
        FillUseList();
        for (std::size_t i = 0; i < SORTX.size(); ++i) SORTX[i]->setChecked(i == static_cast<std::size_t>(k));
    } catch (const std::exception&) {
        ui::msgBox("並べ替えはできません", ui::vbOKOnly);
    }
}

void tanka_d2::PickUseRow() {
    const int row = ss.activeRow();
    if (row < 1) return;
    const std::string code = ss.getText(kWhereUsedCodeCol, row);
    if (!(vb::Val(code) > 0)) return;
    master::TANKA_MAS* editor = editorWindow();
    if (!editor) return;
    editor->imText1.setText(code);
    editor->ENTER.setValue(true);
}

void tanka_d2::runPrint(int16_t direct) {
    if (Uses.entries.empty() || !shell::hasPrint(shell::form::TANKA_D_PR)) return;
    shell::PrintRequest request;
    request.DirectPrint = direct;
    request.PrintRecordList = Uses.entries.records;
    request.WhereUsedCode = static_cast<int32_t>(vb::Val(codeText()));
    if (direct == 1) print::state().PrintJobTitle = "使用明細 印刷";
    shell::runPrint(shell::form::TANKA_D_PR, request);
}

}  // namespace lists
