#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "price_db_fixture.h"
#include "pricedb/price_lists.h"
#include "support/scratch.h"

namespace price_lists_test {

using pricedb::Browser;

// The コード (or code2) of every row a statement selects, in its order.
std::vector<int64_t> codesOf(const db::Connection& c, const pricedb::ListQuery& q) {
    db::Recordset rs;
    rs.open(q.sql, c, q.params);
    std::vector<int64_t> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.push_back(rs.valueAt(static_cast<int32_t>(out.size()), 0).integer());
    return out;
}

class PriceLists : public ::testing::Test {
protected:
    void SetUp() override {
        db.table("単価", pricedbtest::publishedPriceColumns(false));
        // コード, no2, bun1, bun2, bun3, names, remark, page
        struct Row {
            int code;
            const char *no2, *bun1, *bun2, *bun3, *name, *spec, *remark;
            int page;
        };
        const Row rows[] = {
            {30, "1", "020", "05", "003", "異形棒鋼", "鉄筋　D13", "", 12},
            {10, "1", "020", "05", "003", "異形棒鋼", "D10", "SD295", 12},
            {20, "1", "020", "05", "004", "鉄筋", "D13", "", 13},       // another bun3
            {40, "10", "020", "05", "003", "鉄筋", "D16", "", 14},      // no2 10, not 1
            {50, "1", "20", "05", "003", "鉄筋", "D19", "", 15},        // bun1 20, not 020
            {60, "1", "020", "5", "003", "丸鋼", "D13", "", 15},        // bun2 5, not 05
            {70, "1", "020", "05", "003", "O'Brien鋼", "特殊", "", 16},
        };
        for (const Row& r : rows)
            db.row("単価", {{1, r.code}, {2, r.no2}, {27, r.bun1}, {28, r.bun2}, {29, r.bun3}, {4, r.name},
                           {5, r.spec}, {10, r.remark}, {19, r.page}});
    }
    testsupport::ScratchDir dir;
    pricedbtest::FixtureDb db{dir.file("db201910.mdb")};
};

// A level-4 node lists the rows of exactly its four codes, compared as texts.
TEST_F(PriceLists, ALevelFourNodeListsExactlyItsCodesInCodeOrder) {
    const auto q = pricedb::NodeListQuery(Browser::Published, "003- 異形棒鋼", "05- 鉄筋",
                                          "1: 土木\\020)) 鋼材\\05- 鉄筋\\003- 異形棒鋼", "1: 土木");
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(codesOf(db.connection(), *q), (std::vector<int64_t>{10, 30, 70}));
    // A text without its marker lists nothing.
    EXPECT_FALSE(pricedb::NodeListQuery(Browser::Published, "003 異形棒鋼", "05- 鉄筋", "1: a\\020)) b", "1: a"));
    EXPECT_FALSE(pricedb::NodeListQuery(Browser::Published, "003- x", "05- y", "1: a\\020 b", "1: a"));
    EXPECT_FALSE(pricedb::NodeListQuery(Browser::Published, "003- x", "05- y", "1 a\\020)) b", "1 a"));
}

TEST_F(PriceLists, WordsRemarksAndPagesAreDataAndEveryWordMustOccur) {
    struct Case {
        int16_t kind;
        const char* text;
        std::vector<int64_t> want;
    };
    const Case cases[] = {
        {pricedb::kWordSearch, "鉄筋　D13", {20, 30}},         // each word in either name column
        {pricedb::kWordSearch, "鉄筋   D13", {20, 30}},        // three blanks, one separator
        {pricedb::kWordSearch, "鉄筋 D16 D13", {}},
        {pricedb::kWordSearch, "O'Brien", {70}},                // an apostrophe is a character
        {pricedb::kWordSearch, "100%", {}},                     // so is a percent sign
        {pricedb::kRemarkSearch, "SD", {10}},
        {pricedb::kPageSearch, "12", {10, 30}},
        {pricedb::kPageSearch, "", {}},                         // page 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(codesOf(db.connection(), pricedb::SearchQuery(Browser::Published, c.kind, c.text)), c.want) << c.text;
    // An empty word finds every row whose name columns hold a value.
    EXPECT_EQ(codesOf(db.connection(), pricedb::SearchQuery(Browser::Published, pricedb::kWordSearch, "")).size(), 7u);
}

TEST(SearchWords, BlanksOfEitherWidthSeparateAndAnEmptyTextIsOneEmptyWord) {
    EXPECT_EQ(pricedb::SplitSearchWords("鉄筋　D13"), (std::vector<std::string>{"鉄筋", "D13"}));
    EXPECT_EQ(pricedb::SplitSearchWords("鉄筋   D13"), (std::vector<std::string>{"鉄筋", "D13"}));
    EXPECT_EQ(pricedb::SplitSearchWords("  "), (std::vector<std::string>{""}));
}

// 検索 runs the kind of search its frame was opened for.
TEST(SearchWords, TheKindOfSearchFollowsTheFrameMode) {
    EXPECT_EQ(pricedb::SearchKindOf(Browser::Published, pricedb::kRemarkSearch), pricedb::kRemarkSearch);
    EXPECT_EQ(pricedb::SearchKindOf(Browser::Construction, pricedb::kPageSearch), pricedb::kPageSearch);
    EXPECT_EQ(pricedb::SearchKindOf(Browser::Reference, pricedb::kRemarkSearch), pricedb::kWordSearch);
    EXPECT_EQ(pricedb::SearchKindOf(Browser::Rental, pricedb::kPageSearch), pricedb::kWordSearch);
}

// The right button on the page column lists the page, on the last code
// column the classification; an empty or non-numeric page lists nothing.
TEST_F(PriceLists, RelatedRowsByPageOrClassification) {
    const int maxCols = 30;
    auto rowWith = [](std::string page) {
        return [page](int col) -> std::string {
            switch (col) {
            case 19: return page;
            case 27: return "020";
            case 28: return "05";
            case 29: return "004";
            }
            return "";
        };
    };
    auto byPage = pricedb::RelatedListQuery(Browser::Published, maxCols - 11, maxCols, rowWith("12"));
    ASSERT_TRUE(byPage.has_value());
    EXPECT_EQ(codesOf(db.connection(), *byPage), (std::vector<int64_t>{10, 30}));
    auto byClass = pricedb::RelatedListQuery(Browser::Published, maxCols - 1, maxCols, rowWith("12"));
    ASSERT_TRUE(byClass.has_value());
    EXPECT_EQ(codesOf(db.connection(), *byClass), (std::vector<int64_t>{20}));
    for (const char* page : {"", "  ", "12a"})
        EXPECT_FALSE(pricedb::RelatedListQuery(Browser::Published, maxCols - 11, maxCols, rowWith(page))) << page;
    EXPECT_FALSE(pricedb::RelatedListQuery(Browser::Published, maxCols - 2, maxCols, rowWith("12")));
}

// A reference node lists its own level with the levels below at 0.
TEST(ReferenceLists, ANodeListsItsNumbersWithTheLowerLevelsAtZero) {
    testsupport::ScratchDir dir;
    pricedbtest::FixtureDb db(dir.file("gdata.mdb"));
    db.table("単価2", pricedbtest::referencePriceColumns());
    db.row("単価2", {{1, 1}, {18, 3}, {19, 0}, {20, 0}, {21, 0}, {22, 0}});
    db.row("単価2", {{1, 2}, {18, 3}, {19, 12}, {20, 0}, {21, 0}, {22, 0}});
    db.row("単価2", {{1, 3}, {18, 4}, {19, 0}, {20, 0}, {21, 0}, {22, 0}});
    db.row("単価2", {{1, 4}, {18, 3}, {19, 12}, {20, 1}, {21, 4}, {22, 7}});
    auto top = pricedb::RefNodeListQuery(1, "3: 舗装");
    ASSERT_TRUE(top.has_value());
    EXPECT_NE(top->sql.find("\"単価2\""), std::string::npos);
    EXPECT_EQ(codesOf(db.connection(), *top), (std::vector<int64_t>{1}));
    auto second = pricedb::RefNodeListQuery(1, "03: 舗装\\12)) 路盤");
    EXPECT_EQ(codesOf(db.connection(), *second), (std::vector<int64_t>{2}));
    auto lowest = pricedb::RefNodeListQuery(1, "03: 舗装\\12)) 路盤\\01-- a\\04-- b\\007-- c");
    EXPECT_EQ(codesOf(db.connection(), *lowest), (std::vector<int64_t>{4}));
    EXPECT_FALSE(pricedb::RefNodeListQuery(1, "舗装"));
}

}  // namespace
