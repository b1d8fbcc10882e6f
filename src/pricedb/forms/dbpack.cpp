/*
 * Works out the unit price of a construction package and hands it to the price dialog MEITANB. The
 * user picks a category, a work type and up to nine condition levels; conditionChosen walks the
 * condition tree until a leaf is reached, and leafReached loads the composition into calc and
 * computes the price. Grid edits change calc and go through recompute, which redraws prices,
 * quantities and the formula sheet. The flags FormLoading, calc.FormBusy and calc.CalcShown keep
 * the window's own changes from being taken for user input. decide copies the result into the
 * dialog, and registerPrice afterwards closes this window and has the dialog store it. The package
 * database is open from Form_Load until the window unloads.
 */
#include "pricedb/forms/dbpack.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "job/koji_store.h"
#include "master/forms/meitanb.h"
#include "master/forms/tanka_form_base.h"
#include "master/tanka_form_data.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/help.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/keys.h"
#include "platform/ui/placement.h"
#include "platform/ui/screen.h"
#include "platform/ui/shell_open.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/paths.h"
#include "platform/vb/skip.h"
#include "pricedb/forms/command_windows.h"
#include "pricedb/forms/pack_db_opening.h"
#include "pricedb/pack_db.h"
#include "pricedb/pack_edit.h"
#include "pricedb/pack_rules.h"
#include "print/pack_sheet.h"
#include "shell/form_names.h"
#include "shell/price_search.h"
#include "shell/print_request.h"
#include "shell/search_words.h"
#include "shell/state.h"
#include "shellui/market_pdf.h"
#include "shellui/open_for_request.h"
#include "shellui/search_word_list_box.h"

namespace pricedb {

using store::cell;

namespace {

// What this window asks of the picker and the search lists it opens: a
// picked price comes back into the grid's active row; a copy made in the
// job's list is only stored in the job.
constexpr shell::PickRequest kSearchRequest{shell::CodeTaker::Package, shell::CodeTaker::StaysInJob};

// The items' prices as the job shown and its area's master give them.
ItemLookup shownJobPrices() {
    // The job's files are read once, when the lookup is created, and kept in the lambda, so the
    // items of one composition load are priced from the same files.
    return [files = job::ShownJobFiles()](int32_t code) { return LookupPackItemPrice(files, code); };
}

// Red sits in the lowest byte, green in the next and blue in the third: rgb(255, 255, 0) is 255 +
// 65280 = 65535.
constexpr ui::GridColor rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

const ui::GridColor kYellow = rgb(255, 255, 0);
const ui::GridColor kGrey = rgb(192, 192, 192), kLightGrey = rgb(225, 225, 225);
const ui::GridColor kPink = rgb(255, 193, 255), kCyan = rgb(128, 255, 255), kBrown = rgb(128, 64, 64);
const ui::GridColor kDarkRed = rgb(64, 0, 0), kLightYellow = rgb(255, 255, 128), kGreen = rgb(128, 255, 128);
const ui::GridColor kPaleRed = rgb(255, 217, 217);

const char* const kLabourNote = "労務費の割増は左列の割増の欄を変更してください。(例50%割増の場合は1.5)";
const char* const kMaterialNote = "材料費の変更は単価Noを入替又は直接地区単価を変更してください";

// The position in this table is the column number used throughout the code. The first entry is
// column 0, hidden by width 0, so 単価No is column 11, where codes are entered. Inserting a column
// means changing the column numbers in the grid methods too.
const ui::GridColumn kColumns[] = {
    {.header = "", .width = 0},
    {.header = " ", .width = 2.75},
    {.header = "規格", .width = 33},
    {.header = "構成比", .width = 9, .align = ui::HAlign::Right},
    {.header = "標準単価", .width = 9.25, .align = ui::HAlign::Right},
    {.header = "地区単価", .width = 9.36, .align = ui::HAlign::Right},
    {.header = " ", .width = 7, .align = ui::HAlign::Right},
    {.header = " ", .width = 9, .align = ui::HAlign::Right},
    {.header = " ", .width = 6.87, .align = ui::HAlign::Right},
    {.header = " ", .width = 8.61, .align = ui::HAlign::Right},
    {.header = " ", .width = 7.37},
    {.header = "単価No", .width = 6, .align = ui::HAlign::Right},
    {.header = " ", .width = 3.5},
    {.header = "種別", .width = 33},
    {.header = "単位", .width = 4.5},
    {.header = "推定数量", .width = 8.86, .align = ui::HAlign::Right},
};

// Converts an int index for the arrays of calc, which are counted in two ways: codes,
// specifications and factors of item i are at i - 1, while ratios, names, units and estimated
// quantities are at i, with ratio 0 holding the group's total.
std::size_t at(int i) { return static_cast<std::size_t>(i); }
double d(const dec::Currency& c) { return c.toDouble(); }

// A number as a cell shows it, empty for 0.
std::string shown(double v, const char* pattern) { return v == 0 ? std::string() : vb::Format(v, pattern); }
// Singles are turned into a double by vb::ShownValue before the zero test and the formatting, so
// both number types share one set of rules.
std::string shown(vb::Single v, const char* pattern) { return shown(vb::ShownValue(v), pattern); }
// A factor or quantity, empty for 0 and 1.
std::string factor(double v) { return v == 0 || v == 1 ? std::string() : vb::Format(v, "0.000"); }
std::string factor(vb::Single v) { return factor(vb::ShownValue(v)); }
// A number of the formula sheet with the decimals its text has.
// cut: the sheet shows a number with the decimals of its Single's text
std::string formulaText(double v) { return vb::NumText(static_cast<float>(v)); }
// A Single is written as it is; the double version above narrows to float first, so both give text
// of the same precision.
std::string formulaText(vb::Single v) { return vb::NumText(v); }

// The title of the first condition level as the calculation stores it (the
// label shows it with its access key).
constexpr const char* kWorkTypeTitle = "工種";

}  // namespace

// build has to come before wire, because wire attaches handlers to the lists and option buttons
// that build creates. The default choices set in build therefore run no handler of this window.
DBpack::DBpack()
    : ui::Form(shell::form::DBpack), menuBar(this), fmcancel(menuBar.addItem("閉じる(&Q)")),
      FILEB(menuBar.addItem("臨時ﾃﾞｰﾀ一覧")), BUNKENsaku(menuBar.addItem("分類(&R)")),
      moji(menuBar.addItem("文字(&J)")), DATAPRINT(menuBar.addItem("印刷(&P)")),
      DATAPREVIEW(menuBar.addItem("プレビュー(&V)")), packDELETE(menuBar.addItem("計算ﾃﾞｰﾀ消去(&D)")),
      HELP(menuBar.addItem("ヘルプ(&H)")), spOPEN1(menuBar.addItem("施工パッケージ工種一覧")),
      spOPEN2(menuBar.addItem("施工パッケージ操作説明")), Combo2(this), Label9(this), Label2(this), Label5(this), LaPno(this),
      Label11(this), imText1(this), imText2(this), imText3(this), imMEMO(this), FrameTANI(this),
      LabelTANI(&FrameTANI), FrameRound(this), ComOK(this), ComPUT(this), ComSP(this), Check1(this), Check2(this), CheckICT(this),
      ss(this), ss2(this), ComKen(this), FrameKen(this), imMEISHO(&FrameKen), ComKenstart(&FrameKen),
      ComKENend(&FrameKen), SSken(&FrameKen), FrameMJ(this), imTextMJ(&FrameMJ), CheckMJ1(&FrameMJ),
      CheckMJ2(&FrameMJ), ComKensaku(&FrameMJ), ComCANm(&FrameMJ), Listdic2(&FrameMJ), LabelMJ(&FrameMJ), imHtanka(this), imPtanka(this), imNsa(this), imNritu(this) {
    setCaption("施工パッケージ　積算単価計算");
    build();
    wire();
}

DBpack::~DBpack() = default;

// Creates the controls held by pointer and arranges the window. The controls made with new receive
// a parent widget, which owns and deletes them, so there is no delete in this class.
void DBpack::build() {
    for (std::size_t i = 0; i < 10; ++i) {
        Combo1[i] = new ui::ComboBox(this);
        Label1[i] = new ui::Label(this);
    }
    // The two first lists have access keys: a package calculation starts
    // there, also from the keyboard.
    Label1[0]->setCaption("工種(&K)");
    Label1[0]->setBuddy(Combo1[0]);
    static const char* const sectors[] = {"土木", "農林", "治山"};
    for (std::size_t i = 0; i < 3; ++i) {
        imText4[i] = new ui::ImText(this);
        imText4[i]->setText(sectors[i]);
        imText4[i]->setLocked(true);
        imText4[i]->setVisible(false);
        OptionTani[i] = new ui::OptionButton(&FrameTANI);
    }
    FrameTANI.setCaption("単位");
    LabelTANI.setCaption("単位の選択");
    FrameRound.setCaption("有効桁数５桁目以下");
    static const char* const rounding[] = {"切上", "切捨", "切捨(10000円以上切上)"};
    for (std::size_t i = 0; i < 3; ++i) {
        Option1[i] = new ui::OptionButton(&FrameRound);
        Option1[i]->setCaption(rounding[i]);
    }
    // Option 2 is the rounding used until the user picks another. The index in this array is the
    // value that roundingChoice passes to ComputePackPrice.
    Option1[2]->setValue(true);
    Label5.setCaption("基準ﾃﾞｰﾀNO");
    ComOK.setCaption("決定");
    ComPUT.setCaption("登録");
    ComSP.setCaption("SP追加");
    Check1.setCaption("ﾒﾓ印字");
    Check2.setCaption("小数以下切捨");
    CheckICT.setCaption("ICT活用");
    imMEMO.setMaxLength(40);
    for (ui::ImNumber* box : {&imHtanka, &imPtanka, &imNsa}) box->setDisplayFormat("#,##0.#");
    imNritu.setDisplayFormat("#,##0.00");

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    top->setMenuBar(&menuBar);
    auto* lists = new QGridLayout;
    auto* categoryLabel = new ui::Label(this);
    categoryLabel->setCaption("大分類(&L)");
    categoryLabel->setBuddy(&Combo2);
    lists->addWidget(categoryLabel, 0, 0);
    lists->addWidget(&Combo2, 0, 1);
    for (int i = 0; i < 10; ++i) {
        lists->addWidget(Label1[at(i)], i + 1, 0);
        lists->addWidget(Combo1[at(i)], i + 1, 1);
    }
    lists->setColumnStretch(1, 1);
    auto* side = new QGridLayout;
    // r is the next free row of the side column. Where two controls share a row, as Label5 and
    // LaPno do, only the second one advances r.
    int r = 0;
    for (QWidget* w : {static_cast<QWidget*>(&Label9), static_cast<QWidget*>(&Label2)}) side->addWidget(w, r++, 0, 1, 2);
    side->addWidget(&Label5, r, 0);
    side->addWidget(&LaPno, r++, 1);
    for (auto* box : {&imText1, &imText2, &imText3, &imMEMO}) side->addWidget(box, r++, 0, 1, 3);
    auto* sectorRow = new QHBoxLayout;
    for (auto* box : imText4) sectorRow->addWidget(box);
    side->addLayout(sectorRow, r++, 0, 1, 3);
    auto* tani = new QHBoxLayout(&FrameTANI);
    tani->addWidget(&LabelTANI);
    for (auto* o : OptionTani) tani->addWidget(o);
    auto* round = new QHBoxLayout(&FrameRound);
    for (auto* o : Option1) round->addWidget(o);
    side->addWidget(&FrameTANI, r++, 0, 1, 3);
    side->addWidget(&FrameRound, r++, 0, 1, 3);
    auto* checks = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(&Check1), static_cast<QWidget*>(&Check2),
                       static_cast<QWidget*>(&CheckICT), static_cast<QWidget*>(&ComSP)})
        checks->addWidget(w);
    side->addLayout(checks, r++, 0, 1, 3);
    side->addWidget(&ComOK, r, 0);
    side->addWidget(&ComPUT, r++, 1);
    side->addWidget(&Label11, r++, 0, 1, 3);
    auto* prices = new QHBoxLayout;
    for (ui::ImNumber* box : {&imHtanka, &imPtanka, &imNsa, &imNritu}) prices->addWidget(box);
    side->addLayout(prices, r++, 0, 1, 3);
    auto* upper = new QHBoxLayout;
    upper->addLayout(lists, 3);
    upper->addLayout(side, 2);
    top->addLayout(upper);
    side->addWidget(&ComKen, r++, 0);
    FrameKen.setCaption("パッケージ検索");
    ComKen.setCaption("ﾊﾟｯｹｰｼﾞ検索");
    ComKenstart.setCaption("検索開始");
    ComKENend.setCaption("閉じる");
    auto* ken = new QGridLayout(&FrameKen);
    ken->addWidget(&imMEISHO, 0, 0);
    ken->addWidget(&ComKenstart, 0, 1);
    ken->addWidget(&ComKENend, 0, 2);
    ken->addWidget(&SSken, 1, 0, 1, 3);
    static const ui::GridColumn kenColumns[] = {
        {.header = "", .width = 0},          {.header = "工種", .width = 40}, {.header = "分類", .width = 16},
        {.header = "土木", .width = 5, .align = ui::HAlign::Right},
        {.header = "治山", .width = 5, .align = ui::HAlign::Right},
        {.header = "農林", .width = 5, .align = ui::HAlign::Right},
        {.header = "ID", .width = 5, .align = ui::HAlign::Right},
    };
    ui::applyColumns(SSken, kenColumns);
    SSken.setMaxRows(0);
    SSken.setRowHeadersShow(false);
    // Column -1 and row -1 address the whole grid; locking it with protection on makes the hit
    // list read-only, so a row can be picked but not edited.
    SSken.setLock(-1, -1, true);
    SSken.setProtect(true);
    FrameKen.setVisible(false);
    top->addWidget(&FrameKen, 2);
    FrameMJ.setCaption("基本単価検索");
    LabelMJ.setCaption("文字列を入力してください");
    CheckMJ1.setCaption("単価");
    CheckMJ2.setCaption("明細");
    CheckMJ1.setValue(1);
    ComKensaku.setCaption("検索");
    ComCANm.setCaption("中止");
    for (std::size_t i = 0; i < OptionMJ.size(); ++i) {
        OptionMJ[i] = new ui::OptionButton(&FrameMJ);
        OptionMJ[i]->setCaption(i == 0 ? "基本単価" : "臨時単価");
    }
    OptionMJ[0]->setValue(true);
    master::LayOutSearchFrame({FrameMJ, LabelMJ, imTextMJ, CheckMJ1, CheckMJ2, ComKensaku, ComCANm, Listdic2},
                              {OptionMJ[0], OptionMJ[1], &imTextMJ, &CheckMJ1, &CheckMJ2, &ComKensaku, &ComCANm});
    FrameMJ.setVisible(false);
    top->addWidget(&ss, 3);
    top->addWidget(&ss2, 2);
    // The search panel shows over the grid: on a low screen it took its room
    // from the boxes above and squeezed the rounding options out of sight.
    ui::floatOver(FrameMJ, ss, ui::FloatPlace::InsideTop);
    layOutGrid();
}

