// The basic sheet window: its controls, the slot table, loading,
// activation, closing with the windows above it, and the display of the
// header, the totals and the rows.
#include "editor/forms/mei_mas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/sheet_chain_root.h"
#include "editor/forms/sheet_slots.h"
#include "editor/forms/sheet_widgets.h"
#include "editor/forms/uchi.h"
#include "job/job_settings.h"
#include "job/state.h"
#include "maint/dic_db.h"
#include "master/forms/tanka_form_base.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/placement.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/settings.h"
#include "shell/refresh_hold.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

// The help page of the basic sheets (基本明細表).
constexpr int kSheetHelp = 5014;

// Grid columns are numbered from 1 to 22. showRow writes a row as an array of this many cells, so
// a change here must match the columns the row view delivers.
constexpr int kCols = 22;

// Packs red into the lowest byte, then green, then blue. The highlight yellow (255, 255, 0)
// becomes 255 + 65280 = 65535, and white becomes 16777215.
ui::GridColor colourOf(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace

// ---- slot table -------------------------------------------------------------------

MEI_MAS& MeiMasTable::instance(int16_t slot) { return SlotWindow(MeiMasInstances, slot); }

MEI_MAS* MeiMasTable::loaded(int16_t slot) const { return LoadedSlotWindow(MeiMasInstances, slot); }

void MeiMasTable::unloadFrom(int16_t from) { UnloadSlotsFrom(MeiMasInstances, from); }

int32_t MeiMasTable::sheetRecord(int16_t slot) const { return SlotSheetRecord(MeiMasInstances, slot); }

std::vector<int32_t> MeiMasTable::codesAbove(int16_t slot) const { return SlotCodesAbove(MeiMasInstances, slot); }

// Destroys the window objects themselves, whereas unloadFrom leaves them in their slots.
// References and pointers obtained from instance() or loaded() dangle afterwards.
void MeiMasTable::reset() {
    for (auto& w : MeiMasInstances) w.reset();
    TopOpener = nullptr;
    CurMeiMasIndex = 0;
}

// One table for the whole program, made on the first call. Sheet windows, their openers and the
// closing code all share its slots, TopOpener and CurMeiMasIndex.
MeiMasTable& meiMasSlots() {
    static MeiMasTable table;
    return table;
}

// All refusals come before the first change to the table: the command check, the slot and record
// range, then the price itself, which needs a code and the "+" mark of a composed price. A refused
// call therefore leaves the open windows as they were.
MEI_MAS* OpenMeiMasSheet(int16_t slot, int32_t record, ui::Form* opener, const shell::ListedCommand& by) {
    shell::RequireListed(by, shell::form::MEI_MAS);
    if (slot < 1 || slot > kMeiMasDeepestSlot || record < 1) return nullptr;
    const store::TankaRecordA price = store::GetTankaA(record);
    if (price.Code < 1 || price.MeisaiMark != "+") return nullptr;
    MeiMasTable& t = meiMasSlots();
    // Opening in slot 3 while slots 3 to 5 are in use closes 5, 4 and 3, and keeps 1 and 2 as the
    // parents of the new sheet.
    t.unloadFrom(slot);
    MEI_MAS& w = t.instance(slot);
    // Must follow unloadFrom: if this slot's window was loaded, its Form_Unload has just forgotten
    // its opening, and an opening handed earlier would be lost. It must also precede showing,
    // because Form_Load takes slot, record and header from it.
    w.takeOpening({slot, record, price});
    // Set after the old windows are unloaded, because a closing top sheet still looks at the
    // previous TopOpener to hand back its new price. Deeper sheets leave it alone, so it keeps
    // naming the window below the whole chain.
    if (slot == 1) t.TopOpener = opener;
    ui::WaitCursor wait;
    // Only a top sheet disables its opener; a parent sheet stays usable under the sheet opened
    // from it. Without an opener the window is simply shown, and there is nothing to return to
    // when the chain closes.
    if (opener != nullptr)
        opener->showCompanion(w, slot == 1 ? ui::OpenerMode::Disable : ui::OpenerMode::Keep);
    else
        w.Show();
    return &w;
}

// ---- controls ---------------------------------------------------------------------

MEI_MAS::MEI_MAS()
    : SheetWindow(shell::form::MEI_MAS, true),
      cancel(menuBar.addItem("閉じる(&Q)")),
      moji(menuBar.addItem("文字(&J)")),
      BUNKENsaku(menuBar.addItem("分類(&R)")),
      SINKI(menuBar.addItem("新規作成(&A)")),
      SINKIMEI(SINKI.addItem("明細表(&M)")),
      SINKITANKA(SINKI.addItem("単価(&T)")),
      KINOU(menuBar.addItem("機能(&I)")),
      calc(KINOU.addItem("歩掛計算(&K)")),
      COPYMEIB(KINOU.addItem("積算ﾃﾞｰﾀの明細表へのコピー(&B)")),
      COPYMEI(KINOU.addItem("基本単価明細表コピー(&A)")),
      TANHEN(KINOU.addItem("単価に変換(&H)")),
      MEISAKUJO(KINOU.addItem("明細削除(&D)")),
      KOUMOUKU(KINOU.addItem("諸雑費等項目名参照(&U)")),
      DicMente(KINOU.addItem("文字データベースメンテナンス")),
      PRINTMENU(menuBar.addItem("印刷(&P)")),
      MEIPRINT(PRINTMENU.addItem("明細表印刷(&M)")),
      MEIVIEW(PRINTMENU.addItem("プレビュー(&V)")),
      PRINTCODE(PRINTMENU.addItem("コード印字(&C)")),
      KEISANP(PRINTMENU.addItem("計算基礎印字(&J)")),
      TANKANUKI(PRINTMENU.addItem("単価抜き(&N)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("共通基本明細表");
    buildLayout();
    wireGrid();
    wireHeader();
    wireCommands();
    wireSheetCommands();
    wirePrintCommands();
    wireSearchPanel();
    // The menu item and the window's own close action share one path, so that either way the
    // deeper sheets close too and the window below comes back.
    cancel.onClick = [this] { CloseSheetChain(); };
    setCloseAction([this] { CloseSheetChain(); });
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kSheetHelp); };
}

