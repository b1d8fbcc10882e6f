// How the breakdown window is put together: its controls, menus and
// panels, and which commands are usable in this program.
#include <QGridLayout>
#include <QTableView>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

#include "editor/forms/uchi.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/placement.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace editor {

// Builds the breakdown window as it is constructed. The initialiser list fills the menu bar: a
// member keeps the entry that addItem returns, and submenus are filled through the member of their
// parent entry. Members are initialised in the order the class declares them, so that order
// decides the menu order, and a parent entry has to be declared before its children. The comma
// operator puts a separator in just ahead of the item that follows it. In the body, buildLayout
// places the controls, then buildMenus and wireOpen attach handlers to menu entries and buttons.
uchi::uchi()
    : ui::Form(shell::form::uchi),
      ss(this),
      cancel(menuBar.addItem("閉じる(&Q)")),
      SSEND(menuBar.addItem("終了(&X)")),
      FILEB(menuBar.addItem("ﾃﾞｰﾀ一覧(&V)")),
      ICHIRAN(FILEB.addItem("一覧(&D)")),
      TESEI(FILEB.addItem("訂正(&E)")),
      KOJISAN(FILEB.addItem("参照積算設定(&S)")),
      KBETU(FILEB.addItem("別積算データ一覧(&B)")),
      BUNKENSAKU(menuBar.addItem("分類(&R)")),
      SINKIA(menuBar.addItem("新規基本(&A)")),
      SINKIMEI(SINKIA.addItem("明細(&M)")),
      SINKITANKA(SINKIA.addItem("単価(&T)")),
      SINKIB(menuBar.addItem("新規臨時(&B)")),
      SINKIMEIB(SINKIB.addItem("明細(&M)")),
      SINKITANKAB(SINKIB.addItem("単価(&T)")),
      KINOU(menuBar.addItem("機能(&I)")),
      SUUMENU(KINOU.addItem("数量集計(&S)")),
      SUUB(SUUMENU.addItem("積算明細まで検索(&B)")),
      SUUA((SUUMENU.addSeparator(), SUUMENU.addItem("基本明細まで検索(&A)"))),
      setpack(KINOU.addItem("施工ﾊﾟｯｹｰｼﾞの推定数量も含める")),
      packsaikeisan((KINOU.addSeparator(), KINOU.addItem("施工ﾊﾟｯｹｰｼﾞ単価再計算"))),
      SAIKEISAN((KINOU.addSeparator(), KINOU.addItem("再計算(&C)"))),
      INDEX((KINOU.addSeparator(), KINOU.addItem("ｲﾝﾃﾞｯｸｽ修復(&X)"))),
      SAKUJO(KINOU.addItem("削除(&D)")),
      SHOKEIMASTER((KINOU.addSeparator(), KINOU.addItem("小計項目名登録(&W)"))),
      JISYA(KINOU.addItem("自社名登録(&J)")),
      SIYOUMEI(KINOU.addItem("使用明細一覧(&E)")),
      MSGSHOW(KINOU.addItem("ﾌｧｲﾙAﾒｯｾｰｼﾞﾎﾞｯｸｽ表示(&O)")),
      HANYOU(KINOU.addItem("汎用データ作成(&H)")),
      DicMente((KINOU.addSeparator(), KINOU.addItem("文字データベースメンテナンス"))),
      PRINTMENU(menuBar.addItem("印刷(&P)")),
      uchiprint(PRINTMENU.addItem("内訳表印刷(&U)")),
      uchiview(PRINTMENU.addItem("プレビュー(&V)")),
      uchiviewA(PRINTMENU.addItem("ﾌﾟﾚﾋﾞｭｰ(表紙1･内訳・経費)")),
      uchiviewB(PRINTMENU.addItem("ﾌﾟﾚﾋﾞｭｰ(表紙2･内訳・経費)")),
      uchiviewC(PRINTMENU.addItem("ﾌﾟﾚﾋﾞｭｰ(表紙1+2･内訳・経費)")),
      printshokei1(PRINTMENU.addItem("小計のみ印刷1")),
      shokeiPr1(printshokei1.addItem("印刷")),
      shokeivie1(printshokei1.addItem("ﾌﾟﾚﾋﾞｭｰ")),
      printshokei2(PRINTMENU.addItem("小計のみ印刷2")),
      shokeiPr2(printshokei2.addItem("印刷")),
      shokeivie2(printshokei2.addItem("ﾌﾟﾚﾋﾞｭｰ")),
      rensoku((PRINTMENU.addSeparator(), PRINTMENU.addItem("連続印刷(&R)"))),
      uchivie3(PRINTMENU.addItem("プレビュー")),
      uchivie3a(PRINTMENU.addItem("ﾌﾟﾚﾋﾞｭｰ(表紙1付)")),
      uchivie3B(PRINTMENU.addItem("ﾌﾟﾚﾋﾞｭｰ(表紙2付)")),
      uchivie3C(PRINTMENU.addItem("ﾌﾟﾚﾋﾞｭｰ(表紙1､2付)")),
      makEXCEL((PRINTMENU.addSeparator(), PRINTMENU.addItem("Excelデータに変換"))),
      makKSDX(PRINTMENU.addItem("KSDXファイル作成")),
      SPdisp(PRINTMENU.addItem("施工パッケージ区分一覧表")),
      uchiprinthen((PRINTMENU.addSeparator(), PRINTMENU.addItem("同時印刷(&D)"))),
      uchiviewhen(PRINTMENU.addItem("プレビュー(&E)")),
      rensokuhen(PRINTMENU.addItem("連続印刷(&G)")),
      uchivie2(PRINTMENU.addItem("プレビュー")),
      makeECLE2(PRINTMENU.addItem("Excelデータに変換")),
      HYOSI1m((PRINTMENU.addSeparator(), PRINTMENU.addItem("表紙印刷１(&1)"))),
      HYOSIPRINT1(HYOSI1m.addItem("印刷(&P)")),
      HYOSIVIEW1(HYOSI1m.addItem("プレビュー(&V)")),
      HYOSI2m(PRINTMENU.addItem("表紙印刷２(&2)")),
      HYOSIPRINT2(HYOSI2m.addItem("印刷(&P)")),
      HYOSIVIEW2(HYOSI2m.addItem("プレビュー(&V)")),
      FONT((PRINTMENU.addSeparator(), PRINTMENU.addItem("フォント(&F)"))),
      setPRINT1(PRINTMENU.addItem("印刷設定(&C)")),
      setlinewidth(PRINTMENU.addItem("網目・罫線・印字開始位置の設定(&W)")),
      printerset(PRINTMENU.addItem("プリンタ設定")),
      pdfopen(menuBar.addItem("市場単価解説")),
      HELP(menuBar.addItem("ﾍﾙﾌﾟ(&H)")) {
    // A main window: Esc cancels an edit of the breakdown, never closes it.
    setEscapeCloses(false);
    setCaption(kUchiTitle);
    buildLayout();
    buildMenus();
    wireEntry();
    wireCommands();
    wireOpen();
}

