// The classification picker driven by clicks: what a click on each level
// picks, the hand-over into the basic price form and the class stored with
// the price, the windows a pick goes on to as the start checks them, and the recalculation
// by class on a generated area.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bunrui/command_windows.h"
#include "bunrui_fixture.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "master/forms/tanka_form_base.h"
#include "master/forms/tanka_mas.h"
#include "platform/ui/ui_keys.h"
#include "shellui/command_windows.h"
#include "shellui/open_for_request.h"
#include "store/recalc_runs.h"
#include "store/slot_index.h"
#include "store/tanka_store_a.h"
#include "support/earlier_stop.h"

namespace bunruitest {
namespace bun_sentaku_window_test {

using store::ClassCode;

// A search window that only takes its request.
class SearchStandIn : public ui::Form, public shell::PickRequestTaker {
public:
    SearchStandIn() : ui::Form(shell::form::bunken) {}
};

class Picker : public BunruiWindowTest {
protected:
    // Large class 1 "土工" > middle 1 "掘削" > small 1 "床掘", 2 "埋戻";
    // large 2 "舗装" without middle classes; large 4 "雑" whose middle class 2
    // has no small classes (and no middle class 1).
    void classes() {
        store::ExtendLargeClassFile();
        store::SaveLargeClass(1, "土工");
        store::SaveLargeClass(2, "舗装");
        store::SaveLargeClass(4, "雑");
        store::SaveMiddleClass(1, 1, 0, "掘削");
        store::SaveSmallClass(1, 1, 1, 0, "床掘");
        store::SaveSmallClass(1, 1, 2, 0, "埋戻");
        store::SaveMiddleClass(4, 2, 0, "その他");
    }
    // The basic price form with price 2001 ("砂", unclassified) loaded.
    master::TANKA_MAS& basicPriceFormOn2001() {
        classed(2001, 500, {0, 0, 0}, "砂");
        ui::forms().load(shell::form::TANKA_MAS);
        auto& t = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
        t.imText1.setText("2001");
        t.ENTER.click();
        return t;
    }
};

TEST_F(Picker, AClickPicksTheDeepestClassOnRowOne) {
    classes();
    auto& f = openPicker(kNowhere);  // a caller the pick goes nowhere from
    // Large class 3 has no class: its row is hidden; the others show.
    EXPECT_TRUE(f.ss1.isRowHidden(3));
    EXPECT_FALSE(f.ss1.isRowHidden(4));
    EXPECT_EQ(f.ss1.getText(0, 1), " 1");
    EXPECT_EQ(f.ss1.getText(1, 2), "舗装                ");
    struct Case {
        ui::Grid* grid;
        int row;
        std::string picked;  // "" = no pick
    };
    const Case cases[] = {
        {&f.ss1, 1, std::string("\x01\x01\x01", 3)},  // large 1 picks 1, 1, 1
        {&f.ss3, 2, std::string("\x01\x01\x02", 3)},  // a small class
        {&f.ss1, 2, std::string("\x02\x00\x00", 3)},  // no middle classes: L, 0, 0
        {&f.ss1, 4, ""},                              // middle class 1 missing: no pick
        {&f.ss2, 2, std::string("\x04\x02\x00", 3)},  // no small classes: L, M, 0
    };
    for (const Case& c : cases) {
        f.takeSearch({});
        click(*c.grid, c.row);
        EXPECT_EQ(f.pickedClass(), c.picked) << c.row;
    }
    EXPECT_EQ(f.ss2.getText(0, 2), " 2");
    EXPECT_EQ(f.ss2.getText(0, 1), " ");
}

TEST_F(Picker, ArrowKeysMoveTheSelectionAndEnterPicks) {
    classes();
    auto& f = openPicker(kNowhere);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.ss1.view()->setFocus();
    uitest::key(f.ss1.view(), Qt::Key_Down);
    EXPECT_EQ(f.ss1.activeRow(), 2);
    EXPECT_EQ(f.pickedClass(), "");  // moving does not pick
    EXPECT_EQ(f.ss2.getText(0, 1), " ");            // large class 2 has no middle classes
    uitest::enter(f.ss1.view());
    EXPECT_EQ(f.pickedClass(), std::string("\x02\x00\x00", 3));
    uitest::key(f.ss1.view(), Qt::Key_Up);
    EXPECT_EQ(f.ss2.getText(1, 1), "掘削                ");
    f.ss3.view()->setFocus();
    uitest::key(f.ss3.view(), Qt::Key_Down);
    uitest::enter(f.ss3.view());
    EXPECT_EQ(f.pickedClass(), std::string("\x01\x01\x02", 3));
}

// Esc closes the picker as 閉じる does, whichever grid has the focus, and
// picks nothing.
TEST_F(Picker, EscClosesThePickerWithoutAPick) {
    classes();
    for (int grid = 0; grid < 3; ++grid) {
        auto& f = openPicker(kNowhere);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        ui::Grid* g[] = {&f.ss1, &f.ss2, &f.ss3};
        g[grid]->view()->setFocus();
        QTest::keyClick(g[grid]->view(), Qt::Key_Escape);
        EXPECT_FALSE(f.isLoaded()) << grid;
        EXPECT_EQ(f.pickedClass(), "");
    }
}

TEST_F(Picker, OpensOnThePickedClassAndCaptionAndMenusFollowTheCaller) {
    classes();
    auto& f = openPicker(kClassBox, std::string("\x01\x01\x02", 3));
    EXPECT_EQ(f.Caption(), "分  類  選  択  ");
    EXPECT_EQ(f.ss1.activeRow(), 1);
    EXPECT_EQ(f.ss3.activeRow(), 2);
    EXPECT_EQ(f.ss3.getText(1, 2), "埋戻                ");
    EXPECT_FALSE(f.SAIKEISAN.visible());
    EXPECT_FALSE(f.PRINTMENU.visible());
    EXPECT_TRUE(f.SETNO.visible());
    f.Unload();
    auto& g = openPicker(kCorrection, std::string("\x63\x00\x00", 3));  // 99: outside 1..50, row 1
    EXPECT_EQ(g.ss1.activeRow(), 1);
    EXPECT_TRUE(g.SAIKEISAN.visible());
    EXPECT_TRUE(g.PRINTMENU.visible());
    std::vector<std::string> recalcCommands;
    for (const auto& item : g.SAIKEISAN.items()) recalcCommands.push_back(item->caption());
    EXPECT_EQ(recalcCommands, (std::vector<std::string>{"全代価表", "指定大分類以下", "指定中分類以下", "指定小分類以下",
                                                         "未設定データ"}));
    g.cancel.click();
    EXPECT_FALSE(g.servedRequest());  // the correction's request ends with the picker
    EXPECT_EQ(g.pickedClass(), "");
    EXPECT_FALSE(g.isLoaded());
}

TEST_F(Picker, AClickOnlySelectsForTheRangeClassificationAndTheSheetWindow) {
    classes();
    auto& f = openPicker(kRange);
    EXPECT_FALSE(f.SETNO.visible());
    click(f.ss3, 2);
    EXPECT_EQ(f.pickedClass(), "");
    // 選択確認 picks and asks before the range is classified; No keeps the
    // range as it is.
    dialogs.answer(ui::vbNo);
    f.ok.click();
    EXPECT_EQ(f.pickedClass(), std::string("\x01\x01\x02", 3));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].title, "出力範囲： 0  ～   0");
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::BUNSETEI));
}