MEI_MAS::~MEI_MAS() = default;

// Builds the window from top to bottom: header rows, lists, entry buttons, the search panel and
// the grid, which takes the remaining height. Captions and input limits are set at the end. No
// sheet data is read here; that waits for Form_Load, since one window object serves many openings.
void MEI_MAS::buildLayout() {
    menuBar.setParent(this);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(&menuBar);

    auto* head = new QGridLayout;
    SheetHeaderRows rows(*this, *head);
    placeHeaderBoxes(rows, {"No", "種別１", "種別２", "×", "ﾒﾓ"});
    rows.place(imText6, "分類");
    rows.place(Command3D1, nullptr);
    rows.place(Label13, nullptr, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{&Check1, &Check2, &Check3}) rows.place(*w, nullptr);
    rows.place(CSCHK2, nullptr);
    rows.place(imNumber3, nullptr);
    rows.place(CommandZAPI, nullptr);
    rows.nextRow();
    ShowAsAmounts({&Label7, &Label5, &Label11, &Label12, &Labelkei[2], &Labelkei[3]});
    rows.place(Label7, "合計");
    rows.place(Label5, "諸雑費");
    rows.place(Label11, "単価");
    rows.place(Label12, "二次製品単価");
    rows.place(Labelkei[2], "処分費等");
    rows.place(Labelkz, nullptr);
    rows.place(Labelkei[3], nullptr);
    rows.nextRow();
    rows.place(Label4, nullptr, 6);
    outer->addLayout(head);

    addHeaderLists(*outer);
    auto* buttons = new QHBoxLayout;
    for (ui::CommandButton* b : {&commae, &ComTUGI, &comzapi[0], &comzapi[1], &comzapi[2], &Comins, &Comdel}) {
        b->setParent(this);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);

    buildZappiFrame(*outer);

    FrameMJ.setParent(this);
    auto* search = new QHBoxLayout(&FrameMJ);
    for (QWidget* w : std::initializer_list<QWidget*>{&Label10, &imTextMJ, &CheckMJ1, &CheckMJ2, &ComKensaku, &ComCANm,
                                                      &ComEDITmoji, &Listdic2}) {
        w->setParent(&FrameMJ);
        search->addWidget(w);
    }
    FrameMJ.setVisible(false);
    outer->addWidget(&FrameMJ);

    ss.setParent(this);
    outer->addWidget(&ss, 1);
    buildEnterButtons([this](int i) { enterClick(i); });
    // These buttons are hidden and shown again by showEntryButtons while the user works. Keeping
    // their place stops the layout below them from jumping each time.
    ui::keepPlaceWhenHidden({&commae, &ComTUGI, &comzapi[0], &comzapi[1], &comzapi[2]});
    floatHeaderLists();
    ui::floatOver(FrameMJ, ss, ui::FloatPlace::InsideTop);

    captionSharedControls();
    Command3D1.setCaption("分類設定");
    Label10.setCaption("文字列を入力してください");
    CheckMJ1.setValue(1);
    CheckMJ2.setValue(1);
    imNumber1.setDisplayFormat("###,###,###");
    imNumber1.setMinValue(-999999999);
    imNumber1.setMaxValue(999999999);
    imNumber2.setDisplayFormat("#,###,##0.###");
    imNumber2.setMinValue(-9999999.99);
    imNumber2.setMaxValue(9999999.99);
    imNumber3.setDisplayFormat("###,###,###");
    imNumber3.setMinValue(-999999999);
    imNumber3.setMaxValue(999999999);
    imBai.setDisplayFormat("##0.###");
    imBai.setMinValue(-999.999);
    imBai.setMaxValue(999.999);
    imNsekou.setDisplayFormat("##,###.##");
    imNsekou.setMinValue(-9999999.99);
    imNsekou.setMaxValue(9999999.99);
    imText1.setMaxLength(30);
    imText2.setMaxLength(30);
    imText3.setMaxLength(4);
    imText4.setMaxLength(10);
    imText5.setMaxLength(10);
    imText6.setMaxLength(6);
    imMEMO.setMaxLength(40);
}

