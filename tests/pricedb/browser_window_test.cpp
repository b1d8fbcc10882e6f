// The price-database browsers driven as a person does: opened on the
// databases of the shared folder, a node clicked, a row clicked and
// double-clicked, a search typed, the list printed.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "master/forms/meitanb.h"
#include "platform/print/document.h"
#include "platform/vb/settings_file.h"
#include "price_db_windows_fixture.h"
#include "pricedb/price_db_locations.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/search_words.h"

namespace browser_window_test {

using pricedbtest::BrowserWindows;

class Browsers : public BrowserWindows {
protected:
    void SetUp() override {
        BrowserWindows::SetUp();
        pricedbtest::writePriceDatabases(adata());
    }
};

// Each browser opens its default database without a dialog, builds its
// tree, keeps its grid hidden until a list is made, and is titled by the
// database it reads (積算資料 and 建設物価 read the same file).
TEST_F(Browsers, EachBrowserOpensItsDatabaseAndBuildsItsTree) {
    struct Case {
        const char* form;
        const char* title;
        int nodes;         // of tree 0
        int16_t upper;     // UpperNodeCount
        const char* first;  // text of node 1
    };
    const Case cases[] = {
        {shell::form::DBForm, "積算資料データベース参照 : /adata/db201910.mdb", 4, 3, "1: 土木"},
        {shell::form::DBFormBK, "建設物価データベース参照 : /adata/db201910.mdb", 4, 3, "土木資材"},
        {shell::form::DBFormM, "機械損料データベース参照 : 令和元年度  /adata/Mdb31.mdb", 4, 3, "01: ﾌﾞﾙﾄﾞｰｻﾞ"},
        {shell::form::DBFormG, "参考単価データベース参照 : /adata/gdata.mdb", 2, 0, "03: 舗装1"},
    };
    for (const Case& c : cases) {
        pricedb::DbBrowser* b = open(c.form);
        ASSERT_NE(b, nullptr) << c.form;
        EXPECT_EQ(b->Caption(), std::string(c.title).insert(std::string(c.title).find('/'), root.path().string()))
            << c.form;
        EXPECT_EQ(b->SSTree[0]->nodeCount(), c.nodes) << c.form;
        EXPECT_EQ(b->SSTree[0]->nodeText(1), c.first) << c.form;
        EXPECT_EQ(b->UpperNodeCount, c.upper) << c.form;
        EXPECT_FALSE(b->ss[0]->isVisible()) << c.form;
        EXPECT_FALSE(b->Frame1.isVisible()) << c.form;
        EXPECT_EQ(b->DbOpenStatus, pricedb::kDbOpenNone) << c.form;
    }
    EXPECT_TRUE(dialogs.calls().empty());
    auto& g = ui::forms().get<pricedb::DbBrowser>(shell::form::DBFormG);
    EXPECT_EQ(g.SSTree[2]->nodeText(1), "03: 舗装3");
    EXPECT_EQ(g.PipeCostRules.size(), 1u);
    EXPECT_EQ(ui::forms().get<pricedb::DbBrowser>(shell::form::DBFormM).RentalDbLayout, 1);
}

TEST_F(Browsers, ALowestNodeListsItsPricesAndALegendRowFollowsTheClickedRow) {
    pricedb::DbBrowser& b = *open(shell::form::DBForm);
    clickNode(b, 2);  // an upper node lists nothing
    EXPECT_FALSE(b.ss[0]->isVisible());
    clickNode(b, 4);
    ui::Grid& g = *b.ss[0];
    ASSERT_TRUE(g.isVisible());
    ASSERT_EQ(g.maxRows(), 2);
    EXPECT_EQ(g.getText(1, 1), "10");
    EXPECT_EQ(g.getText(1, 2), "30");
    EXPECT_EQ(b.SearchMode, pricedb::kListByNode);
    // The layout: names wide, columns 11 and 12 hidden, n-4..n-1 shown again.
    EXPECT_EQ(g.colWidth(4), 38);
    EXPECT_EQ(g.colWidth(12), 0);
    EXPECT_EQ(g.colWidth(20), 0);
    EXPECT_EQ(g.colWidth(26), 5);
    EXPECT_EQ(g.colWidth(30), 0);
    EXPECT_FALSE(g.isEditable(4, 1));

    // Entering row 2 marks it yellow; a click marks its codes in the legend.
    g.setActiveCell(4, 1);
    g.setActiveCell(4, 2);
    EXPECT_EQ(g.styleAt(4, 2).backColor, 0x00FFFF);
    EXPECT_EQ(g.styleAt(4, 1).backColor, 0xFFFFFF);
    g.onClick(4, 2);
    EXPECT_EQ(b.ss2.styleAt(1, 4).backColor, 0x00FFFF);  // 流通段階 11
    EXPECT_EQ(b.ss2.styleAt(5, 6).backColor, 0x00FFFF);  // 取引区分 20
    EXPECT_EQ(b.ss2.styleAt(8, 4).backColor, 0x00FFFF);  // 荷渡 1
    EXPECT_EQ(b.ss2.styleAt(1, 3).backColor, b.LegendBackColor);
    // With no job open nothing reaches the job price form.
    g.onDblClick(4, 2);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEITANB));
    // A new list by node puts the legend back.
    clickNode(b, 4);
    EXPECT_EQ(b.ss2.styleAt(1, 4).backColor, b.LegendBackColor);
}