// Sets the row plan the other methods rely on: heading rows 1, 5 and 10, items K1 to K3 in rows 2
// to 4, R1 to R4 in 6 to 9, Z1 to Z4 in 11 to 14, and S in 15. Item i is thus in row i + 1, i + 5
// or i + 10, so R2 is in row 7.
void DBpack::layOutGrid() {
    ui::applyColumns(ss, kColumns);
    ss.setMaxRows(15);
    ss.setRowHeadersShow(false);
    static const char* const labels[] = {"", "Ｋ", "K1", "K2", "K3", "Ｒ", "R1", "R2", "R3", "R4",
                                         "Ｚ", "Z1", "Z2", "Z3", "Z4", "S"};
    for (int row = 1; row <= 15; ++row) ss.setText(1, row, labels[row]);
    for (int row : {1, 5}) {
        ss.setText(6, row, "割増");
        ss.setText(7, row, "単価");
    }
    ss.setText(8, 5, "夜間x1.5");
    ss.setText(9, 5, "補正なし");
    ss.setText(6, 10, "数量/標準");
    ss.setText(7, 10, "標準単価");
    ss.setText(8, 10, "数量/地区");
    ss.setText(9, 10, "地区単価");
    // Material rows alone have the check box in column 10, which marks a supplied material, and
    // the word in column 12 that gridClicked answers by opening the classification picker.
    for (int row = 11; row <= 14; ++row) {
        ss.setCellType(10, row, ui::CellType::Check);
        ss.setText(12, row, "分類");
    }
    // The whole row is coloured first and single cells afterwards; in the other order the row
    // colour would cover the cells' own colours.
    for (int row = 1; row <= 15; ++row) {
        const bool heading = row == 1 || row == 5 || row == 10;
        const ui::GridColor back = heading ? kGrey
                                   : row <= 4 ? kPink
                                   : row <= 9 ? kCyan
                                   : row <= 14 ? kLightYellow
                                               : kGreen;
        ss.setBackColor(-1, row, back);
        if (!heading)
            for (int col : {13, 14}) ss.setBackColor(col, row, kPaleRed);
    }
    for (int col : {6, 7}) {
        ss.setBackColor(col, 1, kLightGrey);
        ss.setBackColor(col, 5, kLightGrey);
    }
    for (int col = 6; col <= 9; ++col) ss.setBackColor(col, 10, kLightGrey);
    for (int row = 6; row <= 9; ++row)
        for (int col = 8; col <= 10; ++col) ss.setBackColor(col, row, kBrown);
    for (int col = 12; col <= 15; ++col) ss.setBackColor(col, 10, kDarkRed);

    // The formula sheet is output only and is locked as a whole. Its fixed words stand in cells
    // that ClearFormulaGrid does not list, so they need to be written just once.
    ss2.setMaxCols(33);
    ss2.setMaxRows(24);
    ss2.setColHeadersShow(false);
    ss2.setRowHeadersShow(false);
    ss2.setLock(-1, -1, true);
    ss2.setProtect(true);
    // The fixed words of the formula.
    ss2.setText(1, 1, "K");
    ss2.setText(1, 5, "R");
    ss2.setText(1, 9, "Z");
    ss2.setText(1, 13, "S");
    ss2.setText(1, 17, "F");
    ss2.setText(2, 19, "積算単価");
    ss2.setText(16, 19, "支給品");
    ss2.setText(1, 22, "支給品");
    ss2.setText(22, 23, "標準単価");
}

