#pragma once
// MEI_b "明細表": the window of one job detail sheet. Its header boxes show
// and store the sheet's own unit price (.RDM), its grid ss the lines of the
// sheet (.REI), one row per line and the empty entry row below. Codes and
// quantities are committed through the hidden buttons ENTER(i), which other
// windows press as well; every commit recomputes the sheet into its header.
// The windows of one job form a chain of slots (editor/mei_b_slots.h).
//
// The commands of the line operations, the copies, new sheets and prices,
// deletion, printing, search words and the menus to other windows are
// members of this class defined in mei_b_<topic>.cpp files; the windows they
// open are checked at the program's start (editor/forms/command_windows.h).
#include <array>
#include <cstdint>
#include <string>

#include "editor/forms/sheet_opening.h"
#include "editor/forms/sheet_window.h"
#include "job/koji_record.h"
#include "editor/mei_entry.h"
#include "editor/mei_line_ops.h"
#include "shell/calc_request.h"
#include "shell/held_request.h"
#include "shell/pick_request.h"
#include "store/job_files.h"

namespace editor {

class MEI_b : public SheetWindow {
public:
    // The files of the job shown, whose sheets the sheet windows edit.
    static store::JobFiles shownFiles();

    MEI_b();
    ~MEI_b() override;

    // ---- header (beside the shared boxes of SheetWindow) ---------------------
    ui::CheckBox Check4;  // 印刷対象

    // ---- totals ------------------------------------------------------------
    // Labelkei: 1 price, 0 initial price, 2 disposal, 3 pipe material.
    std::array<ui::Label, 2> LabelNIJI;  // 1 secondary-product price, 0 its initial
    std::array<ui::Label, 3> LabelJIKO;  // 2 initial budget price

    // ---- grid and its buttons ----------------------------------------------
    ui::CommandButton ComMIZU;                 // 水替
    ui::CommandButton ComDumy;                 // the grid's Enter handling
    ui::CommandButton Command6;                // 行明細分解
    ui::CommandButton Command1;                // 臨時単価作成
    ui::CommandButton Command2;                // 歩掛計算
    ui::CommandButton Command3;                // 歩掛計算新規明細
    ui::CommandButton Command7;                // 施工ﾊﾟｯｹｰｼﾞ計算
    ui::CommandButton Command8;                // 夜間労務費

    // Line split panel.
    ui::Frame Frame1, Frame2, Frame3;          // 選択行を分解します。, 小数点以下, 端数処理
    std::array<ui::OptionButton, 2> Option1;   // 2桁, 3桁
    std::array<ui::OptionButton, 3> Option2;   // 四捨五入, 切り捨て, 切り上げ
    ui::CommandButton Command5, Command4;      // 実行, 中止

    // Search panel.
    std::array<ui::OptionButton, 2> OptionMJ;  // 基本単価, 臨時単価

    // ---- menus ---------------------------------------------------------------
    ui::MenuItem& cancel;  // 閉じる(&Q)
    ui::MenuItem& DICHIRAN;
    ui::MenuItem &FILEB, &KBETU, &KOJISAN, &SIYOUMEI, &pdfopen;
    ui::MenuItem& moji;
    ui::MenuItem& BUNKENsaku;
    ui::MenuItem& SINKI;
    ui::MenuItem &SINKIMEI, &SINKITANKA;
    ui::MenuItem& RINJI;
    ui::MenuItem &SINKIMEIB, &SINKITANKAB;
    ui::MenuItem& KINOU;
    ui::MenuItem &calc, &COPYMEI, &COPYMEIA, &MEISAKUJO, &TANHEN, &KOUMOUKU, &editSERCH, &GYOidoSet, &MSGSHOW,
        &DicMente;
    ui::MenuItem& PRINTMENU;
    ui::MenuItem &MEIPRINT, &MEIVIEW, &MEIPRINTHEN, &MEIVIEWHEN, &PRINTCODE, &KEISANP, &TANKANUKI;
    ui::MenuItem& HELP;

    // ---- window state ----------------------------------------------------------
    // The opening the window serves (editor/forms/mei_b_slots.h): handed by
    // OpenMeiSheetB before the window loads, kept until it closes. The
    // window takes its slot, its header and whether it starts the
    // calculation from it.
    void takeOpening(const JobSheetOpening& opening) { opening_.take(opening); }
    const JobSheetOpening& opening() const { return opening_.get(); }
    // True when the window opened the calculation menu as it loaded.
    bool openedCalculation() const { return openedCalculation_; }
    int16_t SheetSlot = 0;           // the window's own slot
    int16_t SheetFirstActivate = 0;  // 1 from the end of the load until the first activation
    double NewRowHeight = 0;         // height of the rows added for new lines

    // The sheet: its lines by row, the code being handled and its price.
    MeiSheet& sheet() { return sheet_; }
    const MeiSheet& sheet() const { return sheet_; }
    int32_t SheetLineCount() const { return sheet_.count(); }