// The right button on the page column lists the page, whitening the grid.
TEST_F(Browsers, TheRightButtonListsTheRowsOfThePage) {
    pricedb::DbBrowser& b = *open(shell::form::DBForm);
    clickNode(b, 4);
    ui::Grid& g = *b.ss[0];
    g.setActiveCell(g.maxCols() - 11, 1);  // row 10, page 12
    g.onMouseDown(1, 0, 0, 0);
    EXPECT_EQ(g.maxRows(), 2);
    g.onMouseDown(2, 0, 0, 0);
    ASSERT_EQ(g.maxRows(), 2);
    EXPECT_EQ(g.getText(1, 1), "10");
    EXPECT_EQ(g.getText(1, 2), "20");
    EXPECT_EQ(b.SearchMode, pricedb::kListByNode);
}

// 検索 runs the search its frame was opened for, also after a list by node,
// and remembers the text; the print names the search in its header.
TEST_F(Browsers, TheSearchFrameRunsItsOwnSearchAndThePrintNamesIt) {
    pricedb::DbBrowser& b = *open(shell::form::DBForm);
    b.dbmojiKEN.click();
    EXPECT_TRUE(b.FrameMJ.isVisible());
    EXPECT_EQ(b.FrameMJ.title().toStdString(), "文字検索");
    clickNode(b, 4);
    EXPECT_EQ(b.SearchMode, pricedb::kListByNode);
    b.imTextMJ.setText("コンクリート");
    b.ComKensaku.click();
    ui::Grid& g = *b.ss[0];
    ASSERT_EQ(g.maxRows(), 1);
    EXPECT_EQ(g.getText(1, 1), "30");
    EXPECT_FALSE(b.FrameMJ.isVisible());
    EXPECT_EQ(b.SearchMode, pricedb::kWordSearch);
    EXPECT_EQ(shell::LoadSearchWords().words, std::vector<std::string>{"コンクリート"});

    std::vector<std::vector<printdoc::TextEntry>> sent;
    print::tanka_p::printerOutput() = [&](const printdoc::Document& d, const ui::PrintRequest&, const std::string&,
                                          print::tanka_p::ProgressBox) { sent.push_back(printdoc::texts(d)); };
    b.imTextMJ.setText("コンクリート");
    dialogs.confirmPrint();
    b.ssprint.click();
    ASSERT_EQ(sent.size(), 1u);
    bool header = false;
    for (const auto& e : sent[0]) header |= e.text.find("積算資料単価   <<コンクリート>>") != std::string::npos;
    EXPECT_TRUE(header);
    EXPECT_EQ(g.colWidth(12), 0);
    print::tanka_p::printerOutput() = nullptr;

    // The page frame: a page search; nothing is remembered.
    b.pageKEN.click();
    b.imTextMJ.setText("12");
    QTest::keyClick(b.imTextMJ.editor(), Qt::Key_Return);
    EXPECT_EQ(g.maxRows(), 2);
    EXPECT_EQ(shell::LoadSearchWords().words.size(), 1u);
}

