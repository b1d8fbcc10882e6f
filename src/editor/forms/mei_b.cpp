/*
 * Shows one detail sheet of the current job in a window: its header boxes, its lines in the grid
 * ss and its amounts. Loading takes the slot and the record from opening(), reads the sheet from
 * the job's files into sheet_, recomputes the totals and only then draws the lines, because each
 * line is drawn with those totals. The files stay the authority, so the header is read again
 * before lines or amounts are shown. Sheets nest by slot in meiBSlots(): closing one goes back to
 * the sheet one slot up, or from slot 1 to the window the chain was opened over.
 */
#include "editor/forms/mei_b.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/forms/mei_b_slots.h"
#include "editor/forms/sheet_widgets.h"
#include "editor/forms/uchi.h"
#include "editor/mei_rows.h"
#include "job/forms/kansetu.h"
#include "job/job_settings.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "maint/dic_db.h"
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
#include "shellui/error_handlers.h"
#include "store/mei_store.h"
#include "store/own_files.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

// The help page of the job's sheets (臨時明細表).
constexpr int kSheetHelp = 5015;

// Grid columns count from 1, while the array handed to writeRow counts from 0, so showRow puts
// column c at index c - 1.
constexpr int kCols = 22;

// Packs red into the lowest byte and blue into the third: r = 255 alone gives 255, b = 255 alone
// gives 16711680.
ui::GridColor colourOf(const Rgb& c) { return c.r | (c.g << 8) | (c.b << 16); }

}  // namespace

// The order of the calls matters in two places. disableUnbuilt runs before the wire calls that
// follow it, so that it cannot switch off again a command one of them has enabled. trapSheetWrites
// comes last because it works on the handlers already assigned: a handler set after it would
// replace the trapped one and meet file errors without the retry box.
MEI_b::MEI_b()
    : SheetWindow(shell::form::MEI_b, false),
      cancel(menuBar.addItem("閉じる(&Q)")),
      DICHIRAN(menuBar.addItem("ﾃﾞｰﾀ一覧(&V)")),
      FILEB(DICHIRAN.addItem("臨時ﾃﾞｰﾀ一覧")),
      KBETU(DICHIRAN.addItem("別積算ﾃﾞｰﾀ一覧")),
      KOJISAN(DICHIRAN.addItem("参照積算設定")),
      SIYOUMEI(DICHIRAN.addItem("使用明細一覧(&E)")),
      pdfopen(DICHIRAN.addItem("市場単価解説")),
      moji(menuBar.addItem("文字(&J)")),
      BUNKENsaku(menuBar.addItem("分類(&R)")),
      SINKI(menuBar.addItem("新規基本(&A)")),
      SINKIMEI(SINKI.addItem("明細表(&M)")),
      SINKITANKA(SINKI.addItem("単価(&T)")),
      RINJI(menuBar.addItem("新規臨時(&B)")),
      SINKIMEIB(RINJI.addItem("明細表(&M)")),
      SINKITANKAB(RINJI.addItem("単価(&T)")),
      KINOU(menuBar.addItem("機能(&I)")),
      calc(KINOU.addItem("歩掛計算(&K)")),
      COPYMEI(KINOU.addItem("明細表コピー(&Y)")),
      COPYMEIA(KINOU.addItem("基本明細表へｺﾋﾟｰ(&G)")),
      MEISAKUJO(KINOU.addItem("明細削除(&D)")),
      TANHEN(KINOU.addItem("単価に変換(&H)")),
      KOUMOUKU(KINOU.addItem("諸雑費等項目名参照(&U)")),
      editSERCH(KINOU.addItem("検索文字編集")),
      GYOidoSet(KINOU.addItem("開いたときに最終行の次に移動")),
      MSGSHOW(KINOU.addItem("ﾌｧｲﾙAﾒｯｾｰｼﾞﾎﾞｯｸｽ表示(&O)")),
      DicMente(KINOU.addItem("文字データベースメンテナンス")),
      PRINTMENU(menuBar.addItem("印刷(&P)")),
      MEIPRINT(PRINTMENU.addItem("明細表印刷(&M)")),
      MEIVIEW(PRINTMENU.addItem("プレビュー(&V)")),
      MEIPRINTHEN(PRINTMENU.addItem("同時印刷(&D)")),
      MEIVIEWHEN(PRINTMENU.addItem("プレビュー(&E)")),
      PRINTCODE(PRINTMENU.addItem("コード印字(&C)")),
      KEISANP(PRINTMENU.addItem("計算基礎印字(&J)")),
      TANKANUKI(PRINTMENU.addItem("単価抜き(&N)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption(kMeiTitle);
    buildLayout();
    wireGrid();
    wireHeader();
    wireOpenCommands();
    wireLineCommands();
    wireCopies();
    cancel.onClick = [this] { CloseSheetChain(); };
    setCloseAction([this] { CloseSheetChain(); });
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kSheetHelp); };
    GYOidoSet.onClick = [this] { rowMoveClicked(); };
    disableUnbuilt();
    wireNameCommands();
    wireNewCommands();
    wireCalcCommands();
    wireDeleteCommand();
    wireOptionCommands();
    wireSearchPanel();
    trapSheetWrites();
}

