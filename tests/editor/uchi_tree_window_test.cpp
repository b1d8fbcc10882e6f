// The breakdown window's hierarchy view (階層表示, 再表示) and its unit-price
// search panel, driven on the sample data area as a person would.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/forms/command_windows.h"
#include "editor/uchi_window_fixture.h"
#include "platform/ui/colors.h"
#include "shell/pick_request.h"
#include "shell/search_words.h"
#include "shell/state.h"

namespace uchi_tree_window_test {

using editortest::UchiWindow;

class UchiTreeWindow : public UchiWindow {
protected:
    static std::vector<std::string> texts(const editor::uchi& u) {
        std::vector<std::string> out;
        for (int16_t i = 1; i <= u.SSTree.nodeCount(); ++i) out.push_back(u.SSTree.nodeText(i));
        return out;
    }
    static void settle() { QApplication::processEvents(); }
};

TEST_F(UchiTreeWindow, TreeIsShownBesideTheGridAndRebuiltByRedisplay) {
    editor::uchi& u = openBreakdown("7");
    EXPECT_TRUE(u.SSTree.isHidden());
    typeEnter(u, "5101");  // 掘削, composed of 5001 (composed) and 101
    typeEnter(u, "1");
    settle();
    const int fullWidth = u.ss.width();

    u.ComTREE.click();
    settle();
    EXPECT_FALSE(u.SSTree.isHidden());
    EXPECT_LT(u.ss.width(), fullWidth);
    const std::vector<std::string> first = texts(u);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0], "直接工事費");
    EXPECT_EQ(first[1], "5101:掘削バックホウ 土砂 押土なし");
    EXPECT_EQ(first[2], "5001:バックホウ運転排出ガス対策型 山積0.8m3");
    EXPECT_EQ(u.SSTree.parentOf(2), 1);
    EXPECT_EQ(u.SSTree.parentOf(3), 2);
    EXPECT_EQ(u.SSTree.parentOf(4), 3);  // 105 in the sheet of 5001
    EXPECT_EQ(u.SSTree.parentOf(7), 2);  // 101 back in the sheet of 5101
    EXPECT_EQ(u.SSTree.nodeForeColor(1), QColor::fromRgb(ui::qbColorRgb(3)));
    EXPECT_EQ(u.SSTree.nodeForeColor(2), QColor::fromRgb(ui::qbColorRgb(0)));
    EXPECT_EQ(u.SSTree.nodeForeColor(7), QColor::fromRgb(ui::qbColorRgb(2)));
    // A new job takes item No7 from the disposal costs (code -1).
    EXPECT_EQ(first[7], "(直接工事費に含まれる処分費等)  -1");
    EXPECT_EQ(u.SSTree.parentOf(8), 0);

    // A new line shows up only once the tree is built again.
    typeEnter(u, "101");
    typeEnter(u, "2");
    EXPECT_EQ(texts(u), first);
    u.saidisp.setValue(true);
    EXPECT_FALSE(u.SSTree.isHidden());
    ASSERT_EQ(u.SSTree.nodeCount(), 9);
    EXPECT_EQ(u.SSTree.nodeText(8), "101:普通作業員");
    EXPECT_EQ(u.SSTree.parentOf(8), 1);

    // Pressed again, 階層表示 hides the tree and the grid takes the width back;
    // 再表示 then leaves the tree hidden.
    u.ComTREE.click();
    settle();
    EXPECT_TRUE(u.SSTree.isHidden());
    EXPECT_EQ(u.ss.width(), fullWidth);
    u.saidisp.setValue(true);
    EXPECT_TRUE(u.SSTree.isHidden());
}

// Stand-in for the result windows of a search: counts how often it is loaded
// and unloaded and what it was asked to look for.
class ResultWindow : public ui::Form, public shell::PickRequestTaker, public shell::PriceSearchTaker {
public:
    explicit ResultWindow(const char* name) : ui::Form(name) {}
    static inline std::vector<std::string> log;

protected:
    void Form_Load() override {
        log.push_back(formName() + " " + searched().words + " " + std::to_string(searched().kind));
    }
    void Form_Unload(int16_t&) override { log.push_back(formName() + " unloaded"); }
};

class UchiSearchPanel : public UchiTreeWindow {
protected:
    void SetUp() override {
        UchiTreeWindow::SetUp();
        ResultWindow::log.clear();
    }
    static void registerResults() {
        ui::forms().add("bunken", [] { return std::make_unique<ResultWindow>("bunken"); });
        ui::forms().add("bunkenB", [] { return std::make_unique<ResultWindow>("bunkenB"); });
    }
    static void search(editor::uchi& u, const char* typed) {
        u.imTextMJ.setText(typed);
        u.imTextMJ.setFocus();
        QTest::keyClick(u.imTextMJ.editor(), Qt::Key_Return);
    }
};