// A word with an apostrophe is data (the search runs and finds nothing); a
// statement the database refuses is shown and the browser goes on.
TEST_F(Browsers, AFailingStatementIsShownAndTheBrowserStaysUsable) {
    pricedb::DbBrowser& b = *open(shell::form::DBFormBK);
    b.dbmojiKEN.click();
    b.imTextMJ.setText("O'Brien");
    dialogs.answer(ui::vbOK);
    b.ComKensaku.click();
    EXPECT_EQ(b.ss[0]->maxRows(), 0);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"該当データはありません"});
    dialogs.clear();
    // The construction query has no 掲載頁 for the right button's page list.
    clickNode(b, 4);
    ASSERT_EQ(b.ss[0]->maxRows(), 1);
    b.ss[0]->setActiveCell(b.ss[0]->maxCols() - 11, 1);
    dialogs.answer(ui::vbOK);
    b.ss[0]->onMouseDown(2, 0, 0, 0);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().title.rfind("エラー", 0), 0u);
    clickNode(b, 4);
    EXPECT_EQ(b.ss[0]->maxRows(), 1);
}

// A search that finds nothing says so under the browser's name, in each
// browser and for each kind of search; one that finds rows says nothing.
TEST_F(Browsers, ASearchThatFindsNothingSaysSo) {
    struct Case {
        const char* form;
        const char* title;
        ui::MenuItem& (*menu)(pricedb::DbBrowser&);
        const char* nothing;  // a text found nowhere
        const char* found;    // a text found (nullptr: the fixture holds no remark)
    } cases[] = {
        {shell::form::DBForm, "積算資料データベース参照", [](pricedb::DbBrowser& b) -> ui::MenuItem& { return b.dbmojiKEN; },
         "ZZZ", "コンクリート"},
        {shell::form::DBForm, "積算資料データベース参照", [](pricedb::DbBrowser& b) -> ui::MenuItem& { return b.dbbikouKEN; },
         "ZZZ", nullptr},
        {shell::form::DBForm, "積算資料データベース参照", [](pricedb::DbBrowser& b) -> ui::MenuItem& { return b.pageKEN; },
         "99", "13"},
        {shell::form::DBFormBK, "建設物価データベース参照", [](pricedb::DbBrowser& b) -> ui::MenuItem& { return b.dbmojiKEN; },
         "ZZZ", "セメント"},
        {shell::form::DBFormM, "機械損料データベース参照", [](pricedb::DbBrowser& b) -> ui::MenuItem& { return b.dbmojiKEN; },
         "ZZZ", "ﾌﾞﾙﾄﾞｰｻﾞ"},
        {shell::form::DBFormG, "参考単価データベース参照", [](pricedb::DbBrowser& b) -> ui::MenuItem& { return b.dbmojiKEN; },
         "ZZZ", "再生砕石"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.nothing);
        pricedb::DbBrowser& b = *open(c.form);
        dialogs.clear();
        c.menu(b).click();
        b.imTextMJ.setText(c.nothing);
        dialogs.answer(ui::vbOK);
        b.ComKensaku.click();
        EXPECT_EQ(b.ss[static_cast<size_t>(b.CurrentTreeIndex)]->maxRows(), 0);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.last().prompt, "該当データはありません");
        EXPECT_EQ(dialogs.last().title, c.title);
        dialogs.clear();
        if (!c.found) continue;
        c.menu(b).click();
        b.imTextMJ.setText(c.found);
        b.ComKensaku.click();
        EXPECT_GE(b.ss[static_cast<size_t>(b.CurrentTreeIndex)]->maxRows(), 1);
        EXPECT_TRUE(dialogs.calls().empty());
        b.Hide();
    }
}