int MEI_MAS::codeColumn() { return store::state().CodeKind > 0 ? 3 : 2; }

// ---- load, activation, closing ------------------------------------------------------

void MEI_MAS::Form_Load() {
    auto& st = store::state();
    auto& sh = shell::state();
    imText1.setImeMode(4);
    const BasicSheetOpening& o = opening();
    const double sw = ui::screenWidthTwips(), sh6 = ui::screenHeightTwips();
    // Each slot sits a tenth of the screen height lower than the one above, so the title bars of
    // parent sheets stay visible. With a height of 16200 twips, slot 1 starts at 285 and slot 3 at
    // 2 * 16200 / 10 + 285 = 3525; each is 9720 high.
    Move(0, (o.slot - 1) * sh6 / 10 + 285, sw, sh6 * 0.6);
    Labelkz.setVisible(true);
    Labelkei[3].setVisible(true);
    sheet_.EntryRefused = 0;
    HideEntryAids();
    imMEMO.lower();
    COPYMEIB.setVisible(sh.WorkArea != 0);
    PRINTCODE.setChecked(job::state().CodePrintOff == 0);
    OwnSlot = std::clamp<int16_t>(o.slot, 0, kMeiMasDeepestSlot);
    meiMasSlots().CurMeiMasIndex = OwnSlot;
    setCaption("共通基本明細表  　(" + std::to_string(OwnSlot) + ":A)  NO." + std::to_string(o.header.Code));
    List1.setVisible(false);
    LoadUnitList();
    resetChoices();
    store::LoadCurrentDistrict();
    // Replaces the whole sheet state, so everything that reads sheet_ (header, grid layout,
    // totals, rows) has to come after it. OwnSlot must already be set, as it decides which parent
    // sheets' codes are collected.
    sheet_ = LoadMeiMasSheet(o.record, meiMasSlots().codesAbove(OwnSlot));
    ShowSheetHeader();
    LayoutSheetGrid();
    // The three buttons take their captions from cost item names 2, 3 and 4: button 0 reads
    // element 2.
    for (int i = 0; i < 3; ++i) {
        std::string name = st.CostItemNames[i + 2];
        comzapi[i].setCaption(shell::SqueezeBlanks(name));
    }
    KEISANP.setChecked(store::ReadCalcBasisFlag() == 0);
    job::ReadNukipSetting(job::state().PriceOmitPrint);
    TANKANUKI.setChecked(job::state().PriceOmitPrint != 0);
    for (auto& b : ENTER) b.setVisible(false);
    const bool dic = maint::dicState().DicDbEnabled == 1;
    DicMente.setVisible(dic);
    ListDic.setVisible(false);

    show();
    // Called here explicitly rather than left to the activation, because Form_Activate skips both
    // steps while a print holds the refresh.
    RecalcMeiSheetA();
    RefreshSheetRows();
    // Starts on the empty entry row: 12 lines give row 13. A full sheet has no room for another
    // line, so the last permitted row is taken instead.
    ss.setRow(LineCount() >= kMaxMeiLines ? kMaxMeiLines : LineCount() + 1);
    // A sheet that has a name goes straight to its entry row. One whose name is blank starts in
    // the name box, without row highlight or entry buttons.
    if (!text::trimBlanks(imText1.text()).empty()) {
        ss.setCol(st.CodeKind == 1 ? 3 : 2);
        ss.activateCurrentCell();
        ss.setFocus();
        HighlightRow();
        showEntryButtons(true);
    } else {
        imText1.setFocus();
        imText1.setImeMode(4);
    }
}