// The windows a pick goes on to are checked at the program's start, never
// asked for by the picker: without the search window the start names it
// with each command that hands on to it, and the commands stay enabled
// whoever the picker serves.
TEST_F(Picker, PicksForTheSearchWindowAreCheckedAtTheStartNotDisabled) {
    classes();
    const std::vector<std::string> missing = shell::MissingWindows(bunrui::CommandWindows());
    for (const char* line : {"window bunken of command BUN_SENTAKU.ok is not registered",
                             "window bunken of command BUN_SENTAKU.SETNO is not registered"})
        EXPECT_NE(std::find(missing.begin(), missing.end(), line), missing.end()) << line;
    struct Case {
        const char* opener;
        shell::PickRequest request;
    };
    const Case cases[] = {
        {"the breakdown's and the master's class search", kBreakdownSearch},
        {"a sheet window's 分類", kSheetSearch},
        {"the calculation form's class search", kResourceSearch},
        {"the package search: picks go to the search window", kPackageSearch},
        {"the class box of the basic price form", kClassBox},
        {"the correction by class", kCorrection},
    };
    for (const Case& c : cases) {
        auto& f = openPicker(c.request);
        EXPECT_TRUE(f.ok.enabled()) << c.opener;
        EXPECT_TRUE(f.SETNO.enabled()) << c.opener;
        f.Unload();
    }

    // The picker serves the window that opened it: another window made
    // active in between does not turn a class-box pick into a class search.
    auto& f = openPicker(kClassBox);
    EXPECT_TRUE(f.ok.enabled());
    ui::Form other("other");
    other.Show();
    f.activate();
    EXPECT_TRUE(f.ok.enabled());
    other.Unload();
    f.Unload();

    // With the search window, the picks go to it.
    ui::forms().add(shell::form::bunken, [] { return std::make_unique<SearchStandIn>(); });
    const std::vector<std::string> after = shell::MissingWindows(bunrui::CommandWindows());
    EXPECT_EQ(std::find(after.begin(), after.end(), "window bunken of command BUN_SENTAKU.ok is not registered"),
              after.end());
    auto& g = openPicker(kBreakdownSearch);
    EXPECT_TRUE(g.ok.enabled());
    EXPECT_TRUE(g.SETNO.enabled());
    click(g.ss3, 2);
    EXPECT_EQ(g.pickedClass(), std::string("\x01\x01\x02", 3));
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::bunken));
}