// Each list is headed by what its columns hold: the name, specification,
// unit and price the take-over reads, the legend's codes, the rental rates
// by the transfer choice they serve; no column in sight is headed by a field
// name of the table (code2, no2, bun1, c12...), nor left with one after a
// search or the right button's list.
TEST_F(Browsers, EachListIsHeadedByWhatItsColumnsHold) {
    struct Case {
        const char* form;
        int16_t node;
        std::map<int, std::string> captions;
    } cases[] = {
        {shell::form::DBForm, 4,
         {{1, "コード"}, {4, "品名"}, {5, "規格"}, {6, "単位"}, {7, "単価"}, {8, "メモ"}, {13, "流通段階"},
          {14, "取引区分"}, {15, "荷渡"}, {27, "分類1"}, {29, "分類3"}}},
        {shell::form::DBFormBK, 4, {{4, "品名"}, {5, "規格"}, {6, "単位"}, {7, "単価"}, {19, "掲載頁"}}},
        {shell::form::DBFormM, 4,
         {{1, "コード"}, {9, "品名"}, {10, "規格"}, {32, "(11)欄"}, {34, "運転1時間当り"}, {36, "供用1日当り"},
          {45, "運転時間"}}},
        {shell::form::DBFormG, 1, {{3, "コード"}, {4, "品名"}, {5, "規格"}, {6, "単位"}, {7, "単価"}}},
    };
    const auto fieldNamesInSight = [](ui::Grid& g) {
        std::vector<std::string> out;
        for (int c = 1; c <= g.maxCols(); ++c) {
            const std::string h = g.getText(c, 0);
            if (g.colWidth(c) > 0 && std::any_of(h.begin(), h.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
                out.push_back(std::to_string(c) + ":" + h);
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        pricedb::DbBrowser& b = *open(c.form);
        clickNode(b, c.node);
        ui::Grid& g = *b.ss[0];
        ASSERT_GE(g.maxRows(), 1);
        for (const auto& [col, caption] : c.captions) EXPECT_EQ(g.getText(col, 0), caption) << "column " << col;
        EXPECT_EQ(fieldNamesInSight(g), std::vector<std::string>{});
        // A search lists anew under the same captions.
        b.dbmojiKEN.click();
        b.imTextMJ.setText("");
        b.ComKensaku.click();
        ASSERT_GE(g.maxRows(), 1);
        for (const auto& [col, caption] : c.captions) EXPECT_EQ(g.getText(col, 0), caption) << "column " << col;
        EXPECT_EQ(fieldNamesInSight(g), std::vector<std::string>{});
        b.Hide();
    }
}

TEST_F(Browsers, TheRentalListComputesItsHoursColumnOnce) {
    pricedb::DbBrowser& b = *open(shell::form::DBFormM);
    clickNode(b, 4);
    ui::Grid& g = *b.ss[0];
    ASSERT_EQ(g.maxRows(), 1);
    ASSERT_EQ(g.maxCols(), 45);
    EXPECT_EQ(g.getText(45, 0), "運転時間");
    EXPECT_EQ(g.getText(32, 0), "(11)欄");
    EXPECT_EQ(g.getText(45, 1), "0.17");  // 1200 hours over 200 days
    b.shosai[1]->click();
    EXPECT_TRUE(b.shosai[1]->checked());
    EXPECT_FALSE(b.shosai[0]->checked());
    EXPECT_EQ(g.maxCols(), 45);
    EXPECT_EQ(g.getText(45, 1), "0.17");
}

TEST_F(Browsers, AReferenceNodeShowsItsOwnGridAndHidesTheOthers) {
    pricedb::DbBrowser& b = *open(shell::form::DBFormG);
    clickNode(b, 1, 1);
    EXPECT_EQ(b.CurrentTreeIndex, 1);
    EXPECT_TRUE(b.ss[1]->isVisible());
    EXPECT_FALSE(b.ss[0]->isVisible());
    EXPECT_FALSE(b.ss[2]->isVisible());
    ASSERT_EQ(b.ss[1]->maxRows(), 1);
    EXPECT_EQ(b.ss[1]->getValue(7, 1), "6000");
    EXPECT_EQ(b.ss[1]->colWidth(8), 0);

    // The print takes columns 1 to 7 of the grid in use and gives the grid
    // its columns back afterwards.
    std::vector<std::vector<printdoc::TextEntry>> sent;
    print::tanka_p::printerOutput() = [&](const printdoc::Document& d, const ui::PrintRequest&, const std::string&,
                                          print::tanka_p::ProgressBox) { sent.push_back(printdoc::texts(d)); };
    dialogs.confirmPrint();
    b.ssprint.click();
    print::tanka_p::printerOutput() = nullptr;
    ASSERT_EQ(sent.size(), 1u);
    bool header = false, levels = false, name = false;
    for (const auto& e : sent[0]) {
        header |= e.text.find("単価   03: 舗装2") != std::string::npos;
        levels |= e.text == "bun_1";
        name |= e.text.find("再生砕石") != std::string::npos;
    }
    EXPECT_TRUE(header);
    EXPECT_TRUE(name);
    EXPECT_FALSE(levels);
    EXPECT_EQ(b.ss[1]->colWidth(18), 11);
    EXPECT_TRUE(b.ss[1]->isVisible());
}

// Cancelling the first dialog closes the browser, except the reference
// browser, which stays without trees.
TEST_F(Browsers, ACancelledFirstDialogClosesAllButTheReferenceBrowser) {
    for (const char* ini : {"dbdata2019.ini", "Mdbdata.ini", "Gdbdata.ini"}) {
        vb::SettingsWriter w(adata() + ini);
        w.close();
    }
    for (const char* form : {shell::form::DBForm, shell::form::DBFormBK, shell::form::DBFormM}) {
        dialogs.cancel();
        EXPECT_EQ(open(form), nullptr) << form;
        EXPECT_FALSE(ui::forms().isLoaded(form)) << form;
    }
    EXPECT_EQ(dialogs.calls().at(0).file.DialogTitle, "積算資料/建設物価データベースを開く");
    EXPECT_EQ(dialogs.calls().at(2).file.DialogTitle, "機械損料データベースを開く");
    dialogs.cancel();
    pricedb::DbBrowser* g = open(shell::form::DBFormG);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->SSTree[0]->nodeCount(), 0);
    // Its database setting still works.
    dialogs.answerFile(adata() + "gdata.mdb");
    g->dbset.click();
    EXPECT_EQ(g->SSTree[0]->nodeCount(), 2);
    EXPECT_EQ(vb::SettingsReader(adata() + "Gdbdata.ini").readText(), adata() + "gdata.mdb");
}

// A settings file naming a missing database: a message naming the file and
// the folder looked in, the dialog, then the tree of the file chosen;
// cancelled, the browser closes. Each browser names its own file.
TEST_F(Browsers, AMissingDatabaseIsNamedThenAskedForAndBuiltOnTheChosenFile) {
    {
        vb::SettingsWriter w(adata() + "dbdata2019.ini");
        w.writeText(adata() + "old/db201910.mdb");
        w.close();
    }
    dialogs.answer(ui::vbOK).answerFile(adata() + "db201910.mdb");
    pricedb::DbBrowser* b = open(shell::form::DBForm);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->SSTree[0]->nodeCount(), 4);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogKind::MsgBox);
    EXPECT_EQ(dialogs.calls()[0].prompt, "データベースのファイルがありません。\n\nファイル: db201910.mdb\n探した場所: " +
                                             adata() + "old/\n\n次の画面でデータベースのファイルを選んでください。");
    EXPECT_EQ(dialogs.calls()[0].title, "積算資料/建設物価データベースを開く");
    EXPECT_EQ(dialogs.calls()[1].kind, ui::DialogKind::OpenFile);
    ui::forms().unload(shell::form::DBForm);
    {
        vb::SettingsWriter w(adata() + "dbdata2019.ini");
        w.writeText(adata() + "old/db201910.mdb");
        w.close();
    }
    dialogs.answer(ui::vbOK).cancel();
    EXPECT_EQ(open(shell::form::DBForm), nullptr);

    // No settings files and no databases at all: each browser says which
    // file it looked for, and where.
    for (const char* f : {"db201910.mdb", "Mdb31.mdb", "gdata.mdb"}) std::filesystem::remove(adata() + f);
    std::filesystem::remove(adata() + "dbdata2019.ini");
    const std::pair<const char*, const char*> browsers[] = {{shell::form::DBFormBK, "db201910.mdb"},
                                                            {shell::form::DBFormM, "Mdb31.mdb"},
                                                            {shell::form::DBFormG, "gdata.mdb"}};
    for (const auto& [form, file] : browsers) {
        const std::size_t before = dialogs.calls().size();
        dialogs.answer(ui::vbOK).cancel();
        open(form);
        ASSERT_GE(dialogs.calls().size(), before + 2) << form;
        const auto& said = dialogs.calls()[before];
        EXPECT_NE(said.prompt.find(std::string("ファイル: ") + file + "\n探した場所: " + adata()), std::string::npos)
            << said.prompt;
        ui::forms().unload(form);
    }
}

