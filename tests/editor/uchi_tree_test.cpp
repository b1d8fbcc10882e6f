// The breakdown as a tree: headings, priced lines, nested job and basic
// sheets and the piled-up items, with their texts, colours and parents; the
// stop on sheets nested too deep and the limits that end one expansion.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/uchi_tree.h"
#include "job/state.h"
#include "platform/ui/scripted_dialogs.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "uchi_fixture.h"

namespace uchi_tree_test {

using editor::UchiTreeNode;
using editortest::EditorTest;
using editortest::Line;
using editortest::Price;

class UchiTreeTest : public EditorTest {
protected:
    static void jobLine(int32_t sheet, int32_t code) {
        store::ClearMeiLine();
        store::state().MeiLineBuffer.OwnerCode = sheet;
        store::state().MeiLineBuffer.ComponentCode = code;
        store::state().MeiLineBuffer.Quantity = {0, 1};
        store::AppendMeiLine(job::ShownJobFiles());
    }
    static void basicLine(int32_t sheet, int32_t code) {
        store::ClearMeiLineA();
        store::state().MeiLineBufferA.OwnerCode = sheet;
        store::state().MeiLineBufferA.ComponentCode = code;
        store::state().MeiLineBufferA.Quantity = 1;
        store::AppendMeiLineA();
    }
    static void jobSpec(int32_t code, const std::string& spec) {
        const int32_t r = store::FindTankaByCodeB(job::ShownJobFiles(), code);
        store::state().TankaBufferB.Spec = spec;
        store::WriteTankaB(job::ShownJobFiles(), r);
    }
    static void basicSpec(int32_t code, const std::string& spec) {
        const int32_t r = store::FindTankaByCodeA(code);
        store::state().TankaBufferA.Spec = spec;
        store::WriteTankaA(r);
    }
    static std::vector<UchiTreeNode> build(const std::vector<Line>& ls) {
        editor::UchiLines lines = writeLines(ls);
        return editor::BuildUchiTree(lines, job::state().JobRecordBuffer);
    }

    ui::ScriptedDialogs dialogs;
};

// Basic 100 plain, 200 composed of 100 and 300, 300 composed of 100; job 5000
// plain, 5001 composed of 5000, a rate line, 200, an unregistered code and
// 5002, which is composed of 100.
TEST_F(UchiTreeTest, NestedBreakdownGivesEveryNodeItsTextColourAndParent) {
    basicPrice({100, 10, 0, 0});
    basicPrice({200, 20, 0, 0, " ", " ", true});
    basicPrice({300, 30, 0, 0, " ", " ", true});
    basicSpec(200, "  規格B  ");
    basicLine(200, 100);
    basicLine(200, 300);
    basicLine(300, 100);
    jobPrice({5000, 50, 0, 0});
    jobPrice({5001, 51, 0, 0, " ", " ", true});
    jobPrice({5002, 52, 0, 0, " ", " ", true});
    jobSpec(5001, "  規格A  ");
    jobLine(5001, 5000);
    jobLine(5001, -2);
    jobLine(5001, 200);
    jobLine(5001, 9999);
    jobLine(5001, 5002);
    jobLine(5002, 100);

    auto& names = job::state().TsumiageNames;
    names[0] = "積　上　0";
    names[2] = "  積  上   1 ";
    names[6] = " 処分  費 ";
    auto& k = job::state().JobRecordBuffer;
    k.TsumiageCodeCur = {5000, 0, 5002, 0, 100, 0, -1, -1, 0};
    k.TsumiageCodeOrig[0] = 5001;  // the initial estimate's codes are not shown

    const std::vector<UchiTreeNode> nodes = build({
        {100},
        {-1, 0, false, "大計A"},
        {5001},
        {99998},
        {5000},
        {-3, 0, false, "小計X"},
        {200},
        {-2, 0, false, "中計B"},
        {5000},
    });
    const std::vector<UchiTreeNode> expected = {
        {"", "0.0.0", "直接工事費", 3},
        {"0.0.0", "", "100:基本100", 2},
        {"0.0.0", "1.0.0", "大計A", 13},
        {"1.0.0", "1.0.0/0.1", "5001:工事5001規格A", 9},
        {"1.0.0/0.1", "", "5000:工事5000", 1},
        {"1.0.0/0.1", "1.0.0/1.2", "200:基本200規格B", 0},
        {"1.0.0/1.2", "", "100:基本100", 2},
        {"1.0.0/1.2", "1.0.0/2.2", "300:基本300", 0},
        {"1.0.0/2.2", "", "100:基本100", 2},
        {"1.0.0/0.1", "1.0.0/1.3", "5002:工事5002", 9},
        {"1.0.0/1.3", "", "100:基本100", 2},
        {"1.0.0", "", "5000:工事5000", 1},  // second priced line: the unregistered one was not counted
        {"1.0.0", "1.0.1", "小計X", 13},     // 小計 without 中計 hangs under its 大計
        {"1.0.1", "1.0.1/0.1", "200:基本200規格B", 0},
        {"1.0.1/0.1", "", "100:基本100", 2},
        {"1.0.1/0.1", "1.0.1/1.5", "300:基本300", 0},
        {"1.0.1/1.5", "", "100:基本100", 2},
        {"1.0.0", "1.1.0", "中計B", 13},
        {"1.1.0", "", "5000:工事5000", 1},
        {"", "", "(積　上　0) 5000:工事5000", 3},
        {"", "1.1.0/0.3", "(積 上 1) 5002:工事5002", 3},
        {"1.1.0/0.3", "", "100:基本100", 2},
        // No5 is a basic price and No8's -1 means nothing: neither is shown.
        {"", "", "(処分  費)  -1", 3},
    };
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i], expected[i]) << "node " << i;
    EXPECT_TRUE(dialogs.calls().empty());
}

