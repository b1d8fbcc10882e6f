/*
 * Lets the user give each resource line of a calculation item the code of a basic unit price.
 * pickFor names the item; Form_Load then reads the line names and the stored codes, and shows the
 * price of each code it can look up. Enter in the code column runs enterCode, which looks the code
 * up, shows its price and stores it at once, so there is no separate save. A code from the class
 * search takes the same path through takePriceCode. names_, codes_ and the grid rows run in step,
 * grid row 1 being index 0.
 */
#include "calc/forms/cals1_1.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "calc/forms/command_windows.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "job/record_checks.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/screen.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/window_help.h"
#include "store/damage.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace calc {

namespace {

// Column 0 is the row heading, so the code is the second entry of the columns in setupGrid but the
// first cell showPrice writes.
constexpr int kCodeCol = 1;
constexpr int kPriceCol = 5;

// The calculation form the picker gives the focus back to when it closes,
// when its group asks for it.
const char* formToRefocus(int group) {
    const GroupDefinition* g = findGroup(group);
    if (!g || !g->form.pickerRefocuses || g->formName.empty()) return nullptr;
    // This points into the group definition's own string and is good only as long as that stays
    // unchanged.
    return g->formName.c_str();
}

}  // namespace

CALS1_1::CALS1_1()
    : ui::Form(shell::form::CALS1_1), ss(this), menuBar(this), BUNRUI(menuBar.addItem("分類(&R)")),
      cancel(menuBar.addItem("閉じる(&Q)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    // The grid fills the client area.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&ss, 1);
    ss.setEditEnterAction(ui::kEnterStay);

    // The class search picks for this picker, whichever window opened the
    // class picker before; in an estimate its copies stay in the job.
    BUNRUI.onClick = [this] {
        const bool estimate = shell::state().WorkArea != 0;
        shell::HandPickRequest(shell::form::BUN_SENTAKU,
                               {shell::CodeTaker::ResourcePicker,
                                estimate ? shell::CodeTaker::StaysInJob : shell::CodeTaker::None});
        shell::OpenListedCompanion(CommandWindows(), *this, "BUNRUI", shell::form::BUN_SENTAKU, ui::OpenerMode::Keep);
    };
    cancel.onClick = [this] {
        const char* back = formToRefocus(group_);
        Unload();
        // The calculation form may have closed in the meantime, and only a loaded one is fetched
        // and given the focus.
        if (back && ui::forms().isLoaded(back)) vb::trySkip([&] { ui::forms().get(back).activate(); });
    };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    ss.onKeyPress = [this](int16_t& key) {
        // Enter in the other columns starts no lookup.
        if (key == 13 && ss.activeCol() == kCodeCol) enterCode();
    };
    resize(640, 400);
}

void CALS1_1::pickFor(const CalcInput& calculation) {
    group_ = calculation.group;
    item_ = calculation.item;
    title_ = calculation.texts.title;
}

void CALS1_1::Form_Load() {
    placeBy([this] {
        // The window opens at the left edge, 220 twips down and two thirds of the screen high:
        // 10800 twips on a screen of 16200.
        Move(0, 220, Width(), ui::screenHeightTwips() * 2.0 / 3.0);
    });
    fileKI_ = ItemFilePath(ResourceCodeFileName(group_, item_));
    const ResourceLines lines = ReadResourceLines(ItemFilePath(ResourceLineFileName(group_, item_)));
    setCaption(lines.titleRead ? lines.title : title_);
    names_ = lines.names;
    // The count is taken before the codes are read, so that ShowDamageNotes below can tell the
    // notes of this opening from older ones.
    const int64_t before = store::DamageNoteCount();
    // enterCode indexes codes_ by any row that has a name, so it relies on this call giving at
    // least one code for each name.
    codes_ = PadAndReadResourceCodes(fileKI_, static_cast<int>(names_.size()));
    setupGrid();
    for (int row = 1; row <= static_cast<int>(codes_.size()); ++row) {
        const int32_t code = codes_[static_cast<std::size_t>(row - 1)];
        // A code of 0 or less is not looked up; its row, like that of a code not found, stays as
        // setupGrid left it.
        if (code <= 0) continue;
        if (const auto found = store::LookupTankaA(code)) showPrice(row, found.value);
    }
    ui::setMousePointer(0);
    Show();
    // Choices the file holds that cannot be read are said once the window shows.
    job::ShowDamageNotes("単価計算", before);
}

void CALS1_1::setupGrid() {
    // The kind decides column 2: 0 hides it with a width of 0, 2 heads it ｺｰﾄﾞ3 and other values
    // ｺｰﾄﾞ2. showPrice reads the same setting, so that the text fits the heading.
    const int16_t codeKind = store::state().CodeKind;
    // The row headings are as wide as the first line's name, in half-width
    // columns, so that a name of full-width characters shows whole.
    const double headerWidth = names_.empty() ? 10.0 : static_cast<double>(text::byteWidth(names_.front()));
    const ui::GridColumn columns[] = {
        {.header = "摘　要", .width = headerWidth},
        {.header = "ｺｰﾄﾞ", .width = 5, .type = ui::CellType::Number, .decimals = 0, .min = "-210", .max = "99999",
         .align = ui::HAlign::Right, .locked = false},
        {.header = codeKind == 2 ? "ｺｰﾄﾞ3" : "ｺｰﾄﾞ2", .width = codeKind == 0 ? 0.0 : 9.0},
        {.header = "種　　別", .width = 30, .maxLen = 100, .multiLine = true},
        {.header = "単位", .width = 4},
        {.header = "単価", .width = 10, .type = ui::CellType::Number, .decimals = 0, .grouped = true,
         .align = ui::HAlign::Right},
    };
    // A grid needs one line to stand on, even for an item without lines.
    ss.setMaxRows(std::max<int>(1, static_cast<int>(names_.size())));
    ui::applyColumns(ss, columns);
    for (int row = 1; row <= ss.maxRows(); ++row) {
        // The 種別 cell holds the name and, after a line break, the specification, so a row needs
        // nearly the height of two.
        ss.setRowHeight(row, ui::GridModel::kStandardRowHeight * 1.8);
        // The one row made for an item without lines gets no heading, and enterCode refuses it.
        if (row <= static_cast<int>(names_.size())) ss.setText(0, row, names_[static_cast<std::size_t>(row - 1)]);
    }
}

void CALS1_1::showPrice(int row, const store::TankaRecordA& price) {
    const int16_t codeKind = store::state().CodeKind;
    int district = shell::state().CurrentDistrict;
    // Prices are kept by district, 1 to 28; any other number, such as 0 or 29, shows the price of
    // district 1.
    if (district < 1 || district > 28) district = 1;
    const ui::GridCellView cells[] = {
        {.text = shell::FormatAligned(price.Code, "#####", 0)},
        {.text = text::rtrimBlanks(codeKind == 2 ? price.Code3 : price.Code2)},
        {.text = price.Name + "\r" + price.Spec},
        {.text = text::rtrimBlanks(price.Unit)},
        {.text = shell::FormatAligned(price.Price[district], "#,###,###,##0", 0)},
    };
    // The cells go in from column 1 on, so their order must follow the columns of setupGrid.
    ss.writeRow(row, cells, kCodeCol);
}

// Takes the code typed in the active row. A row without a resource line, a code out of range or
// one not found only beeps, and returns before the file and codes_ are touched.
void CALS1_1::enterCode() {
    const int row = ss.activeRow();
    if (row < 1 || row > static_cast<int>(names_.size())) {
        vb::Beep();
        return;
    }
    const double typed = vb::Val(ss.getValue(kCodeCol, row));
    // cut: a typed code, a whole number
    const int32_t code = typed >= 1 && typed <= 99999 ? static_cast<int32_t>(std::lround(typed)) : 0;
    const auto found = code > 0 ? store::LookupTankaA(code) : store::Found<store::TankaRecordA>{};
    if (!found) {
        vb::Beep();
        return;
    }
    showPrice(row, found.value);
    // The file takes the row counted from 1, codes_ from 0.
    StoreResourceCode(fileKI_, row, code);
    codes_[static_cast<std::size_t>(row - 1)] = code;
}

// Plays out typing the code and pressing Enter. The code column must be active before the key
// handler is called, since the handler ignores Enter elsewhere.
void CALS1_1::takePriceCode(const std::string& code) {
    activate();
    ss.setFocus();
    // Without an active row the code goes to the first one.
    const int row = std::max(ss.activeRow(), 1);
    ss.setActiveCell(kCodeCol, row);
    ss.setText(kCodeCol, row, code);
    // The handler takes the key by reference, so it needs a variable.
    int16_t enter = 13;
    ss.onKeyPress(enter);
}

void CALS1_1::Form_QueryUnload(int16_t&, int) {
    // The class search returns its codes to this picker, so it closes along with it.
    if (ui::forms().isLoaded(shell::form::BUN_SENTAKU)) ui::forms().unload(shell::form::BUN_SENTAKU);
}

}  // namespace calc
