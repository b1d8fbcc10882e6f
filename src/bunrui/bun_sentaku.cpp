/*
 * Shows the large, middle and small classes in three side-by-side grids and turns the selected
 * rows into one class key, which goes to the window the current request names. A selection in one
 * grid reloads the grids to its right, so CurLargeClass, CurMiddleClass and the two record maps
 * have to be set before the lower grids are filled. PickClassification stores the key first and
 * handOn then reads it back to decide where it goes. The menus use the same selection to
 * recalculate or print prices by class, with the range given as a level from 0 to 4.
 */
#include "bunrui/bun_sentaku.h"
#include "bunrui/bunrui_mas.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>
#include <string_view>

#include "bunrui/command_windows.h"
#include "editor/estimate_recalc.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/recalc_stop_progress.h"
#include "editor/index_repair.h"
#include "editor/mei_options.h"
#include "job/job_settings.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "master/forms/tanka_form_base.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/shell_open.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "platform/vb/skip.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/stop_dialogs.h"
#include "store/recalc_runs.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace bunrui {

namespace {

// The heading of a row without a class: a blank, so that the grid does not
// show its row number there.
constexpr const char* kNoHeading = " ";
// Each grid has one row for every possible class number, and row n stands for class n. The code
// relies on this wherever it takes an active row as a class number.
constexpr int kRows = store::kClassesPerLevel;
constexpr int kHelpContext = 6004;
const ui::GridColor kYellow = ui::qbColor(14);
const ui::GridColor kWhite = ui::qbColor(15);

// A colour index outside 0 to 15 falls back to colour 0: 15 is used as it is, while 16 and -1 both
// give 0.
ui::GridColor nameColour(int16_t index) { return ui::qbColor(index >= 0 && index <= 15 ? index : 0); }


}  // namespace

// The comma expressions for ZENBU and PRINTCODE add a separator just before the item itself.
// Members are initialised in the order the class declares them, so that declaration order, not the
// order of this list, decides where the menu entries stand.
BUN_SENTAKU::BUN_SENTAKU()
    : ui::Form(shell::form::BUN_SENTAKU), ss1(this), ss2(this), ss3(this), menuBar(this),
      cancel(menuBar.addItem("閉じる(&Q)")), ok(menuBar.addItem("選択確認(&O)")),
      SETNO(menuBar.addItem("未設定ﾃﾞｰﾀ(&N)")), PRINTMENU(menuBar.addItem("印刷(&P)")),
      tankaList(PRINTMENU.addItem("単価一覧表")), printall(tankaList.addItem("全データ")),
      PRINT1(tankaList.addItem("指定大分類以下")), PRINT2(tankaList.addItem("指定中分類以下")),
      PRINT3(tankaList.addItem("指定小分類")), noset(tankaList.addItem("未設定印刷")),
      ZENBU((tankaList.addSeparator(), tankaList.addItem("全地区(&Z)"))), meiList(PRINTMENU.addItem("代価表印刷")),
      ALLPRINTMEI(meiList.addItem("全代価表")), PRINT1MEI(meiList.addItem("指定大分類以下")),
      PRINT2MEI(meiList.addItem("指定中分類以下")), PRINT3MEI(meiList.addItem("指定小分類")),
      nosetMEI(meiList.addItem("未設定")), PRINTCODE((meiList.addSeparator(), meiList.addItem("コード印字(&C)"))),
      KEISANP(meiList.addItem("計算基礎印字(&J)")), TANKANUKI(meiList.addItem("単価抜き(&N)")),
      FONT(PRINTMENU.addItem("フォント(&F)")), PRINTMENUv(menuBar.addItem("プレビュー(&D)")),
      tankaListV(PRINTMENUv.addItem("単価一覧表")), PRINTALLv(tankaListV.addItem("全データ")),
      PRINT1v(tankaListV.addItem("指定大分類以下")), PRINT2v(tankaListV.addItem("指定中分類以下")),
      PRINT3v(tankaListV.addItem("指定小分類")), NOSETv(tankaListV.addItem("未設定")),
      meiListV(PRINTMENUv.addItem("代価表")), ALLPRINTMEIv(meiListV.addItem("全代価表")),
      PRINT1MEIv(meiListV.addItem("指定大分類以下")), PRINT2MEIv(meiListV.addItem("指定中分類以下")),
      PRINT3MEIv(meiListV.addItem("指定小分類")), nosetMEIv(meiListV.addItem("未設定")),
      SAIKEISAN(menuBar.addItem("再計算(&K)")), CALCALL(SAIKEISAN.addItem("全代価表")),
      CALC1(SAIKEISAN.addItem("指定大分類以下")), CALC2(SAIKEISAN.addItem("指定中分類以下")),
      CALC3(SAIKEISAN.addItem("指定小分類以下")), CALC0(SAIKEISAN.addItem("未設定データ")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("分  類  選  択  ");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(&ss1);
    row->addWidget(&ss2);
    row->addWidget(&ss3);
    layout->addLayout(row);
    buildGrids();
    wireGrids();
    wireMenus();
}

