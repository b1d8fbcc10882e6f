/*
 * Shows one price sheet in a window and hands its parts to the sheet editor that asked for it.
 * SheetViewer holds the layout, the grid and the hand-over; its three subclasses read a common
 * basic sheet, a sheet of the shown job or a sheet of the reference job, and each can copy its
 * sheet into the shown job. Loading puts the sheet into view_, and showRows keeps a pointer to its
 * rows for the later range checks. A hand-over sets cells in the editor's grid and then presses
 * the editor's own buttons, so that the editor handles the value as its own entry.
 */
#include "lists/forms/mei_copy.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <string>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "job/koji_store.h"
#include "lists/forms/command_windows.h"
#include "lists/forms/pick_hand_over.h"
#include "lists/job_price_copy.h"
#include "lists/search_lists.h"
#include "master/tanka_form_data.h"
#include "platform/decimal/cut.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/help.h"
#include "platform/ui/keys.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "store/other_job_sheet.h"
#include "store/sheet_copies.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace lists {

namespace {

// Help topics of the viewers: a basic sheet (also the reference job's), a job sheet.
constexpr int kBasicSheetHelp = 5014;
constexpr int kJobSheetHelp = 5015;

// Grid colours are 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue.
constexpr ui::GridColor kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kRed = 0x0000FF, kBlue = 0xFF0000;

// A number shown in a cell ("12,345.50"), 0 when blank.
double CellNumber(const std::string& cell) {
    // Val stops at the first character that is no part of a number, so "12,345.50" would read as
    // 12. With the commas and blanks taken out it gives 12345.5.
    std::string digits;
    for (char c : cell)
        if (c != ',' && c != ' ') digits += c;
    return vb::Val(digits);
}

std::string Squeezed(std::string text) { return shell::SqueezeBlanks(text); }

bool Star(const std::string& cell) { return text::trimBlanks(cell) == "*"; }

}  // namespace

