/*
 * Lists the prices of one class in a wide grid and stores corrections cell by cell. Form_Load
 * collects the record numbers, and fill() reads each record and lets showRow write it for the
 * district in ViewDistrict. AllRecordNo keeps the whole class while RowRecordNo holds the rows in
 * view, so grid row n belongs to RowRecordNo[n - 1], and the two must change together with the
 * grid. Enter stores the active cell, a change of unit stores at once, and menu commands filter
 * the rows or change them in bulk. The district button hands its record to tankaall, which enables
 * this form again when it closes.
 */
#include "master/forms/tankatei.h"

#include <QVBoxLayout>
#include <string>

#include "master/forms/command_windows.h"
#include "master/forms/tanka_mas.h"
#include "master/forms/tankaall.h"
#include "master/unit_names.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_number.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/window_help.h"
#include "store/class_master.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

// Grid colours hold blue in the high byte and red in the low one, so 0x800000 is a blue of 128,
// not a red.
constexpr ui::GridColor kWhite = 0xFFFFFF;
constexpr ui::GridColor kRowCyan = 0xFFFF00;     // RGB 0, 255, 255
constexpr ui::GridColor kCellYellow = 0x00FFFF;  // RGB 255, 255, 0
constexpr ui::GridColor kAllFace = 0x800000;     // RGB 0, 0, 128
constexpr ui::GridColor kDistrictFace = 0x808000;  // RGB 0, 128, 128
constexpr ui::GridColor kCaptionGrey = 0xC0C0C0;
constexpr int kStripTwips = 375;

// Limits are kept as text because the grid's number cells take them that way; they are left empty
// for other cell types.
struct Column {
    const char* heading;
    ui::CellType type;
    int maxLen;       // text cells; -1 none
    const char* min;  // number cells
    const char* max;
    int decimals;
    bool locked;
};

const char* const kPrice = "9999999999.9";
// Indexed by the tcol constants, so an entry's position is its grid column and must agree with
// tcol, kPresetWidths and the plain column numbers used further down. Column 0 is the row header,
// of which setupGrid uses the heading alone.
const Column kColumns[tcol::kCount] = {
    {"ｺｰﾄﾞ", ui::CellType::Static, -1, "", "", 0, true},
    {"明細", ui::CellType::Edit, -1, "", "", 0, true},
    {"種　　別　　１", ui::CellType::Edit, 61, "", "", 0, false},
    {"種　　別　　２", ui::CellType::Edit, 61, "", "", 0, false},
    {"単位", ui::CellType::Combo, -1, "", "", 0, false},
    {"地区", ui::CellType::Button, -1, "", "", 0, false},
    {"単  価", ui::CellType::Number, -1, "-9999999999.9", kPrice, 0, false},
    {"二次製品", ui::CellType::Number, -1, "-9999999999.9", kPrice, 0, false},
    {"UNIT", ui::CellType::Number, -1, "-9999999999", "9999999999", 0, false},
    {"UNIT差額", ui::CellType::Number, -1, "-9999999999.9", kPrice, 0, true},
    {"年月", ui::CellType::Number, -1, "0", "9999", 0, false},
    {"経済", ui::CellType::Number, -1, "-9999999999.9", kPrice, 0, false},
    {"経済差額", ui::CellType::Number, -1, "-9999999999.9", kPrice, 0, true},
    {"年月", ui::CellType::Number, -1, "0", "9999", 0, false},
    {"単価B", ui::CellType::Number, -1, "-9999999999", "9999999999", 0, false},
    {"年月", ui::CellType::Number, -1, "0", "9999", 0, false},
    {"平均", ui::CellType::Number, -1, "-9999999999.9", kPrice, 0, true},
    {"単価差額", ui::CellType::Number, -1, "-9999999999.9", kPrice, 0, true},
    {"単価G", ui::CellType::Number, -1, "-9999999999.9", kPrice, 0, false},
    {"差額", ui::CellType::Number, -1, "-9999999999.9", kPrice, 0, true},
    {"G-code", ui::CellType::Edit, 14, "", "", 0, false},
    {"code-B", ui::CellType::Edit, 10, "", "", 0, false},
    {"実行予算単価", ui::CellType::Number, -1, "-9999999999.9", kPrice, 0, false},
    {"順", ui::CellType::Number, -1, "-999", "999", 0, false},
    {"ｺｰﾄﾞ2", ui::CellType::Edit, 10, "", "", 0, false},
    {"ｺｰﾄﾞ3", ui::CellType::Edit, 10, "", "", 0, false},
    {"CODE", ui::CellType::Edit, 12, "", "", 0, false},
    {"諸雑費", ui::CellType::Edit, 6, "", "", 0, false},
    {"施工量", ui::CellType::Number, -1, "-9999999.99", "9999999.99", 2, false},
    {"区分", ui::CellType::Edit, 1, "", "", 0, false},
    {"メモ", ui::CellType::Edit, 40, "", "", 0, false},
    {"登録年月", ui::CellType::Edit, -1, "", "", 0, true},
};

