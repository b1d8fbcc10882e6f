// Resolving a line's code: the job's own price first, then the basic master,
// the record found shared as the layer keeps it and still as found after its
// file is written again; a code found nowhere holds no record.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/vb/record_file.h"
#include "sheet_area.h"
#include "store/price_lookup.h"

namespace price_lookup_test {

using storetest::SheetArea;

class PriceLookup : public SheetArea {
protected:
    void SetUp() override {
        SheetArea::SetUp();
        basicRecord10 = basic(10, 150);
        basic(20, 250);
        jobRecord20 = job(20, 900);
        basicSheet(40);
        jobSheet(50);
    }
    int32_t basicRecord10 = 0, jobRecord20 = 0;
};

TEST_F(PriceLookup, ACodeResolvesInTheJobFirstThenInTheMaster) {
    struct Case {
        int32_t code;
        int32_t record;
        double price;  // the line's current price in district 2
    };
    const Case cases[] = {{20, 1, 900}, {10, -1, 150}, {30, 0, 0}, {0, 0, 0}, {-2, 0, 0}, {40, -3, 0}, {50, 2, 0}};
    for (const std::size_t capacity : {vb::kDefaultOpenFileCapacity, std::size_t{0}}) {
        vb::setOpenFileCapacity(capacity);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.code) + " at capacity " + std::to_string(capacity));
            const store::ResolvedPrice p = store::ResolvePrice(openJob(), c.code);
            EXPECT_EQ(p.record, c.record);
            EXPECT_EQ(p.code(), c.record == 0 ? 0 : c.code);
            EXPECT_EQ(p.component(2).price, c.price);
            // Only the record found is held; a code found nowhere holds none.
            EXPECT_EQ(p.jobFound != nullptr, p.isJob());
            EXPECT_EQ(p.basicFound != nullptr, p.isBasic());
            // The resolution a recalculation makes, without the whole record.
            const store::ResolvedRecord r = store::ResolvePriceRecord(openJob(), c.code);
            EXPECT_EQ(r.record, c.record);
            EXPECT_EQ(r.composed, p.composed());
            EXPECT_EQ(r.composed, c.code >= 40);
            // The same answer from the code indexes alone.
            EXPECT_EQ(store::PriceIndexes(openJob()).registered(c.code), c.record != 0);
        }
    }
    vb::setOpenFileCapacity(vb::kDefaultOpenFileCapacity);
}

TEST_F(PriceLookup, APriceFoundStaysAsFoundWhenItsRecordIsWrittenAgain) {
    for (const std::size_t capacity : {vb::kDefaultOpenFileCapacity, std::size_t{0}}) {
        SCOPED_TRACE(capacity);
        vb::setOpenFileCapacity(capacity);
        const store::ResolvedPrice before = store::ResolvePrice(openJob(), 10);
        ASSERT_TRUE(before.isBasic());
        store::TankaRecordA changed = basicRecord(basicRecord10);
        changed.Price[2] += 1;
        store::WriteTankaA(basicRecord10, changed);
        EXPECT_EQ(before.basic().Price[2], changed.Price[2] - 1);
        EXPECT_EQ(store::ResolvePrice(openJob(), 10).basic().Price[2], changed.Price[2]);
    }
    vb::setOpenFileCapacity(vb::kDefaultOpenFileCapacity);
}

// The indexes alone answer only where their slot names a record the data
// file holds: a price deleted (its slot cleared) or cut off the end of a
// damaged file is not registered, and a job without price files has none
// and gets no files made by the question.
TEST_F(PriceLookup, TheCodeIndexesAnswerOnlyForRecordsTheFileHolds) {
    job(60, 700);
    const int32_t record70 = job(70, 800);
    store::DeleteTankaB(openJob(), record70);
    store::DeleteTankaB(openJob(), jobRecord20);
    const store::PriceIndexes priced(openJob());
    EXPECT_FALSE(priced.registered(70));
    EXPECT_TRUE(priced.registered(20)) << "a basic price as well";
    EXPECT_TRUE(priced.registered(60));
    EXPECT_TRUE(store::ResolvePrice(openJob(), 20).isBasic());

    // The job's price file cut after its first record by another program:
    // 60 (record 3) is gone though its slot remains.
    std::filesystem::resize_file(openJob().path(store::files::kJobTankaData), store::TankaRecordB::kLength);
    EXPECT_FALSE(store::PriceIndexes(openJob()).registered(60));
    EXPECT_FALSE(store::ResolvePrice(openJob(), 60));

    const store::JobFiles none = testsupport::areaJob("n0000009");
    const store::PriceIndexes other(none);
    EXPECT_TRUE(other.registered(10));
    EXPECT_FALSE(other.registered(50));
    EXPECT_FALSE(vb::fileExists(none.path(store::files::kJobCodeIndex)));
    EXPECT_FALSE(vb::fileExists(none.path(store::files::kJobTankaData)));
}

}  // namespace