// ---- layout ------------------------------------------------------------------

void BUN_SENTAKU::buildGrids() {
    const char* heads[] = {"大分類", "中分類", "小分類"};
    int i = 0;
    for (ui::Grid* g : {&ss1, &ss2, &ss3}) {
        g->setMaxCols(1);
        g->setMaxRows(kRows);
        g->setColsFrozen(0);
        g->setColWidth(0, 3);
        g->setColWidth(1, 18);
        g->setText(0, 0, "No");
        g->setText(1, 0, heads[i++]);
        g->setProtect(true);
        g->setCol(1);
        // The lock is set row by row on column 1, the current column chosen just before, so the
        // class names cannot be typed over.
        for (int r = 1; r <= kRows; ++r) {
            g->setRow(r);
            g->setLock(true);
        }
    }
}

// Places the window flush with the right edge at the top of the screen, 85% of the screen high.
// The width is 3.045 * 22 * 15 * 8 = 8038.8 twips, or the screen width where that is smaller.
void BUN_SENTAKU::SetupPickerLayout() {
    const double h = ui::screenHeightTwips() * 0.85;
    const double w = std::min<double>(ui::screenWidthTwips(), 3.045 * 22 * 15 * 8);
    Move(ui::screenWidthTwips() - w, 0, w, h);
}

void BUN_SENTAKU::Form_Resize() {
    // The three grids share the width; nothing to do when minimised.
}

// ---- grids ------------------------------------------------------------------------

void BUN_SENTAKU::paintRow(ui::Grid& g, int row, bool selected) {
    // Rows outside the grid are ignored, so callers may pass an active row without checking it.
    // The call also moves the grid's current cell to column 1 of the painted row.
    if (row < 1 || row > kRows) return;
    g.setCol(1);
    g.setRow(row);
    g.setBackColor(selected ? kYellow : kWhite);
}

// Highlights the new row but does not clear the old one; callers unpaint the previous row first,
// as selectLarge and selectMiddle do.
void BUN_SENTAKU::makeActive(ui::Grid& g, int row) {
    g.setCol(1);
    g.setRow(row);
    g.activateCurrentCell();
    paintRow(g, row, true);
}

void BUN_SENTAKU::FillLargeGrid() {
    // The normal height is remembered before any row is hidden. Rows without a class get height 0
    // below, so reading row 1 on a later call could return 0 and hide every class.
    if (rowHeight_ <= 0) rowHeight_ = ss1.rowHeight(1);
    for (int n = 1; n <= kRows; ++n) {
        const store::Bunrui1Record l = store::GetBunrui1(n);
        ss1.setRow(n);
        ss1.setCol(1);
        // A large class without a record is hidden and gets a blank heading. The blank also makes
        // numberCell return 0, which is how the picks and menus recognise a row that has no class.
        if (l.ClassNo < 1) {
            ss1.setRowHeight(n, 0);
            ss1.setText(0, n, kNoHeading);
            ss1.setText(1, n, "");
            ss1.setForeColor(ui::qbColor(0));
        } else {
            ss1.setRowHeight(n, rowHeight_);
            ss1.setText(0, n, store::ClassNoText(n));
            ss1.setText(1, n, l.ClassName);
            ss1.setForeColor(nameColour(l.ColorIndex));
        }
    }
}

// Reads the record of the current large class again and updates its name and colour. The row's
// height and number heading stay as FillLargeGrid left them.
void BUN_SENTAKU::RefreshLargeRow() {
    if (CurLargeClass < 1 || CurLargeClass > kRows) return;
    const store::Bunrui1Record l = store::GetBunrui1(CurLargeClass);
    ss1.setRow(CurLargeClass);
    ss1.setCol(1);
    ss1.setText(l.ClassNo >= 1 ? l.ClassName : "");
    ss1.setForeColor(nameColour(l.ClassNo >= 1 ? l.ColorIndex : 0));
}

namespace {

// Fills the middle or small grid from a map whose entry n is the record number of class n, with
// anything below 1 meaning there is no such class. For example, map[3] = 120 puts the name from
// record 120 in row 3. Unlike in the large grid, rows without a class stay visible as empty rows.
template <class R>
void fillLevel(ui::Grid& g, const store::ClassMap& map, R (*get)(int32_t)) {
    for (int n = 1; n <= kRows; ++n) {
        g.setRow(n);
        g.setCol(1);
        const int32_t r = map[static_cast<std::size_t>(n)];
        if (r < 1) {
            g.setText(0, n, kNoHeading);
            g.setText(1, n, "");
            g.setForeColor(ui::qbColor(0));
        } else {
            const R rec = get(r);
            g.setText(0, n, store::ClassNoText(n));
            g.setText(1, n, rec.ClassName);
            g.setForeColor(nameColour(rec.ColorIndex));
        }
    }
}

}  // namespace