// The menus follow the activation even while a print job keeps the refresh
// off, so that a window made active again during a print never keeps its
// menus disabled.
void MEI_MAS::Form_Activate() {
    setMenusEnabled(true);
    backFromOtherWindow();
    // printSheet takes this hold for a direct print. Activations during that time change neither
    // CurMeiMasIndex nor the sheet, so the print runs without recomputation in between.
    if (shell::ActivateRefreshHold::held()) return;
    meiMasSlots().CurMeiMasIndex = OwnSlot;
    RecalcMeiSheetA();
    RefreshSheetRows();
}

// Only the active sheet window offers its menus.
void MEI_MAS::Form_Deactivate() { setMenusEnabled(false); }

// 閉じる is left out of the list, so a window can be closed whatever its activation state. Only the
// top menus are switched; the items inside keep their own state, such as print items disabled in
// wirePrintCommands.
void MEI_MAS::setMenusEnabled(bool on) {
    for (ui::MenuItem* m : {&moji, &BUNKENsaku, &SINKI, &KINOU, &PRINTMENU, &HELP}) m->setEnabled(on);
}

// Stores the header boxes and recomputes the sheet a last time, so that the record is up to date
// before another window reads it. The record is read again after the save: if it has no code or no
// longer carries "+", it is no sheet any more and nothing is recomputed or handed back.
void MEI_MAS::Form_QueryUnload(int16_t&, int) {
    SaveSheetHeader();
    const store::TankaRecordA h = store::GetTankaA(sheet_.SheetRecord);
    if (h.Code < 1 || h.MeisaiMark != "+") return;
    const store::TankaRecordA written = editor::RecalcMeiSheetA(sheet_);
    // The master form that opened the chain shows the sheet's new price.
    if (OwnSlot == 1)
        if (auto* f = dynamic_cast<master::TankaFormBase*>(meiMasSlots().TopOpener.data());
            f && f->formName() == shell::form::TANKA_MAS)
            f->showReturnedSheet(written);
    ui::forms().unload(shell::form::tanka_p);
}

