// The unit-price list: load, paging, filter, sorts and row texts; and the
// where-used scan of a basic price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/price_list.h"
#include "master/master_fixture.h"
#include "store/class_master.h"

namespace price_list_test {

using namespace lists;

// Expected lists hold record numbers, not price codes. The records follow the order of the price()
// and freeRecord() calls in a test, so inserting a call early shifts every later number.
class PriceListTest : public mastertest::MasterTest {
protected:
    // Element 0 of records is not an entry, as positions count from 1. It must exist even in an
    // empty list, or begin() + 1 would run past the end.
    static std::vector<int32_t> entries(const RecordList& l) {
        return std::vector<int32_t>(l.records.begin() + 1, l.records.end());
    }
};

// A step forward is capped at the last entry, not at the last page's start: 201 + 100 gives 250 of
// 250. With fewer than 100 entries the start stays at 1, although the cap alone would give 99.
TEST_F(PriceListTest, PagingMovesByHundredsWithinTheList) {
    struct Case {
        const char* what;
        int32_t count, start, expected;
        int32_t (*step)(int32_t count, int32_t start);
    } cases[] = {
        {"+100 from 1", 250, 1, 101, NextPageStart},
        {"+100 from 101", 250, 101, 201, NextPageStart},
        {"+100 from 201 stops at the last entry", 250, 201, 250, NextPageStart},
        {"+100 at the last entry", 250, 250, 250, NextPageStart},
        {"-100 from 250", 250, 250, 150, PreviousPageStart},
        {"-100 from 50", 250, 50, 1, PreviousPageStart},
        {"-100 from 1", 250, 1, 1, PreviousPageStart},
        {"+100 with 99 entries", 99, 1, 1, NextPageStart},
        {"-100 with 99 entries", 99, 1, 1, PreviousPageStart},
        {"+100 with exactly 100", 100, 1, 100, NextPageStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.step(c.count, c.start), c.expected);
    }
    // Unlike stepping forward, jumping to the end lands on a page boundary: 250 entries give 201,
    // and exactly 200 give 101 rather than 201. An empty list still yields 1.
    EXPECT_EQ(LastPageStart(250), 201);
    EXPECT_EQ(LastPageStart(200), 101);
    EXPECT_EQ(LastPageStart(99), 1);
    EXPECT_EQ(LastPageStart(0), 1);
}

TEST_F(PriceListTest, LoadListsTheRangeInRecordOrder) {
    price(3000);
    price(1500);
    freeRecord();
    price(2000);
    // Record 3 is free and drops out, and the rest keep record order although their codes run
    // 3000, 1500, 2000.
    const PriceList all = LoadPriceList(1, 99999);
    EXPECT_EQ(entries(all.entries), (std::vector<int32_t>{1, 2, 4}));
    // Both ends of the code range are inclusive.
    EXPECT_EQ(entries(LoadPriceList(2000, 2000).entries), (std::vector<int32_t>{4}));
    EXPECT_EQ(PriceListCaption(0), "基本単価一覧 : 0 件登録");
}

TEST_F(PriceListTest, AFilteredPageReachesPastAHundredPositions) {
    // Composed prices sit at position 11 (i = 10) and at 121 to 150, which makes 31. All but the
    // first lie beyond the first hundred positions.
    for (int i = 0; i < 150; ++i) price(1001 + i, "", "", i == 10 || i >= 120);
    const PriceList list = LoadPriceList(1, 99999);
    const PricePage composed = ShowPricePage(list.entries, 1, PriceFilter::Composed);
    ASSERT_EQ(composed.positions.size(), 31u);
    EXPECT_EQ(composed.positions.front(), 11);
    EXPECT_EQ(composed.positions.back(), 150);
    EXPECT_EQ(ShowPricePage(list.entries, 1, PriceFilter::All).positions.size(), 100u);
    // The page holds 100 matches, not 100 positions: skipping the composed 11, the hundredth plain
    // price is at 101.
    EXPECT_EQ(ShowPricePage(list.entries, 1, PriceFilter::Plain).positions.back(), 101);
    // No 種別１ or 種別２ anywhere: column 3 keeps 6, column 4 is hidden.
    EXPECT_EQ(composed.nameWidth, 6);
    EXPECT_EQ(composed.specWidth, 0);
}

TEST_F(PriceListTest, NameSortComparesTheWholeNameFirst) {
    price(1001, "ABC", "A");
    price(1002, "AB", "Z");
    price(1003, "AB", "B");
    PriceList list = LoadPriceList(1, 99999);
    std::vector<ListKey> keys = PriceSortKeys(PriceSort::Name, list.entries);
    SortList(list.entries, keys);
    // Comparing name and type run together would order ABB, ABCA, ABZ, that is 3, 1, 2. Taking the
    // name first puts both AB entries ahead of ABC, and the second text only breaks their tie.
    EXPECT_EQ(entries(list.entries), (std::vector<int32_t>{3, 2, 1}));
    keys = PriceSortKeys(PriceSort::Record, list.entries);
    SortList(list.entries, keys);
    EXPECT_EQ(entries(list.entries), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(PriceListTest, RowTexts) {
    store::TankaRecordA p;
    p.Code = 1234;
    p.MeisaiMark = "+";
    p.Price[3] = 1500;
    p.NijiPrice[3] = 1234.5;
    p.ClassCode = {3, 1, 12};
    p.RegYearMonth = 202304;
    // The last argument selects the price slot, so it must match the index 3 filled above; 7 is
    // the position shown.
    auto t = PriceRowTexts(7, p, 3);
    EXPECT_EQ(t[kPosCol], "    7");
    EXPECT_EQ(t[kSheetCol], "*");
    EXPECT_EQ(t[kCodeCol], " 1234");
    EXPECT_EQ(t[kPriceCol], "        1,500");     // whole: no decimals
    EXPECT_EQ(t[kNijiCol], "        1,234.5 ");  // the decimals it needs
    EXPECT_EQ(t[kClassCol], " 3- 1-12");
    EXPECT_EQ(t[kStampCol], "2023/ 4");
    p.RegYearMonth = 0;
    // A zero year and month leaves blanks around the slash instead of printing zeros.
    EXPECT_EQ(PriceRowTexts(7, p, 3)[kStampCol], "    /  ");
    EXPECT_EQ(WhereUsedRowTexts(7, p, 3)[12], p.Memo);  // no CODE column
}

TEST_F(PriceListTest, WhereUsedCountsSlotStartsAndEveryUsingLine) {
    price(1500);
    price(7000, "", "", true);
    price(8000, "", "", true);
    price(9000, "", "", true);
    line(7000, 1500);
    line(8000, 1600);
    line(7000, 1500);  // the same sheet uses 1500 twice
    line(9000, 1500);
    line(12345, 1500);  // an owner not in the master
    // Slots "01234" and "50000" side by side hold the digits 12345 across
    // their boundary (written behind the store's back).
    damageSlot(store::files::kMeiComponentIndexA, 6, "01234");
    damageSlot(store::files::kMeiComponentIndexA, 7, "5");
    const WhereUsedList all = ScanWhereUsed(1500, 1, 99999);
    // Record 2 (7000) appears twice, once per using line. 8000 uses another price, and the owner
    // 12345 has no record to list.
    EXPECT_EQ(entries(all.entries), (std::vector<int32_t>{2, 2, 4}));
    // The range limits the owners' codes, not the price searched for, so 9000 falls out.
    EXPECT_EQ(entries(ScanWhereUsed(1500, 7000, 7000).entries), (std::vector<int32_t>{2, 2}));
    // A digit search that ignored slot boundaries would find 12345 starting at the second
    // character of slot 6.
    EXPECT_EQ(ScanWhereUsed(12345, 1, 99999).entries.count(), 0);
    EXPECT_EQ(ScanWhereUsed(0, 0, 99999).entries.count(), 0);  // free slots are no use
    EXPECT_EQ(WhereUsedCaption("1500", 3), " [ No.1500 ] 使用明細一覧 :  3 件");
}

}  // namespace