// Fills the small grid too, since its content depends on the middle class. MiddleClassRecords,
// CurLargeClass and CurMiddleClass must already be set, or the two grids would show classes that
// do not belong together.
void BUN_SENTAKU::FillMiddleGrid() {
    fillLevel(ss2, MiddleClassRecords, &store::GetBunrui2);
    SmallClassRecords = store::SmallClassMap(CurLargeClass, CurMiddleClass);
    FillSmallGrid();
}

void BUN_SENTAKU::FillSmallGrid() { fillLevel(ss3, SmallClassRecords, &store::GetBunrui3); }

// Each byte of the picked key is the class number of one level. A missing byte, a 0 or a number
// above kRows falls back to row 1, so the bytes 28, 19, 0 give rows 28, 19 and 1. The cast to
// uint8_t keeps bytes above 127 from turning negative.
void BUN_SENTAKU::PositionGridsOnPick() {
    const std::string& picked = pickedClass();
    int rows[3] = {1, 1, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        const int n = i < picked.size() ? static_cast<uint8_t>(picked[i]) : 0;
        rows[i] = (n >= 1 && n <= kRows) ? n : 1;
    }
    ss1.setActiveCell(1, rows[0]);
    ss2.setActiveCell(1, rows[1]);
    ss3.setActiveCell(1, rows[2]);
}

// Takes the class number from the row's heading, not from its position, so that a row without a
// class gives 0: its blank heading has the value 0. A grid without an active row gives 0 as well.
int BUN_SENTAKU::numberCell(ui::Grid& g) {
    const int row = g.activeRow();
    if (row < 1) return 0;
    return static_cast<int>(vb::Val(g.getValue(0, row)));  // cut: a code read from a cell, a whole number
}

shell::ClassTaker BUN_SENTAKU::classTo() const {
    // A package window's class always leads to the search (handOn), and
    // 未設定ﾃﾞｰﾀ hands it nothing.
    if (forPackage()) return shell::ClassTaker::None;
    return request().classTo;
}

// For the basic sheet and the range setting a single click only moves the selection. The pick then
// takes a double click, Enter, the right button or the 選択確認 menu entry.
bool BUN_SENTAKU::picksOnClick() const {
    const shell::ClassTaker to = classTo();
    return to != shell::ClassTaker::BasicSheet && to != shell::ClassTaker::RangeSetting;
}

// Steps A: large class n chosen; the middle and small grids start on row 1.
void BUN_SENTAKU::selectLarge(int n, bool pick) {
    CurLargeClass = static_cast<int16_t>(n);
    RefreshLargeRow();
    // The old highlights are cleared while the active rows still point at them; after makeActive
    // has moved to row 1 their position would be lost.
    paintRow(ss2, ss2.activeRow(), false);
    paintRow(ss3, ss3.activeRow(), false);
    // Set before FillMiddleGrid, which loads the small classes of CurMiddleClass.
    CurMiddleClass = 1;
    CurSmallClass = 1;
    MiddleClassRecords = store::MiddleClassMap(CurLargeClass);
    FillMiddleGrid();
    makeActive(ss2, 1);
    makeActive(ss3, 1);
    // The pick comes last because PickClassification reads the headings and active rows that were
    // just set. If middle classes exist but row 1 has none, it stops there without handing
    // anything on.
    if (pick && picksOnClick()) PickClassification();
}

// Steps B: middle class n chosen; the small grid starts on row 1.
void BUN_SENTAKU::selectMiddle(int n, bool pick) {
    CurMiddleClass = static_cast<int16_t>(n);
    // All rows are unpainted, not just the active one, so no highlight from the previous middle
    // class can remain.
    for (int r = 1; r <= kRows; ++r) paintRow(ss3, r, false);
    SmallClassRecords = store::SmallClassMap(CurLargeClass, CurMiddleClass);
    FillSmallGrid();
    CurSmallClass = 1;
    makeActive(ss3, 1);
    if (pick && picksOnClick()) PickClassification();
}

// Steps C.
void BUN_SENTAKU::clickSmall(int n) {
    CurSmallClass = static_cast<int16_t>(n);
    // A package request picks on every click and skips the class 28-19-10 step below.
    if (forPackage()) {
        PickClassification();
        return;
    }
    if (!picksOnClick()) return;
    // Class 28-19-10 opens a workbook in addition to being picked. This sits in the click handler
    // only: Enter and the right button call PickClassification directly and do not open it.
    if (CurLargeClass == 28 && CurMiddleClass == 19 && CurSmallClass == 10) OpenMaintenanceCostSheet();
    PickClassification();
}