// The next load of this object needs a new takeOpening; the old slot and record must not be served
// again.
void MEI_MAS::Form_Unload(int16_t&) { opening_.forget(); }

// Closes this sheet and all deeper ones, then shows the window one step back: the parent sheet for
// slot 2 and up, otherwise the window the top sheet was opened over. It may go on running after
// its own window is unloaded, because the object stays in its slot.
void MEI_MAS::CloseSheetChain() {
    for (const char* name : {shell::form::MEITAN, shell::form::CALMENU}) ui::forms().unload(name);
    MeiMasTable& t = meiMasSlots();
    const int16_t slot = OwnSlot;
    t.unloadFrom(slot);
    // Slot 4 returns to slot 3. Slot 1 gives 0, which means there is no parent sheet and the chain
    // as a whole is ending.
    const auto above = static_cast<int16_t>(std::max(slot - 1, 0));
    if (above >= 1) {
        if (MEI_MAS* parent = t.loaded(above)) {
            parent->Show();
            PlaceReturnCursor(parent->ss);
        }
        return;
    }
    ui::forms().unload(shell::form::BUN_SENTAKU);
    // The chain goes back to the window its top sheet was opened over: the
    // master form, a job sheet or the breakdown.
    ui::Form* back = meiMasSlots().TopOpener;
    // The master form was disabled when the top sheet opened over it, so it must be enabled before
    // it is shown again. The QPointer is null if that form has been destroyed meanwhile; then
    // nothing is shown.
    if (BasicChainRoot() == ChainRoot::MasterForm) {
        t.CurMeiMasIndex = 0;
        if (back != nullptr && back->isLoaded()) {
            back->setEnabled(true);
            back->Show();
        }
        return;
    }
    if (auto* w = dynamic_cast<MEI_b*>(back); w != nullptr && w->isLoaded()) {
        w->Show();
        PlaceReturnCursor(w->ss);
        return;
    }
    // Back at the breakdown, neither a basic sheet nor a job sheet is in use, so both slot indexes
    // return to 0.
    t.CurMeiMasIndex = 0;
    meiBSlots().CurMeiBIndex = 0;
    if (auto* u = dynamic_cast<uchi*>(back); u != nullptr && u->isLoaded()) {
        u->setEnabled(true);
        u->Show();
        PlaceReturnCursor(u->ss);
    }
}

// ---- display ------------------------------------------------------------------------

void MEI_MAS::RecalcMeiSheetA() {
    // The editor:: qualifier is needed because this member hides the free function of the same
    // name. That one updates sheet_ and the stored record, and showTotals reads both, so the order
    // matters.
    editor::RecalcMeiSheetA(sheet_);
    showTotals();
}

// Takes the sums before and of 諸雑費 from the totals kept in sheet_, and the prices from the stored
// record read anew. The sheet must therefore have been recomputed and written before the call, or
// the two groups of labels disagree.
void MEI_MAS::showTotals() {
    const store::TankaRecordA h = store::GetTankaA(sheet_.SheetRecord);
    // Prices are held per district 1 to 28, and this value indexes them. A district of 0 shows
    // district 1, and 30 would show district 28.
    const int d = std::clamp<int>(shell::state().CurrentDistrict, 1, 28);
    const MeiMasTotals& t = sheet_.Totals;
    Label7.setCaption(shell::FormatAligned(t.beforeSozappi, "###,###,###,##0", 0));
    // A sheet without 諸雑費 shows a blank here, which keeps it distinct from one whose amount comes
    // to 0.
    Label5.setCaption(t.hasSozappi ? shell::FormatAligned(t.sozappi, "###,##0", 0) : "");
    constexpr const char* kPrice = "#,###,###,##0";
    Label11.setCaption(shell::FormatAligned(h.Price[d], kPrice, 0));
    Label12.setCaption(shell::FormatAligned(h.NijiPrice[d], kPrice, 0));
    Labelkei[2].setCaption(shell::FormatAligned(h.ShobunAmount, kPrice, 0));
    Labelkei[3].setCaption(shell::FormatAligned(h.KanzaiAmount, kPrice, 0));
    imNumber3.setValue(h.BudgetPrice);
}