// Connects the controls to the methods. Handlers that can also run while the window fills its own
// controls test FormBusy, FormLoading or CalcShown before they recompute or enable a button.
void DBpack::wire() {
    fmcancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
    moji.onClick = [this] { openWordSearch(); };
    master::WireSearchFrame(FrameMJ, imTextMJ, ComKensaku, ComCANm, Listdic2, [this] { return searchLast_; },
                            [this] { startWordSearch(); });
    BUNKENsaku.onClick = [this] { classMenu(); };
    FILEB.onClick = [this] {
        FrameMJ.setVisible(false);
        // A list left open from an earlier request is closed first, so the one opened below starts
        // with the request handed over here.
        if (ui::forms().isLoaded(shell::form::bunkenB)) ui::forms().unload(shell::form::bunkenB);
        shell::HandPickRequest(shell::form::bunkenB, kSearchRequest);
        shell::OpenListedCompanion(CommandWindows(), *this, "FILEB", shell::form::bunkenB, ui::OpenerMode::Keep);
    };
    DATAPREVIEW.onClick = [this] { printSheet(0); };
    DATAPRINT.onClick = [this] { printSheet(1); };
    packDELETE.onClick = [this] { ClearPackCalculation(); };
    spOPEN1.onClick = [this] { openPackDocument(shell::state().PackListPdfPath, "施工パッケージ工種一覧"); };
    spOPEN2.onClick = [this] { openPackDocument(shell::state().PackGuidePdfPath, "施工パッケージ操作説明"); };
    ComKen.onClick = [this] {
        FrameKen.setVisible(true);
        imMEISHO.setFocus();
    };
    ComKENend.onClick = [this] { FrameKen.setVisible(false); };
    ui::closeOnEscape(FrameKen, [this] { ComKENend.click(); });
    ComKenstart.onClick = [this] { searchPackages(); };
    for (ui::ImText* box : {&imMEISHO, &imText1, &imText2, &imText3}) ui::highlightOnFocus(*box);
    imMEISHO.onKeyPress = [this](int16_t& key) {
        if (key == 13) ComKenstart.setFocus();
    };
    SSken.onClick = [this](int, int row) {
        if (row >= 1) SSken.setBackColor(-1, row, kYellow);
    };
    // Moves the yellow marking from the row being left to the new one. With a new row of -1 the
    // marking stays, and leaving the header changes nothing.
    SSken.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        if (newRow == -1 || row < 1) return;
        SSken.setBackColor(-1, row, rgb(255, 255, 255));
        if (newRow >= 1) SSken.setBackColor(-1, newRow, kYellow);
    };
    SSken.onDblClick = [this](int, int row) { pickPackage(row); };
    ss.onChange = [this](int col, int row) { gridChanged(col, row); };
    ss.onButtonClicked = [this](int col, int row, int) { gridButton(col, row); };
    ss.onClick = [this](int col, int row) { gridClicked(col, row); };
    // Unlocked cells turn white when left, which takes away the yellow set by gridClicked or
    // pointAt. Locked cells keep the colour of their group.
    ss.onLeaveCell = [this](int col, int row, int, int, bool&) {
        if (row >= 1 && col >= 1 && !ss.styleAt(col, row).lock) ss.setBackColor(col, row, rgb(255, 255, 255));
    };
    ss.onKeyPress = [this](int16_t& key) { gridKey(key); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 10226); };
    Combo2.onClick = [this] { categoryChosen(); };
    for (int i = 0; i < 10; ++i) Combo1[at(i)]->onClick = [this, i] { conditionChosen(i); };
    for (int i = 0; i < 3; ++i) {
        // The button's position is the unit code: 0 for ㎡, 1 for ha, 2 for a. PackAreaUnit has to
        // be set before recompute, which converts the price with it.
        OptionTani[at(i)]->onClick = [this, i] {
            if (calc.FormBusy == 1 || FormLoading == 1) return;
            static const char* const units[] = {"㎡", "ha", "a"};
            imText3.setText(units[i]);
            PackAreaUnit = static_cast<int16_t>(i);
            if (calc.CalcShown == "1") recompute();
        };
        Option1[at(i)]->onClick = [this] {
            if (calc.FormBusy == 0 && FormLoading == 0 && calc.CalcShown == "1") recompute();
        };
    }
    CheckICT.onClick = [this] {
        if (calc.FormBusy == 0 && FormLoading == 0 && calc.CalcShown == "1") recompute();
    };
    Check2.onClick = [] {};
    Check1.onClick = [this] {
        if (calc.CalcShown == "1") ComOK.setEnabled(true);
    };
    // Clearing the memo brings back the SP button that addSp hid. A changed text also enables
    // ComOK, since the price dialog still holds the texts of the last decision.
    for (ui::ImText* box : {&imText1, &imText2, &imText3, &imMEMO})
        box->onChange = [this, box] {
            if (box == &imMEMO && text::trimBlanks(imMEMO.text()).empty()) ComSP.setVisible(true);
            if (FormLoading == 0 && calc.FormBusy == 0 && calc.CalcShown == "1") ComOK.setEnabled(true);
        };
    ComSP.onClick = [this] { addSp(); };
    ComOK.onClick = [this] { decide(); };
    ComPUT.onClick = [this] { registerPrice(); };
}

master::MEITANB& DBpack::priceForm() { return ui::forms().get<master::MEITANB>(shell::form::MEITANB); }

// Returns a reference into the price dialog, so assigning to it changes the work type there. This
// window keeps no copy of its own.
int16_t& DBpack::packWorkTypeId() { return priceForm().PackWorkTypeId; }

// Runs a step that reads the package database; a failure is shown (a check
// the user stopped is not) and the window stays open. False when the step
// failed.
bool DBpack::reportFailure(const std::function<void()>& step) {
    // Exceptions other than PlatformError pass through. A step that fails halfway leaves behind
    // what it had already changed, so callers clear the old display before they call.
    try {
        step();
        return true;
    } catch (const vb::PlatformError& e) {
        if (!vb::stoppedByUser(e)) ui::msgBox(e.text(), ui::vbOKOnly | ui::vbExclamation, std::string("施工パッケージ"));
        return false;
    }
}

// ---- opening and closing ------------------------------------------------------------

void DBpack::Form_Load() {
    // Opens the window either empty or with the calculation stored in the price dialog. Controls
    // and state are reset before the database is opened, because a failed opening returns early
    // and must not leave values from the last use on the screen.
    requireRequest();
    priceHanded_ = false;
    showPrintCommands(false);
    FrameTANI.setVisible(false);
    // While this is 1 the unit, rounding and ICT choices do not recompute, and text changes do not
    // enable ComOK.
    FormLoading = 1;
    Combo1[0]->setVisibleLines(46);
    Combo2.setVisibleLines(46);
    for (int i = 1; i < 10; ++i) Combo1[at(i)]->setVisibleLines(20);
    Move(0, 0, ui::screenWidthTwips(), 0.93 * ui::screenHeightTwips());
    PackAreaUnit = 0;
    calc = PackCalcState{};
    // The small choices start unticked, as at the first opening; a stored
    // calculation puts back what it holds of them.
    for (ui::CheckBox* box : {&Check1, &Check2, &CheckICT}) box->setValue(0);
    // A list that fails lists nothing, not the categories of an earlier opening.
    Combo2.clear();
    CategoryCodes.clear();
    if (!OpenPackDbForWindow(*this, "施工パッケージ")) return;
    Show();
    // When the categories cannot be read, opened is false and the stored calculation is not
    // restored; only the dialog's texts are taken over.
    const bool opened = reportFailure([this] { ListPackCategories(); });
    imText1.setEnabled(false);
    imText2.setEnabled(false);
    imText3.setEnabled(false);
    ComOK.setEnabled(false);
    ComPUT.setEnabled(false);
    ClearCompositionGrid();
    ClearFormulaGrid();
    Combo2.setVisible(true);
    for (auto* c : Combo1) c->setVisible(false);
    Label2.setCaption(std::to_string(madeCode()));
    setCaption("施工パッケージ　積算単価計算 " + shell::state().PackDbPath);

    master::MEITANB& m = priceForm();
    // Opened from a sheet the price dialog is closed: no stored calculation
    // and no texts are taken from what it held before.
    const bool priceFormOpen = ui::forms().isLoaded(shell::form::MEITANB);
    // A copy is taken, so the steps below work from the record as it was at opening. A work type
    // below 1 means an ordinary price without a package calculation.
    const store::PackRecord stored = priceFormOpen ? m.PackRecordBuf : store::PackRecord{};
    if (stored.WorkTypeId < 1 || !opened) {
        if (priceFormOpen) {
            imText1.setText(text::rtrimBlanks(m.imText2.text()));
            imText2.setText(text::rtrimBlanks(m.imText3.text()));
            imText3.setText(text::rtrimBlanks(m.imText4.text()));
            imMEMO.setText(text::rtrimBlanks(m.imMEMO.text()));
        }
    } else {
        reportFailure([&] {
            CurrentCategory.clear();
            // RestorePackScreen reads the work type from the dialog, so it is set first. In the
            // same way CurrentCategory must be known before ListPackWorkTypes, and calc must be
            // restored before the screen is filled from it.
            m.PackWorkTypeId = stored.WorkTypeId;
            Label9.setCaption(std::to_string(stored.WorkTypeId));
            if (const auto w = SqlPackSource(PackDbConnection()).workType(stored.WorkTypeId)) {
                CurrentCategory = w->category;
                const WorkTypeInfo info = WorkTypeInfoOf(*w);
                imText4[0]->setVisible(info.civil);
                imText4[1]->setVisible(info.norin);
                imText4[2]->setVisible(info.chisan);
            }
            if (CurrentCategory.empty()) return;  // the package is no longer in the database
            for (std::size_t k = 0; k < CategoryCodes.size(); ++k)
                if (CategoryCodes[k] == CurrentCategory) {
                    calc.FormBusy = 1;  // the category's own click clears nothing here
                    Combo2.setListIndex(static_cast<int>(k));
                    calc.FormBusy = 0;
                    break;
                }
            ListPackWorkTypes();
            RestorePackCalc(calc, stored);
            PackAreaUnit = 0;
            // For a work type priced by area the unit comes back from the dialog's unit text.
            // FormLoading is still 1, so selecting the button starts no new calculation.
            if (IsAreaPriced(stored.WorkTypeId)) {
                FrameTANI.setVisible(true);
                ShowAreaUnitChoices();
                PackAreaUnit = AreaUnitOfText(m.imText4.text());
                OptionTani[at(PackAreaUnit)]->setValue(true);
            }
            RestorePackScreen();
            showPrintCommands(true);
        });
    }
    // A restored calculation starts with both buttons off. A recompute or a changed text turns
    // ComOK on, and decide then turns on ComPUT.
    ComOK.setEnabled(false);
    ComPUT.setEnabled(false);
    FormLoading = 0;
    // A calculation starts with the category.
    Combo2.setFocus();
}

// Closes what depends on this window: the request, the database, the search windows it may have
// opened, and last the link to the price dialog.
void DBpack::Form_QueryUnload(int16_t&, int) {
    forgetRequest();
    ClosePackDb();
    for (const char* f : {shell::form::bunken, shell::form::BUN_SENTAKU, shell::form::bunkenB})
        if (ui::forms().isLoaded(f)) vb::trySkip([f] { ui::forms().unload(f); });
    // std::exchange passes on whether decide handed over a price and resets the mark in the same
    // step, so the dialog is told of a handover once.
    if (ui::forms().isLoaded(shell::form::MEITANB))
        priceForm().packWindowClosed(std::exchange(priceHanded_, false));
    forgetQueriedCode();
}

// ---- lists ----------------------------------------------------------------------------

void DBpack::ListPackCategories() {
    // Entry k of the list and CategoryCodes[k] belong together, so a row is either added to both
    // or skipped in both. Rows with an id of 0 or less are skipped, and the list ends at 999
    // entries.
    Combo2.clear();
    CategoryCodes.clear();
    for (const CategoryRow& c : SqlPackSource(PackDbConnection()).categories()) {
        if (c.id <= 0 || CategoryCodes.size() >= 999) continue;
        Combo2.addItem(c.name);
        CategoryCodes.push_back(c.code);
    }
}