// A settings file that cannot be written: the choice is shown as failed to
// store, and the browser opens on it without asking again.
TEST_F(Browsers, AnUnwritableSettingsFileIsReportedOnceAndTheChoiceIsUsed) {
    root.writeText("blocker", "a file where the folder should be");
    shell::state().RentalDbIniPath = root.path().string() + "/blocker/Mdbdata.ini";
    dialogs.answerFile(adata() + "Mdb31.mdb").answer(ui::vbOK);
    pricedb::DbBrowser* b = open(shell::form::DBFormM);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->SSTree[0]->nodeCount(), 4);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogKind::OpenFile);
    EXPECT_EQ(dialogs.calls()[1].kind, ui::DialogKind::MsgBox);
}

// 中止 pressed while the tree is built (the build lets waiting events run
// before every row): the browser closes itself, whichever window opened it.
TEST_F(Browsers, StoppingThePreparationClosesTheBrowser) {
    auto& b = ui::forms().get<pricedb::DbBrowser>(shell::form::DBForm);
    QTimer::singleShot(0, &b, [&b] { b.ComDBcan.click(); });
    EXPECT_EQ(open(shell::form::DBForm), nullptr);
    EXPECT_FALSE(b.isLoaded());
    EXPECT_EQ(ui::mousePointer(), ui::vbDefault);
    // The next opening builds the whole tree again.
    ASSERT_NE(open(shell::form::DBForm), nullptr);
    EXPECT_EQ(b.SSTree[0]->nodeCount(), 4);
}

