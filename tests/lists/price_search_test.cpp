// The word search and the class search of the search windows, and the
// job where-used scan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "lists/job_where_used.h"
#include "support/area_job.h"
#include "lists/price_search.h"
#include "platform/vb/record_file.h"
#include "master/master_fixture.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/mei_store.h"
#include "store/job_files.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace price_search_test {

using namespace lists;

// Checks the class search and word search over the price master, and the scan for lines of a job
// that use a price. Tests append records in a chosen order and compare what the searches return.
// The searches give record numbers, which are turned back into codes so that the expected lists
// stay readable. Record order matters throughout: word searches and the where-used scan keep it,
// while the class search and the list sorts replace it.
class PriceSearchTest : public mastertest::MasterTest {
protected:
    // Appends a price of class 2-1-1, the class the searches below ask for, with the given display
    // order.
    int32_t classed(int32_t code, int16_t order) {
        store::TankaRecordA t;
        t.Code = code;
        t.ClassCode = {2, 1, 1};
        t.SortOrder = order;
        return store::AppendTankaA(t);
    }
    std::vector<int32_t> codes(const SearchRows& rows) {
        std::vector<int32_t> out;
        for (int32_t r : rows.records) out.push_back(store::GetTankaA(r).Code);
        return out;
    }
};

TEST_F(PriceSearchTest, ClassSearchOrdersByDisplayOrderOrByCode) {
    classed(150, 2);
    classed(20, 5);
    classed(12000, 0);
    classed(30, 0);
    const struct {
        int16_t displayOrderOff;
        // Code 12000 has display order 0 like 30 and still comes last in the first case, so this
        // is not a plain sort by display order with the code breaking ties. With -1 the order is
        // by code alone.
        std::vector<int32_t> codes;
    } cases[] = {
        {0, {30, 150, 20, 12000}},
        {-1, {20, 30, 150, 12000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(ClassSearchMaster({2, 1, 1}, c.displayOrderOff)), c.codes) << c.displayOrderOff;
}

TEST_F(PriceSearchTest, ClassSearchKeepsPricesBeyondTheListCut) {
    for (int32_t code = 1; code <= store::kClassPriceLimit + 5; ++code) classed(code, 0);
    EXPECT_EQ(ClassSearchMaster({2, 1, 1}, 0).count(), store::kClassPriceLimit + 5);
    // The class lists keep their cut.
    EXPECT_EQ(store::CollectClassPrices({2, 1, 1}, 0).count(), store::kClassPriceLimit);
}

TEST_F(PriceSearchTest, WordSearchTakesKindAndAllWordsInRecordOrder) {
    price(300, "合板型枠", "ｺﾝｸﾘｰﾄ用");
    price(100, "型枠", "");
    price(200, "合板型枠", "", true);
    // The blank record in the middle must not end the scan: 400 lies behind it and is still found.
    freeRecord();
    price(400, "ＡＢＣ１", "", false);
    const struct {
        const char* words;
        int16_t kind;
        // Kind 1 takes prices without the flag, 2 those with it, 3 both and 0 none. Words are
        // parted by a full-width blank and may match in any order, and full-width and half-width
        // forms count as equal.
        std::vector<int32_t> codes;
    } cases[] = {
        {"型枠　合板", 3, {300, 200}},
        {"型枠", 1, {300, 100}},
        {"型枠", 2, {200}},
        {"型枠", 0, {}},
        {"コンクリート", 3, {300}},
        {"ABC1", 3, {400}},
        {"型枠用", 3, {}},  // the name and the specification are joined without a blank, but 型枠 is not before 用
        {"型枠ｺﾝｸﾘｰﾄ", 3, {300}},
    };
    for (const auto& c : cases) {
        const WordSearch found = WordSearchMaster(c.words, c.kind, nullptr);
        EXPECT_FALSE(found.stopped);
        EXPECT_EQ(codes(found.rows), c.codes) << c.words << " kind " << c.kind;
    }
}

TEST_F(PriceSearchTest, WordSearchEndsWhenStopped) {
    for (int32_t code = 1; code <= 5; ++code) price(code, "型枠");
    int asked = 0;
    // The callback is asked before each record. The first two calls let a record through and the
    // third stops the scan, so the two rows already found are kept.
    const WordSearch found = WordSearchMaster("型枠", 3, [&] { return ++asked > 2; });
    EXPECT_TRUE(found.stopped);
    EXPECT_EQ(found.rows.count(), 2);
}

// The search read in parts of any size finds what the whole search finds, and
// records cut off the file after the scan started read as blank ones.
TEST_F(PriceSearchTest, WordScanInPartsFindsTheWholeSearchsPrices) {
    std::vector<int32_t> expected;
    for (int32_t code = 1; code <= 40; ++code) {
        // Each ninth record is blank, which also keeps record number and code equal.
        if (code % 9 == 0) {
            freeRecord();
            continue;
        }
        price(code, code % 3 == 0 ? "合板型枠" : "鉄筋", code % 4 == 0 ? "型枠" : "", code % 5 == 0);
        if (code % 3 == 0 || code % 4 == 0) expected.push_back(code);
    }
    // One record at a time, a size that leaves a remainder (five parts of 7, then 5), exactly the
    // whole file, and more than the file holds.
    for (const int32_t part : {1, 7, 40, 1000}) {
        WordScan scan = WordScan::OverMaster("型枠", 3);
        SearchRows rows;
        std::vector<std::string> stored;
        // Each call adds to rows and stored until next returns false, so neither may be cleared
        // between parts.
        while (scan.next(part, rows, &stored)) {
        }
        EXPECT_EQ(codes(rows), expected) << part;
        // The stored bytes run parallel to the row records; the sizes must match before the loop
        // indexes both.
        ASSERT_EQ(stored.size(), rows.records.size());
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(store::TankaRecordA::decode(stored[i]), store::GetTankaA(rows.records[i])) << part;
        EXPECT_EQ(std::vector<double>(rows.keys.begin(), rows.keys.end()),
                  std::vector<double>(expected.begin(), expected.end()));
    }
    WordScan scan = WordScan::OverMaster("型枠", 3);
    SearchRows rows;
    scan.next(10, rows);
    vb::truncateFile(shell::dataFile(store::files::kTankaData), 20LL * store::TankaRecordA::kLength + 100);
    // The file now ends 100 bytes into record 21. Code 21 would match by its name, but a record
    // cut short reads as blank, so the last hit is 20.
    while (scan.next(10, rows)) {
    }
    // The number of records was fixed when the scan began, so it still counts to 40.
    EXPECT_EQ(scan.recordsRead(), 40);
    EXPECT_EQ(codes(rows), (std::vector<int32_t>{3, 4, 6, 8, 12, 15, 16, 20}));
}

class JobWhereUsedTest : public mastertest::MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        // Set before any helper asks for ShownJobFiles, so that prices and lines go to job 1,
        // whose n0000001 index the test opens directly.
        job::state().CurrentJobNo = 1;
    }
    int32_t jobPrice(int32_t code, const std::string& name = "") {
        store::TankaRecordB p;
        p.Code = code;
        p.Name = name;
        return store::AppendTankaB(job::ShownJobFiles(), p);
    }
    int32_t jobLine(int32_t owner, int32_t component) {
        store::MeiLineRecord l;
        l.OwnerCode = owner;
        l.ComponentCode = component;
        return store::AppendMeiLine(job::ShownJobFiles(), l);
    }
    // Entry 0 of a record list is not a hit; the entries start at 1.
    static std::vector<int32_t> entries(const RecordList& l) {
        return std::vector<int32_t>(l.records.begin() + 1, l.records.end());
    }
};