// MEISAKUJO is null unless withDelete is set. MEIcopyB passes true and is the one subclass that
// uses the pointer.
SheetViewer::SheetViewer(const char* name, const char* caption, bool withDelete)
    : ui::Form(name), ss(this), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")),
      COPYMEI(menuBar.addItem("明細表ｺﾋﾟｰ(&Y)")),
      MEISAKUJO(withDelete ? &menuBar.addItem("明細削除(&D)") : nullptr), PRINTMENU(menuBar.addItem("印刷(&P)")),
      MEIPRINT(PRINTMENU.addItem("代価表印刷(&M)")), MEIVIEW(PRINTMENU.addItem("プレビュー(&V)")),
      KOUMOUKU(menuBar.addItem("項目名登録(&U)")), HELP(menuBar.addItem("ﾍﾙﾌﾟ(&H)")) {
    setCaption(caption);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setMenuBar(&menuBar);
    auto* head = new QGridLayout;
    top->addLayout(head);
    top->addWidget(&ss, 1);
    auto fixedCaption = [this](const char* text) {
        auto* l = new ui::Label(this);
        l->setCaption(text);
        return l;
    };
    for (ui::Label* l : {&Label2, &Label16, &Label17, &Label18, &Label21, &Label13, &Label19, &Label20, &Label22,
                         &Label23, &Label26, &LaMemo, &Label14, &Label5, &Label7, &Label11, &Label12, &Label24}) {
        l->setParent(this);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(60);
    }
    for (ui::Label* l : {&Label5, &Label7, &Label11, &Label12, &Label24})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    imNsekou.setParent(this);
    imNsekou.setEnabled(false);
    ComMODORU.setParent(this);
    ComMODORU.setCaption("上層明細に戻る");
    // Row 0: code, name, specification, unit; row 1: codes 2/3, class, memo;
    // row 2: quantity basis, conversion, multiplier, construction quantity;
    // row 3: the totals.
    head->addWidget(fixedCaption("ｺｰﾄﾞ"), 0, 0);
    head->addWidget(&Label2, 0, 1);
    head->addWidget(&Label16, 0, 2, 1, 3);
    head->addWidget(&Label17, 0, 5, 1, 3);
    head->addWidget(&Label18, 0, 8);
    head->addWidget(&Label19, 1, 0);
    head->addWidget(&Label20, 1, 1);
    head->addWidget(fixedCaption("分類"), 1, 2);
    head->addWidget(&Label21, 1, 3);
    head->addWidget(&Label13, 1, 4, 1, 2);
    head->addWidget(&LaMemo, 1, 6, 1, 3);
    head->addWidget(fixedCaption("単位当り"), 2, 0);
    head->addWidget(&Label22, 2, 1);
    head->addWidget(fixedCaption("換算値"), 2, 2);
    head->addWidget(&Label23, 2, 3);
    head->addWidget(fixedCaption("倍"), 2, 4);
    head->addWidget(&Label26, 2, 5);
    head->addWidget(fixedCaption("施工量"), 2, 6);
    head->addWidget(&imNsekou, 2, 7);
    head->addWidget(&ComMODORU, 2, 8);
    head->addWidget(fixedCaption("金額合計"), 3, 0);
    head->addWidget(&Label7, 3, 1);
    head->addWidget(&Label14, 3, 2);
    head->addWidget(&Label5, 3, 3);
    head->addWidget(fixedCaption("単価"), 3, 4);
    head->addWidget(&Label11, 3, 5);
    head->addWidget(fixedCaption("二次製品"), 3, 6);
    head->addWidget(&Label12, 3, 7);
    head->addWidget(fixedCaption("実行予算"), 4, 6);
    head->addWidget(&Label24, 4, 7);

    // The menu item and the window's close button both go through Unload, so either way
    // Form_Unload drops the request.
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
    KOUMOUKU.onClick = [this] { shell::OpenListedWindow(CommandWindows(), *this, "KOUMOUKU", shell::form::KOUMOKUZ); };
    // The basic sheet's topic; the job sheet's viewer opens its own.
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kBasicSheetHelp); };
    // Moves the yellow bar with the active row. A newRow below 1 is no data row and leaves the bar
    // where it is; the upper checks cover rows beyond the present row count.
    ss.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        if (newRow < 1) return;
        if (row >= 1 && row <= ss.maxRows()) ss.setBackColor(-1, row, kWhite);
        if (newRow <= ss.maxRows()) ss.setBackColor(-1, newRow, kYellow);
    };
    // Label22 is missing here because the subclasses wire it differently: MEIcopy takes a single
    // click, the other two a double click.
    for (ui::Label* l : {&Label16, &Label17, &Label18, &Label23, &Label26})
        l->onDblClick = [this, l] { labelHandOver(*l); };
    ss.onDblClick = [this](int col, int row) {
        if (row >= 1) handOver(col, row);
    };
}

MEIcopy::MEIcopy() : SheetViewer(shell::form::MEIcopy, "共通基本明細表", false) {
    ComMODORU.onClick = [this] { back(); };
    COPYMEI.onClick = [this] { copySheet(); };
    MEIPRINT.onClick = [this] { printSheet(1); };
    MEIVIEW.onClick = [this] { printSheet(0); };
    // Replaces the handler set by the base class: column 1 goes down into the row's own sheet, and
    // the other columns are handed over as before.
    ss.onDblClick = [this](int col, int row) {
        if (row < 1) return;
        if (col == 1)
            drillDown(row);
        else
            handOver(col, row);
    };
    Label22.onClick = [this] { labelHandOver(Label22); };
}

