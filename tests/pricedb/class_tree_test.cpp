#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "price_db_fixture.h"
#include "pricedb/class_tree.h"
#include "support/scratch.h"

namespace class_tree_test {

using pricedb::Browser;
using pricedb::BuildTreeNodes;
using pricedb::ClassRow;

ClassRow coded(std::string no2, std::string bun1, std::string bun2, std::string bun3, std::string name) {
    ClassRow r;
    r.no2 = std::move(no2), r.bun1 = std::move(bun1), r.bun2 = std::move(bun2), r.bun3 = std::move(bun3);
    r.name = std::move(name);
    return r;
}

ClassRow numbered(std::vector<int32_t> bun, std::string name, std::string ybun1 = "") {
    ClassRow r;
    for (size_t i = 0; i < bun.size(); ++i) r.bun[i + 1] = bun[i];
    r.name = std::move(name);
    r.ybun_1 = std::move(ybun1);
    return r;
}

// The published tree: duplicate keys, orphans, numbering and colours.
TEST(ClassTree, PublishedRowsBecomeNumberedNodesUnderTheFirstMatchingParent) {
    const std::vector<std::vector<ClassRow>> levels = {
        {coded("1", "", "", "", "土木"), coded("1", "", "", "", "同じ番号"), coded("2", "", "", "", "建築")},
        {coded("1", "020", "", "", "鋼材"), coded("3", "010", "", "", "親なし"), coded("2", "010", "", "", "木材")},
        {coded("1", "020", "05", "", "鉄筋"), coded("1", "099", "01", "", "親なし")},
        {coded("1", "020", "05", "003", "異形棒鋼"), coded("1", "099", "01", "001", "親なし")},
    };
    const pricedb::ClassTree t = BuildTreeNodes(Browser::Published, levels);
    ASSERT_EQ(t.nodes.size(), 7u);
    struct Want {
        int16_t parent;
        const char* text;
    };
    const Want want[] = {{0, "1: 土木"}, {0, "1: 同じ番号"}, {0, "2: 建築"}, {1, "020)) 鋼材"},
                         {3, "010)) 木材"}, {4, "05- 鉄筋"}, {6, "003- 異形棒鋼"}};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(t.nodes[i].parent, want[i].parent) << i;
        EXPECT_EQ(t.nodes[i].text, want[i].text) << i;
    }
    // The nodes made up to level 3, not the rows read.
    EXPECT_EQ(t.UpperNodeCount, 6);
    EXPECT_FALSE(t.nodes[3].color.has_value());
    EXPECT_EQ(t.nodes[5].color, pricedb::kLevel3Green);
    EXPECT_EQ(t.nodes[6].color, pricedb::kLowestBlack);
    EXPECT_FALSE(t.stopped);
}

// The reference trees: two-digit numbers in texts and keys, three digits at
// level 5, ybun_1 linking level 2 to level 1.
TEST(ClassTree, ReferenceTextsAndKeysUseTheirFixedDigits) {
    const std::vector<std::vector<ClassRow>> levels = {
        {numbered({3}, "舗装", "K3")},
        {numbered({3, 12}, "路盤", "K3"), numbered({3, 13}, "別の親", "K9")},
        {numbered({3, 12, 1}, "上層")},
        {numbered({3, 12, 1, 4}, "粒度")},
        {numbered({3, 12, 1, 4, 7}, "材料")},
    };
    const pricedb::ClassTree t = BuildTreeNodes(Browser::Reference, levels);
    ASSERT_EQ(t.nodes.size(), 5u);
    EXPECT_EQ(t.nodes[0].text, "03: 舗装");
    EXPECT_EQ(t.nodes[1].text, "12)) 路盤");
    EXPECT_EQ(t.nodes[1].parent, 1);
    // Level 3 found its parent through the key 0312.
    EXPECT_EQ(t.nodes[2].text, "01-- 上層");
    EXPECT_EQ(t.nodes[2].parent, 2);
    EXPECT_EQ(t.nodes[3].color, pricedb::kLevel4DarkCyan);
    EXPECT_EQ(t.nodes[4].text, "007-- 材料");
    EXPECT_EQ(t.nodes[4].color, pricedb::kLowestBlack);
}

// The keys that link a row to its parent, per level: the reference trees
// write every number with two digits (three in the lowest text), so 3 and 12
// give 0312 and are not taken for 31 and 2; the other trees join their codes
// as they stand.
TEST(ClassTree, EachLevelKeepsTheKeyItsChildrenLookFor) {
    struct Case {
        Browser b;
        int level;
        ClassRow row;
        const char *text, *key, *parentKey;
    };
    const Case cases[] = {
        {Browser::Reference, 1, numbered({3}, "舗装", "K3"), "03: 舗装", "K3", ""},
        {Browser::Reference, 2, numbered({3, 12}, "路盤", "K3"), "12)) 路盤", "0312", "K3"},
        {Browser::Reference, 2, numbered({31, 2}, "別", "K31"), "02)) 別", "3102", "K31"},
        {Browser::Reference, 3, numbered({3, 12, 1}, "上層"), "01-- 上層", "031201", "0312"},
        {Browser::Reference, 4, numbered({3, 12, 1, 4}, "粒度"), "04-- 粒度", "03120104", "031201"},
        {Browser::Reference, 5, numbered({3, 12, 1, 4, 7}, "材料"), "007-- 材料", "", "03120104"},
        {Browser::Published, 2, coded("1", "020", "", "", "鋼材"), "020)) 鋼材", "1020", "1"},
        {Browser::Published, 4, coded("1", "020", "05", "003", "異形棒鋼"), "003- 異形棒鋼", "", "102005"},
        {Browser::Construction, 3, coded("", "12", "01", "", "砂"), "01- 砂", "1201", "12"},
    };
    for (const Case& c : cases) {
        const pricedb::NodeParts p = pricedb::NodePartsOf(c.b, c.level, c.row);
        EXPECT_EQ(p.text, c.text) << c.text;
        EXPECT_EQ(p.key, c.key) << c.text;
        EXPECT_EQ(p.parentKey, c.parentKey) << c.text;
    }
}