TEST_F(JobWhereUsedTest, ListsEveryUsingLineAtSlotStartsOnly) {
    jobPrice(1234);
    const int32_t r7000 = jobPrice(7000, "舗装");
    const int32_t r8000 = jobPrice(8000, "基礎");
    jobLine(8000, 1234);
    jobLine(7000, 1234);
    jobLine(8000, 1234);  // the same sheet uses it twice
    jobLine(9000, 1234);  // an owner not in the job
    jobLine(7000, 1500);
    // Slots "00012" and "34000" side by side hold the digits 1234 across their
    // boundary (written behind the store's back): no use.
    const std::string reo = testsupport::areaJob("n0000001").path(store::files::kJobMeiComponentIndex);
    // The five lines above fill slots 1 to 5. Slots 6 and 7 read together as 0001234000, where
    // 01234 begins at the fourth digit, inside a slot and not at its start.
    store::SlotIndex(reo, store::kCodeSlots).writeSlot(6, "00012");
    store::SlotIndex(reo, store::kCodeSlots).writeSlot(7, "34000");
    const JobWhereUsed found = ScanWhereUsedJob(job::ShownJobFiles(), 1234);
    EXPECT_EQ(entries(found.entries), (std::vector<int32_t>{r8000, r7000, r8000}));
    EXPECT_EQ(JobWhereUsedCaption(1234, found.entries.count()), " [ No.1234 ]   使用明細一覧 :  3 件");
    EXPECT_EQ(ScanWhereUsedJob(job::ShownJobFiles(), 0).entries.count(), 0);  // free slots are no use

    RecordList list = found.entries;
    // Keys belong to places in the list as it stands, so they are worked out again after each sort
    // before the next one.
    std::vector<ListKey> keys = JobUseSortKeys(job::ShownJobFiles(), JobUseSort::Code, list);
    SortList(list, keys);
    EXPECT_EQ(entries(list), (std::vector<int32_t>{r7000, r8000, r8000}));
    keys = JobUseSortKeys(job::ShownJobFiles(), JobUseSort::Name, list);  // 基礎 before 舗装 in byte order
    SortList(list, keys);
    EXPECT_EQ(entries(list).front(), r8000);
}

}  // namespace