void BUN_SENTAKU::wireGrids() {
    // A click on the heading row arrives with a row below 1 and selects nothing.
    ss1.onClick = [this](int, int row) {
        if (row >= 1) selectLarge(row, true);
    };
    ss2.onClick = [this](int, int row) {
        if (row >= 1) selectMiddle(row, true);
    };
    ss3.onClick = [this](int, int row) {
        if (row >= 1) clickSmall(row);
    };
    for (ui::Grid* g : {&ss1, &ss2, &ss3}) {
        g->onDblClick = [this](int, int row) {
            if (row >= 1) PickClassification();
        };
        // Key 13 is Enter; below, mouse button 2 is the right button.
        g->onKeyDown = [this](int16_t& key, int16_t) {
            if (key == 13) PickClassification();
        };
        g->onMouseDown = [this](int16_t button, int16_t, float, float) {
            if (button == 2) PickClassification();
        };
        // When no new row follows, the highlight stays, so the selection remains visible. The old
        // row is painted white before the new one turns yellow; when both are the same row, the
        // reverse order would erase its highlight.
        g->onLeaveCell = [this, g](int, int row, int, int newRow, bool&) {
            if (newRow < 1) return;
            paintRow(*g, row, false);
            paintRow(*g, newRow, true);
        };
        g->onGotFocus = [g] { g->setFocusHighlightColor(ui::qbColor(9)); };
        g->onLostFocus = [g] { g->setFocusHighlightColor(ui::qbColor(0)); };
    }
    // Up and Down move the selection without picking.
    ss1.onKeyUp = [this](int16_t& key, int16_t) {
        // Keys 38 and 40 are Up and Down. Key-up is used because the grid has moved its active row
        // by then. The small grid needs no such handler: nothing depends on its row until
        // PickClassification or TakeSmallSelection reads it.
        if (key == 38 || key == 40) selectLarge(ss1.activeRow(), false);
        ss1.setCol(1);
    };
    ss2.onKeyUp = [this](int16_t& key, int16_t) {
        if (key == 38 || key == 40) selectMiddle(ss2.activeRow(), false);
    };
}

// ---- load and close ------------------------------------------------------------

void BUN_SENTAKU::Form_Load() {
    // The print and recalculation menus are shown only when the class goes to the correction form.
    // The entry for unclassified data is hidden for the range setting.
    const shell::ClassTaker to = classTo();
    const bool byClass = to == shell::ClassTaker::CorrectionForm;
    PRINTMENU.setVisible(byClass);
    SAIKEISAN.setVisible(byClass);
    SETNO.setVisible(to != shell::ClassTaker::RangeSetting);
    ZENBU.setChecked(false);
    auto& j = job::state();
    // CodePrintOff and the calculation basis flag are stored inverted: 0 means printed and shows a
    // check mark.
    PRINTCODE.setChecked(j.CodePrintOff == 0);
    KEISANP.setChecked(store::ReadCalcBasisFlag() == 0);
    job::ReadNukipSetting(j.PriceOmitPrint);
    TANKANUKI.setChecked(j.PriceOmitPrint != 0);
    for (ui::MenuItem* m : {&printall, &PRINT1, &PRINT2, &PRINT3, &noset, &PRINTALLv, &PRINT1v, &PRINT2v, &PRINT3v, &NOSETv})
        m->setEnabled(shell::hasPrint(shell::kClassListPrintJob));
    for (ui::MenuItem* m : {&ALLPRINTMEI, &PRINT1MEI, &PRINT2MEI, &PRINT3MEI, &nosetMEI, &ALLPRINTMEIv, &PRINT1MEIv,
                            &PRINT2MEIv, &PRINT3MEIv, &nosetMEIv})
        m->setEnabled(shell::hasPrint(shell::kClassSheetPrintJob));
    SetupPickerLayout();
    Show();
    // Damaged class files and indexes, and a class index of the prices out of
    // step with the prices, are found before any class or price is listed.
    store::CheckClassFilesBeforeReading();
    editor::RepairTornIndexes(job::ShownJobFiles());
    FillLargeGrid();
    PositionGridsOnPick();
    // The current classes are taken from the active rows, not from the picked key, so they match
    // the fallback to row 1. They and the middle map must be in place before FillMiddleGrid runs.
    CurLargeClass = static_cast<int16_t>(ss1.activeRow());
    CurMiddleClass = static_cast<int16_t>(ss2.activeRow());
    CurSmallClass = static_cast<int16_t>(ss3.activeRow());
    MiddleClassRecords = store::MiddleClassMap(CurLargeClass);
    FillMiddleGrid();
    paintRow(ss1, ss1.activeRow(), true);
    paintRow(ss2, ss2.activeRow(), true);
    paintRow(ss3, ss3.activeRow(), true);
    setCaption("分  類  選  択  ");
    ss1.setFocus();
}

// Unloads window `name` when it is loaded, hands it the class picked and
// shows it again: the search and correction windows list the pick when they
// load. The search list also serves the request this picker serves.
void BUN_SENTAKU::reopenWithPick(const char* command, const char* name) {
    ui::Form& window = shell::ListedWindow(CommandWindows(), formName(), command, name);
    ui::forms().unload(name);
    if (std::string_view(name) == shell::form::bunken) shell::HandPickRequest(name, request());
    shell::HandSearch(name, {.classKey = pickedClass()});
    window.Show();
}

