/*
 * These tests build trees in two ways, by string keys and by the int16_t indexes that adding a
 * node returns, and read the result back through both the tree's own calls and the underlying
 * QTreeWidget items. Refused adds are checked by error number, and index 0 stands for no node,
 * both as a parent and as the selection.
 */
#include "platform/ui/tree.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/vb/error.h"
#include "platform/vb/skip.h"
#include "ui_keys.h"
#include "support/error_of.h"

namespace tree_test {

using testsupport::errorOf;

TEST(Tree, KeyModeRefusesDuplicateKeysAndUnknownParentsAndGoesOn) {
    ui::Tree tree;
    int events = 0;
    tree.onNodeClick = [&](int16_t) { ++events; };
    tree.setRedraw(false);
    // A breakdown build that skips each failing statement.
    struct Add {
        const char* parent;
        const char* key;
        const char* text;
        int error;
    } adds[] = {
        {"", "K1", "工事", 0},
        {"K1", "D1", "大計 土工", 0},
        {"K1", "D2", "大計 舗装", 0},
        {"D1", "C1", "掘削", 0},
        {"K1", "D1", "重複", 35602},
        {"X9", "C2", "親なし", 35601},
        {"D1", "C3", "埋戻", 0},
    };
    for (const auto& a : adds) {
        // Adding D1 again gives 35602 and the unknown parent X9 gives 35601; the loop carries on,
        // so C3 is still added after both.
        EXPECT_EQ(errorOf([&] { tree.add(a.parent, a.key, a.text); }), a.error) << a.text;
    }
    tree.setRedraw(true);
    // Seven adds less two refusals leave 5 nodes, and only K1, with its empty parent key, is top
    // level.
    EXPECT_EQ(tree.nodeCount(), 5);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem* d1 = tree.topLevelItem(0)->child(0);
    ASSERT_EQ(d1->childCount(), 2);
    EXPECT_EQ(d1->child(0)->text(0).toStdString(), "掘削");  // insertion order
    EXPECT_EQ(d1->child(1)->text(0).toStdString(), "埋戻");
    EXPECT_EQ(tree.fullPath(tree.indexOfKey("C3")), "工事\\大計 土工\\埋戻");
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(tree.topLevelItem(0)->isExpanded()) << "adding leaves the expansion alone";
}

TEST(Tree, IndexModeNumbersNodesInCreationOrder) {
    ui::Tree tree;
    tree.setTreeForeColor(QColor(0, 0, 128));
    const int16_t a = tree.addTop("土木工事標準単価");
    const int16_t b = tree.addChild(a, "土工");
    tree.setTreeForeColor(QColor(255, 0, 0));
    const int16_t c = tree.addTop("市場単価");
    const int16_t d = tree.addChild(b, "掘削");
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(tree.parentOf(d), 2);
    // The root is found through the parents: 4 (掘削) is under 2 (土工), which is under 1.
    EXPECT_EQ(tree.rootOf(d), 1);
    EXPECT_EQ(tree.parentOf(c), 0);
    EXPECT_EQ(tree.fullPath(d), "土木工事標準単価\\土工\\掘削");
    // A colour set on the tree reaches later nodes only: b stays blue, while its child d is red.
    EXPECT_EQ(tree.nodeForeColor(b), QColor(0, 0, 128));
    EXPECT_EQ(tree.nodeForeColor(d), QColor(255, 0, 0)) << "the colour set before the add";
    tree.setNodeForeColor(a, QColor(0, 128, 0));
    EXPECT_EQ(tree.nodeForeColor(a), QColor(0, 128, 0));
    EXPECT_EQ(errorOf([&] { tree.addChild(9, "x"); }), 35600);
    // 0 is what parentOf gives for a top-level node, yet addChild refuses it as a parent just as
    // it refuses the unused 9.
    EXPECT_EQ(errorOf([&] { tree.addChild(0, "x"); }), 35600);
    tree.clear();
    // Numbering restarts at 1 after clear, so indexes kept from before must not be reused.
    EXPECT_EQ(tree.addTop("再"), 1);
}

TEST(Tree, NodeClickReportsTheNodeAndSelectionIsReadable) {
    uitest::Window w;
    ui::Tree tree(&w);
    tree.resize(300, 200);
    tree.show();
    const int16_t a = tree.addTop("A");
    tree.addTop("B");
    std::vector<int> clicked;
    tree.onNodeClick = [&](int16_t i) { clicked.push_back(i); };
    EXPECT_EQ(tree.selectedIndex(), 0);
    const QRect r = tree.visualItemRect(tree.topLevelItem(1));
    // visualItemRect gives viewport coordinates, so the click goes to the viewport rather than to
    // the tree.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(clicked, (std::vector<int>{2}));
    EXPECT_EQ(tree.selectedIndex(), 2);
    tree.select(a);
    EXPECT_EQ(tree.nodeText(tree.selectedIndex()), "A");
}

}  // namespace