MEI_b::~MEI_b() = default;

// The commands that write the sheet's lines, its header or new sheets run
// under the file-error box (retry, go on, leave); after leaving (a full disk)
// the sheet is shown as the files hold it, so the window goes on from what
// is stored and the user can free space and do it again.
const job::KojiRecord& MEI_b::shownJob() { return job::state().JobRecordBuffer; }
store::JobFiles MEI_b::shownFiles() { return job::ShownJobFiles(); }

void MEI_b::trapSheetWrites() {
    const auto reload = [this] { showSheetAsStored(); };
    for (ui::CommandButton* b : {&ENTER[0], &ENTER[1], &ENTER[2], &ENTER[3], &ComDumy, &Comdel, &Comins, &Command5,
                                 &comzapi[0], &comzapi[1], &comzapi[2], &ComMIZU})
        shell::TrapFileErrorsOf(b->onClick, reload);
    for (ui::MenuItem* m : {&SINKIMEI, &SINKIMEIB, &COPYMEI, &COPYMEIA, &MEISAKUJO, &TANHEN})
        shell::TrapFileErrorsOf(m->onClick, reload);
    shell::TrapFileErrorsOf(ss.onKeyDown, reload);
    // The header boxes are trapped where the focus leaves them, not on a click; a box added to the
    // header with a write in its onLostFocus belongs in this list.
    for (ui::InputBox* b : std::initializer_list<ui::InputBox*>{&imText1, &imText2, &imText3, &imText4, &imText5, &imMEMO,
                                                                &imNumber1, &imNumber2, &imBai, &imNsekou, &imNumber3})
        shell::TrapFileErrorsOf(b->onLostFocus, reload);
    for (ui::CheckBox* c : {&Check1, &Check2, &Check4, &CSCHK2}) shell::TrapFileErrorsOf(c->onClick, reload);
    for (auto& o : Option3) shell::TrapFileErrorsOf(o.onClick, reload);
}

void MEI_b::loadSheetLines() {
    // The sheets open around this one may not become its lines.
    const int32_t lineCode = sheet_.LineCode;
    sheet_ = LoadMeiSheet(shownFiles(), opening().record, meiBSlots().codesAbove(SheetSlot));
    // The load replaces the whole of sheet_, LineCode included, so the value saved before it is
    // put back and a reload does not lose the code being worked on.
    sheet_.LineCode = lineCode;
}

