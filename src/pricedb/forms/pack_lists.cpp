/*
 * Lists a job's package prices in a grid, prints that grid and, in packSAI, recalculates the
 * prices from it. PackListForm runs the shared path: listPrices reads the entries into PackPrices
 * and hands them one by one to the derived fillRow, and PrintPackList later takes its rows from
 * the grid and its titles, header and format from the derived overrides. The grid is also working
 * data, because the recalculation reads the record number back from column 8. Both load handlers
 * hide the grid and show the window before they call listPrices, which reveals the grid only when
 * there is something to list. RecalcDone carries the fact of a run over to the closing of the
 * window.
 */
#include "pricedb/forms/pack_lists.h"

#include <QVBoxLayout>

#include "job/koji_store.h"
#include "job/state.h"
#include "lists/list_columns.h"
#include "master/code_receiver.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/date_pattern.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/help.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "shellui/window_help.h"
#include "store/pack_record.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace pricedb {

namespace {

// Background of column 6 in packSAI, the cells that stay empty until a run writes the new price
// into them.
constexpr ui::GridColor kRecalcBack = 255 | (255 << 8) | (206 << 16);

// The position in this table is the grid column number that fillRow and runRecalc use as a
// literal: 1 is the price code, 6 the new price, 8 the record number. Moving an entry means
// changing those calls and kRecalcPrint with it.
const ui::GridColumn kRecalcColumns[] = {
    {.header = "", .width = 0},
    {.header = "No", .width = 6.62, .align = ui::HAlign::Right},
    {.header = "種別1", .width = 27.75},
    {.header = "種別2", .width = 25.87},
    {.header = "単位", .width = 4.87},
    {.header = "再計算前単価", .width = 10.75, .align = ui::HAlign::Right},
    {.header = "再計算後単価", .width = 10.58, .align = ui::HAlign::Right},
    {.header = "ﾊﾟｯｹｰｼﾞ基本No", .width = 11.33, .align = ui::HAlign::Right},
    {.header = "R-No", .width = 9, .align = ui::HAlign::Right},
};
// The printed columns, widths in characters of the table font; column 0
// stands for the grid's row header, which is not printed.
constexpr std::array<lists::ListColumn, 9> kRecalcPrint{{
    {"", 0, '<'},
    {"No", 7, '>'},
    {"種別1", 28, '<'},
    {"種別2", 26, '<'},
    {"単位", 5, '<'},
    {"再計算前単価", 11, '>'},
    {"再計算後単価", 11, '>'},
    {"ﾊﾟｯｹｰｼﾞ基本No", 11, '>'},
    {"R-No", 9, '>'},
}};

// Positions are the column numbers used in packDISP::fillRow; keep them in step with kItemPrint.
const ui::GridColumn kItemColumns[] = {
    {.header = "", .width = 0},
    {.header = "No", .width = 5.87, .align = ui::HAlign::Right},
    {.header = "名　称", .width = 36.5},
    {.header = "内容", .width = 74.37},
    {.header = "メモ", .width = 6.5},
};
// Widths are the grid's widths rounded to whole characters, for example 36.5 to 37 and 74.37 to
// 74.
constexpr std::array<lists::ListColumn, 5> kItemPrint{{
    {"", 0, '<'},
    {"No", 6, '>'},
    {"名　称", 37, '<'},
    {"内容", 74, '<'},
    {"メモ", 7, '<'},
}};

// A template because the two print tables differ in length, 9 and 5 entries, and the length is
// part of the array's type.
template <std::size_t N>
std::vector<std::string> titlesOf(const std::array<lists::ListColumn, N>& c) {
    return lists::TableTitlesOf(c);
}

// Falls back to the default era name while the shared state holds none, so the date is formatted
// with an era name in either case.
std::string eraToday() {
    const std::string era = shell::state().EraName.empty() ? ui::kDefaultEraName : shell::state().EraName;
    return ui::formatDate(vb::today(), "gg ee/m/d", era);
}

}  // namespace

// ---- the shared list ----------------------------------------------------------------------

PackListForm::PackListForm(const std::string& name)
    : ui::Form(name), menuBar(this), fmcancel(menuBar.addItem("閉じる(&Q)")), PRINTMENU(menuBar.addItem("印刷")),
      dprint(PRINTMENU.addItem("印刷(&P)")), dprintV(PRINTMENU.addItem("プレビュー(&D)")),
      HELP(menuBar.addItem("ﾍﾙﾌﾟ(&H)")), ss(this) {
    fmcancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
    dprint.onClick = [this] { PrintPackList(1); };
    dprintV.onClick = [this] { PrintPackList(0); };
    ss.setRowHeadersShow(false);
    // The cells must not be typed over: packSAI takes the record to recalculate from column 8, and
    // printing takes the cell texts as they stand.
    ss.setLock(-1, -1, true);
    ss.setProtect(true);
}