TEST_F(Picker, APickFromTheBasicPriceFormIsStoredWithThePrice) {
    classes();
    master::TANKA_MAS& t = basicPriceFormOn2001();
    ASSERT_EQ(t.EditRecordNo, 1);
    t.ComBUN.click();
    auto& f = ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
    ASSERT_TRUE(f.isLoaded());
    click(f.ss3, 2);
    EXPECT_EQ(t.imText7.text(), " 1 1 2");
    EXPECT_EQ(t.LabelBUN1.caption(), "土工                \n\r掘削                \n\r埋戻                ");
    EXPECT_TRUE(f.isLoaded());  // the picker stays open behind the form
    t.ComPUT.click();
    EXPECT_EQ(store::GetTankaA(1).ClassCode, (ClassCode{1, 1, 2}));
    EXPECT_EQ(area.readText("nM-IXR.mas").substr(0, 3), std::string("\x01\x01\x02", 3));
    EXPECT_EQ(store::CollectClassPrices({1, 1, 2}, 0).records, (std::vector<int32_t>{1}));
}

// A class picked for the basic price form comes back without moving the
// form's focus or its caller mode: the estimator goes on in the box where
// 分類設定 was pressed from, here the specification 種別２.
TEST_F(Picker, AClassPickLeavesTheBasicPriceFormsFocusWhereItWas) {
    classes();
    store::SaveLargeClass(2, "舗装");
    store::SaveMiddleClass(2, 1, 0, "表層");
    store::SaveSmallClass(2, 1, 1, 0, "密粒");
    master::TANKA_MAS& t = basicPriceFormOn2001();
    ASSERT_EQ(t.IsEditing, 1);
    t.activate();
    QApplication::setActiveWindow(&t);
    t.imText3.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), t.imText3.editor());
    t.ComBUN.click();
    auto& f = ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
    ASSERT_TRUE(f.isLoaded());
    f.activate();
    QApplication::setActiveWindow(&f);
    click(f.ss1, 2);  // 舗装 > 表層 > 密粒
    EXPECT_EQ(t.imText7.text(), " 2 1 1");
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(t.focusWidget(), t.imText3.editor());
    EXPECT_EQ(f.servedRequest()->classTo, shell::ClassTaker::BasicPriceForm);  // still the form's class box
    // Once the picker has closed, the form's activation is its own again.
    f.activate();
    f.cancel.click();
    EXPECT_FALSE(f.servedRequest());
    EXPECT_EQ(t.focusWidget(), t.imText2.editor());
}

// The picker finds damaged class indexes as it opens: the prices' class
// index and the small-class index, out of step with their records, are
// rebuilt from them with a message; the prices and classes keep their bytes.
TEST_F(Picker, DamagedClassIndexesAreRebuiltAsThePickerOpens) {
    classes();
    classed(2001, 500, {1, 1, 2}, "砂");
    classed(2002, 700, {1, 1, 2}, "砂利");
    struct Case {
        const char* what;
        const char* file;
    };
    for (const Case& c : {Case{"prices' class index zeroed", "nM-IXR.mas"}, Case{"small-class index zeroed", "bunIX3.MAS"}}) {
        const std::string good = area.readText(c.file);
        const std::string prices = area.readText("nM-DATA.mas"), smalls = area.readText("bun3.mas");
        area.writeText(c.file, std::string(good.size(), '\0'));
        store::SlotIndex::forgetAll();
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        auto& f = openPicker(kCorrection);
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.what;
        EXPECT_NE(dialogs.messages()[0].find(c.file), std::string::npos) << dialogs.messages()[0];
        EXPECT_EQ(store::CollectClassPrices({1, 1, 2}, 0).records, (std::vector<int32_t>{1, 2})) << c.what;
        EXPECT_EQ(store::CountClasses(store::SmallClassMap(1, 1)), 2) << c.what;
        EXPECT_EQ(area.readText(c.file), good) << c.what;
        EXPECT_EQ(area.readText("nM-DATA.mas"), prices) << c.what;
        EXPECT_EQ(area.readText("bun3.mas"), smalls) << c.what;
        f.Unload();
    }
}