TEST_F(UchiSearchPanel, WordsAndScopeGoToTheChosenResultWindow) {
    std::string remembered = "生コン";
    shell::AddSearchWord(remembered);
    registerResults();
    editor::uchi& u = openBreakdown("7");
    EXPECT_TRUE(u.moji.enabled());
    EXPECT_FALSE(u.FrameMJ.isVisibleTo(&u));
    EXPECT_TRUE(u.OptionMJ[0].value());

    u.moji.click();
    EXPECT_TRUE(u.FrameMJ.isVisibleTo(&u));
    ASSERT_EQ(u.Listdic2.listCount(), 1);
    EXPECT_EQ(u.Listdic2.list(0), "生コン");
    EXPECT_EQ(u.FocusedBoxNo, 1);

    // Neither 単価 nor 明細: refused, the panel stays.
    dialogs.answer(ui::vbOK);
    search(u, "  バックホウ 賃料 ");
    EXPECT_EQ(dialogs.beeps(), 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "単価･明細のいずれかあるいは両方をﾁｪｯｸしてください。");
    EXPECT_EQ(ui::forms().get<ResultWindow>("bunken").searched().kind, 0);  // nothing handed
    EXPECT_TRUE(u.FrameMJ.isVisibleTo(&u));
    EXPECT_TRUE(ResultWindow::log.empty());

    // Only 明細: the basic master's results, searched trimmed.
    u.CheckMJ2.setValue(1);
    search(u, "  バックホウ 賃料 ");
    EXPECT_FALSE(u.FrameMJ.isVisibleTo(&u));
    EXPECT_EQ(ResultWindow::log, (std::vector<std::string>{"bunken バックホウ 賃料 2"}));

    // The second search closes the first one's window; Esc brings back the
    // words, both ticks search both, 臨時単価 the job's own prices.
    u.moji.click();
    ASSERT_EQ(u.Listdic2.listCount(), 2);
    EXPECT_EQ(u.Listdic2.list(0), "バックホウ 賃料");
    u.imTextMJ.setText("");
    QTest::keyClick(u.imTextMJ.editor(), Qt::Key_Escape);
    EXPECT_EQ(u.imTextMJ.text(), "バックホウ 賃料");
    u.CheckMJ1.setValue(1);
    u.OptionMJ[1].setValue(true);
    QTest::keyClick(u.imTextMJ.editor(), Qt::Key_Return);
    EXPECT_EQ(ResultWindow::log, (std::vector<std::string>{"bunken バックホウ 賃料 2", "bunken unloaded",
                                                          "bunkenB バックホウ 賃料 3"}));

    // A remembered word is picked into the box; 検索 starts the search.
    u.moji.click();
    u.Listdic2.setListIndex(1);
    EXPECT_EQ(u.imTextMJ.text(), "生コン");
    u.CheckMJ2.setValue(0);
    u.ComKensaku.click();
    settle();
    EXPECT_EQ(ResultWindow::log.back(), "bunkenB 生コン 1");

    // An empty box only closes the panel.
    u.moji.click();
    const std::size_t before = ResultWindow::log.size();
    search(u, "   ");
    EXPECT_FALSE(u.FrameMJ.isVisibleTo(&u));
    EXPECT_EQ(ResultWindow::log.size(), before);
    EXPECT_EQ(u.ComCANm.caption(), "中止");
}

TEST_F(UchiSearchPanel, TheWordEditorOpensFromTheMenuAndThePanel) {
    ui::forms().add("mojiedit", [] { return std::make_unique<ResultWindow>("mojiedit"); });
    editor::uchi& u = openBreakdown("7");
    ASSERT_TRUE(u.editSERCH.enabled());
    u.editSERCH.click();
    EXPECT_TRUE(ui::forms().isLoaded("mojiedit"));
    ui::forms().unload("mojiedit");
    u.ComEDITmoji.click();
    EXPECT_TRUE(ui::forms().isLoaded("mojiedit"));
    EXPECT_TRUE(u.Enabled());  // modeless: the breakdown stays usable
}

// The windows the panel opens are part of the program: a program without
// them does not start (its start names each missing window with the command
// that opens it), so the panel never stands quietly disabled.
TEST_F(UchiSearchPanel, WithoutResultWindowsTheProgramDoesNotStart) {
    std::vector<std::string> missing;
    for (const shell::CommandWindow& m : shell::MissingCommandWindows(editor::BreakdownCommandWindows()))
        missing.push_back(std::string(m.command) + " " + m.window);
    EXPECT_EQ(missing, (std::vector<std::string>{"ComKensaku bunken", "ComKensaku bunkenB", "ComEDITmoji mojiedit",
                                                "editSERCH mojiedit", "DicMente DicCfg"}));
    registerResults();
    ui::forms().add("mojiedit", [] { return std::make_unique<ResultWindow>("mojiedit"); });
    ui::forms().add("DicCfg", [] { return std::make_unique<ResultWindow>("DicCfg"); });
    for (const shell::CommandWindow& m : shell::MissingCommandWindows(editor::BreakdownCommandWindows()))
        ADD_FAILURE() << m.command << " " << m.window;

    editor::uchi& u = openBreakdown("7");
    EXPECT_TRUE(u.moji.enabled());
    EXPECT_TRUE(u.editSERCH.enabled());
    EXPECT_TRUE(u.ComEDITmoji.isEnabled());
    EXPECT_TRUE(u.OptionMJ[0].isEnabled() && u.OptionMJ[1].isEnabled());
}

}  // namespace