// With no prices the grid stays hidden and Alt+Q is sent, the access key of 閉じる(&Q), whose handler
// unloads the window. A caller must therefore do nothing more with the list after false.
bool PackListForm::listPrices() {
    PackPrices = ListPackPrices(job::ShownJobFiles());
    if (PackPrices.empty()) {
        ui::msgBox("施工ﾊﾟｯｹｰｼﾞ単価はありません", ui::vbOKOnly, std::string());
        ui::SendKeyPress(ui::kKeyAlt, ui::kKeyQ);
        return false;
    }
    // The rows must exist before they are filled. Grid rows count from 1, so PackPrices[0] goes to
    // row 1.
    ss.setMaxRows(static_cast<int>(PackPrices.size()));
    for (std::size_t i = 0; i < PackPrices.size(); ++i) fillRow(static_cast<int>(i) + 1, PackPrices[i]);
    ss.setVisible(true);
    return true;
}

// Prints what the grid shows at that moment: before a recalculation the column of new prices comes
// out empty. Returns without a word when the list is empty or the print is not available.
void PackListForm::PrintPackList(int16_t direct) {
    if (PackPrices.empty() || !shell::hasPrint(shell::form::KOJI_L_PR)) return;
    shell::PrintRequest request;
    request.DirectPrint = direct;
    if (direct == 1) request.PrintJobTitle = printJobTitle();
    request.TableTitle = pageHeader();
    request.TableFormat = printFormat();
    request.TableRows.assign(1, printTitles());
    // One element more than there are titles, so that the index equals the grid column; element 0
    // stands for the row header and stays empty. With 4 titles, cells has 5 elements and columns 1
    // to 4 are read.
    std::vector<std::string> cells(request.TableRows[0].size() + 1);
    for (int row = 1; row <= ss.maxRows(); ++row) {
        for (std::size_t c = 1; c < cells.size(); ++c) cells[c] = ss.getText(static_cast<int>(c), row);
        request.TableRows.push_back(lists::TableRowOf(cells));
    }
    shell::runPrint(shell::form::KOJI_L_PR, request);
    // Only the paper print brings this window up again; after a preview it is left as it is.
    if (direct == 1) Show();
}

// ---- packSAI ---------------------------------------------------------------------------------

packSAI::packSAI() : PackListForm(shell::form::packSAI), Label1(this), Command1(this) {
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 10236); };
    setCaption("施工ﾊﾟｯｹｰｼﾞ単価再計算");
    Command1.setCaption("実行");
    ui::applyColumns(ss, kRecalcColumns);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    top->setMenuBar(&menuBar);
    Label1.setWordWrap(true);
    Label1.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    top->addWidget(&Label1);
    top->addWidget(&Command1, 0, Qt::AlignLeft);
    top->addWidget(&ss, 100);
    top->addStretch(1);  // keeps the text at the top while the grid is hidden
    Command1.onClick = [this] { runRecalc(); };
}

// The button appears only after listPrices has found something, so a run cannot be started on an
// empty list. RecalcDone is reset here, which makes each load start as not yet recalculated.
void packSAI::Form_Load() {
    Label1.setCaption(
        "地区単価のみ単価を考慮して再計算します。標準単価及び基準値はﾊﾟｯｹｰｼﾞ計算をしたときに使用したデータをそのまま使用します。");
    Move(0, 0, ui::screenWidthTwips(), 0.93 * ui::screenHeightTwips());
    Command1.setVisible(false);
    ss.setVisible(false);
    Show();
    RecalcDone = 0;
    if (listPrices()) Command1.setVisible(true);
}

// Column 8 gets the record number as plain digits without grouping, because runRecalc turns the
// text back into a number with Val, which would stop at a comma.
void packSAI::fillRow(int row, const PackPriceEntry& e) {
    ss.setText(1, row, shell::FormatAligned(e.code, "#####", 0));
    ss.setText(2, row, e.name);
    ss.setText(3, row, e.spec);
    ss.setText(4, row, e.unit);
    ss.setText(5, row, shell::FormatAligned(e.price, "#,###,###,##0", 2));
    ss.setText(6, row, "");
    ss.setBackColor(6, row, kRecalcBack);
    ss.setText(7, row, shell::FormatAligned(e.workTypeId, "#####", 0));
    ss.setText(8, row, std::to_string(e.record));
}