void MEIcopy::Form_Load() {
    requireRequest();
    ComMODORU.setVisible(false);
    const bool printJob = shell::hasPrint(shell::kMeiPrintJob);
    MEIPRINT.setEnabled(printJob);
    MEIVIEW.setEnabled(printJob);
    Label14.setCaption(Squeezed(store::state().CostItemNames[1]));
    setUpGrid();
    ViewLevel = 0;
    ViewStack.fill(0);
    // ViewStack holds the path of records from the opened sheet down, and ViewLevel is the index
    // of the one on screen. Opening record 120 and going down to 45 gives 120, 45 with level 1;
    // back() returns to level 0 and shows 120 again.
    ViewStack[0] = handedSheetRecord();
    resize(1000, 520);
    showSheet(ViewStack[0]);
    Show();
}

void SheetViewer::Form_Unload(int16_t&) {
    // The request and the sheet record belong to one opening only, so both are forgotten here and
    // the next opening must bring its own.
    forgetRequest();
    sheetRecord_.forget();
    if (ui::forms().isLoaded(shell::form::tanka_p))
        ui::forms().unload(shell::form::tanka_p);
}

void SheetViewer::setUpGrid() {
    const auto& names = store::state().CostItemNames;
    const int16_t codeKind = store::state().CodeKind;
    const ui::HAlign right = ui::HAlign::Right;
    // Columns 6 and 9 have neither caption nor width but keep their numbers, and column 3 likewise
    // shrinks to nothing when codeKind is 0. handOver switches on these column numbers, so a
    // column must not be removed or moved here alone.
    const std::array<ui::GridColumn, kSheetViewCols> columns = {{
        {.header = "No", .width = 3},
        {.header = "明細", .width = 3},
        {.header = "ｺｰﾄﾞ", .width = 5, .align = right},
        {.header = codeKind == 2 ? "ｺｰﾄﾞ3" : "ｺｰﾄﾞ2", .width = codeKind == 0 ? 0.0 : 9.0},
        {.header = "種　　別", .width = 28, .multiLine = true},
        {.header = "単位", .width = 4},
        {.header = "", .width = 0},
        {.header = "数 量", .width = 12, .align = right},
        {.header = "単  価", .width = 12, .align = right},
        {.header = "", .width = 0},
        {.header = "金  額", .width = 14, .align = right},
        {.header = Squeezed(names[2]), .width = 2},
        {.header = Squeezed(names[4]), .width = 2},
        {.header = "備考", .width = 8},
        {.header = "二次製品単価", .width = 12, .align = right},
        {.header = "二次製品金額", .width = 14, .align = right},
        {.header = "実行予算単価", .width = 12, .align = right},
        {.header = "実行予算金額", .width = 14, .align = right},
    }};
    ui::applyColumns(ss, columns);
    ss.setMaxRows(0);
}

void MEIcopy::showSheet(int32_t record) {
    // The result stays in a member because showRows keeps the address of its rows, and drillDown,
    // printSheet and copySheet read it later.
    view_ = ViewBasicSheet(record, store::state().CodeKind);
    showHeader(view_);
    Label21.setCaption(view_.classNumbers);
    const std::array<uint8_t, 3>& cls = view_.stored.ClassCode;
    Label13.setCaption(master::LookUpClassNames(cls[0], cls[1], cls[2]).label);
    showRows(view_.rows);
}

void SheetViewer::showRows(const std::vector<SheetViewRow>& rows) {
    // Only the address is kept, so the caller's vector must live as long as the rows are on
    // screen. The callers pass the rows of their view_ member.
    rows_ = &rows;
    const int n = static_cast<int>(rows.size());
    ss.setMaxRows(0);
    ss.setMaxRows(n);
    // Rows are 1.8 times as high as the heading, which gives the multi-line 種別 column room: a
    // heading of 20 gives 36. A heading without height falls back to 24.
    const double height = ss.rowHeight(0) > 0 ? ss.rowHeight(0) * 1.8 : 24;
    {
        ui::GridFill fill(ss);
        for (int r = 1; r <= n; ++r) {
            const SheetViewRow& row = rows[static_cast<size_t>(r - 1)];
            // The array starts at column 1, so cells[10] is column 11. Column 0 gets the row
            // number separately.
            std::array<ui::GridCellView, kSheetViewCols - 1> cells;
            for (int c = 1; c < kSheetViewCols; ++c) cells[static_cast<size_t>(c - 1)].text = row.cells[static_cast<size_t>(c)];
            cells[10].foreColor = kRed;   // column 11
            cells[11].foreColor = kBlue;  // column 12
            ss.writeRow(r, cells, 1);
            ss.setText(0, r, std::to_string(r));
            ss.setRowHeight(r, height);
        }
    }
    if (n >= 1) ss.setActiveCell(1, 1);
}