// Widths of the five presets; -1 keeps the width the column has.
constexpr int kKeep = -1;
// One line per button in the strip, in the same order. Width 0 takes a column out of sight.
// Presets 1 to 4 leave columns 0 to 6 and 27 to 31 as they are, so those keep what preset 0 or the
// user gave them.
constexpr int kPresetWidths[5][tcol::kCount] = {
    {6, 1, 25, 25, 6, 4, 9, 9, 9, 8, 3, 9, 8, 3, 9, 3, 9, 9, 9, 9, 12, 12, 9, 4, 10, 10, 12, 6, 7, 5, 40, 7},
    {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, 0, 9, 8, 3, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 4, 10, 10, 0, kKeep, kKeep, kKeep, kKeep, kKeep},
    {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, 0, 0, 0, 0, 9, 8, 3, 9, 3,
     9, 9, 9, 9, 12, 10, 0, 4, 10, 10, 12, kKeep, kKeep, kKeep, kKeep, kKeep},
    {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, 0, 9, 0, 0, 9, 0, 0, 9, 0,
     9, 9, 9, 9, 12, 10, 0, 4, 10, 10, 12, kKeep, kKeep, kKeep, kKeep, kKeep},
    {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, 9, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 12, 10, 0, 4, 10, 10, 12, kKeep, kKeep, kKeep, kKeep, kKeep},
};
// The column ApplyColumnPreset scrolls to after setting the widths, indexed by preset: preset 4,
// for instance, brings column 7 into sight.
constexpr int kPresetKeyColumn[5] = {6, 8, 8, 8, 7};

// Columns where typing replaces the cell's content.
bool QuickEntryColumn(int c) {
    // leaveCell asks this for the cell being entered. For the other columns, such as the names and
    // the memo, typing edits the text already there.
    switch (c) {
        case 6: case 7: case 8: case 10: case 11: case 13: case 14: case 17: case 18: case 19: case 21: case 22:
        case 23: case 27: case 28: return true;
        default: return false;
    }
}

int Px(double twips) { return ui::pixelsFromTwips(twips); }

}  // namespace