void DBpack::ListPackWorkTypes() {
    // Needs CurrentCategory. As with the categories, entry k of the list matches WorkTypeXids[k];
    // conditionChosen turns the chosen position into a work type through it.
    Combo1[0]->clear();
    WorkTypeXids.clear();
    for (const WorkTypeRow& w : SqlPackSource(PackDbConnection()).workTypesOf(CurrentCategory)) {
        if (w.xid <= 0 || WorkTypeXids.size() >= 999) continue;
        Combo1[0]->addItem(WorkTypeListText(w));
        WorkTypeXids.push_back(w.xid);
    }
}

void DBpack::LoadPackWorkType() {
    // The two name levels steer the specification text in leafReached. They are zeroed before the
    // lookup, so a work type that is not found does not use those of the one before.
    workType.nameLevel1 = 0;
    workType.nameLevel2 = 0;
    const auto w = SqlPackSource(PackDbConnection()).workType(packWorkTypeId());
    if (!w) return;
    workType = WorkTypeInfoOf(*w);
    for (int n = 1; n <= 9; ++n) Label1[at(n)]->setCaption(workType.headings[at(n)]);
    imText4[0]->setVisible(workType.civil);
    imText4[1]->setVisible(workType.norin);
    imText4[2]->setVisible(workType.chisan);
}

// Starts over for a new category: condition levels, calculation, grids and area unit are cleared,
// then the category's work types are listed. FormBusy is 1 when Form_Load selects the stored
// category, so that selection ends at the first line.
void DBpack::categoryChosen() {
    if (calc.FormBusy == 1) return;
    const int k = Combo2.listIndex();
    if (k < 0 || k >= static_cast<int>(CategoryCodes.size())) return;
    CurrentCategory = CategoryCodes[at(k)];
    // Level 0 is the work type itself, so this reset includes it; conditionChosen resets from the
    // level below the one chosen.
    ResetLevels(calc, 0);
    for (auto& level : calc.CondEntryParent) level.fill(std::string());
    for (auto* c : Combo1) c->setVisible(false);
    ResetPackCalc(calc);
    calc.CalcShown = "0";
    ClearCompositionGrid();
    ClearFormulaGrid();
    clearStdData();
    Label11.setCaption("");
    imText2.setText("");
    FrameTANI.setVisible(false);
    PackAreaUnit = 0;
    for (auto* box : imText4) box->setVisible(false);
    Combo1[0]->setVisible(true);
    reportFailure([this] { ListPackWorkTypes(); });
    ComOK.setEnabled(false);
    ComPUT.setEnabled(false);
    Combo1[0]->setFocus();
}

// ---- the condition tree -----------------------------------------------------------------

void DBpack::conditionChosen(int index) {
    // Handles a choice at level index, where 0 is the work type and 1 to 9 are conditions. The
    // choice is recorded, everything below it is cleared, and WalkConditions finds what comes
    // next: another list, a leaf or a dead end.
    if (calc.FormBusy == 1 || index < 0) return;
    const int position = Combo1[at(index)]->listIndex();
    if (position < 0) return;
    // With CalcShown at "0" live() is false, so clearing the grid below is not taken for edits by
    // the user.
    calc.CalcShown = "0";
    showPrintCommands(false);
    imText1.setEnabled(false);
    imText2.setEnabled(false);
    imText3.setEnabled(false);
    ComOK.setEnabled(false);
    ComPUT.setEnabled(false);
    if (index == 0) {
        if (position >= static_cast<int>(WorkTypeXids.size())) return;
        // Written through to the price dialog. The heading, name and unit shown below come from
        // LoadPackWorkType, which reads this id, so it must be set before that call.
        packWorkTypeId() = WorkTypeXids[at(position)];
        if (packWorkTypeId() < 0) return;
        Label9.setCaption(std::to_string(packWorkTypeId()));
        calc.CondLevelText[0] = Combo1[0]->text();
        calc.CondLevelTitle[0] = kWorkTypeTitle;
        if (!reportFailure([this] { LoadPackWorkType(); })) return;
        imText1.setText(workType.name);
        imText2.setText("");
        Label11.setCaption("");
        imText3.setText(workType.unit);
    } else {
        RecordChoice(calc, index, position, Combo1[at(index)]->text(), Label1[at(index)]->caption());
    }
    // A choice at level 3 clears levels 4 to 9 and hides their lists, since their entries were
    // found under the earlier choice. Levels 0 to 3 keep their values, which the walk needs.
    ResetLevels(calc, index + 1);
    for (int j = index + 1; j <= 9; ++j) Combo1[at(j)]->setVisible(false);
    ResetPackCalc(calc);
    ClearCompositionGrid();
    ClearFormulaGrid();
    clearStdData();
    PackAreaUnit = 0;
    FrameTANI.setVisible(false);
    WalkResult walk;
    SqlPackSource source(PackDbConnection());
    // A failed query is reported and ends here, with the lower lists hidden and the grids empty.
    // The user can choose the same level again.
    if (!reportFailure([&] { walk = WalkConditions(calc, source, packWorkTypeId(), index); })) return;
    showWalk(walk, index);
}

// Turns the result of the walk into one of three outcomes: a list to choose from, a leaf that
// loads the composition, or a message when a level has no entries. The level filled may be more
// than one below index.
void DBpack::showWalk(const WalkResult& w, int index) {
    for (int j = index + 1; j <= 9; ++j) Combo1[at(j)]->setVisible(false);
    if (w.filledLevel >= 1) {
        ui::ComboBox& box = *Combo1[at(w.filledLevel)];
        calc.FormBusy = 1;  // filling the list is no choice
        box.clear();
        for (const auto& t : w.entries) box.addItem(t);
        box.setListIndex(-1);
        calc.FormBusy = 0;
        box.setVisible(true);
        box.setFocus();
        return;
    }
    if (w.leaf) {
        leafReached(w.leafNumber);
        return;
    }
    // No choice at a level because the database holds a row whose level
    // above is NULL: said, naming both levels by their captions.
    if (w.emptyLevel >= 1 && w.emptyLevel <= 9 && w.nullLevel >= 1 && w.nullLevel <= 9)
        ui::msgBox("「" + Label1[at(w.emptyLevel)]->caption() + "」に選べる条件がありません。「" +
                       Label1[at(w.nullLevel)]->caption() + "」が空の行がデータベースにあります。",
                   ui::vbOKOnly | ui::vbExclamation, std::string("施工パッケージ"));
}

// The number is kept as a value beside its label because decide stores it in the package record.
// Both change together here and in clearStdData.
void DBpack::showStdData(int32_t number) {
    shownStdData_ = number;
    LaPno.setCaption(std::to_string(number));
}

void DBpack::clearStdData() {
    shownStdData_ = 0;
    LaPno.setCaption("");
}

// Ends the choice of conditions. A positive number loads its composition, shows the rows and
// computes the price; after that the specification text is put together from the chosen
// conditions.
void DBpack::leafReached(int32_t number) {
    if (number > 0) {
        SqlPackSource source(PackDbConnection());
        CompositionLoad load;
        // A failed load returns before ComOK is enabled, so there is nothing to decide.
        if (!reportFailure([&] { load = LoadComposition(calc, source, packWorkTypeId(), number, shownJobPrices()); }))
            return;
        if (load.found) {
            // The rows can unlock cells but not lock them. They rely on ClearCompositionGrid, run
            // by conditionChosen, having locked the whole grid before.
            for (int i = 1; i <= 3; ++i) ShowPackKRow(i);
            for (int i = 1; i <= 4; ++i) {
                ShowPackRRow(i);
                ShowPackZRow(i);
            }
            ShowPackSRow();
            ShowPackRatios();
            Label11.setCaption(calc.RemarkText);
            imText1.setEnabled(true);
            imText2.setEnabled(true);
            imText3.setEnabled(true);
            if (IsAreaPriced(packWorkTypeId())) {
                FrameTANI.setVisible(true);
                ShowAreaUnitChoices();
                // CalcShown is still "0" here, so a click raised by this selection does not
                // compute. The recompute below does so once, with the unit set.
                OptionTani[0]->setValue(true);
            }
            recompute();
            // Set after the first computation; from here on live() is true and grid edits lead to
            // a recompute.
            calc.CalcShown = "1";
        }
        // The last call decides where the cursor ends, so the groups are visited from the bottom
        // up. With gaps at material 2 and machine 1, row 12 is marked first, then row 2, and the
        // cursor rests in row 2 while both stay yellow.
        if (load.missingS) pointAt(15, 11);
        if (load.firstZ) pointAt(load.firstZ + 10, 11);
        if (load.firstR) pointAt(load.firstR + 5, 11);
        if (load.firstK) pointAt(load.firstK + 1, 11);
        showStdData(number);
    }
    ComOK.setEnabled(true);
    ComOK.setFocus();
    ComPUT.setEnabled(false);
    std::array<std::string, 10> texts;
    // A hidden list gives an empty text, so a level that this path skipped adds nothing to the
    // specification.
    for (int n = 1; n <= 9; ++n) texts[at(n)] = Combo1[at(n)]->isVisible() ? Combo1[at(n)]->text() : std::string();
    imText2.setText(SpecificationText(workType.nameLevel1, workType.nameLevel2, texts));
    // The first material has a standard quantity but no actual one yet. The user is asked for it
    // and led to column 8 of row 11.
    if (cell(calc.ZQty, 1, 0) != 0 && cell(calc.ZQty, 1, 1) == 0) {
        ui::msgBox("実数量を入力してください", ui::vbOKOnly | ui::vbExclamation, std::string("1行目(材料)"));
        pointAt(11, 8);
    }
}

// ---- a stored calculation on the screen ------------------------------------------------