TEST_F(Picker, APickFromTheBasicPriceDialogFillsItsClassBox) {
    classes();
    shell::HandPickRequest(shell::form::MEITAN, kSheetSearch);
    ui::forms().load(shell::form::MEITAN);
    auto& d = ui::forms().get<master::TankaFormBase>(shell::form::MEITAN);
    d.ComBUN.click();
    auto& f = ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.servedRequest()->classTo, shell::ClassTaker::PriceDialog);
    click(f.ss2, 2);  // middle class 2 of large class 1 does not exist: no pick
    EXPECT_EQ(d.imText7.text(), "");
    click(f.ss1, 4);
    EXPECT_EQ(d.imText7.text(), "");  // large class 4 has no middle class 1
    click(f.ss2, 2);
    EXPECT_EQ(d.imText7.text(), " 4 2  ");
    EXPECT_EQ(d.LabelBUN1.caption(), "雑                  \n\rその他              \n\r");
}

TEST_F(Picker, APickFromTheBasicSheetWindowFilesTheSheetUnderTheClass) {
    classes();
    const int32_t rec = classedSheet(5001, {1, 1, 1}, "舗装版");
    editor::MEI_MAS* w = editor::OpenMeiMasSheet(1, rec, nullptr, editor::CommandOf(shell::form::uchi, "ss"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->imText6.text(), " 1 1 1");
    w->Command3D1.click();
    auto& f = ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.pickedClass(), std::string("\x01\x01\x01", 3));  // starts on the sheet's class
    click(f.ss3, 2);  // with the sheet window a click only selects
    EXPECT_EQ(w->imText6.text(), " 1 1 1");
    f.ok.click();
    EXPECT_EQ(w->imText6.text(), " 1 1 2");
    EXPECT_EQ(store::GetTankaA(rec).ClassCode, (ClassCode{1, 1, 2}));
    EXPECT_EQ(f.servedRequest()->classTo, shell::ClassTaker::Search);  // a further pick is a class search
    EXPECT_TRUE(f.isLoaded());
    editor::meiMasSlots().unloadFrom(1);
}

TEST_F(Picker, TheSheetClassBoxTakesEachLevelAsTyped) {
    classes();
    store::SaveSmallClass(4, 0, 7, 0, "直下");  // a small class right below large class 4
    const int32_t rec = classedSheet(5002, {0, 0, 0}, "舗装版");
    editor::MEI_MAS* w = editor::OpenMeiMasSheet(1, rec, nullptr, editor::CommandOf(shell::form::uchi, "ss"));
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* typed;
        ClassCode stored;  // {0, 0, 0}: refused, the box emptied
        std::string names;
    };
    const std::string doko = "土工                ", kussaku = "掘削                ";
    const Case cases[] = {
        {" 1 1 2", {1, 1, 2}, doko + "\n" + kussaku + "\n" + "埋戻                "},
        {"010101", {1, 1, 1}, doko + "\n" + kussaku + "\n" + "床掘                "},
        {"040007", {4, 0, 7}, "雑                  \n直下                "},
        {" 4 0 7", {4, 0, 7}, "雑                  \n直下                "},
        {"02", {2, 0, 0}, "舗装                "},
        {"010007", {}, doko},                   // no small class 7 right below 土工
        {"010109", {}, doko + "\n" + kussaku},  // 掘削 has no small class 9
        {"010300", {}, doko},                   // no middle class 3
        {"040207", {}, "雑                  \n" + std::string("その他              ")},
        {"03", {}, ""},  // no large class 3: no names at all
    };
    for (const Case& c : cases) {
        store::TankaRecordA unfiled = store::GetTankaA(rec);
        unfiled.ClassCode = {0, 0, 0};
        store::WriteTankaA(rec, unfiled);
        const int beeps = dialogs.beeps();
        w->imText6.setText("");
        w->imText6.setFocus();
        uitest::type(w->imText6.editor(), QString::fromUtf8(c.typed));
        QTest::keyClick(w->imText6.editor(), Qt::Key_Return);
        const bool accepted = c.stored != ClassCode{0, 0, 0};
        EXPECT_EQ(store::GetTankaA(rec).ClassCode, c.stored) << c.typed;
        EXPECT_EQ(dialogs.beeps(), beeps + (accepted ? 0 : 1)) << c.typed;
        EXPECT_EQ(w->imText6.text().empty(), !accepted) << c.typed;
        EXPECT_EQ(w->Label13.caption(), c.names) << c.typed;
    }
    editor::meiMasSlots().unloadFrom(1);
}