// Drops what the window holds in favour of the files. It ends in showTotals and not in
// ComputeMeiTotals, so nothing is recomputed on the way back from a failed write.
void MEI_b::showSheetAsStored() {
    loadSheetLines();
    // One row more than there are lines: 12 lines give 13 rows. The extra row is cleared by hand,
    // since showRow passes over rows beyond the last line and text left there by an entry that was
    // not stored would otherwise stay.
    const int rows = SheetLineCount() + 1;
    ss.setMaxRows(rows);
    for (int c = 1; c <= ss.maxCols(); ++c) ss.setText(c, rows, "");
    ShowAllMeiRows();
    showTotals();
}

void MEI_b::buildLayout() {
    menuBar.setParent(this);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(&menuBar);

    // The header: every box and amount after its caption.
    auto* head = new QGridLayout;
    SheetHeaderRows rows(*this, *head);
    placeHeaderBoxes(rows, {"ｺｰﾄﾞ", "名称", "規格", "倍", "メモ"});
    for (QWidget* w : std::initializer_list<QWidget*>{&Check1, &Check2, &Check3, &Check4}) rows.place(*w, nullptr, 2);
    rows.place(CSCHK2, nullptr);
    rows.place(imNumber3, nullptr);
    rows.place(CommandZAPI, nullptr);
    rows.nextRow();
    // The sheet's amounts: the total before the 諸雑費 rounding, the 諸雑費,
    // the unit price and its parts; the initial-estimate ones of a change.
    ShowAsAmounts({&Label7, &Label5, &Labelkei[1], &LabelNIJI[1], &Labelkei[2], &Labelkei[3], &Labelkei[0],
                   &LabelNIJI[0], &LabelJIKO[2]});
    rows.place(Label7, "合計");
    rows.place(Label5, "諸雑費");
    rows.place(Labelkei[1], "単価");
    rows.place(LabelNIJI[1], "二次製品単価");
    rows.place(Labelkei[2], "処分費");
    rows.place(Labelkz, nullptr);
    rows.place(Labelkei[3], nullptr);
    rows.nextRow();
    rows.place(Labelkei[0], "当初単価");
    rows.place(LabelNIJI[0], "当初二次製品単価");
    rows.place(LabelJIKO[2], "当初実行予算単価");
    rows.place(Label4, nullptr, 6);
    outer->addLayout(head);

    addHeaderLists(*outer);

    auto* buttons = new QHBoxLayout;
    for (ui::CommandButton* b : {&commae, &ComTUGI, &comzapi[0], &comzapi[1], &comzapi[2], &ComMIZU, &Comins, &Comdel,
                                 &Command6, &Command1, &Command2, &Command3, &Command7, &Command8}) {
        b->setParent(this);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    // A button hidden from the user whose click commits the grid cell. As a button it stands in
    // the list of trapSheetWrites, so a commit that goes through it gets the same file-error
    // handling as the visible commands.
    ComDumy.setParent(this);
    ComDumy.setVisible(false);
    ComDumy.onClick = [this] { CommitGridCell(); };

    // Panels shown over the grid on demand.
    buildZappiFrame(*outer);

    Frame1.setParent(this);
    auto* split = new QHBoxLayout(&Frame1);
    // Decimals and rounding each get a frame of their own as parent, which keeps the two groups of
    // option buttons apart: picking a rounding must not clear the choice of decimals.
    for (ui::Frame* f : {&Frame2, &Frame3}) {
        f->setParent(&Frame1);
        split->addWidget(f);
    }
    auto* decimals = new QHBoxLayout(&Frame2);
    for (ui::OptionButton* o : {&Option1[0], &Option1[1]}) {
        o->setParent(&Frame2);
        decimals->addWidget(o);
    }
    auto* rounding = new QHBoxLayout(&Frame3);
    for (ui::OptionButton* o : {&Option2[0], &Option2[1], &Option2[2]}) {
        o->setParent(&Frame3);
        rounding->addWidget(o);
    }
    for (ui::CommandButton* b : {&Command5, &Command4}) {
        b->setParent(&Frame1);
        split->addWidget(b);
    }
    Frame1.setVisible(false);
    outer->addWidget(&Frame1);

    FrameMJ.setParent(this);
    auto* search = new QHBoxLayout(&FrameMJ);
    for (QWidget* w : std::initializer_list<QWidget*>{&imTextMJ, &CheckMJ1, &CheckMJ2, &OptionMJ[0], &OptionMJ[1],
                                                      &ComKensaku, &ComCANm, &ComEDITmoji, &Listdic2, &Label10}) {
        w->setParent(&FrameMJ);
        search->addWidget(w);
    }
    FrameMJ.setVisible(false);
    outer->addWidget(&FrameMJ);

    ss.setParent(this);
    outer->addWidget(&ss, 1);
    buildEnterButtons([this](int i) { enterClick(i); });
    // The button row keeps its room while its buttons come and go, and the
    // lists and panels show over the grid: the grid never moves under the pointer.
    ui::keepPlaceWhenHidden({&commae, &ComTUGI, &comzapi[0], &comzapi[1], &comzapi[2], &ComMIZU});
    floatHeaderLists();
    for (ui::Frame* panel : {&Frame1, &FrameMJ}) ui::floatOver(*panel, ss, ui::FloatPlace::InsideTop);
    // The number is captured by value, since the handler runs after the loop has ended and each
    // button has to pass its own 0, 1 or 2.
    for (int i = 0; i < 3; ++i) comzapi[i].onClick = [this, i] { rateButton(i); };
    ComMIZU.onClick = [this] { dewaterButton(); };

    // Design captions.
    captionSharedControls();
    Check4.setCaption("印刷対象");
    ComMIZU.setCaption("水替");
    Command6.setCaption("行明細分解");
    Command1.setCaption("臨時単価作成");
    Command2.setCaption("歩掛計算");
    Command3.setCaption("歩掛計算新規明細");
    Command7.setCaption("施工ﾊﾟｯｹｰｼﾞ計算");
    Command8.setCaption("夜間労務費");
    Frame1.setCaption("選択行を分解します。");
    Frame2.setCaption("小数点以下");
    Frame3.setCaption("端数処理");
    Option1[0].setCaption("2桁");
    Option1[1].setCaption("3桁");
    Option2[0].setCaption("四捨五入");
    Option2[1].setCaption("切り捨て");
    Option2[2].setCaption("切り上げ");
    Command5.setCaption("実行");
    Command4.setCaption("中止");
    OptionMJ[0].setCaption("基本単価");
    OptionMJ[1].setCaption("臨時単価");
    Label10.setCaption("文字列を入力してください。スペースで区切れば複数の文字列をAND検索できます。　単位も検索できます。");
    // The display formats group the thousands and the edit formats do not: 1234.5 reads 1,234.5 at
    // rest and 1234.5 while it is edited. imNumber2 and imBai show up to four decimals, imNsekou
    // up to three.
    imNumber2.setDisplayFormat("#,##0.0###");
    imNumber2.setEditFormat("#####0.0###");
    imBai.setDisplayFormat("#,##0.0###");
    imBai.setEditFormat("#####0.0###");
    imNsekou.setDisplayFormat("#,##0.0##");
    imNsekou.setEditFormat("#####0.0##");
    imNumber1.setDisplayFormat("#,##0");
    imNumber1.setEditFormat("####0");
    imNumber3.setDisplayFormat("#,###,###,##0.00");
    imNumber3.setEditFormat("##########0.00");
}

// Commands whose windows or rules are not part of the program yet. Each
// stays disabled until its handler is wired.
void MEI_b::disableUnbuilt() {
    for (ui::MenuItem* m : {&KBETU, &KOJISAN, &SIYOUMEI, &pdfopen, &moji, &BUNKENsaku, &SINKIMEI, &SINKITANKA,
                            &SINKIMEIB, &SINKITANKAB, &MEISAKUJO, &KOUMOUKU, &editSERCH,
                            &MSGSHOW, &DicMente, &MEIPRINT, &MEIVIEW, &MEIPRINTHEN, &MEIVIEWHEN, &PRINTCODE, &KEISANP})
        m->setEnabled(false);
    for (ui::CommandButton* b : {&Command1, &ComKensaku, &ComCANm, &ComEDITmoji})
        b->setEnabled(false);
}

// Column 3 while CodeKind is above 0, otherwise column 2.
int MEI_b::codeColumn() { return store::state().CodeKind > 0 ? 3 : 2; }

// ---- load, activation, close ------------------------------------------------

void MEI_b::Form_Load() {
    // The opening has to be set before the window loads: the slot, the record, the header code in
    // the caption and the wish to start the calculation all come from it.
    const JobSheetOpening& o = opening();
    const job::KojiRecord& k = shownJob();
    openedCalculation_ = false;
    imText1.setImeMode(ui::kImeHiragana);
    Option1[0].setValue(true);
    Option2[0].setValue(true);
    Frame1.setVisible(false);

    const double sw = ui::screenWidthTwips(), sh = ui::screenHeightTwips();
    // Each slot opens a tenth of the screen height below the one before it, which leaves the top
    // of the outer sheet in view. With a height of 15000 twips, slot 1 starts at 285 and slot 3 at
    // 2 * 1500 + 285 = 3285, both 9000 high.
    Move(0, (o.slot - 1) * sh / 10 + 285, sw, sh * 0.6);
    imMEMO.lower();

    const bool pipe = job::IsPipeWork(k);
    Labelkz.setVisible(pipe);
    Labelkei[3].setVisible(pipe);
    sheet_.EntryRejected = 0;
    HideSheetPopups();
    const bool change = k.ChangeCount != 0;
    // Index 0 of the header's price arrays holds the initial-estimate amounts and index 1 the
    // present ones. showTotals fills the labels of both in any case; only their visibility depends
    // on the job being a change.
    for (QWidget* w : std::initializer_list<QWidget*>{&Labelkei[0], &LabelNIJI[0], &LabelJIKO[2]}) w->setVisible(change);
    MEIPRINTHEN.setVisible(change);
    MEIVIEWHEN.setVisible(change);
    // The setting says what is switched off, so the tick is its opposite: 0 means that codes are
    // printed. KEISANP below is ticked at 0 in the same way.
    PRINTCODE.setChecked(job::state().CodePrintOff == 0);
    enableSheetCommands();

    // Set before loadSheetLines, which passes SheetSlot to codesAbove to learn which sheets are
    // open above this one. A slot left over from an earlier opening would bar the wrong codes.
    SheetSlot = o.slot;
    meiBSlots().CurMeiBIndex = SheetSlot;
    setCaption("明細表　(" + std::to_string(SheetSlot) + ":B)  NO." + std::to_string(o.header.Code));
    List1.setVisible(false);
    LoadSheetUnitList();

    // The header and the lines of the sheet.
    loadSheetLines();
    resetChoices();
    ShowMeiHeader();
    LayoutSheetGrid();
    for (int i = 0; i < 3; ++i) {
        // The items are shifted by two: button 0 takes item 2, the name of code -2, and button 2
        // takes item 4, that of code -4. Item 1 is the rounding amount and has no button here.
        std::string name = store::state().CostItemNames[i + 2];
        comzapi[i].setCaption(shell::SqueezeBlanks(name));
    }
    KEISANP.setChecked(store::ReadCalcBasisFlag() == 0);
    job::ReadNukipSetting(job::state().PriceOmitPrint);
    TANKANUKI.setChecked(job::state().PriceOmitPrint != 0);
    MSGSHOW.setChecked(job::state().ShowFileAMessage == 1);
    GYOidoSet.setChecked(shell::state().RowMoveSetting == 1);
    for (auto& b : ENTER) b.setVisible(false);
    OptionMJ[0].setValue(true);

    show();
    // Tells Form_Activate that the lines are freshly drawn: finding 1, it sets the flag to 0 and
    // leaves out RefreshMeiRows once.
    SheetFirstActivate = 1;
    // Has to come before ShowAllMeiRows: showRow hands the group totals of sheet_ to each line,
    // and lines drawn first would show the amounts of older totals.
    ComputeMeiTotals();
    moveTo(2, ss.maxRows());
    ShowAllMeiRows();
    const bool dic = maint::dicState().DicDbEnabled == 1;
    DicMente.setVisible(dic);
    ListDic.setVisible(false);

    // With the setting on, the cursor starts on the free row after the last line, so 12 lines give
    // row 13; a sheet already holding kMaxMeiLines lines gives its last line instead, as there is
    // no row to add. With the setting off it is row 1.
    const int row = shell::state().RowMoveSetting != 0 ? std::min(SheetLineCount() + 1, kMaxMeiLines) : 1;
    ss.setRow(row);
    if (o.startCalculation) {
        // The calculation of 歩掛計算新規明細 is this sheet's: the window that
        // made it opens no menu of its own.
        if (calc.enabled()) {
            calc.click();
            // Asks whether the menu is really loaded and does not take the click as proof, so the
            // flag stays false when the calculation did not open.
            openedCalculation_ = ui::forms().isLoaded(shell::form::CALMENU);
        }
        // Leaves before the focus is placed, since the code below would pull it from the
        // calculation menu back to this sheet.
        return;
    }
    // While imText1 is blank the focus goes to that box, and neither the row highlight nor the
    // entry buttons appear; only a sheet with text there starts in the grid.
    if (!text::trimBlanks(imText1.text()).empty()) {
        ss.setCol(store::state().CodeKind == 1 ? 3 : 2);
        ss.activateCurrentCell();
        ss.setFocus();
        HighlightMeiRow();
        showEntryButtons(true);
    } else {
        imText1.setFocus();
    }
}

// The menus follow the activation even while a print job keeps the refresh
// off, so that a window made active again during a print never keeps its
// menus disabled.
void MEI_b::Form_Activate() {
    setMainMenusEnabled(true);
    backFromOtherWindow();
    if (shell::ActivateRefreshHold::held()) return;
    meiBSlots().CurMeiBIndex = SheetSlot;
    // shownJob() returns a reference to a buffer shared with the other windows, so the record is
    // cleared and read again on return. With no current job the buffer is left as it is.
    if (job::state().CurrentJobRecord > 0) {
        job::ClearJobRecord();
        job::ReadKojiRecord(job::state().CurrentJobRecord);
    }
    ComputeMeiTotals();
    if (SheetFirstActivate == 1)
        SheetFirstActivate = 0;
    else
        RefreshMeiRows();
}

// Only the active sheet window offers its menus.
void MEI_b::Form_Deactivate() { setMainMenusEnabled(false); }

// The header is saved first because readHeader then fetches it from the file: the test of the mark
// and the totals must see what was just typed. Only a price composed by its sheet (mark "+") is
// recomputed. The cancel argument is not used, so the closing is never refused here.
void MEI_b::Form_QueryUnload(int16_t&, int) {
    SaveSheetHeader();
    if (readHeader().MeisaiMark == "+") {
        ComputeMeiTotals();
        for (const char* name : {shell::form::tanka_p, shell::form::yakan})
            ui::forms().unload(name);
    }
}

void MEI_b::Form_Unload(int16_t&) { opening_.forget(); }

// Puts the cursor back on the active row of a window returned to. If column 2 holds a number above
// 0, the cursor goes on to column 6 and the grid takes the focus; a blank there counts as 0, so
// the column stays 2 and the focus is not moved. Without an active row nothing happens.
void PlaceReturnCursor(ui::Grid& g) {
    const int r = g.activeRow();
    if (r < 1) return;
    g.setRow(r);
    g.setCol(2);
    if (vb::Val(g.getValue(2, r)) > 0) {
        g.setCol(6);
        g.activateCurrentCell();
        g.setFocus();
    }
}

void MEI_b::CloseSheetChain() {
    // The sheet writes its header as it closes, and the window it goes back
    // to shows the job's files again: what stands in the way of any of them
    // is met while the sheet is still open.
    store::RequireOwnFiles(job::JobAndBreakdownPaths(job::ShownJobFiles()));
    for (const char* name : {shell::form::MEITAN, shell::form::MEITANB, shell::form::CALMENU})
        ui::forms().unload(name);
    MeiBSlots& t = meiBSlots();
    // Slot and code are copied out because unloadFrom closes this sheet too, along with the deeper
    // ones. Everything after that call works on these copies and the shared slot table, not on
    // members of the window.
    const int16_t slot = SheetSlot;
    const int32_t code = sheet_.SheetCode;
    t.unloadFrom(slot);
    if (slot <= 1) {
        ui::forms().unload(shell::form::BUN_SENTAKU);
        t.CurMeiBIndex = 0;
        // The chain goes back to the window its top sheet was opened over.
        ui::Form* f = t.TopOpener;
        // The opener may have been closed in the meantime; then there is no window to go back to
        // and the chain simply ends.
        if (f == nullptr || !f->isLoaded()) return;
        if (auto* u = dynamic_cast<uchi*>(f)) {
            // The opener is enabled before it is shown, so that it can take the focus which
            // PlaceReturnCursor gives its grid.
            u->setEnabled(true);
            u->Show();
            PlaceReturnCursor(u->ss);
        } else if (auto* k = dynamic_cast<job::KANSETU*>(f)) {
            k->setEnabled(true);
            k->Show();
            // The piled-up item takes the closed sheet's recomputed price.
            k->TakeRowCode(code);
        }
        return;
    }
    if (slot > 1) {
        // Closing slot 3 goes back to slot 2. Once active, that sheet recomputes its totals in
        // Form_Activate and so picks up a price changed in the sheet just closed.
        if (MEI_b* parent = t.loaded(static_cast<int16_t>(slot - 1))) {
            parent->Show();
            PlaceReturnCursor(parent->ss);
        }
    }
}

void MEI_b::rowMoveClicked() {
    const bool on = !GYOidoSet.checked();
    GYOidoSet.setChecked(on);
    // The shared setting is changed before the write, which takes no argument. Open sheets keep
    // their cursor; Form_Load reads the setting when the next sheet opens.
    shell::state().RowMoveSetting = on ? 1 : 0;
    shell::WriteRowMoveSetting();
}

// ---- display ----------------------------------------------------------------

void MEI_b::showRow(int32_t row) {
    // Rows outside the sheet's lines and rows without a record are left untouched, so a caller
    // that needs them empty has to clear them itself.
    if (row < 1 || row > SheetLineCount() || sheet_.recordOf(row) <= 0) return;
    const MeiRowView v = ShowMeiRow(sheet_, row, sheet_.Totals.group1, sheet_.Totals.group2);
    std::array<ui::GridCellView, kCols> cells;
    for (int c = 1; c <= kCols; ++c) {
        const UchiCell& cell = v.cells[static_cast<std::size_t>(c)];
        ui::GridCellView& out = cells[static_cast<std::size_t>(c - 1)];
        out.foreColor = cell.palette >= 0 ? ui::qbColor(cell.palette) : colourOf(Rgb{});
        switch (cell.kind) {
        case UchiCell::Kind::Empty: break;
        case UchiCell::Kind::Text: out.text = cell.text; break;
        case UchiCell::Kind::Number:
            // A negative count means that the cell names no decimals of its own, and the view
            // keeps its default.
            if (cell.decimals >= 0) out.decimals = cell.decimals;
            out.text = ui::GridModel::numberText(cell.number);
            break;
        }
    }
    ss.writeRow(row, cells);
    if (v.unregistered) ui::beep();
}

// The header of the sheet as on disk, kept in the window's own sheet: other
// windows and the commands may have written it since it was read.
const store::TankaRecordB& MEI_b::readHeader() {
    sheet_.Header = store::GetTankaB(shownFiles(), sheet_.SheetRecord);
    // The reference points into sheet_, so the next readHeader or loadSheetLines changes what it
    // shows. Copy a field that has to outlast such a call.
    return sheet_.Header;
}

// Notes the active cell and moves back to it at the end, so redrawing does not shift the user's
// place; with no active row there is nothing to restore.
void MEI_b::ShowAllMeiRows() {
    const int c = ss.activeCol(), r = ss.activeRow();
    readHeader();
    for (int32_t row = 1; row <= SheetLineCount(); ++row) showRow(row);
    if (r >= 1) moveTo(c, r);
}

// Redraws only the lines that a change in the active one can touch, instead of the whole sheet.
// The code is read from the file, not from the grid, so the comparison uses what is stored.
void MEI_b::RefreshMeiRows() {
    const int c = ss.activeCol(), a = ss.activeRow();
    readHeader();
    int32_t k = 0;
    if (const int32_t rec = sheet_.recordOf(a); rec > 0) k = store::GetMeiLine(shownFiles(), rec).ComponentCode;
    for (int32_t row = 1; row <= SheetLineCount(); ++row) {
        const int32_t rec = sheet_.recordOf(row);
        if (rec <= 0) continue;
        if (row != a) {
            const int32_t code = store::GetMeiLine(shownFiles(), rec).ComponentCode;
            // Besides the active row, this lets through lines with the same component code and
            // lines with a negative code, the rate lines. With 1203 active in row 4, another 1203
            // in row 9 and a -2 in row 12 are redrawn, while a 700 in row 5 is skipped. If the
            // active row has no record, k stays 0 and only the negative codes pass.
            if (!((k > 0 && code == k) || code < 0)) continue;
        }
        showRow(row);
    }
    if (a >= 1) moveTo(c, a);
}

void MEI_b::HighlightMeiRow() {
    // Column -1 stands for all columns of the current row, so the row must be set beforehand. The
    // column is still -1 afterwards, and a caller going on to a single cell has to set it again.
    ss.setCol(-1);
    ss.setBackColor(ui::qbColor(kLightYellow));
}

void MEI_b::UnhighlightMeiRow() {
    ss.setCol(-1);
    ss.setBackColor(ui::qbColor(kBrightWhite));
}

void MEI_b::ComputeMeiTotals() {
    // Recomputing comes first because showTotals only displays: it takes the sums from
    // sheet_.Totals and the prices from the header read back from the file.
    RecomputeMeiSheet(sheet_);
    showTotals();
}

void MEI_b::showTotals() {
    const MeiTotals& t = sheet_.Totals;
    const store::TankaRecordB& h = readHeader();
    // The rounding amount belongs to modes 1 and 2 only. In any other mode its label is emptied,
    // so that it does not show a 0 that could be taken for a computed amount.
    const bool zappi = h.ZappiMode == "1" || h.ZappiMode == "2";
    Label7.setCaption(shell::FormatAligned(t.beforeSozappi, "###,###,###,##0", 0));
    Label5.setCaption(zappi ? shell::FormatAligned(t.sozappi, "###,##0", 0) : "");
    constexpr const char* kPrice = "#,###,###,##0";
    Labelkei[1].setCaption(shell::FormatAligned(h.Price[1], kPrice, 0));
    LabelNIJI[1].setCaption(shell::FormatAligned(h.NijiPrice[1], kPrice, 0));
    Labelkei[2].setCaption(shell::FormatAligned(h.ShobunAmount[1], kPrice, 0));
    Labelkei[3].setCaption(shell::FormatAligned(h.KanzaiAmount[1], kPrice, 0));
    imNumber3.setValue(h.BudgetPrice[1]);
    Labelkei[0].setCaption(shell::FormatAligned(h.Price[0], kPrice, 0));
    LabelNIJI[0].setCaption(shell::FormatAligned(h.NijiPrice[0], kPrice, 0));
    LabelJIKO[2].setCaption(shell::FormatAligned(h.BudgetPrice[0], kPrice, 0));
}

}  // namespace editor