void DBpack::RestorePackScreen() {
    // Rebuilds lists, rows and formula from calc and the price dialog. FormBusy stays 1 while the
    // controls are filled; otherwise selecting a list entry would run conditionChosen and clear
    // the calculation being restored.
    calc.FormBusy = 1;
    Combo1[0]->setVisible(true);
    master::MEITANB& m = priceForm();
    imText1.setText(text::rtrimBlanks(m.imText2.text()));
    imText2.setText(text::rtrimBlanks(m.imText3.text()));
    imText3.setText(text::rtrimBlanks(m.imText4.text()));
    imMEMO.setText(text::rtrimBlanks(m.imMEMO.text()));
    Check1.setValue(m.Check1.value() == 1 ? 1 : 0);
    const int16_t xid = m.PackWorkTypeId;
    int found = -1;
    // The work type is found again by its id, because its position in the list can differ from the
    // time it was stored.
    for (std::size_t k = 0; k < WorkTypeXids.size(); ++k)
        if (WorkTypeXids[k] == xid) {
            found = static_cast<int>(k);
            break;
        }
    if (found >= 0) {
        Combo1[0]->setListIndex(found);
        LoadPackWorkType();
        SqlPackSource source(PackDbConnection());
        bool listing = true;
        for (int n = 1; n <= 9 && listing; ++n) {
            ui::ComboBox& box = *Combo1[at(n)];
            // A level without a stored id was not asked on this path; its list is hidden and the
            // loop goes on, as a deeper level may still have been used.
            if (calc.CondLevelId[at(n)] < 1) {
                box.setVisible(false);
                continue;
            }
            box.setVisible(true);
            PathFilter w;
            // The filter for level n holds the levels above it. For n = 3 with ids 4 and 7 and a
            // flag set at level 2, it is (1, 4) and (2, 1): a flagged level is matched by 1
            // instead of its own id.
            for (int m2 = 1; m2 < n; ++m2)
                w.emplace_back(m2, calc.CondLevelFlag[at(m2)] > 0 ? 1 : calc.CondLevelId[at(m2)]);
            box.clear();
            std::vector<CondRow> rows;
            try {
                rows = source.levelRows(xid, w, n);
            } catch (const vb::PlatformError&) {
                // Ends the lists quietly, but the item rows and the formula below are still filled
                // from the stored values.
                listing = false;  // the levels below keep what they had
                break;
            }
            int chosen = -1;
            // Entries with an id of -2 or less are indented by a wide blank. The stored text is
            // compared with both sides trimmed, so the indent does not matter, and the first match
            // is taken.
            for (const CondRow& r : rows) {
                box.addItem(r.id <= -2 ? "　" + r.name : r.name);
                if (chosen < 0 && text::trimBlanks(box.list(box.listCount() - 1)) ==
                                      text::trimBlanks(calc.CondLevelText[at(n)]))
                    chosen = box.listCount() - 1;
            }
            // Stays -1 when the stored condition is no longer listed; the list then shows no
            // selection.
            box.setListIndex(chosen);
        }
        // Names, units and class codes are looked up again by code in the shown job's files. The
        // price found with them is not used, so the stored prices stay as they were.
        for (int i = 1; i <= 3; ++i) {
            const PackItemPrice p = LookupPackItemPrice(job::ShownJobFiles(), calc.KCode[at(i - 1)]);
            calc.ItemName[kGroupK][at(i)] = p.name;
            calc.ItemUnit[kGroupK][at(i)] = p.unit;
            calc.ItemMark[kGroupK][at(i)] = p.mark;
            calc.ItemClassCode[kGroupK][at(i)] = p.classCode;
            ShowPackKRow(i);
        }
        // R and Z both have four items and share the loop. Unlike K, they take no mark from the
        // lookup.
        for (int i = 1; i <= 4; ++i)
            for (int g : {kGroupR, kGroupZ}) {
                const int32_t code = (g == kGroupR ? calc.RCode : calc.ZCode)[at(i - 1)];
                const PackItemPrice p = LookupPackItemPrice(job::ShownJobFiles(), code);
                calc.ItemName[at(g)][at(i)] = p.name;
                calc.ItemUnit[at(g)][at(i)] = p.unit;
                calc.ItemClassCode[at(g)][at(i)] = p.classCode;
                if (g == kGroupR) ShowPackRRow(i);
                else ShowPackZRow(i);
            }
        const PackItemPrice s = LookupPackItemPrice(job::ShownJobFiles(), calc.SCode[0]);
        calc.ItemName[kGroupS][1] = s.name;
        calc.ItemUnit[kGroupS][1] = s.unit;
        calc.ItemClassCode[kGroupS][1] = s.classCode;
        ShowPackSRow();
        ShowPackRatios();
        for (int i = 1; i <= 4; ++i) ss.setText(10, i + 10, calc.ZSupplied[at(i - 1)] == "1" ? "1" : "0");
        // recompute is not called, so ComputePackPrice does not run on a stored calculation.
        // Premiums and estimated quantities are derived here because the display below needs them.
        ApplyItemPremiums(calc);
        ComputeEstQuantities(calc);
        showPricedCells();
        showEstQuantities();
        ShowPackFormula();
    }
    showStdData(m.PackRecordBuf.StdDataId);
    // The guard is lifted before CalcShown becomes "1"; both conditions are needed for live(), so
    // grid edits count from here on.
    calc.FormBusy = 0;
    calc.CalcShown = "1";
    imText1.setEnabled(true);
    imText2.setEnabled(true);
    imText3.setEnabled(true);
}

// ---- the grids ----------------------------------------------------------------------------

void DBpack::ClearCompositionGrid() {
    // Empties the item rows and locks the grid again. The heading rows 1, 5 and 10 are skipped
    // because layOutGrid wrote their words once and nothing else restores them.
    for (int row = 1; row <= 15; ++row) {
        if (row == 1 || row == 5 || row == 10) continue;
        for (int col : {2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15}) ss.setText(col, row, "");
        if (row >= 6 && row <= 8)
            for (int col : {8, 9, 10}) ss.setText(col, row, "");
        if (row >= 11)
            for (int col : {8, 9}) ss.setText(col, row, "");
    }
    // The check boxes go back to unticked, and the word in column 12, emptied with the other
    // columns above, is written again.
    for (int row = 11; row <= 14; ++row) {
        ss.setText(10, row, "0");
        ss.setText(12, row, "分類");
    }
    // Locks every cell. ShowPackRRow, ShowPackZRow and ShowPackSRow later unlock cells of items
    // that have a ratio, so this method must run before them; otherwise cells of the previous
    // composition would stay open.
    ss.setLock(-1, -1, true);
    ss.setProtect(true);
    ss.setText(8, 6, kLabourNote);
    ss.setText(12, 10, kMaterialNote);
}

void DBpack::ClearFormulaGrid() {
    // Each entry pairs rows with the columns to empty in them. The columns must cover what
    // ShowPackFormula writes; a cell added there but not here would keep its number from the
    // calculation before.
    const std::pair<std::vector<int>, std::vector<int>> cells[] = {
        {{1}, {2, 4, 6, 8, 10, 12, 14, 16, 18, 29}},
        {{3}, {2, 4, 6, 8, 10, 12, 14, 16, 18, 27, 29, 31}},
        {{5, 9}, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 29}},
        {{7, 11}, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 27, 29, 31, 33}},
        {{13}, {2, 4, 10, 12, 14, 16}},
        {{15}, {2, 4}},
        {{17}, {2}},
        {{19}, {4, 6, 8, 10, 12, 14}},
        {{22, 24}, {2, 4, 6, 8, 10, 12, 14, 16}},
        {{23}, {18, 20}},
    };
    for (const auto& [rows, cols] : cells)
        for (int row : rows)
            for (int col : cols) ss2.setText(col, row, "");
    for (ui::ImNumber* box : {&imPtanka, &imHtanka, &imNsa, &imNritu}) box->clear();
}

// Shows machine item i, from 1 to 3, in row i + 1. The second index of the price tables is 0 for
// the standard price and 1 for the district price; the district price in column 5 is left to
// showPricedCells.
void DBpack::ShowPackKRow(int i) {
    const int r = i + 1;
    ss.setText(2, r, calc.KSpec[at(i - 1)]);
    ss.setText(4, r, shown(d(cell(calc.KPrice, i, 0)), "#,##0"));
    // factor leaves the cell empty for 1 as well as for 0, so an item without a premium shows no
    // number.
    ss.setText(6, r, factor(calc.KFactor[at(i - 1)]));
    ss.setText(7, r, shown(d(cell(calc.KUnitPrice, i, 1)), "#,##0"));
    ss.setText(11, r, calc.KCode[at(i - 1)] != 0 ? std::to_string(calc.KCode[at(i - 1)]) : std::string());
    ss.setText(13, r, calc.ItemName[kGroupK][at(i)]);
    ss.setText(14, r, calc.ItemUnit[kGroupK][at(i)]);
    ss.setText(12, r, calc.ItemMark[kGroupK][at(i)]);
}

// Shows labour item i, from 1 to 4, in row i + 5. Its premium in column 6 becomes editable only
// when the item has a ratio, meaning it takes part in this composition.
void DBpack::ShowPackRRow(int i) {
    const int r = i + 5;
    ss.setText(2, r, calc.RSpec[at(i - 1)]);
    ss.setText(4, r, shown(d(cell(calc.RPrice, i, 0)), "#,##0"));
    ss.setText(6, r, factor(calc.RFactor[at(i - 1)]));
    ss.setText(7, r, shown(d(cell(calc.RUnitPrice, i, 1)), "#,##0"));
    ss.setText(11, r, calc.RCode[at(i - 1)] != 0 ? std::to_string(calc.RCode[at(i - 1)]) : std::string());
    ss.setText(13, r, calc.ItemName[kGroupR][at(i)]);
    ss.setText(14, r, calc.ItemUnit[kGroupR][at(i)]);
    if (calc.RRatio[at(i)] != 0) ss.setLock(6, r, false);
}