// Drops the request and the search, then unloads the search, correction and tanka_p windows along
// with the picker. Each unload has its own trySkip call, so the three are handled separately.
void BUN_SENTAKU::Form_QueryUnload(int16_t&, int) {
    forgetRequest();
    forgetSearch();
    for (const char* name : {shell::form::bunken, shell::form::TANKATEI, shell::form::tanka_p})
        vb::trySkip([name] { ui::forms().unload(name); });
}

// ---- the pick ---------------------------------------------------------------------

void BUN_SENTAKU::PickClassification() {
    // Builds the key from the row headings, level by level. A 0 at the middle or small level is
    // accepted only if that level has no classes at all: large class 5 without middle classes
    // gives {5, 0, 0}. If classes exist but an empty row is selected, the highlight is removed and
    // the pick ends with the earlier key unchanged.
    ss1.setCol(0);
    CurLargeClass = static_cast<int16_t>(numberCell(ss1));
    if (CurLargeClass == 0) return;
    CurMiddleClass = static_cast<int16_t>(numberCell(ss2));
    const bool hasMiddle = store::CountClasses(MiddleClassRecords) > 0;
    if (hasMiddle && CurMiddleClass == 0) {
        paintRow(ss2, ss2.activeRow(), false);
        for (int r = 1; r <= kRows; ++r) paintRow(ss3, r, false);
        return;
    }
    CurSmallClass = static_cast<int16_t>(numberCell(ss3));
    const bool hasSmall = store::CountClasses(SmallClassRecords) > 0;
    if (hasSmall && CurSmallClass == 0) {
        paintRow(ss3, ss3.activeRow(), false);
        return;
    }
    if (!hasSmall && CurSmallClass == 0) paintRow(ss3, ss3.activeRow(), false);
    // The key must be stored before handOn, which reads it through pickedClass.
    takeSearch({.classKey = store::ClassKey({static_cast<uint8_t>(CurLargeClass), static_cast<uint8_t>(CurMiddleClass),
                                             static_cast<uint8_t>(CurSmallClass)})});
    for (ui::Grid* g : {&ss1, &ss2, &ss3}) g->setCol(1);
    handOn();
}

void BUN_SENTAKU::handOn() {
    const store::ClassCode code = store::ClassCodeOf(pickedClass());
    // Tested before the switch because classTo returns None for a package request, and the pick
    // would otherwise go nowhere.
    if (forPackage()) {
        reopenWithPick("ok", shell::form::bunken);
        return;
    }
    const auto nameOf = [](ui::Grid& g) { return g.activeRow() >= 1 ? g.getText(1, g.activeRow()) : std::string(); };
    const std::string names = nameOf(ss1) + "\n\r" + nameOf(ss2) + "\n\r" + nameOf(ss3);
    switch (const shell::ClassTaker to = classTo()) {
        case shell::ClassTaker::BasicPriceForm:
        case shell::ClassTaker::PriceDialog: {
            const char* target = to == shell::ClassTaker::BasicPriceForm ? shell::form::TANKA_MAS : shell::form::MEITAN;
            ui::Form* f = ui::forms().find(target);
            auto* form = dynamic_cast<master::TankaFormBase*>(f);
            // The class is written only into a price window that is already loaded; otherwise the
            // pick ends here without opening one.
            if (form == nullptr || !form->isLoaded()) return;
            form->imText7.setText(store::ClassCodeText(code));
            form->LabelBUN1.setCaption(names);
            form->Show();
            form->activate();
            return;
        }
        case shell::ClassTaker::BasicSheet: {
            // The first pick goes into the class box of the basic sheet
            // window that asked; a further pick here is a class search
            // again, for that sheet.
            const int16_t slot = request().sheetSlot;
            shell::PickRequest search = request();
            search.classTo = shell::ClassTaker::Search;
            takePickRequest(search);
            if (editor::MEI_MAS* w = editor::meiMasSlots().loaded(slot))
                w->takePickedClass(store::ClassCodeText(code));
            return;
        }
        case shell::ClassTaker::RangeSetting: {
            const std::string prompt = "出力範囲の部材を以下の分類に設定します。\n[ No.  " + store::ClassCodeText(code) +
                                       " ]\n" + nameOf(ss1) + "\n" + nameOf(ss2) + "\n" + nameOf(ss3) + "\n";
            const shell::PickRequest range = request();
            const std::string title = "出力範囲：" + vb::Str(range.rangeFrom) + "  ～  " + vb::Str(range.rangeTo);
            // Answering No leaves the picker open and enabled, and nothing is handed over.
            if (ui::msgBox(prompt, ui::vbYesNo | ui::vbExclamation, title) == ui::vbNo) return;
            // Disabled before the range setting loads, so that no further class can be picked here
            // meanwhile.
            setEnabled(false);
            // The range setting files the request's codes under the class picked.
            shell::HandPickRequest(shell::form::BUNSETEI, range);
            shell::HandSearch(shell::form::BUNSETEI, {.classKey = pickedClass()});
            shell::ListedWindow(CommandWindows(), formName(), "ok", shell::form::BUNSETEI).Load();
            return;
        }
        case shell::ClassTaker::CorrectionForm: reopenWithPick("ok", shell::form::TANKATEI); return;
        case shell::ClassTaker::Search: reopenWithPick("ok", shell::form::bunken); return;
        case shell::ClassTaker::None: return;
    }
}

