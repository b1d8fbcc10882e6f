#pragma once
// uchi "内　訳　表": the breakdown window of one job. It loads the job's lines
// into the grid ss (one row per line, the empty entry row below), shows the
// totals under it, commits what is typed through the hidden buttons ENTER(i),
// and reaches the rest of the breakdown editor through its menus and buttons.
// Every rule it runs is one of the editor's plain-code headers; the window
// only reads its controls, calls them and writes its controls back.
//
// The members are defined in topic files: uchi_layout.cpp (controls, menus,
// usable commands), uchi.cpp (life, rows, totals),
// uchi_entry.cpp (grid events, commits, name box, 前/次/小計),
// uchi_commands.cpp (recalculation, index repair, print settings, data
// output, the print menus), uchi_open.cpp (prices, sheets, lists, new codes),
// uchi_tree_view.cpp (階層表示, 再表示), uchi_search_panel.cpp (the search panel).
#include <array>
#include <cstdint>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "editor/uchi_commit.h"
#include "editor/uchi_lines.h"
#include "editor/uchi_totals.h"
#include "platform/db/connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "platform/ui/spin.h"
#include "platform/ui/tree.h"
#include "shell/code_receiver.h"
#include "shell/print_request.h"
#include "store/job_files.h"
#include "store/price_lookup.h"

class QHBoxLayout;
class QVBoxLayout;

namespace shell {
struct PrintHandover;
}

namespace editor {

struct UchiRowView;

class uchi : public ui::Form, public shell::PriceCodeReceiver {
public:
    uchi();

    // ---- grid, header and totals ------------------------------------------
    ui::Grid ss;
    ui::Label LabelCODE, LabelKNM1, LabelKNM2, LabHENKO, Labelkz;
    std::array<ui::Label, 4> Labelkei;   // 1 direct cost, 0 initial, 2 disposal, 3 pipe material
    std::array<ui::Label, 2> LabelNIJI, LabelJIKO;
    ui::Label Label1TAISHOU, LabelNISU;
    ui::ComboBox Combo4;  // direct-cost rounding

    // ---- entry ----------------------------------------------------------
    // Hidden commit buttons: 0 code, 1 alternative code, 2 quantity, 3 heading name.
    std::array<ui::CommandButton, 4> ENTER;
    ui::ImText imkei;     // heading name box
    ui::ListBox List1;    // stock heading names of SHOKEI.MAS
    ui::ListBox ListDic;  // words of the text database (table 工種)
    ui::CommandButton commae, ComTUGI, ComKEI;  // 前, 次, 小計
    ui::CommandButton Comdel, Comins;           // 行削除, 行挿入

    // ---- buttons of the window -------------------------------------------
    ui::CommandButton Command1;      // 臨時単価作成
    ui::CommandButton Command2;      // 歩掛計算新規明細
    ui::CommandButton Command5;      // 再計算
    ui::CommandButton KANSETUKEIHI;  // 間接工事費積算(&K)

    // ---- print settings panels ---------------------------------------------
    ui::Frame Frame1;  // 印刷設定2: line layout of every print job
    ui::ImNumber imCHOSEI, imCHOSEI2, imCHOSEI3;
    ui::Spin CSSpin1, CSSpin2, CSSpin3;
    ui::ComboBox Combo1, Combo2, Combo3;  // shading, pattern, lines per row
    std::array<ui::OptionButton, 2> Option1;  // 丸, 角
    std::array<ui::OptionButton, 2> Option2;  // 明細表, 代価表
    ui::CommandButton ComLok, ComLcan;
    ui::Frame Frame3;  // 印刷設定1: print options of the breakdown
    ui::CheckBox Check1, Check2, Check3, Check4;
    std::array<ui::OptionButton, 4> Option3;  // 二次製品印字, 処分費印字, 印字なし, 管材費印字
    ui::CommandButton Command3, Command4;

