// The captions and cells of the two search lists.
#include <gtest/gtest.h>

#include <string>

#include "lists/search_lists.h"

namespace search_lists_test {

using namespace lists;

// Checks the texts of both search lists by direct calls, with no window opened. Empty search words
// switch each caption to its other form. The row functions turn one record into cell texts indexed
// by column; for the basic list, the arguments choose which code and which price are shown.
TEST(SearchListsTest, CaptionsNameTheSearchTheCountAndTheDistrict) {
    EXPECT_EQ(BasicSearchCaption("型枠　合板", 12, 3, "東部"), "文字検索 [型枠　合板]   12件  地区区分　［3］東部");
    EXPECT_EQ(BasicSearchCaption("", 4, 1, "本庁"), "分類検索   4件  地区区分　［1］本庁");
    EXPECT_EQ(JobSearchCaption("砕石", 5), "文字検索 臨時単価＆明細 [砕石]");
    EXPECT_EQ(JobSearchCaption("", 5), "臨時単価＆明細一覧   5件");
}

TEST(SearchListsTest, CellsShowTheCodeColumnByCodeKindAndThePriceWithItsDecimals) {
    store::TankaRecordA a;
    a.Code = 120;
    a.Name = "砕石";
    a.Unit = "m3  ";
    a.Code2 = "C2-120    ";
    a.Code3 = "C3-120    ";
    a.MeisaiMark = "+";
    a.Price[2] = 1234.5;
    a.Price[3] = 1000;
    const auto t = BasicSearchRowTexts(a, 1, 2);
    EXPECT_EQ(t[0], "  120");
    EXPECT_EQ(t[1], "C2-120");
    EXPECT_EQ(t[2], "+");
    // The name is padded to a fixed width: two full-width characters take 4 columns, and 26 spaces
    // bring it to 30.
    EXPECT_EQ(t[3], "砕石" + std::string(26, ' '));
    EXPECT_EQ(t[5], "m3");
    // Decimals only when the price has some, the decimal points in line.
    EXPECT_EQ(t[6], "        1,234.5 ");
    EXPECT_EQ(BasicSearchRowTexts(a, 2, 3)[1], "C3-120");
    EXPECT_EQ(BasicSearchRowTexts(a, 0, 3)[1], "");
    // 1,000 ends at character 13, just where the 1,234 of 1,234.5 ends.
    EXPECT_EQ(BasicSearchRowTexts(a, 0, 3)[6], "        1,000");
    EXPECT_EQ(CodeColumnHeading(2), "ｺｰﾄﾞ3");
    EXPECT_EQ(CodeColumnHeading(0), "ｺｰﾄﾞ2");

    store::TankaRecordB b;
    b.Code = 2001;
    // The price cell shows Price[1], so the 9 in Price[0] must not appear.
    b.Price = {9, 2500};
    b.Memo = "  再利用  ";
    const auto j = JobSearchRowTexts(b, 0);
    EXPECT_EQ(j[0], " 2001");
    EXPECT_EQ(j[1], "");
    EXPECT_EQ(j[6], "        2,500");
    EXPECT_EQ(j[7], "再利用");
    // A deleted price (code 0) shows no code.
    EXPECT_EQ(JobSearchRowTexts(store::TankaRecordB{}, 0)[0], "     ");
}

}  // namespace