editor::MEI_b* SheetViewer::target() const {
    // Null when the viewer was not opened for a job sheet, and also when the receiver found is not
    // a MEI_b window. The hand-over methods and drillDown then do nothing.
    if (request().pickTo != PickTarget::JobSheet) return nullptr;
    return dynamic_cast<editor::MEI_b*>(PickReceiver(PickTarget::JobSheet, request().sheetSlot));
}

void SheetViewer::handCopy(int32_t code) const {
    // The copy's code goes to copyTo, which is separate from the pickTo that target() checks, so a
    // copy can be handed on even where cells cannot.
    HandCodeTo(request().copyTo, std::to_string(code), false, request().sheetSlot);
}

void MEIcopy::drillDown(int row) {
    if (row < 1 || row > static_cast<int>(view_.rows.size())) return;
    if (!view_.rows[static_cast<size_t>(row - 1)].composed) return;
    // The level limit keeps ViewStack from being overrun. Going down also needs an editor window
    // to hand over to.
    if (ViewLevel >= kMaxLevel || target() == nullptr) return;
    // cut: a code read from a cell, a whole number
    const auto found = store::LookupTankaA(vb::CLng(vb::Val(ss.getValue(2, row))));
    // The level is raised only after the code is found, so a failed lookup leaves the sheet and
    // the path as they were.
    if (!found) return;
    ++ViewLevel;
    ViewStack[static_cast<size_t>(ViewLevel)] = found.record;
    showSheet(found.record);
    ComMODORU.setVisible(true);
    ss.setFocus();
}

void MEIcopy::back() {
    if (ViewLevel <= 0) return;
    --ViewLevel;
    if (ViewLevel == 0) ComMODORU.setVisible(false);
    showSheet(ViewStack[static_cast<size_t>(ViewLevel)]);
}