    // ---- operations ------------------------------------------------------------
    void ShowAllMeiRows();
    // The active row, the rows with the active row's price and every rate line.
    void RefreshMeiRows();
    void ShowMeiHeader();
    void HighlightMeiRow();
    void UnhighlightMeiRow();
    // Recomputes the sheet into its header and shows the prices.
    void ComputeMeiTotals();
    void LayoutSheetGrid();
    void HideSheetPopups();
    // Enter in the grid (and a click outside the typed columns).
    void CommitGridCell();
    // Stores every header box into the sheet's header.
    void SaveSheetHeader();
    void SaveSheetUnit() override;
    void LoadSheetUnitList();
    // Opens the price behind the active line: a nested job sheet or the
    // price form that handles it. `command` is the command that opens it
    // (its window is opened only when the table names it for that command).
    void OpenLinePrice(const char* command);
    void OpenLineSheetA(const char* command);
    void OpenLinePriceFormA(const char* command);
    void OpenLinePriceFormB(const char* command);
    // 閉じる: this window and every deeper one, then back to the level above.
    void CloseSheetChain();
    // What opening a line's job sheet came to: no sheet, its window shown
    // (with the calculation menu it opened as it loaded, when asked to), or
    // a sheet of the ninth level, which no window shows.
    enum class LineSheet { None, Shown, ShownWithCalculation, BelowDeepest };
    // The job sheet of the active line, in the next slot; with
    // `startCalculation` its window opens the calculation menu for itself.
    LineSheet OpenLineSheetB(const char* command, bool startCalculation = false);
    // 新規臨時 > 明細表: a new job sheet on the active row, opened in the next
    // slot as OpenLineSheetB(startCalculation) opens it.
    LineSheet NewSheetAtRow(const char* command, bool startCalculation = false);
    // The column where a code is typed: 3 when codes are keyed by code 2 or 3.
    static int codeColumn();

    // ---- line commands and copies (mei_b_line_ops.cpp, mei_b_copies.cpp) ----
    void Comdel_Click();    // 行削除: the selected rows
    void Comins_Click();    // 行挿入: an empty line before the active one
    void commae_Click();    // 前: the active line's previous price
    void ComTUGI_Click();   // 次: its next price
    void Command6_Click();  // 行明細分解: the split panel for a "+A" line
    void Command5_Click();  // 実行: the split, then the sheet opened again
    void Command4_Click();  // 中止: the panel hidden
    void COPYMEI_Click();   // 明細表コピー: into a new job price, opened one slot deeper
    void COPYMEIA_Click();  // 基本明細表へｺﾋﾟｰ: into a new basic price

    // A code handed back by the basic unit-price dialog: committed in the
    // active row as if typed; the sheet's own code is refused there.
    int32_t ownSheetCode() const override;
    void takePriceCode(const std::string& code) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    void Form_Unload(int16_t& cancel) override;

private:
    // The job shown, whose sheet this is (the job form hands it over in the
    // job state): its dewatering days and change count.
    static const job::KojiRecord& shownJob();
    void buildLayout();
    void trapSheetWrites();
    void loadSheetLines();     // sheet_ from the files
    void showSheetAsStored();  // after a file error: the sheet as the files hold it
    void wireGrid();
    void wireHeader();
    void disableUnbuilt();
    void wireNameCommands();  // mei_b_names.cpp
    void wireOpenCommands();
    void wireLineCommands();
    void wireCopies();
    void afterLineCommand();
    void stepLine(MeiStep step);
    void setMainMenusEnabled(bool on);
    // New sheets and prices, deletion, options and the search panel
    // (mei_b_new.cpp, mei_b_delete.cpp, mei_b_options.cpp, mei_b_search.cpp).
    void wireNewCommands();
    // 歩掛計算 and 歩掛計算新規明細 (mei_b_calc.cpp).
    void wireCalcCommands();
    void OpenCalculation(const char* command);
    // The calculation menu opened by command `command` on the stored
    // calculation of the sheet at .RDM record `record`, for `request`.
    void openCalculationOf(const char* command, int32_t record, const shell::CalcRequest& request);
    void wireDeleteCommand();
    void wireOptionCommands();
    void wireSearchPanel();
    void enableSheetCommands();
    // mei_b_print.cpp
    void wirePrintCommands();
    void printSheet(int16_t direct, int16_t changeForm);
    void putNewLine(int r, int32_t code);
    void startSearch();
    // What this sheet asks of the search lists it opens: picks and copies come back here.
    shell::PickRequest searchRequest() const;
    // The calculation menu's request: the result comes back into this sheet.
    shell::CalcRequest calcRequest() const;

    void showRow(int32_t row);
    // The prices of the header as the last computation stored them.
    void showTotals();
    void moveTo(int col, int row);
    void showEntryButtons(bool on) override;
    void growGrid();

    // Grid events.
    void gridClick(int col, int row);
    void gridDblClick(int col, int row);
    void gridEnterDown();
    void gridMouseDown(int16_t button);
    void gridLeaveCell(int col, int row, int newCol, int newRow);
    void gridChange(int col, int row);
    void openAction(int col, int row);

    // Hand-over buttons and the buttons beside the grid.
    void enterClick(int index);
    void finishCodeEntry(bool committed, int col, int r);
    void rateButton(int index);
    void dewaterButton();

    // Header boxes.
    store::PriceBook book() const override;
    int32_t headerRecord() const override { return sheet_.SheetRecord; }
    void hideEntryAids() override { HideSheetPopups(); }
    void storeHeaderText(MeiHeaderText field, const std::string& text) override { StoreMeiHeaderText(sheet_, field, text); }
    void storeNumberBox(ui::ImNumber& box) override;
    int16_t storedSheetQty() override;
    void enterGridFromMemo() override;
    void checkClicked(ui::CheckBox& box);
    void check2Clicked();
    void zappiOptionClicked();
    void listDicClicked();
    void list1Clicked();
    void rowMoveClicked();

    // The header of the sheet as on disk, read again into the sheet.
    const store::TankaRecordB& readHeader();

    shell::HeldRequest<JobSheetOpening> opening_;
    bool openedCalculation_ = false;
    MeiSheet sheet_;
};

}  // namespace editor
