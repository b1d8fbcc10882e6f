/*
 * Gives hand-made price-list rows to the take-over functions for published, reference and rental
 * prices and compares the boxes they fill. A case sets just the columns it needs and the rest read
 * as blank, so it also shows which columns a result rests on. A box left without a value is told
 * apart from one holding false or 0. The last two tests cover the operating hours worked out from
 * two texts and the header of a printed list.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "pricedb/price_list_print.h"
#include "pricedb/price_take_over.h"

namespace price_take_over_test {

// A list row from its cells by column; the value of a cell is its text.
pricedb::ListRow rowOf(std::map<int, std::string> cells) {
    // Captured by value, because the row is read after cells has gone out of scope.
    auto get = [cells](int col) {
        auto it = cells.find(col);
        return it == cells.end() ? std::string() : it->second;
    };
    return {get, get};
}

TEST(TakeOver, TextsAreTrimmedAndNarrowedAndShortUnitsStayAsTheyAre) {
    struct Case {
        const char *name, *unit, *wantName, *wantUnit;
    };
    // Katakana is narrowed while the kanji of 生コン stay. Units of one or two characters keep their
    // wide form; ｋｇ／ｍ, with four, is narrowed.
    const Case cases[] = {
        {"  コンクリート ", "ｍ３", "ｺﾝｸﾘｰﾄ", "ｍ３"},
        {"ＰＣ杭", "ｋｇ／ｍ", "PC杭", "kg/m"},
        {"生コン", "ｍ", "生ｺﾝ", "ｍ"},
    };
    for (const Case& c : cases) {
        const auto boxes = pricedb::PublishedTakeOver(rowOf({{4, c.name}, {6, c.unit}, {7, "12500"}, {8, " メモ "}}));
        EXPECT_EQ(boxes.imText2, c.wantName) << c.name;
        EXPECT_EQ(boxes.imText4, c.wantUnit) << c.unit;
        EXPECT_EQ(boxes.imNumber1, "12500");
        EXPECT_EQ(boxes.imMEMO, "ﾒﾓ");
        EXPECT_FALSE(boxes.imNumber2.has_value());
        EXPECT_FALSE(boxes.Check3.has_value());
        EXPECT_FALSE(boxes.machineRental);
    }
}

// A price of class "S" whose sub-codes (blanks trimmed) make one of the pairs.
TEST(TakeOver, PipeMaterialIsMarkedByAClassSPair) {
    struct Case {
        const char *cls, *a, *b;
        bool ticked;
    };
    // Both sub-codes must come from the same pair, so 050 with 3010 fails. The class is compared
    // as it stands: "s" and "S " fail, although blanks around the sub-codes are ignored.
    const Case cases[] = {
        {"S", " 020", "3010 ", true}, {"S", "050", "1020", true}, {"s", "020", "3010", false},
        {"S ", "020", "3010", false}, {"S", "050", "3010", false}, {"", "020", "3010", false},
    };
    for (const Case& c : cases) {
        const auto boxes = pricedb::PublishedTakeOver(rowOf({{16, c.cls}, {17, c.a}, {18, c.b}}));
        EXPECT_EQ(boxes.CheckKz, c.ticked) << "[" << c.cls << "] [" << c.a << "] [" << c.b << "]";
    }
}

TEST(TakeOver, ReferenceRulesMatchTheirTreeAndPosition) {
    const std::vector<pricedb::CodeRule> pipe = {{0, "020"}, {2, "020"}, {1, ""}};
    const std::vector<pricedb::CodeRule> disposal = {{1, "9"}};
    struct Case {
        int tree;
        const char* code;
        bool pipe, disposal;
    };
    // The tree decides where the code is matched: in tree 0 from the second character (A020X has
    // 020 there, 020X has 20X), in tree 2 from the first.
    const Case cases[] = {
        {0, "A020X", true, false}, {0, "020X", false, false}, {2, "020X", true, false},
        {2, "A020", false, false}, {1, "A020", false, false}, {1, "x9", false, true},
        {0, "A02", false, false},
    };
    for (const Case& c : cases) {
        const auto boxes = pricedb::ReferenceTakeOver(rowOf({{3, c.code}, {7, "5"}}), c.tree, pipe, disposal);
        EXPECT_EQ(boxes.CheckKz, c.pipe) << c.tree << " " << c.code;
        EXPECT_EQ(boxes.Check3, c.disposal) << c.tree << " " << c.code;
        EXPECT_EQ(boxes.imNumber2, 0.0);
        EXPECT_FALSE(boxes.imMEMO.has_value());
    }
}

TEST(TakeOver, RentalRatesByTransferChoiceAndLayout) {
    // Each price is ten times its column number, so the price taken tells which column was read.
    const pricedb::ListRow row =
        rowOf({{9, "ﾌﾞﾙﾄﾞｰｻﾞ"}, {10, "３ｔ"}, {28, "1"}, {32, "320"}, {34, "340"}, {36, "360"}, {39, "1"}, {41, "410"}, {44, "440"}});
    struct Case {
        int choice;
        int16_t layout;
        const char *unit, *price, *memo;
    };
    // Layout 0 takes column 44 or 41, layout 1 takes 36 or 34, and the last choice takes 32 in
    // both. A running hour gets the unit 日 here because the layout's unit column, 39 or 28, holds
    // 1.
    const Case cases[] = {
        {pricedb::kPerDayInUse, 0, "供日", "440", ""},       {pricedb::kPerDayInUse, 1, "供日", "360", ""},
        {pricedb::kPerRunningHour, 0, "日\u3000", "410", ""}, {pricedb::kPerRunningHour, 1, "日\u3000", "340", ""},
        {pricedb::kColumn11Days, 0, "供日", "320", "11欄"},   {pricedb::kColumn11Days, 1, "供日", "320", "11欄"},
    };
    for (const Case& c : cases) {
        const auto boxes = pricedb::RentalTakeOver(row, c.choice, c.layout);
        ASSERT_TRUE(boxes.has_value());
        EXPECT_EQ(boxes->imText4, c.unit) << c.choice << "/" << c.layout;
        EXPECT_EQ(boxes->imNumber1, c.price) << c.choice << "/" << c.layout;
        EXPECT_EQ(boxes->imMEMO, c.memo) << c.choice << "/" << c.layout;
        EXPECT_EQ(boxes->imText3, "3t");
        EXPECT_TRUE(boxes->machineRental);
        EXPECT_FALSE(boxes->CheckKz.has_value());
    }
    // Column 28 of layout 1: 2 a day in use, 0 an hour, anything else no unit
    // and nothing taken.
    EXPECT_EQ(pricedb::RentalTakeOver(rowOf({{28, "2"}, {36, "9"}}), pricedb::kPerRunningHour, 1)->imNumber1, "9");
    EXPECT_EQ(pricedb::RentalTakeOver(rowOf({{28, "0"}}), pricedb::kPerRunningHour, 1)->imText4, "ｈ\u3000");
    EXPECT_FALSE(pricedb::RentalTakeOver(rowOf({{28, "5"}}), pricedb::kPerRunningHour, 1).has_value());
    // The same digit differs by layout: 2 is an hour in column 39, while in column 28 it led to
    // the price of column 36.
    EXPECT_EQ(pricedb::RentalTakeOver(rowOf({{39, "2"}}), pricedb::kPerRunningHour, 0)->imText4, "ｈ\u3000");
}

TEST(TakeOver, OperatingHoursPerDay) {
    struct Case {
        const char *hours, *days;
        std::optional<double> want;
    };
    // The values fit days / hours with the hours a day held between 4 and 7, to two decimals: 1200
    // / 200 = 6 gives 0.17, 500 / 200 = 2.5 counts as 4 and gives 0.25, 2000 / 200 = 10 counts as
    // 7 and gives 0.14.
    const Case cases[] = {
        {"1000", "200", 0.2}, {"1200", "200", 0.17}, {"900", "200", 0.22}, {"500", "200", 0.25},
        {"2000", "200", 0.14}, {"1400", "200", 0.14}, {"", "", std::nullopt}, {"1000", "0", std::nullopt},
        {"0", "200", std::nullopt}, {"1000", "99999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(pricedb::OperatingHours(c.hours, c.days), c.want) << c.hours << "/" << c.days;
}

TEST(PriceListPrint, TheHeaderNamesTheNodeOrTheSearch) {
    using pricedb::Browser;
    EXPECT_EQ(pricedb::PriceListHeader(Browser::Published, pricedb::kWordSearch, "003- 異形棒鋼", "コンクリート"),
              "/l 積算資料単価   <<コンクリート>>/r  Page. /p/n");
    EXPECT_EQ(pricedb::PriceListHeader(Browser::Published, pricedb::kListByNode, "003- 異形棒鋼", "x"),
              "/l 積算資料単価   003- 異形棒鋼/r  Page. /p/n");
    EXPECT_EQ(pricedb::PriceListHeader(Browser::Construction, pricedb::kPageSearch, "n", "12"),
              "/l 建設物価単価   <<12>>/r  Page. /p/n");
    // A rental list keeps its node in the header even for a word search.
    EXPECT_EQ(pricedb::PriceListHeader(Browser::Rental, pricedb::kWordSearch, "01- ﾌﾞﾙ", "x"),
              "/l 機械損料   01- ﾌﾞﾙ/r  Page. /p/n");
    EXPECT_EQ(pricedb::PriceListHeader(Browser::Reference, pricedb::kListByNode, "03: 舗装", ""),
              "/l 単価   03: 舗装/r  Page. /p/n");
}

}  // namespace