    // ---- menus ------------------------------------------------------------
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;  // 閉じる(&Q)
    ui::MenuItem& SSEND;   // 終了(&X)
    ui::MenuItem& FILEB;   // ﾃﾞｰﾀ一覧(&V)
    ui::MenuItem &ICHIRAN, &TESEI, &KOJISAN, &KBETU;
    ui::MenuItem& BUNKENSAKU;  // 分類(&R)
    ui::MenuItem& SINKIA;      // 新規基本(&A)
    ui::MenuItem &SINKIMEI, &SINKITANKA;
    ui::MenuItem& SINKIB;      // 新規臨時(&B)
    ui::MenuItem &SINKIMEIB, &SINKITANKAB;
    ui::MenuItem& KINOU;       // 機能(&I)
    ui::MenuItem& SUUMENU;
    ui::MenuItem &SUUB, &SUUA, &setpack, &packsaikeisan, &SAIKEISAN, &INDEX, &SAKUJO;
    ui::MenuItem &SHOKEIMASTER, &JISYA, &SIYOUMEI, &MSGSHOW, &HANYOU, &DicMente;
    ui::MenuItem& PRINTMENU;   // 印刷(&P)
    ui::MenuItem &uchiprint, &uchiview, &uchiviewA, &uchiviewB, &uchiviewC;
    ui::MenuItem &printshokei1, &shokeiPr1, &shokeivie1, &printshokei2, &shokeiPr2, &shokeivie2;
    ui::MenuItem &rensoku, &uchivie3, &uchivie3a, &uchivie3B, &uchivie3C;
    ui::MenuItem &makEXCEL, &makKSDX, &SPdisp;
    ui::MenuItem &uchiprinthen, &uchiviewhen, &rensokuhen, &uchivie2, &makeECLE2;
    ui::MenuItem &HYOSI1m, &HYOSIPRINT1, &HYOSIVIEW1, &HYOSI2m, &HYOSIPRINT2, &HYOSIVIEW2;
    ui::MenuItem &FONT, &setPRINT1, &setlinewidth, &printerset;
    ui::MenuItem& pdfopen;  // 市場単価解説
    ui::MenuItem& HELP;     // ﾍﾙﾌﾟ(&H)

    const UchiLines& lines() const { return lines_; }
    // The totals the window shows: labels, the job record and the figures of
    // each row as the last totals run returned them.
    const UchiTotals& totals() const { return totals_; }
    // The column where a code is typed: 3 when codes are keyed by code 2 or 3, else 2.
    static int entryColumn();

    // Shared with the other parts of the window.
    void HighlightUchiRow();
    void UnhighlightUchiRow();
    void HideUchiEntryPanels();
    void ShowAllUchiRows();
    void RefreshUchiRows();

    // The text of the list of unregistered codes of the last recalculation.
    const std::string& unregisteredList() const { return unregisteredList_; }

    // A code handed back by the basic unit-price dialog, committed in the
    // active row as if typed.
    int32_t ownSheetCode() const override { return 0; }
    void takePriceCode(const std::string& code) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int16_t& cancel) override;

private:
    // The job shown, whose breakdown this is: the job form hands it over in
    // the job state; the totals and indirect costs the breakdown stores are
    // put back there.
    static job::KojiRecord& shownJob();
    // The files of the job shown, whose breakdown this window edits.
    static store::JobFiles shownFiles();
    // uchi.cpp
    void buildMenus();
    void buildLayout();
    void setupGrid();
    // The job's own prices through `prices` when given (rows shown one after the other).
    void showRow(int32_t row, store::JobPriceLookups* prices = nullptr);
    void putCells(int32_t row, int first, int last, const UchiRowView& v);
    // The damage the stores met (an index or a record that cannot be read), in
    // one box, once.
    void showDamage();
    void showTotals(const UchiTotals& t);
    void moveTo(int col, int row);
    void closeToJob();
    // The indirect costs of the job by its contract mode, stored in its record.
    void RecalcKeihiOnClose();
    // uchi_print_menu.cpp
    void wirePrintCommands();
    // Runs the breakdown print (or, with another print named, the
    // continuous print in ContinuousPrintMode `mode`) on a request of the
    // shown job and the breakdown's lines.
    void printBreakdown(int16_t direct, int16_t shokeiMode, int16_t changeForm,
                        const char* print = shell::kUchiPrintJob, int16_t mode = 0);
    void printCover(const char* print, int16_t direct);
    // Opens the spreadsheet export beside the breakdown on the same request.
    void exportBreakdown(int16_t changeForm);
    // The request of the breakdown's prints, in the plain or the change form:
    // the breakdown's lines in grid order with their ratios, the subtotal mode.
    shell::PrintRequest breakdownRequest(int16_t direct, int16_t shokeiMode, int16_t changeForm);
    void endProgram();
    void setMoveButtons(bool visible);
    void combo4Click();