// The key {0, 0, 0} stands for prices without a class. It is stored whatever the request, but a
// window opens only for the search and the correction form.
void BUN_SENTAKU::unclassified() {
    takeSearch({.classKey = store::ClassKey({0, 0, 0})});
    switch (classTo()) {
    case shell::ClassTaker::Search: reopenWithPick("SETNO", shell::form::bunken); break;
    case shell::ClassTaker::CorrectionForm: reopenWithPick("SETNO", shell::form::TANKATEI); break;
    default: break;
    }
}

void BUN_SENTAKU::OpenMaintenanceCostSheet() {
    const std::string path = shell::sharedFile("ict保守点検費.xlsx");
    // Only a missing file is reported; any other result of the open passes without a message.
    if (ui::shellOpen(path) == ui::shellFileNotFound)
        ui::msgBox(path + "が開けません", ui::vbOKOnly, std::string("ファイルオープンエラー"));
}

// ---- selections ------------------------------------------------------------------

bool BUN_SENTAKU::TakeMiddleSelection() {
    // Both rows must carry a class number; otherwise the current classes keep their values and the
    // caller stops. The active rows can be used as the numbers because row n is class n.
    if (numberCell(ss1) == 0 || numberCell(ss2) == 0) return false;
    CurLargeClass = static_cast<int16_t>(ss1.activeRow());
    CurMiddleClass = static_cast<int16_t>(ss2.activeRow());
    return true;
}

// Succeeds only if a class is selected at all three levels and that class has prices. The prices
// stay in prices_, from which recalc takes them for level 3. For a class without prices the result
// is false, though the current classes and the search key have already changed.
bool BUN_SENTAKU::TakeSmallSelection() {
    const auto& sh = shell::state();
    if (numberCell(ss1) != 0 && numberCell(ss2) != 0 && numberCell(ss3) != 0) {
        CurLargeClass = static_cast<int16_t>(ss1.activeRow());
        CurMiddleClass = static_cast<int16_t>(ss2.activeRow());
        CurSmallClass = static_cast<int16_t>(ss3.activeRow());
        const store::ClassCode code{static_cast<uint8_t>(CurLargeClass), static_cast<uint8_t>(CurMiddleClass),
                                    static_cast<uint8_t>(CurSmallClass)};
        takeSearch({.classKey = store::ClassKey(code)});
        prices_ = store::CollectClassPrices(code, sh.DisplayOrderOff);
        if (prices_.count() != 0) return true;
    }
    return false;
}

// ---- menus -------------------------------------------------------------------------

void BUN_SENTAKU::wireMenus() {
    // Closing the window takes the same path as the menu entry, so forgetSearch runs before the
    // unload there too.
    setCloseAction([this] { cancel.click(); });
    ui::closeOnEscape(*this);
    cancel.onClick = [this] {
        forgetSearch();
        Unload();
    };
    ok.onClick = [this] { PickClassification(); };
    SETNO.onClick = [this] { unclassified(); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kHelpContext); };
    ZENBU.onClick = [this] { ZENBU.setChecked(!ZENBU.checked()); };
    TANKANUKI.onClick = [this] {
        auto& j = job::state();
        // The check mark still shows the state before the click, so checked leads to 0 and
        // unchecked to 1. The mark is then set from the new value, which is also saved.
        j.PriceOmitPrint = TANKANUKI.checked() ? 0 : 1;
        TANKANUKI.setChecked(j.PriceOmitPrint == 1);
        job::WriteNukipSetting(j.PriceOmitPrint);
    };
    PRINTCODE.onClick = [this] {
        auto& j = job::state();
        j.CodePrintOff = PRINTCODE.checked() ? 1 : 0;
        PRINTCODE.setChecked(j.CodePrintOff == 0);
        job::WritePrnCodeSetting(j.CodePrintOff);
    };
    KEISANP.onClick = [this] { KEISANP.setChecked(editor::ToggleCalcBasisPrint(KEISANP.checked())); };
    FONT.setEnabled(false);

    // The levels are 0 for everything, 1 to 3 for the selected large, middle or small class, and 4
    // for prices without a class. The print table below uses the same numbers.
    CALCALL.onClick = [this] { recalc(0); };
    CALC1.onClick = [this] { recalc(1); };
    CALC2.onClick = [this] { recalc(2); };
    CALC3.onClick = [this] { recalc(3); };
    CALC0.onClick = [this] { recalc(4); };

    // Kind 1 is the price list and kind 2 the price sheets; direct is false for the preview
    // entries.
    const struct {
        ui::MenuItem* item;
        int kind, level;
        bool direct;
    } prints[] = {
        {&printall, 1, 0, true},     {&PRINT1, 1, 1, true},       {&PRINT2, 1, 2, true},
        {&PRINT3, 1, 3, true},       {&noset, 1, 4, true},        {&PRINTALLv, 1, 0, false},
        {&PRINT1v, 1, 1, false},     {&PRINT2v, 1, 2, false},     {&PRINT3v, 1, 3, false},
        {&NOSETv, 1, 4, false},      {&ALLPRINTMEI, 2, 0, true},  {&PRINT1MEI, 2, 1, true},
        {&PRINT2MEI, 2, 2, true},    {&PRINT3MEI, 2, 3, true},    {&nosetMEI, 2, 4, true},
        {&ALLPRINTMEIv, 2, 0, false}, {&PRINT1MEIv, 2, 1, false}, {&PRINT2MEIv, 2, 2, false},
        {&PRINT3MEIv, 2, 3, false},  {&nosetMEIv, 2, 4, false},
    };
    for (const auto& p : prints) {
        // The handlers capture copies, since this table is local and no longer exists when a menu
        // entry is clicked.
        const int kind = p.kind, level = p.level;
        const bool direct = p.direct;
        p.item->onClick = [this, kind, level, direct] { printByClass(kind, level, direct); };
    }
}