// Not a test: pictures of the picker as the breakdown's 分類(R) opens it
// while the search window is not there (選択確認 and 未設定ﾃﾞｰﾀ disabled),
// and of a basic sheet that took a class typed as large-00-small. Run under
// a virtual X server with WINDOW_SHOTS_DIR set.
TEST_F(Picker, DISABLED_Shots) {
    const auto shot = [](const char* name) {
        QTest::qWait(400);
        const char* dir = std::getenv("WINDOW_SHOTS_DIR");
        const QString path = QDir(QString::fromLocal8Bit(dir ? dir : ".")).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path)) << path.toStdString();
    };
    classes();
    store::SaveSmallClass(4, 0, 7, 0, "直下");
    auto& f = openPicker(kBreakdownSearch);
    f.activate();
    shot("BUN_SENTAKU_search.png");
    f.Unload();
    const int32_t rec = classedSheet(5002, {0, 0, 0}, "舗装版");
    editor::MEI_MAS* w = editor::OpenMeiMasSheet(1, rec, nullptr, editor::CommandOf(shell::form::uchi, "ss"));
    ASSERT_NE(w, nullptr);
    w->activate();
    w->imText6.setFocus();
    w->imText6.setText("040007");
    QTest::keyClick(w->imText6.editor(), Qt::Key_Return);
    EXPECT_EQ(store::GetTankaA(rec).ClassCode, (ClassCode{4, 0, 7}));
    shot("MEI_MAS_class.png");
    editor::meiMasSlots().unloadFrom(1);
}

TEST_F(Picker, ThePreviewOfALargeClassListShowsItsPrices) {
    classes();
    classed(2001, 1500, {1, 1, 2}, "砂");
    classed(2002, 2500, {2, 0, 0}, "砕石");
    auto& f = openPicker(kCorrection);  // opens on large class 1
    ASSERT_TRUE(f.PRINT1v.enabled());
    ASSERT_TRUE(testsupport::stopAnEarlierOperation().stopRequested());
    f.PRINT1v.click();
    auto& preview = ui::forms().get<print::tanka_p>(shell::kPreviewForm);
    ASSERT_TRUE(preview.isLoaded());
    std::vector<std::string> texts;
    for (const auto& e : printdoc::texts(preview.VSPrinter)) texts.push_back(e.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "砂"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "砕石"), texts.end());
    EXPECT_EQ(preview.JobTitle, "分類別単価指定大分類以下 印刷");
    EXPECT_TRUE(f.isEnabled());
}

// ---- recalculation by class ------------------------------------------------------

class Recalc : public Picker {
protected:
    // Sheets filed under a class with deeper levels (3, 0, 0), under a class
    // that does not exist (9, 0, 0), under a leaf (3, 1, 0, naming an
    // unregistered code) and unclassified; every stored price is 0.
    void area3() {
        store::ExtendLargeClassFile();
        store::SaveLargeClass(3, "機械");
        store::SaveMiddleClass(3, 1, 0, "運搬");
        classed(101, 1000, {3, 1, 0});
        classed(102, 300, {3, 1, 0});
        nonLeaf = classedSheet(5001, {3, 0, 0});
        basicLine(5001, 101, 2.5);
        missing = classedSheet(5002, {9, 0, 0});
        basicLine(5002, 102, 3);
        leaf = classedSheet(5003, {3, 1, 0});
        basicLine(5003, 101, 1);
        basicLine(5003, 777, 1);
        none = classedSheet(5004, {0, 0, 0});
        basicLine(5004, 102, 1);
    }
    double stored(int32_t r) { return basicRecord(r).Price[1]; }
    int32_t nonLeaf = 0, missing = 0, leaf = 0, none = 0;
};