void SheetViewer::handOver(int col, int row) {
    editor::MEI_b* w = target();
    if (w == nullptr) return;
    if (rows_ == nullptr || row < 1 || row > static_cast<int>(rows_->size())) return;
    ui::Grid& g = w->ss;
    // The values go to the editor's active row, which has nothing to do with the row clicked in
    // this grid.
    const int trow = g.activeRow();
    // The cell is made active first: moving there redraws the row left.
    auto setCell = [&](int c, const std::string& v) {
        g.setRow(trow);
        g.setCol(c);
        g.setActiveCell(c, trow);
        g.setText(c, trow, v);
    };
    // Read afresh at each call, because the button presses below can change the editor's row
    // between two steps.
    auto targetCode = [&] { return vb::Val(g.getValue(2, trow)); };
    const double code = vb::Val(ss.getValue(2, row));
    auto handCode = [&] {
        // A row without a code hands nothing over, and the false result keeps the steps that
        // follow from running.
        if (code == 0) return false;
        setCell(2, shell::TrimNumText(code));
        w->ENTER[0].setValue(true);
        return true;
    };
    auto handQuantity = [&] {
        // The quantity as the cell shows it, all its digits (a Double).
        const double qty = CellNumber(ss.getValue(7, row));
        // A quantity is handed only to a row that already has a code, and a zero or blank quantity
        // never overwrites the editor's.
        if (targetCode() == 0 || qty == 0) return false;
        setCell(6, shell::TrimNumText(qty));
        w->ENTER[2].setValue(true);
        return true;
    };
    auto handMarks = [&] {
        for (int c : {11, 12}) {
            // The button is pressed only where the two marks differ, so a mark that already agrees
            // is left alone.
            if (Star(ss.getText(c, row)) != Star(g.getText(c, trow))) {
                g.setActiveCell(c, trow);
                w->ComDumy.setValue(true);
            }
        }
    };
    bool done = false;
    switch (col) {
    case 2:
        done = handCode();
        break;
    case 4:
        // Column 4 hands over the whole line: code, then the two marks, then the quantity. The
        // code in the editor's row is checked again between the steps, and the rest is dropped
        // when none is left there.
        if (!handCode()) break;
        if (!(targetCode() > 0)) break;
        handMarks();
        if (!(targetCode() > 0)) break;
        done = handQuantity();
        break;
    case 7:
        done = handQuantity();
        break;
    case 8: {
        const double tcode = targetCode();
        // A fixed-point figure of four decimals, as the runtime's Currency takes it.
        const double price =
            dec::cut(dec::Decimal::fromDouble(CellNumber(ss.getValue(8, row))), 4, dec::Cut::halfEven()).toDouble();
        // The price is written into the shown job's own price record, so the editor's row must
        // have a code and be marked "B". A price of zero is not taken.
        if (tcode == 0 || text::trimBlanks(g.getText(1, trow)) != "B" || price == 0) break;
        // cut: a code read from a cell, a whole number
        const auto found = store::LookupTankaB(job::ShownJobFiles(), vb::CLng(tcode));
        // A code without a record, or a record marked "+", keeps its price; the beep tells the
        // user.
        if (!found || found.value.MeisaiMark == "+") {
            ui::beep();
            break;
        }
        // Works on a copy of the stored record in which only Price[1] changes. It is written back
        // before the buttons are pressed, so the editor already finds the new price when it reads
        // the code again.
        store::TankaRecordB p = found.value;
        p.Price[1] = price;
        store::WriteTankaB(job::ShownJobFiles(), found.record, p);
        g.setActiveCell(2, trow);
        w->ENTER[0].setValue(true);
        w->ENTER[2].setValue(true);
        g.setVisible(true);
        done = true;
        break;
    }
    case 11:
    case 12:
        if (!(targetCode() > 0)) break;
        if (Star(ss.getText(col, row)) != Star(g.getText(col, trow))) {
            g.setActiveCell(col, trow);
            w->ComDumy.setValue(true);
        }
        // The quantity is entered again even when the mark already agreed, so this case always
        // counts as done once the editor's row has a code.
        g.setActiveCell(6, trow);
        w->ENTER[2].setValue(true);
        done = true;
        break;
    default:
        break;
    }
    // The focus comes back to the viewer only after something was handed over, ready for the next
    // pick.
    if (done) ss.setFocus();
}

void SheetViewer::labelHandOver(ui::Label& label) {
    editor::MEI_b* w = target();
    if (w == nullptr) return;
    const std::string text = label.caption();
    label.setBackColor(ui::toQColor(kYellow));
    if (&label == &Label16) w->imText1.setText(text);
    if (&label == &Label17) w->imText2.setText(text);
    if (&label == &Label18) w->imText3.setText(text);
    if (&label == &Label23) w->imNumber2.setText(text);
    if (&label == &Label26) w->imBai.setText(text);
    // Setting the text alone is not enough for this field: it gets the focus and then an Enter
    // key. The focus has to be set first, because the key goes to the control that has it, and
    // returns to this grid only afterwards.
    if (&label == &Label22) {
        w->imNumber1.setText(text);
        w->imNumber1.setFocus();
        ui::SendKeyPress(13);
        ss.setFocus();
    }
}