// ---- recalculation by class ---------------------------------------------------------

void BUN_SENTAKU::RecalcClassPrices(const store::ClassPrices& prices, store::RecalcRun& run) {
    auto& dialog = ui::forms().get<shell::RecalcStopForm>(shell::form::CASTOP);
    const int32_t count = prices.count();
    for (int32_t n = 1; n <= count; ++n) {
        // The caption and pending events a few times a second, the stop at every price.
        if (recalcPacer_.due() || n == count) {
            dialog.setCaption(recalcTitle_ + "  [ " + std::to_string(count) + " : " + std::to_string(n) + " ]");
            ui::doEvents();
        }
        // Checked after pending events have run, so a stop pressed in the dialog takes effect
        // before the next price is calculated. Prices already done stay done.
        if (run.stopRequested()) return;
        store::RecalcBasicCandidate(run, prices.records[static_cast<std::size_t>(n - 1)]);
    }
}

// Without a class the text is the bare question. With one, the class numbers and its names come
// first, followed by a blank line; levels with a blank name add nothing.
std::string RecalcQuestion(const std::optional<store::ClassCode>& code) {
    const std::string question = "実行していいですか？";
    if (!code) return question;
    const store::ClassNames names = store::NamesOfClass(*code);
    std::string named = store::ClassNumbersText(*code);
    for (const std::string* n : {&names.large, &names.middle, &names.small})
        if (const std::string t = text::trimBlanks(*n); !t.empty()) named += " " + t;
    return named + "\n\n" + question;
}

// Gives the class named in the question, or none for levels 0 and 4. Level 1 reads the grid
// because recalc has not set CurLargeClass at that point; levels 2 and 3 use the values that
// TakeMiddleSelection or TakeSmallSelection has just stored.
std::optional<store::ClassCode> BUN_SENTAKU::recalcClassOf(int level) {
    const auto no = [](int n) { return static_cast<uint8_t>(n); };
    switch (level) {
        case 1: {
            const int large = ss1.activeRow();
            if (large < 1 || !store::LargeClassExists(large)) return std::nullopt;
            return store::ClassCode{no(large), 0, 0};
        }
        case 2:
            return store::ClassCode{no(CurLargeClass), no(CurMiddleClass), 0};
        case 3:
            return store::ClassCode{no(CurLargeClass), no(CurMiddleClass), no(CurSmallClass)};
        default:
            return std::nullopt;
    }
}