// Counters of ten and more would run together without the separators:
// 大計 1 with 中計 11 and 大計 11 with 中計 1.
TEST_F(UchiTreeTest, KeysStayApartWhenCountersReachTen) {
    std::vector<Line> ls = {{-1, 0, false, "T1"}};
    for (int i = 0; i < 11; ++i) ls.push_back({-2, 0, false, "C"});
    for (int i = 0; i < 10; ++i) ls.push_back({-1, 0, false, "T"});
    ls.push_back({-2, 0, false, "C1"});
    const std::vector<UchiTreeNode> nodes = build(ls);
    std::vector<std::string> keys;
    for (const auto& n : nodes) {
        ASSERT_FALSE(n.key.empty());
        for (const auto& k : keys) ASSERT_NE(k, n.key);
        keys.push_back(n.key);
    }
    EXPECT_EQ(nodes[12], (UchiTreeNode{"1.0.0", "1.11.0", "C", 13}));
    EXPECT_EQ(nodes.back(), (UchiTreeNode{"11.0.0", "11.1.0", "C1", 13}));
}

// A sheet that holds itself: the chain is listed 21 prices deep, then one
// message and no further sheet of the whole build is expanded.
TEST_F(UchiTreeTest, SheetsNestedTooDeepStopTheExpansionsOnce) {
    jobPrice({7000, 70, 0, 0, " ", " ", true});
    jobPrice({7001, 71, 0, 0, " ", " ", true});
    jobPrice({5000, 50, 0, 0});
    jobLine(7000, 7000);
    jobLine(7000, 5000);
    jobLine(7001, 5000);
    job::state().JobRecordBuffer.TsumiageCodeCur[0] = 7001;
    job::state().TsumiageNames[0] = "積上";
    dialogs.answer(ui::vbOK);

    const std::vector<UchiTreeNode> nodes = build({{7000}, {7001}});
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].prompt, "明細の構築が異常です。中止します。");
    EXPECT_EQ(dialogs.calls()[0].title, "明細No　7000または、使用明細");
    EXPECT_EQ(dialogs.calls()[0].icon, ui::vbExclamation);
    ASSERT_EQ(nodes.size(), 1u + 21u + 2u);
    for (int d = 0; d <= 20; ++d) {
        const UchiTreeNode& n = nodes[static_cast<std::size_t>(1 + d)];
        EXPECT_EQ(n.text, "7000:工事7000");
        EXPECT_EQ(n.key, "0.0.0/" + std::to_string(d) + ".1");
        EXPECT_EQ(n.parentKey, d == 0 ? "0.0.0" : "0.0.0/" + std::to_string(d - 1) + ".1");
    }
    // Still listed, no longer expanded.
    EXPECT_EQ(nodes[22], (UchiTreeNode{"0.0.0", "0.0.0/0.2", "7001:工事7001", 9}));
    EXPECT_EQ(nodes[23], (UchiTreeNode{"", "0.0.0/0.3", "(積上) 7001:工事7001", 3}));
}

// A basic sheet that holds itself ends its own line's expansion at depth 21
// without a message; a sheet of more than 300 lines gets no children. The
// lines after them are expanded as usual.
TEST_F(UchiTreeTest, ExpansionLimitsEndOneLineOnly) {
    basicPrice({100, 10, 0, 0});
    basicPrice({8000, 80, 0, 0, " ", " ", true});
    basicLine(8000, 8000);
    basicLine(8000, 100);
    jobPrice({5000, 50, 0, 0});
    jobPrice({5001, 51, 0, 0, " ", " ", true});
    jobPrice({5003, 53, 0, 0, " ", " ", true});
    jobLine(5001, 5000);
    for (int i = 0; i < 301; ++i) jobLine(5003, 5000);

    const std::vector<UchiTreeNode> nodes = build({{8000}, {5003}, {5001}});
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(nodes.size(), 1u + 21u + 1u + 2u);
    EXPECT_EQ(nodes[21].parentKey, "0.0.0/19.1");
    EXPECT_EQ(nodes[21].text, "8000:基本8000");
    EXPECT_EQ(nodes[22], (UchiTreeNode{"0.0.0", "0.0.0/0.2", "5003:工事5003", 9}));
    EXPECT_EQ(nodes[23], (UchiTreeNode{"0.0.0", "0.0.0/0.3", "5001:工事5001", 9}));
    EXPECT_EQ(nodes[24], (UchiTreeNode{"0.0.0/0.3", "", "5000:工事5000", 1}));
}

}  // namespace