void SheetViewer::printWith(int16_t direct, const std::vector<int32_t>& lineRecs,
                            const std::vector<int32_t>& priceRecs, int32_t sheetRecord, const ViewerPrintBases& bases,
                            int16_t useTankaB) {
    shell::PrintRequest r;
    r.DirectPrint = direct;
    r.PrintRecordList.insert(r.PrintRecordList.end(), lineRecs.begin(), lineRecs.end());
    r.PrintPriceRecordList.insert(r.PrintPriceRecordList.end(), priceRecs.begin(), priceRecs.end());
    r.PrintSheetRecord = sheetRecord;
    r.setRateBases({bases.base1, bases.base1Niji, bases.base1Orig}, {bases.base2, bases.base2Niji, bases.base2Orig});
    r.Residual = bases.residual;
    // The sheet is read from the book the request names; the windows behind
    // the viewer keep working on theirs while it prints.
    r.UseTankaB = useTankaB;
    r.CalcBasisPrintFlag = store::ReadCalcBasisFlag();
    shell::runPrint(shell::kMeiPrintJob, r);
    // The viewer is shown again after a direct print (1) but not after a preview (0).
    if (direct == 1) Show();
}

void MEIcopy::printSheet(int16_t direct) {
    const store::BasicSheetResult& r = view_.result;
    // Prints the sheet on screen, which after going down is not the one first opened. The zeros
    // fill the places where the job sheet's version passes its initial figures, and the last
    // argument leaves UseTankaB at 0.
    printWith(direct, view_.lineRecs, view_.priceRecs, ViewStack[static_cast<size_t>(ViewLevel)],
              {r.percentBase1Price, r.percentBase1Niji, 0, r.percentBase2Price, r.percentBase2Niji, 0,
               {r.residualPrice, 0, r.residualRow}},
              0);
}

void MEIcopy::copySheet() {
    const int32_t code =
        AskFreeJobCode(job::ShownJobFiles(), {"複写先コードを入力して下さい", "積算データ明細表への複写", "", "明細表複写(A)", false});
    // A code of 0 means that none was chosen, so nothing is copied and the window stays open.
    if (code == 0) return;
    store::CopyBasicSheetToJob(job::ShownJobFiles(), shell::state().CurrentDistrict, ViewStack[static_cast<size_t>(ViewLevel)], code);
    // Must come before Unload, because Form_Unload forgets the request that names the receiver.
    // After going down, the viewer stays open so that the user can still return to the upper
    // sheet.
    handCopy(code);
    if (ViewLevel == 0) Unload();
}

MEIcopyB::MEIcopyB() : SheetViewer(shell::form::MEIcopyB, "明細表", true) {
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kJobSheetHelp); };
    COPYMEI.onClick = [this] { copySheet(); };
    MEISAKUJO->onClick = [this] { deleteSheet(); };
    MEIPRINT.onClick = [this] { printSheet(1); };
    MEIVIEW.onClick = [this] { printSheet(0); };
    Label22.onDblClick = [this] { labelHandOver(Label22); };
}

void MEIcopyB::Form_Load() {
    ComMODORU.setVisible(false);
    Label21.setVisible(false);
    const bool printJob = shell::hasPrint(shell::kMeiPrintJob);
    MEIPRINT.setEnabled(printJob);
    MEIVIEW.setEnabled(printJob);
    // Stored in the member before it is shown, since the grid's row pointer refers into view_ and
    // not to a temporary.
    view_ = ViewJobSheet(job::ShownJobFiles(), handedSheetRecord(), store::state().CodeKind);
    showJobView(view_);
}

void SheetViewer::showJobView(const JobSheetView& v) {
    Label14.setCaption(Squeezed(store::state().CostItemNames[1]));
    setUpGrid();
    // Copying is offered only when the request names a receiver for the new code.
    COPYMEI.setVisible(request().copyTo != PickTarget::None);
    resize(1000, 520);
    showHeader(v);
    showRows(v.rows);
    // One more row than lines, left empty.
    ss.setMaxRows(static_cast<int>(v.rows.size()) + 1);
    Show();
}