// Shows material item i, from 1 to 4, in row i + 10, with quantities and unit prices for standard
// and district. The standard and district prices in columns 4 and 5 come from showPricedCells
// after they are computed.
void DBpack::ShowPackZRow(int i) {
    const int r = i + 10;
    ss.setText(2, r, calc.ZSpec[at(i - 1)]);
    ss.setText(6, r, factor(cell(calc.ZQty, i, 0)));
    ss.setText(7, r, shown(d(cell(calc.ZUnitPrice, i, 0)), "#,##0.0"));
    ss.setText(8, r, factor(cell(calc.ZQty, i, 1)));
    ss.setText(9, r, shown(d(cell(calc.ZUnitPrice, i, 1)), "#,##0.0"));
    ss.setText(11, r, calc.ZCode[at(i - 1)] != 0 ? std::to_string(calc.ZCode[at(i - 1)]) : std::string());
    ss.setText(13, r, calc.ItemName[kGroupZ][at(i)]);
    ss.setText(14, r, calc.ItemUnit[kGroupZ][at(i)]);
    // Opens columns 6 to 12 of a material in use: quantities, unit prices, the supplied check, the
    // code and the classification cell. A material without a ratio stays locked.
    if (calc.ZRatio[at(i)] != 0)
        for (int col = 6; col <= 12; ++col) ss.setLock(col, r, false);
}

// The group S has a single item, always in row 15. Its column 10 stays locked, as there is no
// supplied check for it.
void DBpack::ShowPackSRow() {
    ss.setText(2, 15, calc.SSpec[0]);
    ss.setText(6, 15, factor(cell(calc.SQty, 1, 0)));
    ss.setText(7, 15, shown(d(cell(calc.SUnitPrice, 1, 0)), "#,##0.0"));
    ss.setText(8, 15, factor(cell(calc.SQty, 1, 1)));
    ss.setText(9, 15, shown(d(cell(calc.SUnitPrice, 1, 1)), "#,##0.0"));
    ss.setText(11, 15, calc.SCode[0] != 0 ? std::to_string(calc.SCode[0]) : std::string());
    ss.setText(13, 15, calc.ItemName[kGroupS][1]);
    ss.setText(14, 15, calc.ItemUnit[kGroupS][1]);
    if (calc.SRatio[1] != 0)
        for (int col : {6, 7, 8, 9, 11}) ss.setLock(col, 15, false);
}

// Ratio 0 of a group goes to its heading row and ratio e to the row e below it, so RRatio[2]
// appears in row 5 + 2 = 7. S has no heading row and shows its one ratio in row 15.
void DBpack::ShowPackRatios() {
    for (int e = 0; e <= 3; ++e) ss.setText(3, 1 + e, shown(calc.KRatio[at(e)], "0.00"));
    for (int e = 0; e <= 4; ++e) ss.setText(3, 5 + e, shown(calc.RRatio[at(e)], "0.00"));
    for (int e = 0; e <= 4; ++e) ss.setText(3, 10 + e, shown(calc.ZRatio[at(e)], "0.00"));
    ss.setText(3, 15, shown(calc.SRatio[1], "0"));
}

// Writes the prices that a computation can change, which is why recompute calls it each time. K
// and R need only the district price here, as their standard price was written with the row.
void DBpack::showPricedCells() {
    for (int i = 1; i <= 3; ++i) ss.setText(5, i + 1, shown(d(cell(calc.KPrice, i, 1)), "#,##0"));
    for (int i = 1; i <= 4; ++i) {
        ss.setText(5, i + 5, shown(d(cell(calc.RPrice, i, 1)), "#,##0"));
        ss.setText(4, i + 10, shown(d(cell(calc.ZPrice, i, 0)), "#,##0.0"));
        ss.setText(5, i + 10, shown(d(cell(calc.ZPrice, i, 1)), "#,##0.0"));
    }
    ss.setText(4, 15, shown(d(cell(calc.SPrice, 1, 0)), "#,##0"));
    ss.setText(5, 15, shown(d(cell(calc.SPrice, 1, 1)), "#,##0"));
}

void DBpack::showEstQuantities() {
    auto q = [](vb::Single v) { return v == 0 ? std::string() : vb::NumText(v); };
    for (int i = 1; i <= 3; ++i) ss.setText(15, i + 1, q(calc.KEstQty[at(i)]));
    for (int i = 1; i <= 4; ++i) {
        ss.setText(15, i + 5, q(calc.REstQty[at(i)]));
        ss.setText(15, i + 10, q(calc.ZEstQty[at(i)]));
    }
    ss.setText(15, 15, q(calc.SEstQty[1]));
}

// Writes the formula with its numbers into ss2. The sheet is emptied first because put skips
// zeros, and a value that has become 0 would otherwise leave the old number standing.
void DBpack::ShowPackFormula() {
    ClearFormulaGrid();
    auto put = [this](int col, int row, auto v) {
        if (v != 0) ss2.setText(col, row, formulaText(v));
    };
    // One group: items in rows top / top+2, the item ratios of the
    // denominator in row top+2 from column firstSum, the group ratio at 29.
    auto group = [&](int top, int items, const std::array<vb::Single, 5>& ratio, auto price, int firstSum,
                     int sumStep) {
        // Item 2 of a group has its ratio in column 6 * 2 - 4 = 8 over 100, and its district price
        // in column 10 over the standard price. The ratio is repeated in column 27 + 2 = 29 of the
        // lower row. Items without a ratio leave their places empty.
        for (int i = 1; i <= items; ++i) {
            const vb::Single g = ratio[at(i)];
            if (g == 0) continue;
            ss2.setText(6 * i - 4, top, formulaText(g));
            ss2.setText(6 * i - 4, top + 2, "100");
            put(6 * i - 2, top, d(price(i, 1)));
            put(6 * i - 2, top + 2, d(price(i, 0)));
            put(firstSum + sumStep * (i - 1), top + 2, g);
        }
        // The group's total ratio stands in the upper row, above the item ratios of the lower one.
        put(29, top, ratio[0]);
    };
    group(1, 3, calc.KRatio, [&](int i, int c) { return cell(calc.KPrice, i, c); }, 27, 2);
    group(5, 4, calc.RRatio, [&](int i, int c) { return cell(calc.RPrice, i, c); }, 27, 2);
    group(9, 4, calc.ZRatio, [&](int i, int c) { return cell(calc.ZPrice, i, c); }, 27, 2);
    bool supplied = false;
    // Supplied materials are listed again below, four columns apart: material 3 has its ratio in
    // column 10 and its prices in column 12. The flag is set before the ratio is tested, so it
    // reports a tick even on a material without a ratio.
    for (int i = 1; i <= 4; ++i) {
        if (calc.ZSupplied[at(i - 1)] != "1") continue;
        supplied = true;
        const vb::Single g = calc.ZRatio[at(i)];
        if (g == 0) continue;
        ss2.setText(4 * i - 2, 22, formulaText(g));
        ss2.setText(4 * i - 2, 24, "100");
        put(4 * i, 22, d(cell(calc.ZPrice, i, 1)));
        put(4 * i, 24, d(cell(calc.ZPrice, i, 0)));
    }
    if (calc.SuppliedFactor != 0) {
        put(18, 23, calc.SuppliedFactor);
        put(20, 23, AreaBase(calc.StdPrice, PackAreaUnit));
    }
    if (calc.SRatio[1] != 0) {
        ss2.setText(2, 13, formulaText(calc.SRatio[1]));
        ss2.setText(2, 15, "100");
        put(4, 13, d(cell(calc.SPrice, 1, 1)));
        put(4, 15, d(cell(calc.SPrice, 1, 0)));
    }
    // The group ratios of K, R, Z and S side by side; S has no total of its own, so its item ratio
    // is used.
    put(10, 13, calc.KRatio[0]);
    put(12, 13, calc.RRatio[0]);
    put(14, 13, calc.ZRatio[0]);
    put(16, 13, calc.SRatio[1]);
    put(2, 17, calc.PriceFactor);
    // The gross price with a supplied material is on the base of the
    // price's unit, as the rounded price is.
    SetGrossPackPrice(calc, PackAreaUnit);
    // PackPrice is read in the lines below, so it must already have been set for the current unit
    // by the call above.
    put(4, 19, calc.PriceFactor);
    put(6, 19, AreaBase(calc.StdPrice, PackAreaUnit));
    put(8, 19, calc.PackPrice);
    // Only with a supplied material is the deduction shown: the gross price, the supplied amount
    // and the price that remains.
    if (supplied) {
        put(10, 19, calc.PackPrice);
        put(12, 19, calc.SuppliedAmount);
        put(14, 19, calc.ShownPrice);
    }
    if (IsAreaPriced(packWorkTypeId())) {
        FrameTANI.setVisible(true);
        ShowAreaUnitChoices();
    }
    ShowPackPriceBoxes();
}

// Shows the standard price in the chosen unit, the package price, their difference and the
// difference in percent. A base of 1000 and a price of 1100 give 100 and 10.00. Without a standard
// price the percentage is cleared, since it would divide by zero.
void DBpack::ShowPackPriceBoxes() {
    const double base = AreaBase(calc.StdPrice, PackAreaUnit);
    imHtanka.setValue(base);
    imPtanka.setValue(calc.ShownPrice);
    imNsa.setValue(calc.ShownPrice - base);
    if (calc.StdPrice != 0) imNritu.setValue((calc.ShownPrice - base) / base * 100);
    else imNritu.clear();
}

void DBpack::ShowAreaUnitChoices() {
    static const char* const names[] = {"㎡", "ha", "a"};
    for (std::size_t i = 0; i < 3; ++i) OptionTani[i]->setCaption(names[i]);
}

// Gives the position of the chosen button, or 0 when none is set. The positions are those of the
// captions in build.
int16_t DBpack::roundingChoice() const {
    for (int16_t i = 0; i < 3; ++i)
        if (Option1[at(i)]->value()) return i;
    return 0;
}

// The common path after an edit: compute, then show what depends on the result. ComPUT is switched
// off because the price dialog still holds the earlier price; the user has to decide again before
// registering.
void DBpack::recompute() {
    ComputePackPrice(calc, PackAreaUnit, roundingChoice());
    showPricedCells();
    showEstQuantities();
    ShowPackFormula();
    ComOK.setEnabled(true);
    ComPUT.setEnabled(false);
}

// A cell the user is to look at: yellow, active, the grid focused and Enter sent.
void DBpack::pointAt(int row, int col) {
    // This method takes row before column, while the grid's own calls take column before row.
    // Swapping the arguments would compile without complaint and mark a different cell.
    ss.setBackColor(col, row, kYellow);
    ss.setActiveCell(col, row);
    ss.setFocus();
    ui::SendKeyPress(ui::kKeyReturn);
}

// ---- grid edits ------------------------------------------------------------------------

bool DBpack::live() const { return vb::Val(calc.CalcShown) != 0 && calc.FormBusy != 1; }

