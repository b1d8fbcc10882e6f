/*
 * One window class shows four price databases: classification trees below, and above them the
 * price list of the chosen node or of a search. Form_Load settles the file and BuildClassTree
 * reads the trees, storing the connection once they are complete. Node clicks, right clicks and
 * searches become a ListQuery, which loadPriceList opens, binds to a grid and has FormatPriceGrid
 * lay out. Enter or a double-click converts a row into boxes of the job price dialog. The grids
 * read through rows_ from ListRecordset, so a grid must be unbound before its recordset is
 * reopened, closed or destroyed.
 */
#include "pricedb/forms/db_browser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "master/forms/meitanb.h"
#include "platform/print/document.h"
#include "platform/print/grid_print.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "pricedb/forms/command_windows.h"
#include "pricedb/list_captions.h"
#include "pricedb/price_db_locations.h"
#include "pricedb/price_list_print.h"
#include "pricedb/price_take_over.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/search_words.h"
#include "shell/state.h"
#include "shellui/location_dialog.h"
#include "shellui/open_for_request.h"
#include "shellui/search_word_list_box.h"

namespace pricedb {

namespace {

// Grid colours (0x00BBGGRR).
constexpr ui::GridColor kWhite = 0xFFFFFF;
// Red is the lowest byte here, so 0x00FFFF is full red and green without blue; read as RGB it
// would be cyan.
constexpr ui::GridColor kYellow = 0x00FFFF;
constexpr ui::GridColor kLegendCode = 0xC4FFED;   // RGB 237, 255, 196
constexpr ui::GridColor kLegendHeads = 0xFFFF80;  // RGB 128, 255, 255
constexpr ui::GridColor kLegendBlank = 0xE6E6E6;  // RGB 230, 230, 230

// Takes the tree colours, which have red in the highest byte, the reverse of the grid colours
// above: 0x0000FF gives blue.
QColor qcolor(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

const char* preparingText(Browser b) {
    switch (b) {
    case Browser::Published: return "積算資料単価データベース準備中";
    case Browser::Construction: return "建設物価単価データベース準備中";
    case Browser::Rental: return "機械損料データベース準備中";
    case Browser::Reference: break;
    }
    return "参考単価データベース準備中";
}

const char* dbsetCaption(Browser b) {
    switch (b) {
    case Browser::Published: return "積算資料ﾃﾞｰﾀﾍﾞｰｽ設定(&T)";
    case Browser::Construction: return "建設物価ﾃﾞｰﾀﾍﾞｰｽ設定(&T)";
    case Browser::Rental: return "機械損料ﾃﾞｰﾀﾍﾞｰｽ設定(&T)";
    case Browser::Reference: break;
    }
    return "ﾃﾞｰﾀﾍﾞｰｽ設定(&T)";
}

// The legend of the trade codes: per row the three code/name pairs.
struct LegendRow {
    // An empty code means that the row has no such pair; buildLegend then leaves both cells blank.
    const char *stageCode, *stage, *tradeCode, *trade, *deliveryCode, *delivery;
};
// highlightLegendCodes compares these codes as text with the cells of the price list, so they must
// be spelled as the database spells them.
constexpr LegendRow kPublishedLegend[] = {
    {"10", "全段階", "10", "大口", "0", "_ (荷渡し対象外)"},
    {"11", "メーカー価格", "15", "大口（ア)", "1", "現場持込(運賃・荷卸込み)"},
    {"12", "メーカー･1次店", "16", "大口（イ)", "2", "現場持込(車上渡し)\u3000"},
    {"13", "1次店価格", "20", "中口", "3", "工場渡し"},
    {"14", "1･2次店価格\u3000", "30", "小口", "4", "店頭渡し"},
    {"15", "2次店価格\u3000", "99", "その他", "8", "港揚げ渡し"},
    {"16", "メーカー･2次店\u3000", "", "", "A", "現場渡し・戻し"},
    {"20", "専門工事業者", "", "", "B", "置場渡し・戻し"},
    {"30", "買い値", "", "", "X", "問屋店頭買い入れ価格"},
    {"98", "公表価格", "", "", "9", "その他"},
};
constexpr LegendRow kConstructionLegend[] = {
    {"1", "①", "1", "大口", "1", "工場渡し"},
    {"2", "②", "2", "小口", "2", "倉庫・店頭・岸着渡し"},
    {"3", "③", "3", "小売", "3", "現場持込(荷降し含む)\u3000\u3000\u3000"},
    {"4", "④", "4", "公表価格", "4", "現場持込(荷降し含まず)\u3000\u3000\u3000"},
    {"5", "⑤", "9", "限定せず", "5", "問屋・倉庫持込"},
    {"9", "限定せず", "", "", "9", "限定せず"},
};

// A number cell over a whole column, right-aligned with separators.
void numberColumn(ui::Grid& g, int col, const char* min, const char* max, int decimals) {
    g.setCellType(col, -1, ui::CellType::Number);
    g.setTypeNumberMin(col, -1, min);
    g.setTypeNumberMax(col, -1, max);
    g.setTypeNumberDecPlaces(col, -1, decimals);
    g.setTypeNumberShowSep(col, -1, true);
    g.setTypeHAlign(col, -1, ui::HAlign::Right);
}

void lockAll(ui::Grid& g) {
    // A column or row of -1 addresses all of them, here the whole sheet.
    g.setLock(-1, -1, true);
    g.setProtect(true);
}

constexpr const char* kNothingFound = "該当データはありません";

// A failed statement is shown and the browser goes on with what it had.
void reportFailedStatement(const vb::PlatformError& e) {
    ui::msgBox(e.text(), ui::vbOKOnly, "エラー" + std::to_string(e.number()));
}

}  // namespace

// ---- construction -----------------------------------------------------------------------

DbBrowser::DbBrowser(const char* name, Browser kind)
    : ui::Form(name),
      menuBar(this),
      fmcancel(menuBar.addItem("閉じる(&Q)")),
      dbmojiKEN(menuBar.addItem(kind == Browser::Rental ? "文字列検索(&S)" : "品名検索(&S)")),
      dbbikouKEN(menuBar.addItem("備考検索(&B)")),
      pageKEN(menuBar.addItem("掲載頁検索(&P)")),
      dbset(menuBar.addItem(dbsetCaption(kind))),
      ssprint(menuBar.addItem("印刷(&P)")),
      setDISP(menuBar.addItem("表示設定(&D)")),
      Frame1(this),
      Label2(&Frame1),
      ComDBcan(&Frame1),
      FrameMJ(this),
      Label3(&FrameMJ),
      imTextMJ(&FrameMJ),
      Listdic2(&FrameMJ),
      ComKensaku(&FrameMJ),
      ComCANm(&FrameMJ),
      ss2(this),
      Frame2(this),
      Label1(&Frame2),
      kind_(kind) {
    // The bare name stands until the tree is built; windowTitle then adds the path.
    setCaption(BrowserCaption(kind));
    shosai[0] = &setDISP.addItem("詳細表示");
    shosai[1] = &setDISP.addItem("簡易表示");
    const bool rental = kind == Browser::Rental;
    dbbikouKEN.setVisible(!rental);
    pageKEN.setVisible(!rental);
    setDISP.setVisible(rental);
    buildControls();
    // Must follow buildControls, which creates the grids and trees that the handlers are attached
    // to.
    wireEvents();
    // Closing the window goes the way of the menu item, which hides it: tree, list and connection
    // stay for the next time.
    setCloseAction([this] { fmcancel.click(); });
}

DbBrowser::~DbBrowser() {
    // The members holding the rows are destroyed before the base class deletes the child grids, so
    // a grid still bound would point to rows that are gone.
    for (ui::Grid* g : ss)
        if (g) g->bindRows(nullptr);
}

void DbBrowser::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    // The grids share the upper half (one shown at a time), which stays
    // theirs while they are hidden; the trees share the lower half.
    auto* upper = new QWidget(this);
    auto* grids = new QGridLayout(upper);
    grids->setContentsMargins(0, 0, 0, 0);
    auto* lower = new QHBoxLayout;
    for (int t = 0; t < treeCount(); ++t) {
        // Browsers with one tree fill slot 0 and leave the others null, which is why loops over
        // the whole array test the pointer.
        ss[static_cast<size_t>(t)] = new ui::Grid(upper);
        SSTree[static_cast<size_t>(t)] = new ui::Tree(this);
        grids->addWidget(ss[static_cast<size_t>(t)], 0, 0);
        lower->addWidget(SSTree[static_cast<size_t>(t)], 1);
    }
    if (kind_ == Browser::Published || kind_ == Browser::Construction) {
        buildLegend();
        lower->addWidget(&ss2);
    } else {
        ss2.setVisible(false);
    }
    if (kind_ == Browser::Rental) {
        Frame2.setCaption("");
        Label1.setText("転記区分");
        auto* opts = new QVBoxLayout(&Frame2);
        opts->addWidget(&Label1);
        // The position of a caption is the choice number TakeOverPrice hands to RentalTakeOver, so
        // the order must not change by itself.
        const char* captions[] = {"供用1日当り", "運転1時間当り", "１１欄供用日"};
        for (size_t i = 0; i < 3; ++i) {
            Option1[i] = new ui::OptionButton(&Frame2);
            Option1[i]->setCaption(captions[i]);
            opts->addWidget(Option1[i]);
        }
        lower->addWidget(&Frame2, 0, Qt::AlignTop);
    } else {
        Frame2.setVisible(false);
    }
    layout->addWidget(upper, 1);
    layout->addLayout(lower, 1);