// Rows outside the stored lines are left alone, including the empty entry row below them, as are
// lines without a record. This lets callers pass a row without checking it first.
void MEI_MAS::showRow(int32_t row) {
    if (row < 1 || row > LineCount() || sheet_.recordOf(row) <= 0) return;
    const MeiMasRowView v = ShowMeiMasRow(sheet_, row);
    std::array<ui::GridCellView, kCols> cells;
    // The row view counts columns from 1, the array for the grid from 0, hence the c - 1: column
    // 22 goes to element 21.
    for (int c = 1; c <= kCols; ++c) {
        const UchiCell& cell = v.cells[static_cast<std::size_t>(c)];
        ui::GridCellView& out = cells[static_cast<std::size_t>(c - 1)];
        if (cell.palette >= 0) out.foreColor = ui::qbColor(cell.palette);
        switch (cell.kind) {
        case UchiCell::Kind::Empty: out.keepText = true; break;  // the cell is not touched
        case UchiCell::Kind::Text: out.text = cell.text; break;
        case UchiCell::Kind::Number:
            // A negative count means the row view sets no decimals, and the cell's own setting
            // stays in force.
            if (cell.decimals >= 0) out.decimals = cell.decimals;
            out.text = ui::GridModel::numberText(cell.number);
            break;
        }
    }
    ss.writeRow(row, cells);
}

void MEI_MAS::RefreshSheetRows() {
    // The active cell is noted before the rows are rewritten and put back afterwards, so a refresh
    // does not move the user. With no active row (below 1) there is nothing to restore.
    const int c = ss.activeCol(), r = ss.activeRow();
    for (int32_t row = 1; row <= LineCount(); ++row) showRow(row);
    if (r >= 1) moveTo(c, r);
}

// Colours the row last chosen with setRow, column -1 standing for all its columns. The current
// column is left at -1, so a caller that goes on to address a single cell must set the column
// again.
void MEI_MAS::HighlightRow() {
    ss.setCol(-1);
    ss.setBackColor(colourOf(255, 255, 0));
}

void MEI_MAS::ClearRowHighlight() {
    ss.setCol(-1);
    ss.setBackColor(colourOf(255, 255, 255));
}

// The grid keeps the cell that code addresses apart from the active cell the user sees. Both are
// set, so that later reads and writes hit the cell under the cursor.
void MEI_MAS::moveTo(int col, int row) {
    ss.setCol(col);
    ss.setRow(row);
    ss.setActiveCell(col, row);
}

void MEI_MAS::showEntryButtons(bool on) {
    for (ui::CommandButton* b : {&commae, &ComTUGI, &comzapi[0], &comzapi[1], &comzapi[2]}) b->setVisible(on);
}

void MEI_MAS::HideEntryAids() {
    showEntryButtons(false);
    FrameMJ.setVisible(false);
}

// Keeps exactly one empty entry row below the lines. With 6 rows and 7 lines it goes to 8 rows,
// and rows 7 and 8 get the standard height. When lines were removed the count shrinks and the loop
// does not run.
void MEI_MAS::growGrid() {
    const int before = ss.maxRows();
    if (before == LineCount() + 1) return;
    ss.setMaxRows(LineCount() + 1);
    for (int r = before + 1; r <= ss.maxRows(); ++r) ss.setRowHeight(r, StdRowHeight);
}

int32_t MEI_MAS::ownSheetCode() const { return shownCode(); }

}  // namespace editor