// Takes an edit into calc while a calculation is shown. ApplyGridValue says whether the cell
// counts; recompute runs only when it does.
void DBpack::gridChanged(int col, int row) {
    ss.setCol(col);
    ss.setRow(row);
    if (!live()) return;
    if (ApplyGridValue(calc, col, row, ss.getValue(col, row))) recompute();
}

// Answers the supplied check boxes in column 10. Row 12 sets ZSupplied[1], the mark of material 2,
// and the price is computed again with or without the supplied amount.
void DBpack::gridButton(int col, int row) {
    ss.setCol(col);
    ss.setRow(row);
    if (!live() || col != 10 || row < 11 || row > 14) return;
    calc.ZSupplied[at(row - 11)] = ss.getText(col, row);
    recompute();
}

void DBpack::gridClicked(int col, int row) {
    ss.setCol(col);
    ss.setRow(row);
    // The marking comes before the tests below, so an unlocked cell turns yellow on a click even
    // when the click does nothing else.
    if (row >= 1 && col >= 1 && !ss.styleAt(col, row).lock) ss.setBackColor(col, row, kYellow);
    if ((row > 10 && col != 12) || !live() || row <= 2) return;
    // The two words in row 5 work as buttons: column 8 for the night premium, column 9 for none.
    // This tells ApplyLabourButton which of the two was chosen.
    if (row == 5 && (col == 8 || col == 9)) {
        ApplyLabourButton(calc, col == 8, shell::state().WorkWeekFactors);
        // Written by hand instead of with factor, so a premium of 1 appears as 1.000 after the
        // button and the user sees that it was set. Labour items without a ratio are left out.
        for (int i = 1; i <= 4; ++i)
            if (calc.RRatio[at(i)] > 0) {
                const vb::Single f = calc.RFactor[at(i - 1)];
                ss.setText(6, i + 5, f == 0 ? std::string() : vb::Format(vb::ShownValue(f), "0.000"));
            }
        recompute();
        return;
    }
    // Material rows start at 11, so row - 10 is the item number. The picker opens at the class of
    // the item now in that row.
    if (col == 12 && row >= 11 && row <= 14 && calc.ZRatio[at(row - 10)] != 0)
        openClassPicker("ss", calc.ItemClassCode[kGroupZ][at(row - 10)]);
}

// The classification picker at `classCode`, opened anew for a set class.
// While this window is open its pick leads to the unit-price search, whose
// pick comes back into the grid's active row.
void DBpack::openClassPicker(const char* command, const std::string& classCode) {
    // Remembered so that classMenu can open at the same class again when the active row has no
    // item of its own.
    PickerClass = classCode;
    if (classCode != std::string(3, '\0') && ui::forms().isLoaded(shell::form::BUN_SENTAKU))
        ui::forms().unload(shell::form::BUN_SENTAKU);
    // The request and the class are handed over before the picker is opened, so both are in place
    // when it starts.
    shell::HandPickRequest(shell::form::BUN_SENTAKU, kSearchRequest);
    shell::HandSearch(shell::form::BUN_SENTAKU, {.classKey = classCode});
    shell::OpenListedCompanion(CommandWindows(), *this, command, shell::form::BUN_SENTAKU, ui::OpenerMode::Keep);
}

// 分類: the picker at the class of the active row's item; a row without an
// item keeps the class picked before.
void DBpack::classMenu() {
    // The row is turned into group and item by the plan of layOutGrid: row 7 is R item 7 - 5 = 2.
    // On a heading row PickerClass is kept.
    const int r = ss.activeRow();
    std::string code = PickerClass;
    if (r >= 2 && r <= 4) code = calc.ItemClassCode[kGroupK][at(r - 1)];
    else if (r >= 6 && r <= 9) code = calc.ItemClassCode[kGroupR][at(r - 5)];
    else if (r >= 11 && r <= 14) code = calc.ItemClassCode[kGroupZ][at(r - 10)];
    else if (r == 15) code = calc.ItemClassCode[kGroupS][1];
    openClassPicker("BUNKENsaku", code);
}

// Enter acts on the code column alone; other columns are handled by gridChanged when their value
// changes.
void DBpack::gridKey(int16_t& key) {
    if (key != ui::kKeyReturn || !live()) return;
    const int row = ss.activeRow(), col = ss.activeCol();
    ss.setCol(col);
    ss.setRow(row);
    if (col == 11) EnterCode(row);
}

void DBpack::takePriceCode(const std::string& code) {
    // A price picked in a search window goes to the row active at that moment, so moving the
    // cursor while the search is open changes the target. Without a shown calculation the code is
    // written but not looked up.
    const int row = ss.activeRow();
    if (row < 1) return;
    ss.setText(11, row, code);
    ss.setActiveCell(11, row);
    if (live()) EnterCode(row);
}

// A code entered for the item of a row: looked up, the row's price, code,
// name and unit shown and the price computed again. A code found nowhere is
// reported and kept, with no price.
void DBpack::EnterCode(int row) {
    // A refused code leads back to the cell and changes nothing further here; a code that needs no
    // action ends silently. The code being made is passed along with the one typed.
    const CodeEntry e = EnterItemCode(job::ShownJobFiles(), calc, row, ss.getValue(11, row), madeCode());
    if (e.refused) return pointAt(row, 11);
    if (!e.acted) return;
    const std::string title = "no " + std::to_string(e.code);
    // A missing item or a zero price is reported and the cell marked, but the method goes on, so
    // the row and the total reflect the code just entered.
    if (e.notFound) {
        ui::msgBox("該当データがありません。", ui::vbOKOnly | ui::vbInformation, title);
        pointAt(row, 11);
    }
    if (e.zeroPrice && e.code != 0) {
        ui::msgBox("単価が　0　です。", ui::vbOKOnly | ui::vbInformation, title);
        pointAt(row, 11);
    }
    const GridItem it = CodeEntryItem(row);
    const double price = e.found.price.toDouble();
    ss.setText(it.group == kGroupK ? 7 : 9, row, shown(price, it.group == kGroupK ? "#,##0" : "#,##0.0"));
    ss.setText(11, row, e.code != 0 ? std::to_string(e.code) : std::string());
    ss.setText(13, row, calc.ItemName[at(it.group)][at(it.item)]);
    ss.setText(14, row, calc.ItemUnit[at(it.group)][at(it.item)]);
    recompute();
    // After a new code the record in the price dialog no longer matches the screen. Preview and
    // print are hidden until decide fills that record again.
    DATAPREVIEW.setVisible(false);
    DATAPRINT.setVisible(false);
}

// 計算ﾃﾞｰﾀ消去: the price becomes an ordinary one again. The job's package
// record is cleared when MEITANB stores the price with no work type.
void DBpack::ClearPackCalculation() {
    // Cancel is the default button, so a stray Enter does not clear the calculation.
    if (ui::msgBox("計算結果をクリアし、通常の単価に戻します。", ui::vbOKCancel | ui::vbDefaultButton2,
                   std::string("計算ﾊﾟﾗﾒｰﾀｸﾘｱ")) != ui::vbOK)
        return;
    master::MEITANB& m = priceForm();
    if (!m.isLoaded()) m.Show();
    // The record and the work type are cleared together: the work type at 0 is what marks the
    // price as an ordinary one when the dialog stores it.
    m.PackRecordBuf = store::ClearedPackRecord();
    m.PackWorkTypeId = 0;
    Label9.setCaption("");
    m.LabelPACK.setCaption("");
    // Level 0 is kept, so the work type list stays in view and a new calculation can start from it
    // without choosing the category again.
    ResetLevels(calc, 1);
    for (int n = 1; n <= 9; ++n) {
        Combo1[at(n)]->setVisible(false);
        calc.CondEntryParent[at(n)].fill(std::string());
    }
    ResetPackCalc(calc);
    ClearCompositionGrid();
    ClearFormulaGrid();
    ComOK.setEnabled(false);
    ComPUT.setEnabled(false);
}

// ---- the unit-price word search -------------------------------------------------------------

void DBpack::openWordSearch() {
    // The word list is filled at each opening, so it includes words added since the panel was last
    // shown.
    FrameMJ.setVisible(true);
    shell::SearchWordListBox list(Listdic2);
    shell::FillSearchWordList(list);
    imTextMJ.setFocus();
}

// The words searched among the basic (基本単価) or the job's (臨時単価)
// prices; a price picked there comes back into the grid's active row.
void DBpack::startWordSearch() {
    // StartPriceSearch reads the words and the two checks. Closed hides the panel, Refused leaves
    // it open for another try, and Started goes on with search filled in.
    shell::PriceSearch search;
    switch (shell::StartPriceSearch(imTextMJ.text(), CheckMJ1.value() == 1, CheckMJ2.value() == 1, searchLast_, search)) {
    case shell::PriceSearchStart::Closed: FrameMJ.setVisible(false); return;
    case shell::PriceSearchStart::Refused: return;
    case shell::PriceSearchStart::Started: break;
    }
    FrameMJ.setVisible(false);
    // Open result windows are closed before the new one is opened, so it starts with this search
    // and not with the list of an earlier one.
    for (const char* f : {shell::form::BUN_SENTAKU, shell::form::bunken, shell::form::bunkenB})
        if (ui::forms().isLoaded(f)) ui::forms().unload(f);
    const char* results = OptionMJ[1]->value() ? shell::form::bunkenB : shell::form::bunken;
    shell::HandSearch(results, search);
    shell::HandPickRequest(results, kSearchRequest);
    shell::OpenListedCompanion(CommandWindows(), *this, "ComKensaku", results, ui::OpenerMode::Keep);
}

// ---- the package search ---------------------------------------------------------------------