// Stacks four rows in `outer`: head, entry, grid with side column, totals. The order of the
// addLayout calls is the order on screen. Once added, a row belongs to `outer`, so nothing here
// deletes it.
void uchi::buildLayout() {
    menuBar.setParent(this);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(&menuBar);
    auto* head = new QHBoxLayout;
    // LabelKNM2 gets no caption of its own: it follows LabelKNM1 directly, so both read as one
    // value under 工事名.
    for (ui::Label* l : {&LabelCODE, &LabelKNM1, &LabelKNM2, &LabHENKO}) {
        l->setParent(this);
        if (l == &LabelCODE) head->addWidget(ui::captionFor(*l, "工事No"));
        if (l == &LabelKNM1) head->addWidget(ui::captionFor(*l, "工事名"));
        head->addWidget(l);
    }
    Combo4.setParent(this);
    head->addWidget(&Combo4);
    // The pairs hold pointers, so the copies in `b` still change the member buttons. A braced list
    // has one element type, so a control of another class can't join it and needs its own lines,
    // as Combo4 has.
    for (auto [b, c] : {std::pair{&KANSETUKEIHI, "間接工事費積算(&K)"}, std::pair{&Command1, "臨時単価作成"},
                        std::pair{&Command2, "歩掛計算新規明細"}, std::pair{&Command5, "再計算"}}) {
        b->setParent(this);
        b->setCaption(c);
        head->addWidget(b);
    }
    outer->addLayout(head);

    auto* entry = new QHBoxLayout;
    imkei.setParent(this);
    imkei.setMaxLength(24);
    imkei.setImeMode(ui::kImeOn);
    entry->addWidget(&imkei);
    for (auto [b, c] : {std::pair{&commae, "前"}, std::pair{&ComTUGI, "次"}, std::pair{&ComKEI, "小計"}}) {
        b->setParent(this);
        b->setCaption(c);
        entry->addWidget(b);
    }
    entry->addStretch();
    outer->addLayout(entry);

    auto* middle = new QHBoxLayout;
    middle->addWidget(&ss);
    auto* side = new QVBoxLayout;
    for (auto [b, c] : {std::pair{&Comdel, "行削除"}, std::pair{&Comins, "行挿入"}}) {
        b->setParent(this);
        b->setCaption(c);
        side->addWidget(b);
    }
    List1.setParent(this);
    ListDic.setParent(this);
    side->addWidget(&List1);
    side->addWidget(&ListDic);

    // 印刷設定2: the line layout of every print job.
    Frame1.setParent(this);
    Frame1.setCaption("印刷設定2");
    // Adding a control to this layout makes Frame1 its parent, which is why the boxes below have
    // no setParent call. A QWidget deletes the children it still has, so member controls placed
    // here must be destroyed before the frame.
    auto* f1 = new QGridLayout(&Frame1);
    // Running grid row, so a new line moves the later ones down: the spin lines take rows 0 to 2,
    // the combos 3 to 5, the two option frames 6 and 7, and the buttons 8.
    int row = 0;
    for (auto [box, spin, label] : {std::tuple{&imCHOSEI, &CSSpin1, "印字罫線の太さ"},
                                    std::tuple{&imCHOSEI2, &CSSpin2, "印字開始位置(縦方向)"},
                                    std::tuple{&imCHOSEI3, &CSSpin3, "印字範囲調整"}}) {
        auto* l = new ui::Label(&Frame1);
        l->setCaption(label);
        f1->addWidget(l, row, 0);
        f1->addWidget(box, row, 1);
        f1->addWidget(spin, row, 2);
        ++row;
    }
    for (auto [combo, label] : {std::pair{&Combo1, "網目"}, std::pair{&Combo2, "網目ﾊﾟﾀｰﾝ"}, std::pair{&Combo3, "1枠当り行数"}}) {
        auto* l = new ui::Label(&Frame1);
        l->setCaption(label);
        f1->addWidget(l, row, 0);
        // Spans one row and two columns, so a combo is as wide as a box and its spin control
        // together.
        f1->addWidget(combo, row, 1, 1, 2);
        ++row;
    }
    // Qt groups auto-exclusive buttons by their parent widget. With one shared parent, the corner
    // choice and the 印字区分 choice would be a single group.
    auto* corners = new ui::Frame(&Frame1);
    corners->setCaption("罫線：角の設定");
    auto* cl = new QHBoxLayout(corners);
    auto* titles = new ui::Frame(&Frame1);
    titles->setCaption("印字区分");
    auto* tl = new QHBoxLayout(titles);
    for (int i = 0; i < 2; ++i) {
        Option1[i].setParent(corners);
        cl->addWidget(&Option1[i]);
        Option2[i].setParent(titles);
        tl->addWidget(&Option2[i]);
    }
    Option1[0].setCaption("丸");
    Option1[1].setCaption("角");
    Option2[0].setCaption("明細表");
    Option2[1].setCaption("代価表");
    f1->addWidget(corners, row++, 0, 1, 3);
    f1->addWidget(titles, row++, 0, 1, 3);
    ComLok.setCaption("Ok");
    ComLcan.setCaption("中止");
    f1->addWidget(&ComLok, row, 1);
    f1->addWidget(&ComLcan, row, 2);
    side->addWidget(&Frame1);

    // 印刷設定1: what the breakdown printout contains.
    Frame3.setParent(this);
    Frame3.setCaption("印刷設定1");
    auto* f3 = new QVBoxLayout(&Frame3);
    for (auto [c, t] : {std::pair{&Check1, "コード印字"}, std::pair{&Check2, "構成比印字"}, std::pair{&Check3, "計算基礎印字"},
                        std::pair{&Check4, "単価抜き"}}) {
        c->setCaption(t);
        f3->addWidget(c);
    }
    // The position selects the button, so Option3[2] reads 印字なし. Reordering the texts relabels the
    // buttons while their indexes stay the same.
    const char* extra[4] = {"二次製品印字", "処分費印字", "印字なし", "管材費印字"};
    for (int i = 0; i < 4; ++i) {
        Option3[i].setCaption(extra[i]);
        f3->addWidget(&Option3[i]);
    }
    Command3.setCaption("Ok");
    Command4.setCaption("中止");
    f3->addWidget(&Command3);
    f3->addWidget(&Command4);
    side->addWidget(&Frame3);
    // Called while `middle` holds the grid but not yet the side column, so a widget appended to
    // that row stands between the two.
    buildTreeView(*head, *middle);
    // Has to come before the stretch, or controls appended to the side column would be pushed to
    // its bottom.
    buildSearchPanel(*side);
    side->addStretch();
    middle->addLayout(side);
    outer->addLayout(middle);

    // The totals under the grid, each after its caption; the initial-estimate
    // amount follows the current one under the same caption.
    auto* totals = new QHBoxLayout;
    // A null `initial` means the total has no initial-estimate amount. A null `caption` means
    // Labelkz stands in front; as that is a single widget, just one entry can use it.
    struct Total {
        const char* caption;
        ui::Label* current;
        ui::Label* initial;
    };
    // Where a total has both amounts, index 1 is the current one and index 0 the initial estimate.
    // Labelkei[2] and Labelkei[3] break that pattern: they are totals of their own, 処分費等 and 管材費.
    const Total shown[] = {
        {"合計金額", &Labelkei[1], &Labelkei[0]}, {"二次製品", &LabelNIJI[1], &LabelNIJI[0]},
        {"実行予算", &LabelJIKO[1], &LabelJIKO[0]}, {"処分費等", &Labelkei[2], nullptr},
        {nullptr, &Labelkei[3], nullptr},        {"対象金額", &Label1TAISHOU, nullptr},
        {"水替日数", &LabelNISU, nullptr},
    };
    Labelkz.setParent(this);
    Labelkz.setCaption("管材費");
    for (const Total& t : shown) {
        for (ui::Label* l : {t.current, t.initial}) {
            if (!l) continue;
            l->setParent(this);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Room for a ten-digit amount with its commas, such as 1,234,567,890. It is measured
            // after setParent because a child widget takes over its parent's font.
            l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0,000,000,000")));
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
        }
        totals->addWidget(t.caption ? ui::captionFor(*t.current, t.caption) : &Labelkz);
        totals->addWidget(t.current);
        if (t.initial) totals->addWidget(t.initial);
        totals->addSpacing(12);
    }
    totals->addStretch();
    outer->addLayout(totals);
    for (int i = 0; i < 4; ++i) {
        ENTER[i].setParent(this);
        ENTER[i].setCaption("確定");
        // These buttons go into no layout here, so they take up no room in the window's rows.
        ENTER[i].setVisible(false);
        // `i` is captured by value, so ENTER[2] still calls enterClick(2) after the loop ends; a
        // reference would dangle. The click runs inside trapFileErrors.
        ENTER[i].onClick = [this, i] { trapFileErrors([this, i] { enterClick(i); }); };
    }
    // The entry row keeps its room while its controls come and go, so the
    // grid never moves under the pointer; the pick lists and the panels show
    // over the window instead of squeezing the grid.
    ui::keepPlaceWhenHidden({&imkei, &commae, &ComTUGI, &ComKEI});
    ui::floatOver(List1, imkei, ui::FloatPlace::Below);
    ui::floatOver(ListDic, imkei, ui::FloatPlace::BelowRight);
    // The panels lie over the rows, below the column captions: a panel's own
    // title is never read as one of the grid's captions.
    for (ui::Frame* panel : {&Frame1, &Frame3, &FrameMJ})
        ui::floatOver(*panel, *ss.view()->viewport(), ui::FloatPlace::InsideTopRight);

    for (const char* item : kDirectRoundingItems) Combo4.addItem(item);
    // The size is fixed at 17: with a text too few, the last entry would be a null pointer passed
    // to addItem, and one too many does not compile.
    const char* shades[17] = {"網目なし", "網目　黒", "網目　青", "網目　緑", "網目　ｼｱﾝ", "網目　赤",
                              "網目　ﾏｾﾞﾝﾀ", "網目　黄", "網目　白", "網目　灰色", "網目　あかるい青",
                              "網目　あかるい緑", "網目　あかるいｼｱﾝ", "網目　あかるい赤", "網目　あかるいﾏｾﾞﾝﾀ",
                              "網目　あかるい黄", "網目　あかるい白"};
    for (const char* s : shades) Combo1.addItem(s);
    Combo2.addItem("交差");
    Combo2.addItem("塗り潰し");
    // The index is not the row count: index 0 stands for three rows and index 1 for two.
    Combo3.addItem("３行");
    Combo3.addItem("２行");
    // Set after Combo4 has been filled, so adding the items cannot run combo4Click while the
    // window is still being built.
    Combo4.onClick = [this] { combo4Click(); };
}

void uchi::buildMenus() {
    cancel.onClick = [this] { closeToJob(); };
    SSEND.onClick = [this] { endProgram(); };
    // The help path is read at the click, so a path set after the window was built is still used.
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 5000); };
    // Closing the window goes through the 閉じる entry instead of calling closeToJob directly. While
    // that entry is disabled, a request to close does nothing, so disabling the one item blocks
    // both ways out.
    setCloseAction([this] {
        if (cancel.enabled()) cancel.click();
    });
}

}  // namespace editor