TEST(ClassTree, ConstructionLevelTwoHangsUnderTheFirstTopNode) {
    std::vector<std::vector<ClassRow>> levels = {
        {coded("", "", "", "", "土木資材"), coded("", "", "", "", "二つ目")},
        {coded("", "11", "", "", "セメント"), coded("", "12", "", "", "骨材")},
        {coded("", "12", "01", "", "砂")},
        {coded("", "12", "01", "001", "細目")},
    };
    pricedb::ClassTree t = BuildTreeNodes(Browser::Construction, levels);
    ASSERT_EQ(t.nodes.size(), 6u);
    EXPECT_EQ(t.nodes[0].text, "土木資材");
    EXPECT_EQ(t.nodes[2].parent, 1);
    EXPECT_EQ(t.nodes[3].parent, 1);
    EXPECT_EQ(t.nodes[4].parent, 4);
    EXPECT_EQ(t.nodes[5].text, "001- 細目");
    EXPECT_EQ(t.UpperNodeCount, 5);
    // Without a level-1 node nothing below has a place.
    levels[0].clear();
    EXPECT_TRUE(BuildTreeNodes(Browser::Construction, levels).nodes.empty());
}

// The stop test runs before every row but those of the rental level 2.
TEST(ClassTree, AStopEndsTheBuildAtTheNextTestedRow) {
    const std::vector<std::vector<ClassRow>> levels = {
        {coded("1", "", "", "", "a")}, {coded("1", "01", "", "", "b"), coded("1", "02", "", "", "c")},
        {coded("1", "01", "1", "", "d")}};
    int tests = 0;
    auto stopAtSecond = [&] { return ++tests == 2; };
    pricedb::ClassTree published = BuildTreeNodes(Browser::Published, levels, stopAtSecond);
    EXPECT_TRUE(published.stopped);
    EXPECT_EQ(published.nodes.size(), 1u);
    tests = 0;
    pricedb::ClassTree rental = BuildTreeNodes(Browser::Rental, levels, stopAtSecond);
    EXPECT_TRUE(rental.stopped);
    EXPECT_EQ(rental.nodes.size(), 3u);  // level 2 walked whole, stopped at level 3
    EXPECT_EQ(rental.UpperNodeCount, 0);
}

// The tables as read from a database: levels by no1 (a number, or a text
// in the rental database), in code order; the rule tables keep nine rows.
TEST(ClassTree, LevelsAndRulesAreReadFromTheDatabase) {
    testsupport::ScratchDir dir;
    pricedbtest::FixtureDb rental(dir.file("Mdb31.mdb"));
    rental.table("分類", pricedbtest::classColumns(true));
    rental.row("分類", {{1, "2"}, {2, "2"}, {3, "02"}, {6, "b"}});
    rental.row("分類", {{1, "2"}, {2, "1"}, {3, "05"}, {6, "a"}});
    rental.row("分類", {{1, "1"}, {2, "1"}, {6, "top"}});
    rental.table("年度", {{"年度"}});
    rental.row("年度", {{1, "令和元年度"}});
    const auto level2 = pricedb::ReadClassLevel(rental.connection(), Browser::Rental, 0, 2);
    ASSERT_EQ(level2.size(), 2u);
    EXPECT_EQ(level2[0].name, "a");
    EXPECT_EQ(level2[1].bun1, "02");
    EXPECT_EQ(pricedb::ReadRentalYear(rental.connection()), "令和元年度");

    pricedbtest::FixtureDb ref(dir.file("gdata.mdb"));
    EXPECT_FALSE(pricedb::ReadRentalYear(ref.connection()).has_value());
    EXPECT_TRUE(pricedb::ReadCodeRules(ref.connection(), "管材費").empty());
    ref.table("管材費", {{"fg1", "INTEGER"}, {"fg2"}});
    for (int i = 0; i < 10; ++i) ref.row("管材費", {{1, i % 3}, {2, "0" + std::to_string(i)}});
    const auto rules = pricedb::ReadCodeRules(ref.connection(), "管材費");
    ASSERT_EQ(rules.size(), 9u);
    EXPECT_EQ(rules[8].tree, 2);
    EXPECT_EQ(rules[8].code, "08");
}

}  // namespace