// 検索開始: the packages whose name contains the word; the word is bound as
// data, and a failed query is reported with the window left open.
void DBpack::searchPackages() {
    // A blank word starts no query and leaves the earlier hits in the list.
    const std::string w = text::trimBlanks(imMEISHO.text());
    if (w.empty()) return;
    // Emptied before the query, so a failure or an empty result does not leave hits that belong to
    // another word.
    SSken.setMaxRows(0);
    std::vector<PackSearchHit> hits;
    if (!reportFailure([&] {
            SqlPackSource source(PackDbConnection());
            hits = SearchPackages(source, w);
        }))
        return;
    if (hits.empty()) {
        ui::msgBox("該当データがありません", ui::vbOKOnly, w);
        imMEISHO.setFocus();
        return;
    }
    // Grid rows count from 1, so hits[0] goes to row 1. Column 6 carries the work type's id, which
    // pickPackage reads back on a double click.
    SSken.setMaxRows(static_cast<int>(hits.size()));
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const PackSearchHit& h = hits[i];
        SSken.setText(1, row, h.listed);
        SSken.setText(2, row, h.categoryName);
        SSken.setText(3, row, h.civil);
        SSken.setText(4, row, h.chisan);
        SSken.setText(5, row, h.norin);
        SSken.setText(6, row, std::to_string(h.xid));
    }
    SSken.setVisible(true);
}

// A package picked in the search: its category is chosen, its category's
// work types listed and the calculation cleared.
void DBpack::pickPackage(int row) {
    // Prepares the lists for the package picked: its category is selected and the work types of
    // that category are listed. The work type itself is left for the user to choose in the first
    // list, which starts the walk.
    Combo2.setVisible(true);
    for (auto* c : Combo1) c->setVisible(false);
    CurrentCategory.clear();
    // cut: a code read from a cell, a whole number
    const auto id = static_cast<int16_t>(vb::Val(SSken.getValue(6, row)));
    packWorkTypeId() = id;
    if (id == 0) return;
    Label9.setCaption(std::to_string(id));
    reportFailure([&] {
        if (const auto w = SqlPackSource(PackDbConnection()).workType(id)) CurrentCategory = w->category;
    });
    if (!CurrentCategory.empty())
        for (std::size_t k = 0; k < CategoryCodes.size(); ++k)
            if (CategoryCodes[k] == CurrentCategory) {
                // Selecting the entry can run categoryChosen, which does much of the same
                // clearing. The steps below do it in any case, also when the category is not in
                // the list and nothing is selected.
                Combo2.setListIndex(static_cast<int>(k));
                break;
            }
    ResetLevels(calc, 0);
    for (auto& level : calc.CondEntryParent) level.fill(std::string());
    for (auto* c : Combo1) c->setVisible(false);
    ResetPackCalc(calc);
    ClearCompositionGrid();
    ClearFormulaGrid();
    clearStdData();
    Combo1[0]->setVisible(true);
    reportFailure([this] { ListPackWorkTypes(); });
    ComOK.setEnabled(false);
    ComPUT.setEnabled(false);
    FrameKen.setVisible(false);
}

// A package document opened with the desktop; a missing one is reported
// under the command's name. The market-price document's path is refreshed
// first, as the price windows do.
void DBpack::openPackDocument(const std::string& path, const char* title) {
    shell::ReadMarketPdfPath();
    if (ui::shellOpen(vb::hostPath(path)) == ui::shellFileNotFound)
        ui::msgBox("インストールされていません。", ui::vbOKOnly | ui::vbExclamation, std::string(title));
}

// ---- the calculation sheet ----------------------------------------------------------------

// プレビュー and 印刷 are offered while the price dialog's record is the
// calculation on the screen.
void DBpack::showPrintCommands(bool on) {
    DATAPREVIEW.setVisible(on);
    DATAPRINT.setVisible(on);
}

// The sheet of the calculation as 決定 or the reload left it, under the
// heading of the window's texts.
void DBpack::printSheet(int16_t direct) {
    // Without a print registered under this name the command does nothing.
    if (!shell::hasPrint(shell::form::DB_P_P)) return;
    // The heading is the window's own: no other window's price record is
    // written for it.
    store::TankaRecordB b;
    b.Code = madeCode();
    b.Unit = text::rtrimBlanks(imText3.text());
    b.Spec = text::rtrimBlanks(imText2.text());
    b.Name = text::rtrimBlanks(imText1.text());
    b.Memo = text::rtrimBlanks(imMEMO.text());
    b.MemoPrint = Check1.value() == 1 ? "1" : "";
    shell::PrintRequest request;
    request.DirectPrint = direct;
    request.Content = print::PackSheetSource{priceForm().PackRecordBuf, b};
    shell::runPrint(shell::form::DB_P_P, request);
}

// ---- 決定 and 登録 ------------------------------------------------------------------------

void DBpack::decide() {
    // Checks the calculation and hands it to the price dialog without storing it. Doubtful values
    // are asked about one after another; Cancel at a question stops here with the cell marked, and
    // OK accepts the value.
    if (vb::Val(calc.CalcShown) == 0) return;
    auto ask = [](const std::string& prompt, const std::string& title) {
        return ui::msgBox(prompt, ui::vbOKCancel | ui::vbDefaultButton2, title) == ui::vbOK;
    };
    // Only items with a ratio are asked about, as the others do not enter the price. The number in
    // the message is the item within its group: machine 2 is called 2行 and stands in grid row 3.
    for (int i = 1; i <= 3; ++i)
        if (calc.KRatio[at(i)] != 0 && cell(calc.KPrice, i, 1) == dec::Currency{} &&
            !ask(std::to_string(i) + "行　機械単価が　0　です。", ""))
            return pointAt(i + 1, 11);
    for (int i = 1; i <= 4; ++i)
        if (calc.RRatio[at(i)] != 0 && cell(calc.RPrice, i, 1) == dec::Currency{} &&
            !ask(std::to_string(i) + "行　労務単価が　0　です。", ""))
            return pointAt(i + 5, 11);
    for (int i = 1; i <= 4; ++i)
        if (calc.ZRatio[at(i)] != 0 && cell(calc.ZPrice, i, 1) == dec::Currency{} &&
            !ask(std::to_string(i) + "行　材料単価が　0　です。", ""))
            return pointAt(i + 10, 11);
    if (calc.SRatio[1] != 0 && cell(calc.SPrice, 1, 1) == dec::Currency{} && !ask("市場単価が　0　です。", ""))
        return pointAt(15, 11);
    // Only material 1 carries the base quantity: it is asked about whenever
    // it is half-entered, whatever the rows after it hold.
    const vb::Single standard = cell(calc.ZQty, 1, 0), area = cell(calc.ZQty, 1, 1);
    // The question comes when exactly one of the two quantities is 0; both empty or both filled is
    // accepted. Cancel leads to the empty one, column 8 for the district and column 6 for the
    // standard quantity.
    if ((standard == 0) != (area == 0) && !ask("実数量が入っていませんがいいですか?", "1行目(材料)"))
        return pointAt(11, area == 0 ? 8 : 6);

    // The price dialog takes the price; opened from a sheet it is loaded
    // here, with no price of its own, so its 登録 stores nothing.
    master::MEITANB& m = priceForm();
    if (!m.isLoaded()) {
        shell::HandPickRequest(shell::form::MEITANB, request());
        m.Show();
    }
    // The dialog's check is ticked when the price has decimals: 1234.5 - 1234 leaves 0.5 and ticks
    // it, while 1234 leaves 0 and clears it.
    const double price = calc.ShownPrice;
    // cut: whether the shown package price has decimals: nothing is cut
    m.Check2.setValue(price - vb::Int(price + 0.00001) != 0 ? 1 : 0);
    textsToPriceForm();
    m.imNumber1.setValue(price);
    m.imNumber2.setValue(0);
    m.imNumber3.setValue(0);
    // This record is what the calculation sheet prints and what the dialog takes as the stored
    // calculation, with the number of the standard data it was built on.
    m.PackRecordBuf = FillPackRecord(calc, packWorkTypeId(), shownStdData_);
    ComOK.setEnabled(false);
    // The one place where ComPUT is enabled, so a price can be registered only after it has been
    // decided. recompute takes it back.
    ComPUT.setEnabled(true);
    showPrintCommands(true);
    m.LabelPACK.setCaption("施工パッケージ単価");
    m.CheckKz.setValue(0);
    m.CSOpt1.setListIndex(0);
    // Form_QueryUnload passes this to the price dialog, so closing the window after a decision
    // differs from closing it without one.
    priceHanded_ = true;
    ComPUT.setFocus();
}

// The name, specification, unit and memo into MEITANB's boxes as their
// fields hold them, and the memo-print choice.
void DBpack::textsToPriceForm() {
    master::MEITANB& m = priceForm();
    // The texts are fitted to the widths of the dialog's fields, 30, 30, 4 and 40, so longer input
    // is cut here on its way to the dialog.
    m.imText2.setText(text::fitText(text::rtrimBlanks(imText1.text()), 30));
    m.imText3.setText(text::fitText(text::rtrimBlanks(imText2.text()), 30));
    m.imText4.setText(text::fitText(text::rtrimBlanks(imText3.text()), 4));
    m.imMEMO.setText(text::fitText(text::rtrimBlanks(imMEMO.text()), 40));
    m.Check1.setValue(Check1.value() == 1 ? 1 : 0);
}

void DBpack::registerPrice() {
    master::MEITANB& m = priceForm();
    // Opened from a sheet, the price dialog holds no price that its 登録
    // could store the calculation under: said, and the window stays open
    // (its calculation sheet can still be printed).
    if (!m.holdsPrice()) {
        ui::msgBox("計算結果は登録されませんでした。\n臨時単価の画面から開いていないため、登録する単価がありません。",
                   ui::vbOKOnly | ui::vbExclamation, std::string("施工パッケージ"));
        return;
    }
    // The texts are sent again because they can be edited after decide while ComPUT is still
    // enabled.
    textsToPriceForm();
    m.Option1[static_cast<std::size_t>(master::KindOptionOf("9"))]->setValue(true);
    // This window is closed before the dialog's own register button is pressed, so the dialog has
    // heard of the handover by the time it stores. The reference m belongs to the other form and
    // stays usable after Unload.
    Unload();
    m.ComPUT.setValue(true);
}

void DBpack::addSp() {
    // Text already in the memo is not overwritten.
    if (!text::trimBlanks(imMEMO.text()).empty()) return;
    imMEMO.setText("SP");
    imMEMO.setFocus();
    // The End key puts the cursor behind the inserted text, so the user can go on typing after it.
    ui::SendKeyPress(ui::kKeyEnd);
    Check1.setValue(1);
    // The button returns through the memo's change handler once the memo is blank again.
    ComSP.setVisible(false);
}

}  // namespace pricedb