// Works row by row and writes each price as it goes, so there is no undoing as a whole. An outcome
// is kept for prices left unwritten too, since the closing message is built from these outcomes; a
// row whose recalculation throws adds none and ends the loop.
void packSAI::runRecalc() {
    if (ui::msgBox("実行していいですか", ui::vbYesNo, std::string("施工ﾊﾟｯｹｰｼﾞ単価再計算")) != ui::vbYes) return;
    std::vector<RecalcOutcome> outcomes;
    const int rows = ss.maxRows();
    try {
        for (int row = 1; row <= rows; ++row) {
            // cut: a code read from a cell, a whole number
            const int32_t record = static_cast<int32_t>(vb::Val(ss.getValue(8, row)));
            // Rows without a usable record number are passed over and do not appear in the
            // outcomes.
            if (record <= 0) continue;
            const PackRecalc r = RecalcPackPrice(job::ShownJobFiles(), record);
            // cut: a code read from a cell, a whole number
            outcomes.push_back({static_cast<int32_t>(vb::Val(ss.getValue(1, row))), r});
            // Column 6 stays blank for a price that was not written, which tells it apart from one
            // recalculated to the same value. A new price of 1234.5 shows as 1,234.5.
            if (r.written) ss.setText(6, row, vb::Format(r.newPrice, "#,##0.0"));
        }
    } catch (const vb::PlatformError& e) {
        // The rows before the failing one stay recalculated and written.
        ui::msgBox(e.text(), ui::vbOKOnly | ui::vbExclamation, std::string("施工ﾊﾟｯｹｰｼﾞ単価再計算"));
    }
    // Also shown after a failure, then covering only the rows that were finished.
    ui::msgBox(RecalcClosingMessage(outcomes), ui::vbOKOnly | ui::vbInformation, std::string("再計算終了"));
    // Set after a failed run as well, because rows before the failing one may already be written
    // and the breakdown has to be refreshed on closing.
    RecalcDone = 1;
    Command1.setVisible(false);
}

// After a run the breakdown is refreshed through the link, if one is set; without a run the
// breakdown window is merely shown again when it is loaded. The cancel argument is left untouched,
// so closing is not held up here.
void packSAI::Form_QueryUnload(int16_t&, int) {
    if (RecalcDone == 1) {
        if (const auto& refresh = master::jobPriceLinks().refreshBreakdown) refresh();
    } else if (ui::forms().isLoaded(shell::form::uchi)) {
        ui::forms().find(shell::form::uchi)->Show();
    }
}

std::string packSAI::printJobTitle() const { return "施工パッケージ・一覧 印刷"; }
std::string packSAI::pageHeader() const { return "施工パッケージ・データ一覧||" + eraToday() + "  PAGE %d"; }
std::vector<std::string> packSAI::printTitles() const { return titlesOf(kRecalcPrint); }
std::string packSAI::printFormat() const { return lists::TableFormatOf(kRecalcPrint); }

// ---- packDISP --------------------------------------------------------------------------------

packDISP::packDISP() : PackListForm(shell::form::packDISP) {
    HELP.onClick = [] { shell::ShowHelpContents(); };
    setCaption("施工パッケージ区分一覧表");
    ui::applyColumns(ss, kItemColumns);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    top->setMenuBar(&menuBar);
    top->addWidget(&ss, 1);
}

// Keeps the window's present width: width() is in pixels and Move takes twips, 15 to the pixel, so
// 800 pixels become 12000. The result of listPrices is not needed, as there is no button to
// reveal.
void packDISP::Form_Load() {
    Move(0, 0, width() * 15.0, 0.93 * ui::screenHeightTwips());
    ss.setVisible(false);
    Show();
    listPrices();
}

// The entry supplies only the code and the record number; the same number then fetches both the
// package record and the price record. Element 0 of CondLevelText gives the name, the whole array
// the conditions, and the memo comes from the price record.
void packDISP::fillRow(int row, const PackPriceEntry& e) {
    const store::PackRecord r = store::ReadPackRecord(job::ShownJobFiles(), e.record);
    const store::TankaRecordB b = store::GetTankaB(job::ShownJobFiles(), e.record);
    ss.setText(1, row, shell::FormatAligned(e.code, "#####", 0));
    ss.setText(2, row, PackNameText(r.CondLevelText[0]));
    ss.setText(3, row, PackConditionsText(r.CondLevelText));
    ss.setText(4, row, text::trimBlanks(b.Memo));
}

std::string packDISP::printJobTitle() const { return "施工パッケージ区分一覧表 印刷"; }
// The header names the job instead of the date: job number 12 gives "[12]  " followed by both name
// parts, each trimmed so that no padding comes between them.
std::string packDISP::pageHeader() const {
    const auto& j = job::state().JobRecordBuffer;
    return "[" + std::to_string(j.JobNo) + "]  " + text::trimBlanks(j.JobName1) + text::trimBlanks(j.JobName2) +
           "\n|施工パッケージ区分一覧表|  PAGE %d";
}
std::vector<std::string> packDISP::printTitles() const { return titlesOf(kItemPrint); }
std::string packDISP::printFormat() const { return lists::TableFormatOf(kItemPrint); }

}  // namespace pricedb