void BUN_SENTAKU::recalc(int level) {
    const auto& sh = shell::state();
    const char* titles[] = {"分類別明細表指定大分類 再計算", "分類別明細表指定大分類 再計算",
                            "分類別明細表指定中分類 再計算", "分類別明細表指定小分類 再計算", "分類未設定データ 再計算"};
    // The unclassified prices are collected before the question, so with none to recalculate the
    // command ends without asking.
    if (level == 4) {
        prices_ = store::CollectClassPrices({0, 0, 0}, sh.DisplayOrderOff);
        takeSearch({.classKey = store::ClassKey({0, 0, 0})});
        if (prices_.count() == 0) return;
    }
    if (level == 2 && !TakeMiddleSelection()) return;
    if (level == 3 && !TakeSmallSelection()) return;
    recalcTitle_ = titles[level];
    if (ui::msgBox(RecalcQuestion(recalcClassOf(level)), ui::vbYesNo | ui::vbExclamation, recalcTitle_) != ui::vbYes)
        return;

    // Declared outside the block so that the list survives the run. The stop scope and the run
    // have ended by the time the user is asked about printing it.
    std::vector<std::string> unregistered;
    {
        // The scope is created before the run and therefore destroyed after it; the run works with
        // the scope's stop token and progress.
        editor::RecalcStopScope stop(*this, shell::form::CASTOP);
        store::RecalcRun run = store::StartBasicRecalc(stop.stop(), stop.progress());
        const shell::StopToken& asked = stop.stop();
        {
            const vb::FileRun files;  // each file looked at once in the whole run
            recalcPacer_ = vb::Pacer{};
            store::ClassWalk walk;
            walk.displayOrderOff = sh.DisplayOrderOff;
            walk.stop = asked;
            // The current class fields follow the walk, so after a run they hold the last class
            // visited and may differ from the rows selected in the grids.
            walk.leaf = [this, &run](const store::ClassCode& c, const store::ClassPrices& p) {
                CurLargeClass = c[0];
                CurMiddleClass = c[1];
                CurSmallClass = c[2];
                RecalcClassPrices(p, run);
            };
            // Recalculating everything takes three passes: the classes by number, the prices
            // without a class, then the composed prices not yet done. A stop request is tested
            // before each later pass, so stopping one also skips the rest.
            if (level == 0) {
                for (int l = 1; l <= kRows; ++l) {
                    ui::doEvents();
                    if (asked.stopRequested()) break;
                    CurLargeClass = static_cast<int16_t>(l);
                    if (store::LargeClassExists(l)) store::WalkLargeClass(l, walk);
                }
                if (!asked.stopRequested()) {
                    takeSearch({.classKey = store::ClassKey({0, 0, 0})});
                    prices_ = store::CollectClassPrices({0, 0, 0}, sh.DisplayOrderOff);
                    if (prices_.count() > 0) RecalcClassPrices(prices_, run);
                }
                // Composed prices no class walk reaches: filed under a class
                // that has deeper levels or no record, or past the 1000th of
                // a class. Done ones are skipped by the run.
                if (!asked.stopRequested()) {
                    store::ClassPrices rest;
                    for (const int32_t r : store::ComposedPriceRecords())
                        if (!run.done(r)) rest.records.push_back(r);
                    RecalcClassPrices(rest, run);
                }
            } else if (level == 1) {
                ss1.setCol(0);
                CurLargeClass = static_cast<int16_t>(ss1.activeRow());
                if (CurLargeClass > 0 && store::LargeClassExists(CurLargeClass))
                    store::WalkLargeClass(CurLargeClass, walk);
            } else if (level == 2) {
                store::WalkMiddleClass(CurLargeClass, CurMiddleClass, walk);
            } else {
                // Levels 3 and 4 arrive here with prices_ already filled, by TakeSmallSelection or
                // by the collection at the top.
                RecalcClassPrices(prices_, run);
            }
        }
        unregistered = std::move(run.unregistered);
    }
    if (!unregistered.empty() && editor::AskPrintUnregisteredList())
        editor::PrintUnregisteredList(editor::UnregisteredListText(unregistered), recalcTitle_);
    Show();
    activate();
}

// ---- prints by class ----------------------------------------------------------------

void BUN_SENTAKU::printByClass(int kind, int level, bool direct) {
    const auto& sh = shell::state();
    const char* job = kind == 1 ? shell::kClassListPrintJob : shell::kClassSheetPrintJob;
    if (!shell::hasPrint(job)) return;
    shell::PrintRequest request;
    request.DirectPrint = direct ? 1 : 0;
    request.CalcBasisPrintFlag = store::ReadCalcBasisFlag();
    // Stays {0, 0, 0} for levels 0 and 4. Deeper levels fill it from the left: large class 5 with
    // middle class 3 at level 2 gives {5, 3, 0}.
    store::ClassCode code{};
    if (level == 1) {
        ss1.setCol(0);
        CurLargeClass = static_cast<int16_t>(ss1.activeRow());
        if (CurLargeClass < 1 || !store::LargeClassExists(CurLargeClass)) return;
        code = {static_cast<uint8_t>(CurLargeClass), 0, 0};
    } else if (level == 2) {
        if (!TakeMiddleSelection()) return;
        code = {static_cast<uint8_t>(CurLargeClass), static_cast<uint8_t>(CurMiddleClass), 0};
    } else if (level == 3) {
        if (!TakeSmallSelection()) return;
        code = store::ClassCodeOf(pickedClass());
    } else if (level == 4) {
        // Collected only to find out whether there is anything to print; the result is not kept.
        if (store::CollectClassPrices({0, 0, 0}, sh.DisplayOrderOff).count() == 0) return;
    }
    request.ClassPrintLevel = static_cast<int16_t>(level);
    request.ClassPrintCode = code;
    request.ClassPrintAllDistricts = ZENBU.checked();
    setEnabled(false);
    // The destructor enables the window again on every way out of the function, including an
    // exception from runPrint. Without it the picker could stay unusable after a failed print.
    struct Enable {
        BUN_SENTAKU& w;
        ~Enable() { w.setEnabled(true); }
    } enable{*this};
    shell::runPrint(job, request);
    // Only a direct print brings the picker back to the front; after a preview it is left where it
    // is.
    if (direct) {
        Show();
        activate();
    }
}

void registerForms() {
    ui::forms().add<BUN_SENTAKU>(shell::form::BUN_SENTAKU);
    ui::forms().add<bunrui_mas>(shell::form::bunrui_mas);
}

}  // namespace bunrui