TEST_F(Recalc, EveryComposedPriceOfTheMasterIsRecomputedByTheWholeCommand) {
    area3();
    auto& f = openPicker(kCorrection);
    dialogs.answer(ui::vbYes).answer(ui::vbNo);
    f.CALCALL.click();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].prompt, "実行していいですか？");
    EXPECT_EQ(dialogs.calls()[0].title, "分類別明細表指定大分類 再計算");
    EXPECT_EQ(dialogs.calls()[1].prompt, "リストを印刷しますか");
    EXPECT_EQ(dialogs.calls()[1].title, "未登録データがあります");
    EXPECT_EQ(stored(nonLeaf), 2500);
    EXPECT_EQ(stored(missing), 900);
    EXPECT_EQ(stored(leaf), 1000);
    EXPECT_EQ(stored(none), 300);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_FALSE(ui::forms().get(shell::form::CASTOP).isLoaded());
}

TEST_F(Recalc, OneLargeClassRecomputesItsLeavesEvenAfterAnEarlierStop) {
    area3();
    auto& f = openPicker(kCorrection);
    f.ss1.setActiveCell(1, 3);
    ASSERT_TRUE(testsupport::stopAnEarlierOperation().stopRequested());
    dialogs.answer(ui::vbYes).answer(ui::vbNo);
    f.CALC1.click();
    EXPECT_EQ(stored(leaf), 1000);
    EXPECT_EQ(stored(nonLeaf), 0);  // filed above the leaves: not a price of the class walk
    EXPECT_EQ(stored(none), 0);
}

// The question of a command that runs on one class names that class (its
// numbers and names) above "実行していいですか？"; the commands over all
// classes or the unclassified prices ask the question alone.
TEST_F(Recalc, TheQuestionNamesTheClassTheCommandRunsOn) {
    area3();
    auto& f = openPicker(kCorrection);
    click(f.ss1, 3);  // 機械, its middle class 運搬 active
    const struct {
        ui::MenuItem* command;
        const char* prompt;
        const char* title;
    } cases[] = {
        {&f.CALC1, " 3-  -   機械\n\n実行していいですか？", "分類別明細表指定大分類 再計算"},
        {&f.CALC2, " 3- 1-   機械 運搬\n\n実行していいですか？", "分類別明細表指定中分類 再計算"},
        {&f.CALCALL, "実行していいですか？", "分類別明細表指定大分類 再計算"},
        {&f.CALC0, "実行していいですか？", "分類未設定データ 再計算"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        dialogs.clear();
        dialogs.answer(ui::vbNo);
        c.command->click();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].prompt, c.prompt);
        EXPECT_EQ(dialogs.calls()[0].title, c.title);
    }
    EXPECT_EQ(stored(leaf), 0);  // answered No: nothing recomputed
}

// The 再計算 menu opened by its key and closed with Esc: the arrow keys move
// the class rows again, and a second Esc closes the picker as before.
TEST_F(Recalc, AfterEscOnTheMenuTheArrowKeysMoveTheClassRow) {
    area3();
    store::SaveLargeClass(4, "雑");
    auto& f = openPicker(kCorrection);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    click(f.ss1, 3);
    f.ss1.view()->setFocus();
    QTest::keyClick(f.ss1.view(), Qt::Key_K, Qt::AltModifier);
    QApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(f.ss1.activeRow(), 4);
    EXPECT_TRUE(f.isLoaded());
}

TEST_F(Recalc, UnclassifiedCommandAndTheUnregisteredListPrinted) {
    area3();
    auto& f = openPicker(kCorrection);
    dialogs.answer(ui::vbNo);
    f.CALC0.click();  // answered No: nothing recomputed
    EXPECT_EQ(stored(none), 0);
    dialogs.answer(ui::vbYes);
    f.CALC0.click();
    EXPECT_EQ(stored(none), 300);
    // The leaf with the unregistered code: the list goes to the preview.
    click(f.ss1, 3);
    dialogs.answer(ui::vbYes).answer(ui::vbYes);
    f.CALC2.click();
    EXPECT_EQ(stored(leaf), 1000);
    auto& preview = ui::forms().get(shell::kPreviewForm);
    ASSERT_TRUE(preview.isLoaded());
    const auto texts = printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter);
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.front().text.find("明細  5003   777 が未登録です"), std::string::npos) << texts.front().text;
}

}  // namespace
}  // namespace bunruitest