    // uchi_entry.cpp
    void wireEntry();
    void enterClick(int index);
    // Runs a command that writes lines under the file-error box (retry, go
    // on, leave); after leaving, the rows are shown as the files hold them.
    void trapFileErrors(const std::function<void()>& command);
    // The rows shown again as the files hold them.
    void showAsStored();
    void EnterUchiCell();
    void toggleMark(int col, int row);
    void cellClick(int col, int row);
    void cellDblClick(int col, int row);
    void keyDown(int16_t& key);
    void mouseDown(int16_t button);
    void leaveCell(int col, int row, int newCol, int newRow);
    void stepCode(bool forward);
    void headingCycle();
    void deleteRows();
    void insertRow();
    void deleteAll();
    void redrawAll(int row);
    void imkeiGotFocus();
    void imkeiKeyPress(int16_t& key);
    void imkeiKeyUp(int16_t key);
    void imkeiLostFocus();
    void FillShokeiNameList();
    void afterCommit(const UchiTotals& t, int32_t before);

    // uchi_commands.cpp
    void wireCommands();
    void recalcEstimate();
    void repairIndexes();
    void openLineLayout();
    void storeLineLayout();
    void openPrintOptions();
    void storePrintOptions();
    void writeGeneralData();
    void togglePack();
    void openQtyTotals(const char* command, int16_t scope);
    void openWorkTypeData();

    // uchi_open.cpp
    void wireOpen();
    // `command` below is the command that opens the window (opened only
    // when the table names it for that command).
    void OpenLineSource(const char* command);
    // The job sheet of the active line in slot 1; with `startCalculation`
    // its window opens the calculation menu for it. True when the window
    // opened (with the menu, when asked for).
    bool OpenJobSheetB(const char* command, bool startCalculation = false);
    bool OpenBasicSheetA(const char* command);
    void closeSheetChains();
    void CreateSheetA(const char* command);
    void OpenBasicPriceForm(const char* command);
    void OpenJobPriceForm(const char* command);
    bool CreateSheetB(const char* command, bool startCalculation = false);
    void openOther(const char* command, const char* form, bool hideFirst);
    void toggleFileAMessage();

    UchiLines lines_;
    UchiTotals totals_;
    db::Connection dicDb_;  // the text database while the window is open
    bool firstShow_ = false;  // UchiFirstShow
    bool loading_ = false;    // UchiLoading
    bool totalsFromLoad_ = false;  // the totals shown were computed by the load just done
    // What putCells last wrote into the 構成比 and 経費率 cells of each row (by
    // row), so that a refresh rewrites only the ratio cells that change.
    struct ShownRatios {
        bool known = false;
        int32_t code = 0;
        std::optional<double> ratio, cost;  // nothing: an empty cell
        bool operator==(const ShownRatios&) const = default;
    };
    std::vector<ShownRatios> shownRatios_;
    int shownRatiosRows_ = -1;  // the grid's row count they were written for
    static ShownRatios ratiosOf(const UchiRowView& v);
    bool dicWordPicked_ = false;
    std::string lastBoxText_;
    std::string unregisteredList_;

    // ---- hierarchy view and unit-price search panel ------------------------
    // (uchi_tree_view.cpp, uchi_search_panel.cpp)
public:
    ui::Tree SSTree;
    ui::CommandButton ComTREE;  // 階層表示
    ui::CommandButton saidisp;  // 再表示: pressed by the windows that change the job's prices
    ui::Frame FrameMJ;          // 基本単価検索
    ui::Label Label1;           // the hint of the panel
    ui::ImText imTextMJ;        // search words, separated by blanks
    ui::CheckBox CheckMJ1, CheckMJ2;           // 単価, 明細
    std::array<ui::OptionButton, 2> OptionMJ;  // 基本単価 (bunken), 臨時単価 (bunkenB)
    ui::CommandButton ComKensaku, ComCANm, ComEDITmoji;  // 検索, 中止, 検索文字編集
    ui::ListBox Listdic2;       // the remembered search words
    ui::MenuItem& moji = menuBar.insertItemAfter(FILEB, "文字(&J)");
    ui::MenuItem& editSERCH = KINOU.insertItemAfter(HANYOU, "検索文字編集");

private:
    void buildTreeView(QHBoxLayout& buttons, QHBoxLayout& middle);
    void buildSearchPanel(QVBoxLayout& side);
    void loadTreeAndSearch();
    void loadSearchPanel();
    bool treeShown() const;
    void ComTREE_Click();
    void saidisp_Click();
    void buildTree();
    void moji_Click();
    // Enter or 検索 in the search panel: the search of its words and scope.
    void startSearch();
    std::string searchLastText_;  // the last words searched; Esc in imTextMJ brings them back

public:
    int16_t FocusedBoxNo = 0;  // 1 while the search box has the focus, else 0
};

// Registers the windows of the breakdown editor.
void registerForms();

}  // namespace editor