// Up and Down in the tree list the node they move to, as a click does.
TEST_F(Browsers, ArrowKeysInTheTreeListTheNewNode) {
    pricedb::DbBrowser& b = *open(shell::form::DBFormM);
    ui::Tree& tree = *b.SSTree[0];
    tree.expandAll();
    tree.select(3);
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(tree.selectedIndex(), 4);
    EXPECT_TRUE(b.ss[0]->isVisible());
    EXPECT_EQ(b.ss[0]->maxRows(), 1);
}

// Each browser opens with the focus in its classification tree, where the
// keyboard starts (not in the legend beside it), and its search panel is
// titled by the search the browser's menu opens it for.
TEST_F(Browsers, EachBrowserOpensInItsTreeAndNamesItsSearch) {
    struct Case {
        const char* form;
        const char* search;
    } cases[] = {
        {shell::form::DBForm, "文字検索"},
        {shell::form::DBFormBK, "文字検索"},
        {shell::form::DBFormM, "文字列検索"},
        {shell::form::DBFormG, "文字検索"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        pricedb::DbBrowser& b = *open(c.form);
        b.activateWindow();
        QApplication::setActiveWindow(&b);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        ui::Tree& tree = *b.SSTree[0];
        EXPECT_TRUE(now == &tree || tree.isAncestorOf(now)) << (now ? now->metaObject()->className() : "nothing");
        b.dbmojiKEN.click();
        EXPECT_EQ(b.FrameMJ.caption(), c.search);
        b.ComCANm.click();
    }
}

// After a word search the focus is in the list found, so Down moves through
// the result at once; Esc in the search panel closes it as 中止 does.
TEST_F(Browsers, AfterAWordSearchTheFocusIsInTheListFound) {
    struct Case {
        const char* form;
        const char* words;
    } cases[] = {
        {shell::form::DBForm, "コンクリート"},
        {shell::form::DBFormBK, "セメント"},
        {shell::form::DBFormM, "ﾌﾞﾙﾄﾞｰｻﾞ"},
        {shell::form::DBFormG, "再生砕石"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        pricedb::DbBrowser& b = *open(c.form);
        b.activateWindow();
        QApplication::setActiveWindow(&b);
        b.dbmojiKEN.click();
        QApplication::processEvents();
        ASSERT_TRUE(b.imTextMJ.editor()->hasFocus());
        QTest::keyClick(b.imTextMJ.editor(), Qt::Key_Escape);
        EXPECT_FALSE(b.FrameMJ.isVisible());
        EXPECT_TRUE(b.isVisible());

        b.dbmojiKEN.click();
        QApplication::processEvents();
        b.imTextMJ.setText(c.words);  // the input method's text
        QTest::keyClick(b.imTextMJ.editor(), Qt::Key_Return);
        EXPECT_FALSE(b.FrameMJ.isVisible());
        ui::Grid& found = *b.ss[static_cast<size_t>(b.CurrentTreeIndex)];
        ASSERT_GE(found.maxRows(), 1);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && found.isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "no focus");
        b.Hide();
    }
}

// The search panel opened again holds the words last searched for, selected:
// words typed then replace them instead of running on from them.
TEST_F(Browsers, TheSearchOpenedAgainTakesNewWordsInPlaceOfTheLast) {
    for (const char* form : {shell::form::DBForm, shell::form::DBFormBK, shell::form::DBFormM, shell::form::DBFormG}) {
        SCOPED_TRACE(form);
        pricedb::DbBrowser& b = *open(form);
        b.activateWindow();
        QApplication::setActiveWindow(&b);
        b.dbmojiKEN.click();
        QApplication::processEvents();
        b.imTextMJ.setText("");
        QTest::keyClicks(b.imTextMJ.editor(), "QQQ");
        dialogs.answer(ui::vbOK);  // 該当データはありません
        QTest::keyClick(b.imTextMJ.editor(), Qt::Key_Return);
        ASSERT_FALSE(b.FrameMJ.isVisible());
        b.dbmojiKEN.click();
        QApplication::processEvents();
        ASSERT_TRUE(b.imTextMJ.editor()->hasFocus());
        EXPECT_EQ(b.imTextMJ.text(), "QQQ");
        QTest::keyClicks(b.imTextMJ.editor(), "P");
        EXPECT_EQ(b.imTextMJ.text(), "P");
        b.ComCANm.click();
        b.Hide();
    }
}

}  // namespace