    Label2.setText(QString::fromStdString(preparingText(kind_)));
    ComDBcan.setCaption("中止");
    auto* panel = new QHBoxLayout(&Frame1);
    panel->addWidget(&Label2);
    panel->addWidget(&ComDBcan);
    // The panel belongs to no layout and lies over the grids and trees at a fixed place;
    // BuildClassTree therefore raises it when showing it.
    Frame1.setGeometry(40, 80, 420, 60);

    FrameMJ.setCaption("基本単価検索");
    Label3.setText("文字列を入力してください");
    ComKensaku.setCaption("検索");
    ComCANm.setCaption("中止");
    auto* search = new QVBoxLayout(&FrameMJ);
    search->addWidget(&Label3);
    auto* row = new QHBoxLayout;
    row->addWidget(&imTextMJ, 1);
    row->addWidget(&ComKensaku);
    row->addWidget(&ComCANm);
    search->addLayout(row);
    search->addWidget(&Listdic2);
    FrameMJ.setGeometry(40, 80, 460, 240);
}

void DbBrowser::buildLegend() {
    // Three groups of code and name stand side by side: pair p uses columns 3p+1 and 3p+2, which
    // gives 1 and 2, 4 and 5, 7 and 8. Columns 3 and 6 are narrow gaps.
    ss2.setMaxCols(8);
    ss2.setMaxRows(13);
    for (int c = 3; c <= 8; ++c) ss2.setText(c, 0, " ");
    ss2.setText(1, 0, "コード");
    ss2.setText(2, 0, "名称");
    ss2.setText(2, 1, "流通段階コード");
    ss2.setText(5, 1, "取引区分コード");
    ss2.setText(8, 1, "荷渡コード");
    // The blank colour goes over the whole sheet first; headings and filled cells are painted over
    // it below.
    ss2.setBackColor(-1, -1, kLegendBlank);
    for (int c : {1, 4, 7}) {
        ss2.setText(c, 2, "ｺｰﾄﾞ");
        ss2.setText(c + 1, 2, "名称");
    }
    for (int c = 1; c <= 8; ++c)
        if (c != 3 && c != 6) ss2.setBackColor(c, 2, kLegendHeads);
    const bool published = kind_ == Browser::Published;
    const LegendRow* rows = published ? kPublishedLegend : kConstructionLegend;
    // These counts must equal the lengths of the two tables. Ten rows fill sheet rows 3 to 12, six
    // fill rows 3 to 8.
    const int count = published ? 10 : 6;
    for (int i = 0; i < count; ++i) {
        const int r = i + 3;
        const LegendRow& l = rows[i];
        const std::pair<const char*, const char*> pairs[] = {{l.stageCode, l.stage}, {l.tradeCode, l.trade},
                                                             {l.deliveryCode, l.delivery}};
        for (int p = 0; p < 3; ++p) {
            if (!*pairs[p].first) continue;
            ss2.setText(3 * p + 1, r, pairs[p].first);
            ss2.setText(3 * p + 2, r, pairs[p].second);
            ss2.setBackColor(3 * p + 1, r, kLegendCode);
            ss2.setBackColor(3 * p + 2, r, kLegendCode);
        }
    }
    const double widths[] = {5, 16, 1, 5, 14, 1, 5, 27};
    double total = 0;
    for (int c = 1; c <= 8; ++c) {
        ss2.setColWidth(c, widths[c - 1]);
        total += widths[c - 1];
    }
    ss2.setRowHeadersShow(false);
    lockAll(ss2);
    // cut: a size or position on the screen, not a figure
    ss2.setFixedWidth(static_cast<int>(ss2.charWidth() * (total + 6)));
}

void DbBrowser::wireEvents() {
    fmcancel.onClick = [this] { Hide(); };
    // Merely leaves a request: the build sees it at the next row, when the stop test in fillTree
    // looks at the token.
    ComDBcan.onClick = [this] { buildStop_.requestStop(); };
    dbmojiKEN.onClick = [this] { openSearch(kWordSearch); };
    dbbikouKEN.onClick = [this] { openSearch(kRemarkSearch); };
    pageKEN.onClick = [this] { openSearch(kPageSearch); };
    dbset.onClick = [this] { runDbSet(); };
    ssprint.onClick = [this] { printList(); };
    for (int i = 0; i < 2; ++i)
        shosai[static_cast<size_t>(i)]->onClick = [this, i] {
            shosai[0]->setChecked(i == 0);
            shosai[1]->setChecked(i == 1);
            // Without an open list boundFields falls back on the grid's own column count, and the
            // rental set-up would then add one more column at each switch.
            if (ListRecordset[0].isOpen()) FormatPriceGrid(0);
        };
    imTextMJ.onKeyPress = [this](int16_t& key) {
        if (key != 13) return;
        // The key is cleared so that the box does not handle Enter as well; pressing the button
        // keeps one path to runSearch.
        key = 0;
        ComKensaku.setValue(true);
    };
    ComKensaku.onClick = [this] { runSearch(); };
    ComCANm.onClick = [this] { FrameMJ.setVisible(false); };
    ui::closeOnEscape(FrameMJ, [this] { ComCANm.click(); });
    Listdic2.onClick = [this] {
        imTextMJ.setText(Listdic2.text());
        imTextMJ.setFocus();
    };
    for (int t = 0; t < treeCount(); ++t) {
        ui::Tree& tree = *SSTree[static_cast<size_t>(t)];
        // The node number passed in is not needed, since ListNodePrices asks the tree for its
        // selection; mouse and arrow keys can so share it.
        tree.onNodeClick = [this, t](int16_t) { ListNodePrices(t); };
        tree.onKeyUp = [this, t](int16_t& key, int16_t) {
            // Up (38) and Down (40) are handled on release, when the selection has already moved
            // to the new node.
            if (key == 38 || key == 40) ListNodePrices(t);
        };
        ui::Grid& g = *ss[static_cast<size_t>(t)];
        g.onLeaveCell = [this, t](int, int row, int, int newRow, bool&) { markCurrentRow(t, row, newRow); };
        g.onClick = [this](int, int row) {
            // Just these two browsers have a legend; in the others ss2 is hidden and was never
            // filled.
            if (kind_ == Browser::Published || kind_ == Browser::Construction) highlightLegendCodes(row);
            showJobPriceForm();
        };
        g.onDblClick = [this, t](int, int row) { TakeOverPrice(t, row); };
        // Enter takes the active row over as a double-click does, in every
        // browser alike.
        g.onKeyUp = [this, t, &g](int16_t& key, int16_t) {
            if (key == 13) TakeOverPrice(t, g.activeRow());
        };
        g.onMouseDown = [this, t](int16_t button, int16_t, float, float) { ListRelatedPrices(t, button); };
    }
}

// ---- loading, the tree and closing -------------------------------------------------------

void DbBrowser::Form_Load() {
    if (kind_ == Browser::Rental) RentalDbLayout = 0;
    if (kind_ == Browser::Reference) CurrentTreeIndex = 0;
    SearchMode = kListByNode;
    placeTopLeftFullWidth();
    setHeight(ui::screenHeightTwips() * 0.95);
    Frame1.setVisible(false);
    FrameMJ.setVisible(false);
    for (ui::Grid* g : ss)
        if (g) g->setVisible(false);
    if (kind_ == Browser::Rental) {
        Option1[0]->setValue(true);
        shosai[0]->setChecked(true);
        shosai[1]->setChecked(false);
    }
    // Shown before the database is opened, so that the progress panel and its 中止 button are on the
    // screen during the build.
    Show();
    if (kind_ == Browser::Reference) ResetRefDbLocation();
    // Matched by ReleaseDbConnection in Form_QueryUnload.
    UseDbConnection(kind_);
    // A file chosen below and then refused is taken back to this.
    const shell::LocationSnapshot before = shell::SnapshotLocation(LocationOf(kind_));
    DbOpenStatus = ReadDbLocation(kind_, shell::AskLocation);
    if (DbOpenStatus == kDbOpenCancelled) {
        // Without a database the reference browser stays open without trees.
        if (kind_ != Browser::Reference) closeUnbuilt();
        return;
    }
    // Highlights are later undone with this colour, so it is taken before a click can turn a cell
    // yellow.
    if (kind_ == Browser::Published || kind_ == Browser::Construction) LegendBackColor = ss2.styleAt(2, 4).backColor;
    if (!RunTreeBuild(kind_, DbOpenStatus, [this] { return BuildClassTree(); }, [this] { afterFileError(); },
                      shell::AskLocation, before))
        closeUnbuilt();
}

void DbBrowser::closeUnbuilt() {
    // A build stopped halfway returns with the hourglass still set.
    ui::setMousePointer(ui::vbDefault);
    Unload();
}

// Opened or brought up from the job price dialog: its request is kept.
void DbBrowser::Form_Activate() { keepDialogRequest(); }

void DbBrowser::keepDialogRequest() {
    const ui::Form* d = ui::forms().find(shell::form::MEITANB);
    // A null from find passes through dynamic_cast as null, so a dialog that was never made ends
    // the test quietly. A dialog without a request leaves the one kept earlier in place.
    if (auto* m = dynamic_cast<const master::MEITANB*>(d); m && m->isLoaded() && m->servedRequest())
        dialogRequest_ = m->servedRequest();
}

// Gives the dialog a price can go to, or null when no work area is open, or when the dialog is not
// loaded and no earlier request is known. Callers treat null as nothing to do, so a browser opened
// for looking up prices simply ignores the click.
master::MEITANB* DbBrowser::jobPriceDialog() {
    if (shell::state().WorkArea == 0) return nullptr;
    keepDialogRequest();
    // The "ss" entry of the browser's table in command_windows.cpp must name this dialog. The cast
    // is to a reference, so a form of another class would throw instead of giving null.
    auto& m =
        dynamic_cast<master::MEITANB&>(shell::ListedWindow(CommandWindows(), formName(), "ss", shell::form::MEITANB));
    if (m.isLoaded()) return &m;
    if (!dialogRequest_) return nullptr;
    // The request is handed over before the caller shows the dialog, which is not loaded yet at
    // this point.
    shell::HandPickRequest(shell::form::MEITANB, *dialogRequest_);
    return &m;
}

std::string DbBrowser::windowTitle() const {
    const auto& sh = shell::state();
    const std::string name = std::string(BrowserCaption(kind_)) + " : ";
    switch (kind_) {
    case Browser::Published:
    case Browser::Construction: return name + sh.PriceDbPath;
    // The year stays empty for a database without a readable 年度 table; the path then follows after
    // the two spaces alone.
    case Browser::Rental: return name + yearText_ + "  " + sh.RentalDbPath;
    case Browser::Reference: break;
    }
    return name + state().RefDbPath;
}

// Puts back what BuildClassTree had set when a file error broke it off: the progress panel and the
// hourglass. The title is renewed too, since the location may have changed.
void DbBrowser::afterFileError() {
    setCaption(windowTitle());
    Frame1.setVisible(false);
    ui::setMousePointer(ui::vbDefault);
}

// Reads the database anew and fills the trees. It returns false when the user stopped the build
// and true when it is complete; a database error that is not caught in the reading functions
// leaves as an exception. RunTreeBuild and RunDbSet both call it, so it must work on a window that
// already holds a tree.
bool DbBrowser::BuildClassTree() {
    Frame1.setVisible(true);
    Frame1.raise();
    // A fresh token, or a stop asked for during an earlier build would end this one at its first
    // row.
    buildStop_ = shell::StopToken{};
    ui::setMousePointer(ui::vbHourglass);
    // The connection becomes the browser's once the tree is read from it.
    db::Connection c = NewDbConnection(kind_);
    if (kind_ == Browser::Rental) {
        // Reset first, so that changing from a database with a year to one without goes back to
        // layout 0.
        RentalDbLayout = 0;
        yearText_.clear();
        if (auto year = ReadRentalYear(c)) {
            setCaption(Caption() + " " + *year + " ");
            RentalDbLayout = 1;
            yearText_ = *year;
        }
    }
    if (kind_ == Browser::Reference) {
        PipeCostRules = ReadCodeRules(c, "管材費");
        DisposalRules = ReadCodeRules(c, "処分費");
    }
    for (int t = 0; t < treeCount(); ++t) {
        std::vector<std::vector<ClassRow>> levels;
        // The levels of a tree are read completely before its first node is made, because a node
        // needs the keys of the level above.
        for (int level = 1; level <= TreeLevels(kind_); ++level) levels.push_back(ReadClassLevel(c, kind_, t, level));
        bool stopped = false;
        fillTree(t, levels, &stopped);
        // The new connection is dropped with this return, and ConnectionOf still holds what it
        // held before.
        if (stopped) return false;
        ui::Grid& g = *ss[static_cast<size_t>(t)];
        lockAll(g);
        if (kind_ != Browser::Reference) g.setVisible(false);
    }
    if (kind_ == Browser::Reference) ss[0]->setVisible(false);
    ConnectionOf(kind_) = std::move(c);
    Show();
    SSTree[0]->setFocus();
    setCaption(windowTitle());
    ui::setMousePointer(ui::vbDefault);
    Frame1.setVisible(false);
    return true;
}

void DbBrowser::fillTree(int t, const std::vector<std::vector<ClassRow>>& levels, bool* stopped) {
    ui::Tree& tree = *SSTree[static_cast<size_t>(t)];
    tree.setRedraw(false);
    tree.clear();
    const ClassTree made = BuildTreeNodes(kind_, levels, [this] {
        // Lets the click on 中止 reach its handler while the loop is running; without it the token
        // would not change.
        ui::doEvents();
        return buildStop_.stopRequested();
    });
    tree.setTreeForeColor(qcolor(kTreeBlue));
    for (const TreeNode& n : made.nodes) {
        // Parent numbers fit the control because the tree was cleared and the nodes are added in
        // the order BuildTreeNodes numbered them: a parent is in place before its children.
        const int16_t index = n.parent == 0 ? tree.addTop(n.text) : tree.addChild(n.parent, n.text);
        if (n.color) tree.setNodeForeColor(index, qcolor(*n.color));
    }
    *stopped = made.stopped;
    if (made.stopped) return;
    // The reference browser lists prices for nodes of upper levels too, so it needs no such limit.
    if (kind_ != Browser::Reference) UpperNodeCount = made.UpperNodeCount;
    tree.setRedraw(true);
}

void DbBrowser::Form_QueryUnload(int16_t&, int) {
    for (size_t i = 0; i < ss.size(); ++i) {
        // The order matters: the grid lets go of the rows, then the recordset closes, and after
        // the loop the connection is released.
        if (ss[i]) ss[i]->bindRows(nullptr);
        ListRecordset[i].close();
    }
    ReleaseDbConnection(kind_);
}

void DbBrowser::runDbSet() {
    // A true answer closes the window here, the reverse of RunTreeBuild in Form_Load, where false
    // does.
    if (RunDbSet(kind_, DbOpenStatus, [this] { return BuildClassTree(); }, [this] { afterFileError(); },
                 shell::AskLocation))
        closeUnbuilt();
}

// ---- lists -------------------------------------------------------------------------------

int DbBrowser::boundFields(int grid) const {
    const db::Recordset& rs = ListRecordset[static_cast<size_t>(grid)];
    // The field count is preferred because the rental set-up widens the grid by a column of its
    // own, so maxCols can be one more than the fields.
    return rs.isOpen() ? rs.fieldCount() : ss[static_cast<size_t>(grid)]->maxCols();
}

// Opens a query in the slot of one grid and shows the result; false means that the statement
// failed and the user has been told. `whiten` is for a list that replaces another under the same
// active row, whose yellow would otherwise remain.
bool DbBrowser::loadPriceList(int grid, const ListQuery& q, bool whiten) {
    const auto i = static_cast<size_t>(grid);
    ui::Grid& g = *ss[i];
    try {
        // The bound grid reads from the recordset that the next line reopens.
        g.bindRows(nullptr);
        ListRecordset[i].open(q.sql, ConnectionOf(kind_), q.params);
    } catch (const vb::PlatformError& e) {
        reportFailedStatement(e);
        return false;
    }
    // The adapter refers to the recordset slot and not to one result, so it is made once and bound
    // again for later lists.
    if (!rows_[i]) rows_[i] = std::make_unique<db::RecordsetRows>(ListRecordset[i]);
    g.bindRows(rows_[i].get());
    // Needs the open recordset, whose field count decides which columns exist and which are
    // hidden.
    FormatPriceGrid(grid);
    if (whiten) g.setBackColor(-1, -1, kWhite);
    // The three grids lie in one cell of the layout, so the other two must go before this one is
    // shown.
    if (kind_ == Browser::Reference)
        for (int other = 0; other < 3; ++other)
            if (other != grid) ss[static_cast<size_t>(other)]->setVisible(false);
    g.setVisible(true);
    return true;
}

void DbBrowser::clearRowHighlight(int grid) {
    ui::Grid& g = *ss[static_cast<size_t>(grid)];
    // The mark is painted on the grid row and not tied to the price, so it is taken off before
    // another list fills the grid.
    if (g.activeRow() >= 1) g.setBackColor(-1, g.activeRow(), kWhite);
}

void DbBrowser::resetLegendColours() {
    for (int r = 3; r <= 12; ++r)
        for (int c : {1, 2, 7, 8}) ss2.setBackColor(c, r, LegendBackColor);
    // The published legend has six trade codes, in rows 3 to 8, against ten stage and delivery
    // codes; the cells below them keep the blank colour.
    for (int r = 3; r <= 8; ++r)
        for (int c : {4, 5}) ss2.setBackColor(c, r, LegendBackColor);
}

void DbBrowser::ListNodePrices(int t) {
    ui::Tree& tree = *SSTree[static_cast<size_t>(t)];
    const int16_t node = tree.selectedIndex();
    if (kind_ == Browser::Reference) {
        CurrentTreeIndex = static_cast<int16_t>(t);
        clearRowHighlight(t);
        SearchMode = kListByNode;
        ss[static_cast<size_t>(t)]->setVisible(false);
        if (node == 0) return;
        // Not every node yields a query; without one the grid stays hidden.
        if (auto q = RefNodeListQuery(t, tree.fullPath(node))) loadPriceList(t, *q);
        return;
    }
    clearRowHighlight(0);
    const bool legend = kind_ != Browser::Rental;
    if (legend) resetLegendColours();
    // Nodes are numbered level by level, so one comparison tells the lowest level: with 3, 10 and
    // 40 nodes on levels 1 to 3, prices are listed from node 54 on. Nodes above leave the present
    // list as it is.
    if (node == 0 || node <= UpperNodeCount) return;
    if (legend) SearchMode = kListByNode;
    ss[0]->setVisible(false);
    const int16_t parent = tree.parentOf(node);
    auto q = NodeListQuery(kind_, tree.nodeText(node), parent ? tree.nodeText(parent) : std::string(), tree.fullPath(node),
                           tree.nodeText(tree.rootOf(node)));
    if (q) loadPriceList(0, *q);
}

void DbBrowser::ListRelatedPrices(int grid, int16_t button) {
    if (button != 2 || kind_ == Browser::Rental) return;
    ui::Grid& g = *ss[static_cast<size_t>(grid)];
    if (g.activeRow() < 1) return;
    const int row = g.activeRow();
    // The query depends on the active column and reads cells of the active row; it is complete
    // before loadPriceList unbinds the grid those cells come from.
    auto q = RelatedListQuery(kind_, g.activeCol(), g.maxCols(), [&g, row](int col) { return g.getText(col, row); });
    if (q) loadPriceList(grid, *q, true);
}

// ---- the column set-up -------------------------------------------------------------------

void DbBrowser::FormatPriceGrid(int grid) {
    ui::Grid& g = *ss[static_cast<size_t>(grid)];
    const int n = boundFields(grid);
    ui::GridFill fill(g);
    auto widths = [&g](int from, std::initializer_list<double> list) {
        int c = from;
        for (double w : list) g.setColWidth(c++, w);
    };
    switch (kind_) {
    case Browser::Published:
        widths(1, {5, 6, 12, 38, 36, 6, 9, 12, 6, 10, 0, 0, 11, 11, 8});
        numberColumn(g, 7, "-999999999.99", "999999999.99", 2);
        for (int c : {13, 14, 15}) g.setTypeHAlign(c, -1, ui::HAlign::Right);
        for (int c = 16; c <= n; ++c) g.setColWidth(c, 0);
        // Must come after the loop that hides column 16 onwards, since it shows four of those
        // again: with 30 fields, columns 26 to 29 are seen and 30 stays hidden.
        for (int c = n - 4; c <= n - 1; ++c)
            if (c >= 1) g.setColWidth(c, 5);
        break;
    case Browser::Construction:
        widths(1, {5, 6, 10, 36, 30, 6, 12});
        g.setTypeHAlign(3, -1, ui::HAlign::Center);
        numberColumn(g, 7, "-999999999.99", "999999999.99", 2);
        for (int c = 8; c <= 19; ++c) {
            g.setColWidth(c, 6);
            g.setTypeHAlign(c, -1, ui::HAlign::Right);
        }
        for (int c = 20; c <= n; ++c) g.setColWidth(c, 0);
        break;
    case Browser::Reference:
        // Columns 8 to 11 have width 0, 12 to 17 width 3 and 18 to 22 width 11. printList hides
        // everything from column 8 on and calls this method to bring the widths back.
        widths(1, {9, 8, 12, 25, 30, 4, 9, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 11, 11, 11, 11, 11});
        numberColumn(g, 7, "-999999999999.99", "999999999999.99", 2);
        numberColumn(g, 8, "-999999999", "999999999", 0);
        for (int c = 12; c <= 17; ++c) g.setTypeHAlign(c, -1, ui::HAlign::Right);
        break;
    case Browser::Rental:
        setRentalColumnWidths();
        break;
    }
    // Each column is headed by what it holds, not by the table's field name.
    const std::vector<std::string> captions = ListCaptions(kind_, n, RentalDbLayout);
    // Captions count from 1 like the columns, so entry 0 is passed over. The rental set-up has
    // already added its extra column, which is headed here as well.
    for (int c = 1; c <= g.maxCols() && c < static_cast<int>(captions.size()); ++c)
        g.setText(c, 0, captions[static_cast<size_t>(c)]);
    lockAll(g);
}

void DbBrowser::setRentalColumnWidths() {
    ui::Grid& g = *ss[0];
    // Counted from the recordset, so formatting the same list again finds the same last column
    // instead of adding another.
    const int n = boundFields(0);
    const int last = n + 1;  // the 運転時間 column, made once per list
    g.setMaxCols(last);
    // Everything from column 6 on is hidden first; the lines below show single columns again, so
    // they must stay after this loop.
    for (int c = 6; c <= last; ++c) g.setColWidth(c, 0);
    for (int c = 2; c <= 5; ++c) g.setColWidth(c, 3);
    g.setColWidth(1, 11);
    g.setColWidth(9, 28);
    g.setColWidth(10, 32);
    g.setColWidth(last, 4);
    const bool layout1 = RentalDbLayout == 1;
    if (layout1) {
        g.setColWidth(13, 11);
        for (int c : {32, 34, 36, 42}) g.setColWidth(c, 6);
        g.setColWidth(43, 5);
        for (int c : {34, 36}) numberColumn(g, c, "-999999999", "999999999", 0);
    } else {
        for (int c : {41, 44}) g.setColWidth(c, 6);
        g.setColWidth(16, 5);
        for (int c : {41, 44}) numberColumn(g, c, "-999999999", "999999999", 0);
    }
    // The two database layouts keep the same figures in different columns, here 19 and 20 against
    // 25 and 26.
    const int hoursCol = layout1 ? 19 : 25, daysCol = layout1 ? 20 : 26;
    for (int r = 1; r <= g.maxRows(); ++r) {
        const auto hours = OperatingHours(g.getValue(hoursCol, r), g.getValue(daysCol, r));
        // Rows for which OperatingHours gives no figure get an empty cell, not a zero.
        g.setText(last, r, hours ? ui::GridModel::numberText(*hours) : std::string());
    }
    g.setTypeHAlign(last, -1, ui::HAlign::Right);
}

// ---- rows, legend and the take-over ------------------------------------------------------

void DbBrowser::markCurrentRow(int grid, int row, int newRow) {
    // No new row means that the focus leaves the rows altogether; the old mark then stays.
    if (newRow < 1) return;
    ui::Grid& g = *ss[static_cast<size_t>(grid)];
    // White comes before yellow, so a move within one row ends with the row still marked.
    if (row >= 1) g.setBackColor(-1, row, kWhite);
    g.setBackColor(-1, newRow, kYellow);
}

void DbBrowser::highlightLegendCodes(int row) {
    ui::Grid& g = *ss[0];
    // A click outside the rows falls back on the active row, and does nothing if there is none.
    if (row < 1) row = g.activeRow();
    if (row < 1) return;
    // List column and legend column of each code. A published price with "20" in column 14 turns
    // columns 4 and 5 of legend row 6 yellow, while rows that do not match go back to the legend
    // colour.
    const int pairs[][2] = {{13, 1}, {14, 4}, {15, 7}};
    for (const auto& p : pairs) {
        const std::string code = g.getText(p[0], row);
        for (int r = 3; r <= ss2.maxRows(); ++r) {
            const ui::GridColor color = ss2.getText(p[1], r) == code ? kYellow : LegendBackColor;
            ss2.setBackColor(p[1], r, color);
            ss2.setBackColor(p[1] + 1, r, color);
        }
    }
}

void DbBrowser::showJobPriceForm() {
    master::MEITANB* m = jobPriceDialog();
    if (m == nullptr) return;
    m->PackWorkTypeId = 0;
    // The list keeps the focus: Enter there takes the row over.
    m->ShowInFront();
}

void DbBrowser::TakeOverPrice(int grid, int row) {
    // The row is tested first, so a double-click on the heading does not bring up the dialog.
    master::MEITANB* dialog = row >= 1 ? jobPriceDialog() : nullptr;
    if (dialog == nullptr) return;
    ui::Grid& g = *ss[static_cast<size_t>(grid)];
    // The conversion functions see the row through these two readers, as text or as a number, and
    // need to know nothing of the grid.
    const ListRow cells{[&g, row](int col) { return g.getText(col, row); },
                        [&g, row](int col) { return g.getValue(col, row); }};
    std::optional<TakeOverBoxes> boxes;
    switch (kind_) {
    case Browser::Published:
    case Browser::Construction: boxes = PublishedTakeOver(cells); break;
    case Browser::Reference: boxes = ReferenceTakeOver(cells, grid, PipeCostRules, DisposalRules); break;
    case Browser::Rental: {
        // Stands if none of the three options is set; Form_Load sets the first.
        int choice = kPerDayInUse;
        for (int i = 0; i < 3; ++i)
            if (Option1[static_cast<size_t>(i)]->value()) choice = i;
        boxes = RentalTakeOver(cells, choice, RentalDbLayout);
        break;
    }
    }
    // Tested before the dialog is shown or filled, so a refused row leaves its boxes as they were.
    if (!boxes) {
        ui::beep();  // a rate of a kind that has no unit
        return;
    }
    // MEITANB in sight first, so that its 登録 can take the focus.
    master::MEITANB& m = *dialog;
    if (!m.isVisible()) m.Show();
    // A box without a value in the result is left alone, so what the user typed there is kept.
    if (boxes->imText2) m.imText2.setText(*boxes->imText2);
    if (boxes->imText3) m.imText3.setText(*boxes->imText3);
    if (boxes->imText4) m.imText4.setText(*boxes->imText4);
    if (boxes->imNumber1) {
        // Three cases: no value leaves the number, an empty text clears it, and other text is read
        // as a number. Clearing keeps a missing price apart from a price of 0.
        if (boxes->imNumber1->empty())
            m.imNumber1.clear();
        else
            m.imNumber1.setValue(vb::Val(*boxes->imNumber1));
    }
    if (boxes->imNumber2) m.imNumber2.setValue(*boxes->imNumber2);
    if (boxes->imMEMO) m.imMEMO.setText(*boxes->imMEMO);
    if (boxes->CheckKz) m.CheckKz.setValue(*boxes->CheckKz ? 1 : 0);
    if (boxes->Check3) m.Check3.setValue(*boxes->Check3 ? 1 : 0);
    if (boxes->machineRental) m.Option1[3]->setValue(true);
    m.activate();
    m.ComPUT.setFocus();
}

// ---- searches ----------------------------------------------------------------------------

void DbBrowser::openSearch(int16_t mode) {
    const bool modes = kind_ != Browser::Rental;
    if (modes) {
        SearchMode = mode;
        // Kept apart from SearchMode, because a node click while the panel is open sets that back
        // to kListByNode; runSearch takes the mode from here.
        frameMode_ = mode;
        FrameMJ.setCaption(mode == kWordSearch ? "文字検索" : mode == kRemarkSearch ? "備考検索" : "掲載頁");
    } else {
        // The rental browser has the one search its menu names.
        FrameMJ.setCaption("文字列検索");
    }
    // The word list is offered for word searches, and for remark searches outside the reference
    // browser. A page number has no use for it.
    const bool refill = mode == kWordSearch || (mode == kRemarkSearch && kind_ != Browser::Reference);
    if (refill) {
        shell::SearchWordListBox list(Listdic2);
        // A word list that cannot be read does not keep the search panel from opening.
        vb::trySkip([&] { shell::FillSearchWordList(list); });
    }
    FrameMJ.setVisible(true);
    FrameMJ.raise();
    imTextMJ.setFocus();
}

void DbBrowser::runSearch() {
    const vb::WaitCursor wait;
    // The reference browser searches in the tree whose node was clicked last, or the first tree if
    // none was.
    const int grid = kind_ == Browser::Reference ? CurrentTreeIndex : 0;
    clearRowHighlight(grid);
    std::string text = imTextMJ.text();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // The full-width space takes three bytes in UTF-8 and is cut as a unit. Plain spaces are
    // trimmed again after each one, so a mixed tail such as space, full-width space, space goes
    // completely; spaces at the front stay.
    while (text.size() >= 3 && text.compare(text.size() - 3, 3, "\u3000") == 0) {
        text.erase(text.size() - 3);
        while (!text.empty() && text.back() == ' ') text.pop_back();
    }
    const int16_t kindOfSearch = SearchKindOf(kind_, frameMode_);
    if (kind_ != Browser::Rental) SearchMode = frameMode_;
    // A page search leaves the present list in sight until its result replaces it.
    if (kindOfSearch != kPageSearch) ss[static_cast<size_t>(grid)]->setVisible(false);
    // not shown: the words typed into the search box as they stand (a page number among them)
    const bool listed = loadPriceList(grid, SearchQuery(kind_, kindOfSearch, text, grid));
    if (kindOfSearch != kPageSearch) {
        std::string word = imTextMJ.text();
        vb::trySkip([&] { shell::AddSearchWord(word); });
    }
    FrameMJ.setVisible(false);
    // The focus was in the panel: it goes to the list found, where Down
    // moves through the result at once.
    ui::Grid& found = *ss[static_cast<size_t>(grid)];
    // After a failed statement the grid may still be hidden, and the focus is then left where it
    // is.
    if (found.isVisible()) found.setFocus();
    // A search that finds nothing says so, rather than leaving an empty list.
    if (listed && found.maxRows() < 1) ui::msgBox(kNothingFound, ui::vbOKOnly, BrowserCaption(kind_));
}

// ---- print -------------------------------------------------------------------------------

void DbBrowser::printList() {
    const int grid = kind_ == Browser::Reference ? CurrentTreeIndex : 0;
    ui::Grid& g = *ss[static_cast<size_t>(grid)];
    // An empty or hidden list ends the command before the printer dialog appears.
    if (g.maxRows() < 1 || g.isHidden()) return;
    ui::PrintRequest request;
    request.setupOnly = true;
    request.Flags = 64;
    try {
        if (!ui::showPrinter(request)) return;
    } catch (const vb::PlatformError&) {
        return;
    }
    if (kind_ == Browser::Reference)
        for (int c = 8; c <= g.maxCols(); ++c) g.setColWidth(c, 0);
    ui::Tree& tree = *SSTree[static_cast<size_t>(kind_ == Browser::Reference ? CurrentTreeIndex : 0)];
    const int16_t node = tree.selectedIndex();
    printdoc::GridPrintSettings s;
    // The heading tells how the list came about, so SearchMode must still belong to the list in
    // the grid, and not merely to the panel opened last.
    s.header = PriceListHeader(kind_, SearchMode, node ? tree.nodeText(node) : std::string(), imTextMJ.text());
    s.jobName = kPriceListJobName;
    s.progressText = kPriceListProgress;
    s.marginTop = kPriceListMarginTop;
    s.marginBottom = kPriceListMarginBottom;
    s.marginLeft = kPriceListMarginLeft;
    s.marginRight = kPriceListMarginRight;
    s.landscape = request.orientation == 2;
    // The yellow mark of the current row would otherwise go to the paper.
    g.setBackColor(-1, -1, kWhite);
    g.setColWidth(12, 0);
    printdoc::Document doc;
    printdoc::PrintGridPages(doc, g, s);
    {
        // Lives in its own block, so the progress display is gone before the grid is laid out
        // again.
        const printdoc::GridPrintProgress progress(s);
        // The output is a function that may be unset; the pages are then made but handed to no
        // printer. Its own progress box is omitted because one is already up.
        if (print::tanka_p::printerOutput())
            print::tanka_p::printerOutput()(doc, request, s.jobName, print::tanka_p::ProgressBox::Omitted);
    }
    if (kind_ == Browser::Reference) {
        // Hidden while the columns change, so that the user does not see them jump.
        g.setVisible(false);
        FormatPriceGrid(grid);
        g.setVisible(true);
    }
}

// ---- the four windows --------------------------------------------------------------------

DBForm::DBForm() : DbBrowser(shell::form::DBForm, Browser::Published) {}
// The four windows differ in nothing but name and kind. The name must be one that CommandWindows
// lists, since jobPriceDialog looks up its target under it.
DBFormBK::DBFormBK() : DbBrowser(shell::form::DBFormBK, Browser::Construction) {}
DBFormM::DBFormM() : DbBrowser(shell::form::DBFormM, Browser::Rental) {}
DBFormG::DBFormG() : DbBrowser(shell::form::DBFormG, Browser::Reference) {}

}  // namespace pricedb