// C++ initializes members in the order the class declares them, not the order written here. Each
// menu item is made by its parent's addItem, so menuBar and the parent menus must be declared
// before their items.
TANKATEI::TANKATEI()
    : ui::Form(shell::form::TANKATEI), Label3(this), Label4(this), Label1(this), imText1(this), List1(this), ss(this),
      menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")), VMODE(menuBar.addItem("表示モード")),
      VALL(VMODE.addItem("全表示(&A)")), VTANKA(VMODE.addItem("基本単価(&T)")), VMEI(VMODE.addItem("代価表(&M)")),
      zensetei(menuBar.addItem("単価区分一括設定(&Z)")), ALL(zensetei.addItem("全地区(&L)")),
      kaku(zensetei.addItem("各地区(&K)")), NIJI(menuBar.addItem("２次製品単価(&2)")),
      NALLCOPY(NIJI.addItem("一括複写(&C)")), NALLCLR(NIJI.addItem("一括クリア(&C)")),
      HyojiJUN(menuBar.addItem("表示順スイッチ(&J)")), junON(HyojiJUN.addItem("ON")),
      junOff(HyojiJUN.addItem("ＯＦＦ")), shosuten(menuBar.addItem("小数点以下表示(&S)")),
      ShoON(shosuten.addItem("ON")), ShoOFF(shosuten.addItem("ＯＦＦ")), COPY(menuBar.addItem("コピー(&C)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("分類別訂正");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    strip_ = new QWidget(this);
    strip_->setFixedHeight(Px(kStripTwips));
    layout->addWidget(strip_);
    layout->addWidget(&ss);
    // These four move into the strip, so their positions count from its corner. List1 stays a
    // child of the form because it has to drop down over the grid, outside the strip.
    for (QWidget* w : std::initializer_list<QWidget*>{&Label3, &Label4, &imText1, &Label1}) w->setParent(strip_);
    const char* captions[5] = {"全表示", "UNIT", "積算資料", "単価", "コード"};
    const int lefts[5] = {10680, 11400, 12120, 12960, 13680};
    for (int i = 0; i < 5; ++i) {
        Command1[i] = new ui::CommandButton(strip_);
        Command1[i]->setCaption(captions[i]);
        Command1[i]->setGeometry(Px(lefts[i]), 0, Px(i == 2 ? 852 : 732), Px(kStripTwips));
        // The choice is remembered in CorrectionWidthPreset, which setupGrid and Form_Load apply
        // again. Focus returns to the grid so that the arrow keys and Enter go on working there.
        Command1[i]->onClick = [this, i] {
            CorrectionWidthPreset = static_cast<int16_t>(i);
            ApplyColumnPreset(i);
            ss.setFocus();
        };
    }
    Label3.setGeometry(Px(120), 0, Px(1095), Px(kStripTwips));
    Label4.setGeometry(Px(1320), 0, Px(6615), Px(kStripTwips));
    imText1.setGeometry(Px(8040), 0, Px(375), Px(kStripTwips));
    imText1.setCharFilter(ui::CharFilter::Digits);
    imText1.setMaxLength(2);
    Label1.setGeometry(Px(8400), 0, Px(2175), Px(kStripTwips));
    List1.resize(Px(1815), Px(2370));
    List1.setVisible(false);
    setupGrid();
    wireMenus();
}

// Row -1 addresses a whole column, so types, limits and locks are set once here, before there are
// any rows; fill() sets the row count later.
void TANKATEI::setupGrid() {
    ss.setMaxCols(tcol::kCount - 1);
    ss.setMaxRows(0);
    ss.setColsFrozen(6);
    ss.setEditEnterAction(ui::kEnterDown);
    for (int c = 1; c < tcol::kCount; ++c) {
        const Column& k = kColumns[c];
        ss.setText(c, 0, k.heading);
        ss.setCol(c);
        ss.setRow(-1);
        ss.setCellType(k.type);
        if (k.type == ui::CellType::Edit && k.maxLen > 0) ss.setTypeMaxEditLen(k.maxLen);
        if (k.type == ui::CellType::Number) {
            ss.setTypeNumberDecPlaces(k.decimals);
            ss.setTypeNumberMin(k.min);
            ss.setTypeNumberMax(k.max);
            ss.setTypeNumberShowSep(true);
            ss.setTypeHAlign(ui::HAlign::Right);
        }
        if (k.type == ui::CellType::Button) ss.setTypeButtonTextColor(kCaptionGrey);
        ss.setLock(k.locked);
    }
    ss.setText(0, 0, kColumns[0].heading);
    ss.setProtect(true);
    std::string units;
    // The combo list is one string with a tab after every name, so the units m and kg become "m",
    // tab, "kg", tab.
    for (const std::string& u : ReadUnitNames()) units += u + "\t";
    ss.setCol(tcol::Unit);
    ss.setRow(-1);
    ss.setTypeComboBoxList(units);
    ApplyColumnPreset(CorrectionWidthPreset);
}

// A preset outside 0 to 4 changes nothing. The row is at least 1 because the grid may have no
// active row yet, and an empty grid or preset 0 scrolls back to column 1.
void TANKATEI::ApplyColumnPreset(int p) {
    if (p >= 0 && p <= 4) {
        for (int c = 0; c < tcol::kCount; ++c)
            if (kPresetWidths[p][c] != kKeep) ss.setColWidth(c, kPresetWidths[p][c]);
        const int row = std::max(1, ss.activeRow());
        if (p == 0 || RowCount() == 0)
            ss.showCell(1, row);
        else
            ss.showCell(kPresetKeyColumn[p], row);
    }
}

void TANKATEI::ShowGridDecimals() {
    for (int c : {6, 7, 9, 11, 12, 14, 16, 17, 22}) {
        ss.setCol(c);
        ss.setRow(-1);
        ss.setTypeNumberDecPlaces(2);
    }
}

void TANKATEI::HideGridDecimals() {
    for (int c : {6, 7, 9, 11, 12, 14, 22}) {
        ss.setCol(c);
        ss.setRow(-1);
        ss.setTypeNumberDecPlaces(0);
    }
}

void TANKATEI::Form_Load() {
    auto& sh = shell::state();
    // The records are collected before the window is shown, and the rows are filled after Show;
    // the row count decides at the end whether the form stays open.
    loadList();
    List1.setVisible(false);
    // The district last chosen in this form wins over the program's current one. With
    // CorrectionDistrict 0 and CurrentDistrict 13 the form opens on 13; a result outside 1 to 28
    // becomes 1, since it indexes DistrictNames.
    ViewDistrict = CorrectionDistrict < 1 ? sh.CurrentDistrict : CorrectionDistrict;
    if (ViewDistrict < 1 || ViewDistrict > 28) ViewDistrict = 1;
    List1.clear();
    for (int i = 1; i <= 28; ++i) List1.addItem(text::rtrimBlanks(store::state().DistrictNames[i]));
    junOff.setChecked(sh.DisplayOrderOff != 0);
    junON.setChecked(sh.DisplayOrderOff == 0);
    ShoOFF.setChecked(true);
    ShoON.setChecked(false);
    VALL.setChecked(true);
    VTANKA.setChecked(false);
    VMEI.setChecked(false);
    showDistrict();
    const int32_t sw = ui::screenWidthTwips(), shh = ui::screenHeightTwips();
    // Full width in the lower half: on a screen 15000 twips high the top is 7500 * 0.96 = 7200 and
    // the height 7500, which leaves 300 twips free at the bottom.
    Move(0, (shh - shh / 2) * 0.96, sw, shh / 2);
    const store::ClassCode cls = store::ClassCodeOf(searched().classKey);
    Label3.setCaption(store::ClassNoText(cls[0]) + "-" + store::ClassNoText(cls[1]) + "-" +
                      store::ClassNoText(cls[2]));
    if (cls != store::ClassCode{0, 0, 0}) {
        // The large class name is padded to 20 so that the next one starts in a fixed place; blank
        // middle and small names are left out rather than shown as gaps.
        const store::ClassNames names = store::NamesOfClass(cls);
        std::string all = Padded(names.large, 20);
        for (const std::string* n : {&names.middle, &names.small})
            if (!text::rtrimBlanks(*n).empty()) all += Padded(*n, 20);
        Label4.setCaption(all);
    }
    // Preset 0 goes first because the other presets skip the columns marked kKeep; without it
    // those would keep widths from an earlier opening.
    ApplyColumnPreset(0);
    ApplyColumnPreset(CorrectionWidthPreset);
    Show();
    if (RowCount() > 0) {
        // The full list is saved here, before a view can narrow RowRecordNo; the view commands
        // filter from this copy.
        AllRecordNo = RowRecordNo;
        fill();
        setCaptionCount(false);
        startAtRow1(tcol::District);
        ss.setFocus();
    } else {
        ui::msgBox("該当データはありません", ui::vbOKOnly);
        // Closing through the menu item also brings the class picker back, which a bare Unload
        // would not do.
        cancel.click();
    }
}

void TANKATEI::Form_Resize() {
    List1.move(Px(8400), strip_->y() + Px(360));
}

// Replaces RowRecordNo and LeftOut but not AllRecordNo or the grid; a caller has to copy the list
// and call fill() itself.
void TANKATEI::loadList() {
    store::CheckClassFilesBeforeReading();
    const store::ClassCode cls = store::ClassCodeOf(searched().classKey);
    store::ClassPrices list;
    shell::TrapFileErrors([&] { list = store::CollectClassPrices(cls, shell::state().DisplayOrderOff); });
    RowRecordNo = list.records;
    LeftOut = list.leftOut;
}

// With 12 of 40 prices in view the title reads "12 (40) 件"; for the whole class it reads "40件".
void TANKATEI::setCaptionCount(bool withAll) {
    std::string c = "分類別訂正 : " + std::to_string(RowCount());
    if (withAll) c += " (" + std::to_string(AllRecordNo.size()) + ")";
    c += withAll ? " 件" : "件";
    // The list stops at 1000 prices; say how many more the class holds.
    if (LeftOut > 0) c += "  （ほか" + std::to_string(LeftOut) + "件は表示されていません）";
    setCaption(c);
}

void TANKATEI::showRow(int row, const store::TankaRecordA& t) {
    const CorrectionRow r = MakeCorrectionRow(t, ViewDistrict);
    // This flag is raised here and cleared in fill(), so after a full pass it tells whether at
    // least one row had decimals.
    if (r.hasDecimals) RowsHaveDecimals = 1;
    for (int c = 0; c < tcol::kCount; ++c) {
        if (c == tcol::District) continue;
        if (IsCorrectionNumberColumn(c))
            ss.setText(c, row, r.number[c] ? ui::gridNumberValue(*r.number[c]) : std::string());
        else
            ss.setText(c, row, r.text[c]);
    }
    ss.setCol(tcol::District);
    ss.setRow(row);
    ss.setTypeButtonText(r.allDistricts ? "全" : "");
    ss.setTypeButtonColor(r.allDistricts ? kAllFace : kDistrictFace);
}

void TANKATEI::fill() {
    ss.setMaxRows(RowCount());
    if (RowCount() == 0) return;
    RowsHaveDecimals = 0;
    // Whether decimals are needed is known only after showRow has seen the records, so the rows
    // are written with two places and the format is settled afterwards.
    ShowGridDecimals();
    shell::TrapFileErrors([&] {
        for (int i = 1; i <= RowCount(); ++i) showRow(i, store::GetTankaA(RowRecordNo[i - 1]));
    });
    if (RowsHaveDecimals == 1)
        ShowGridDecimals();
    else
        HideGridDecimals();
}

void TANKATEI::clearRowHighlight() {
    if (ss.activeRow() < 1) return;
    // setRow and setCol choose the cells to be formatted and do not move the active cell; column
    // -1 stands for the whole row.
    ss.setRow(ss.activeRow());
    ss.setCol(-1);
    ss.setBackColor(kWhite);
}

void TANKATEI::highlightActiveRow() {
    if (ss.activeRow() < 1) return;
    ss.setRow(ss.activeRow());
    ss.setCol(-1);
    ss.setBackColor(kRowCyan);
    ss.setCol(ss.activeCol());
    ss.setBackColor(kCellYellow);
}

// The active cell must be set first, because highlightActiveRow colours whichever row and cell are
// active at that moment.
void TANKATEI::startAtRow1(int col) {
    ss.setActiveCell(col, 1);
    highlightActiveRow();
}

// Stores the active cell, not one passed in, and does nothing for the code, detail and
// registration-date columns or outside the rows. LastStoreRefused is cleared first so that the
// Enter handler sees the result of this attempt alone.
void TANKATEI::StoreActiveCell() {
    LastStoreRefused = 0;
    const int col = ss.activeCol(), row = ss.activeRow();
    if (row < 1 || row > RowCount() || col < tcol::Name1 || col > tcol::Memo) return;
    const std::string cell = ss.getValue(col, row);
    shell::TrapFileErrors([&] {
        const CellStoreResult res =
            StoreCorrectedCell(RowRecordNo[row - 1], col, cell, ViewDistrict, store::CurrentYearMonth());
        if (res.outcome == StoreOutcome::DuplicateRefused) LastStoreRefused = 1;
        // Apart from Nothing, every outcome redraws the whole row from the returned record, a
        // refused duplicate included, so values that depend on the cell are renewed with it.
        if (res.outcome != StoreOutcome::Nothing) showRow(row, res.record);
    });
}

void TANKATEI::leaveCell(int col, int row, int newCol, int newRow) {
    if (newRow < 1) return;
    if (row >= 1 && row <= RowCount()) {
        ss.setRow(row);
        ss.setCol(-1);
        ss.setBackColor(kWhite);
        // Reads the row again from the file, so text typed but not stored with Enter gives way to
        // the stored value when the cell is left.
        if (newRow != row || newCol != col)
            shell::TrapFileErrors([&] { showRow(row, store::GetTankaA(RowRecordNo[row - 1])); });
    }
    ss.setRow(newRow);
    ss.setCol(-1);
    ss.setBackColor(kRowCyan);
    ss.setCol(newCol);
    ss.setBackColor(kCellYellow);
    ss.setEditModeReplace(QuickEntryColumn(newCol));
}

void TANKATEI::chooseView(CorrectionView view, ui::MenuItem& item) {
    if (RowCount() == 0 || item.checked()) return;
    std::vector<int32_t> rows;
    // Filters the whole class and not the rows in view, so the user can go straight from one view
    // to the other. If nothing matches, a beep sounds and the present rows and ticks stay.
    shell::TrapFileErrors([&] { rows = FilterCorrectionView(AllRecordNo, view); });
    if (rows.empty()) {
        ui::beep();
        return;
    }
    clearRowHighlight();
    RowRecordNo = rows;
    fill();
    setCaptionCount(view != CorrectionView::All);
    startAtRow1(view == CorrectionView::Composed ? tcol::Name1 : tcol::District);
    VALL.setChecked(&item == &VALL);
    VTANKA.setChecked(&item == &VTANKA);
    VMEI.setChecked(&item == &VMEI);
}

// The setting lives in the shared shell state, 0 for on and -1 for off. Nothing is sorted here:
// loadList passes the setting on, and the records come back in the chosen order.
void TANKATEI::switchOrder(int16_t off) {
    auto& sh = shell::state();
    if (sh.DisplayOrderOff == off) return;
    sh.DisplayOrderOff = off;
    junON.setChecked(off == 0);
    junOff.setChecked(off != 0);
    loadList();
    fill();
    AllRecordNo = RowRecordNo;
    setCaptionCount(false);
}

void TANKATEI::showDistrict() {
    // A single digit gets a leading blank to fill the two-character box, so 5 becomes " 5".
    // ViewDistrict must already be 1 to 28, as it indexes the names.
    imText1.setText((ViewDistrict < 10 ? " " : "") + std::to_string(ViewDistrict));
    Label1.setCaption(text::rtrimBlanks(store::state().DistrictNames[ViewDistrict]));
}

void TANKATEI::redrawDistrict() {
    // Remembered so that the next Form_Load opens on this district again.
    CorrectionDistrict = static_cast<int16_t>(ViewDistrict);
    showDistrict();
    shell::TrapFileErrors([&] {
        for (int i = 1; i <= RowCount(); ++i) showRow(i, store::GetTankaA(RowRecordNo[i - 1]));
    });
}

// Works on RowRecordNo, so with a filtered view the command changes the prices in view and leaves
// the rest of the class alone. The rows are then read again, since the action changes records and
// not cells.
void TANKATEI::bulk(const char* prompt, const char* title, void (*action)(const std::vector<int32_t>&)) {
    if (ui::msgBox(prompt, ui::vbYesNo, title) != ui::vbYes) return;
    clearRowHighlight();
    shell::TrapFileErrors([&] {
        action(RowRecordNo);
        for (int i = 1; i <= RowCount(); ++i) showRow(i, store::GetTankaA(RowRecordNo[i - 1]));
    });
    if (RowCount() > 0) startAtRow1(tcol::District);
}

void TANKATEI::openDistrictPrices(int row) {
    if (row < 1 || row > RowCount()) return;
    auto& prices =
        dynamic_cast<tankaall&>(shell::ListedWindow(CommandWindows(), formName(), "ss", shell::form::tankaall));
    // The record number has to be set before Load, because tankaall reads it in its Form_Load.
    prices.takeRecord(RowRecordNo[row - 1]);
    // tankaall::close writes the new price into the active row, so the clicked row must become
    // active here. The three windows disabled next are the ones it enables again.
    ss.setActiveCell(tcol::District, row);
    for (const char* name : {shell::form::TANKATEI, shell::form::BUN_SENTAKU, shell::form::TANKA_MAS})
        if (ui::Form* f = ui::forms().find(name)) f->setEnabled(false);
    prices.Load();
}

void TANKATEI::wireMenus() {
    setCloseAction([this] { cancel.click(); });
    HELP.onClick = [] { shell::ShowHelpContents(); };
    // The lists are emptied before unloading, so RowCount() no longer counts old rows. The class
    // picker comes back only if it is still loaded.
    cancel.onClick = [this] {
        RowRecordNo.clear();
        AllRecordNo.clear();
        Unload();
        if (ui::Form* picker = ui::forms().find(shell::form::BUN_SENTAKU); picker && picker->isLoaded()) picker->Show();
    };
    VALL.onClick = [this] {
        if (RowCount() == 0 || VALL.checked()) return;
        clearRowHighlight();
        RowRecordNo = AllRecordNo;
        fill();
        setCaptionCount(false);
        startAtRow1(tcol::District);
        VALL.setChecked(true);
        VTANKA.setChecked(false);
        VMEI.setChecked(false);
    };
    VTANKA.onClick = [this] { chooseView(CorrectionView::Plain, VTANKA); };
    VMEI.onClick = [this] { chooseView(CorrectionView::Composed, VMEI); };
    ALL.onClick = [this] {
        // bulk takes a plain function pointer, so these lambdas cannot capture anything; the true
        // or false is written into each one instead.
        bulk("地区区分を全地区に設定します。", "一括設定", [](const std::vector<int32_t>& r) { SetAllDistrictsMark(r, true); });
    };
    kaku.onClick = [this] {
        bulk("地区区分を各地区に設定します。", "一括設定", [](const std::vector<int32_t>& r) { SetAllDistrictsMark(r, false); });
    };
    NALLCOPY.onClick = [this] { bulk("各単価を二次製品単価に複写します。", "一括複写", CopyPricesToSecondary); };
    NALLCLR.onClick = [this] { bulk("二次製品単価を０にします。", "一括クリア", ClearSecondaryPrices); };
    junON.onClick = [this] { switchOrder(0); };
    junOff.onClick = [this] { switchOrder(-1); };
    // The ticks are set by hand as a pair, and tankaall reads ShoON's tick to choose its own
    // decimals.
    ShoON.onClick = [this] {
        ShoON.setChecked(true);
        ShoOFF.setChecked(false);
        ShowGridDecimals();
    };
    ShoOFF.onClick = [this] {
        ShoOFF.setChecked(true);
        ShoON.setChecked(false);
        HideGridDecimals();
    };

    imText1.onGotFocus = [this] {
        // Placed again at each opening and raised, because the list overlaps the grid and would
        // otherwise be covered by it.
        List1.move(Px(8400), strip_->y() + Px(360));
        List1.raise();
        List1.setVisible(true);
        imText1.setBackColor(QColor(255, 255, 0));
    };
    imText1.onLostFocus = [this] {
        List1.setVisible(false);
        imText1.setBackColor(QColor(255, 255, 255));
    };
    imText1.onKeyDown = [this](int16_t& key, int16_t) {
        // Esc closes the district list the box opened, not the form.
        if (key == 27 && List1.isVisible()) {
            key = 0;
            List1.setVisible(false);
            return;
        }
        if (key != 13) return;
        const std::string t = imText1.text();
        const double v = imText1.number();
        // An empty box, 0 or 29 beeps and leaves ViewDistrict and the rows unchanged.
        if (text::trimBlanks(t).empty() || v < 1 || v > 28) {
            ui::beep();
            return;
        }
        ViewDistrict = vb::CInt(v);  // cut: a typed district, a whole number
        redrawDistrict();
    };
    List1.onClick = [this] {
        // The list counts from 0 and districts from 1, so index 0 is district 1; a negative index
        // means nothing is selected.
        const int k = List1.listIndex();
        if (k < 0) return;
        ViewDistrict = k + 1;
        redrawDistrict();
    };

    ss.onKeyDown = [this](int16_t& key, int16_t) {
        // Enter or Space on a row's 地区 button presses it, as a click does.
        if ((key == 13 || key == 32) && ss.activeCol() == tcol::District && ss.activeRow() >= 1) {
            key = 0;
            openDistrictPrices(ss.activeRow());
            return;
        }
        if (key != 13) return;
        const int col = ss.activeCol();
        // These cells are not stored by Enter: they lie outside the editable range or, for the
        // unit, were stored when the choice changed.
        if (col < tcol::Name1 || col > tcol::Memo || col == tcol::Unit) {
            ss.setEditEnterAction(ui::kEnterStay);
            return;
        }
        // Storing comes first because its result decides the move. A refused duplicate keeps the
        // cursor on the cell, and so does the last row: with 40 rows, Enter on 39 goes to 40 and
        // Enter on 40 stays. The action is set on each path because the grid keeps the previous
        // one.
        StoreActiveCell();
        if (LastStoreRefused == 1 || ss.activeRow() >= RowCount()) {
            ss.setEditEnterAction(ui::kEnterStay);
            return;
        }
        ss.setEditEnterAction(ui::kEnterDown);
    };
    ss.onChange = [this](int col, int row) {
        // StoreActiveCell reads the active cell, so a change reported for another row must not
        // reach it, or the wrong record would be stored.
        if (col == tcol::Unit && row == ss.activeRow()) StoreActiveCell();
    };
    ss.onButtonClicked = [this](int col, int row, int) {
        if (col == tcol::District) openDistrictPrices(row);
    };
    ss.onLeaveCell = [this](int c, int r, int nc, int nr, bool&) { leaveCell(c, r, nc, nr); };
}

}  // namespace master