void MEIcopyB::printSheet(int16_t direct) {
    const store::JobSheetResult& r = view_.result;
    // The job sheet passes its initial figures along with the current ones, no separate price
    // records, and 1 for UseTankaB.
    printWith(direct, view_.lineRecs, {}, view_.record,
              {r.base1Price, r.base1Niji, r.base1Initial, r.base2Price, r.base2Niji, r.base2Initial,
               {r.residualPrice, r.residualInitial, r.residualRow}},
              1);
}

void MEIcopyB::copySheet() {
    const int32_t code =
        AskFreeJobCode(job::ShownJobFiles(), {"複写先コードを入力して下さい", "明細表複写", "", "明細表複写(B)", false});
    if (code == 0) return;
    {
        ui::WaitCursor wait;
        store::CopyJobSheet(job::ShownJobFiles(), view_.record, view_.lineRecs, code, store::CopiedCodes::Kept);
    }
    handCopy(code);
    Unload();
}

void MEIcopyB::deleteSheet() {
    // When the sheet was not deleted the window stays open. After a deletion it must close, since
    // view_ would still name the deleted record.
    if (!store::DeleteJobSheet(job::ShownJobFiles(), view_.record, view_.stored.Code, view_.lineRecs)) return;
    Unload();
}

MEIcopyX::MEIcopyX() : SheetViewer(shell::form::MEIcopyX, "明細表", false) {
    COPYMEI.onClick = [this] { copySheet(); };
    Label22.onDblClick = [this] { labelHandOver(Label22); };
    KOUMOUKU.setVisible(false);
}

void MEIcopyX::Form_Load() {
    ComMODORU.setVisible(false);
    Label21.setVisible(false);
    PRINTMENU.setVisible(false);
    KOUMOUKU.setVisible(false);
    // The sheet is read from the reference job's files, while copySheet writes into the shown
    // job's. The two file sets must not be exchanged.
    view_ = ViewOtherJobSheet(job::ReferenceJobFiles(), handedSheetRecord(), store::state().CodeKind);
    showJobView(view_);
}

void MEIcopyX::copySheet() {
    const int32_t code =
        AskFreeJobCode(job::ShownJobFiles(), {"複写先コードを入力して下さい", "明細表複写", "", "明細表複写(B)", false});
    if (code == 0) return;
    std::vector<int32_t> otherwise;
    {
        ui::WaitCursor wait;
        store::CopyOtherJobSheet(job::ShownJobFiles(), job::ReferenceJobFiles(), view_.record, view_.lineRecs, code);
        // Compares the prices of the copied lines between the two jobs. The result is kept for the
        // message, which waits until the wait cursor is gone and the new code has been handed on.
        otherwise = store::CodesPricedOtherwise(job::ShownJobFiles(), job::ReferenceJobFiles(), shell::state().CurrentDistrict, view_.lineRecs);
    }
    handCopy(code);
    // The copied lines keep their codes; where this job has no price for a
    // code or another price, the user is told which codes to check.
    if (!otherwise.empty()) {
        std::string list;
        // Each code starts a new line of the message: 101 and 205 give "\r101\r205".
        for (const int32_t c : otherwise) list += "\r" + std::to_string(c);
        ui::msgBox("次のコードは、この積算では単価が無いか、参照積算と異なる単価です。" + list, ui::vbOKOnly,
                   "明細表複写");
    }
    Unload();
}

void registerSheetViewers() {
    ui::forms().add<MEIcopy>(shell::form::MEIcopy);
    ui::forms().add<MEIcopyB>(shell::form::MEIcopyB);
    ui::forms().add<MEIcopyX>(shell::form::MEIcopyX);
}

bool SheetViewerOpen() {
    // A viewer counts as open as soon as its form is loaded, whether or not it is visible.
    for (const char* name : {shell::form::MEIcopy, shell::form::MEIcopyB, shell::form::MEIcopyX})
        if (ui::forms().isLoaded(name)) return true;
    return false;
}

}  // namespace lists
