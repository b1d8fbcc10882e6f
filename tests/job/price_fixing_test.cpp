/*
 * Checks that fixing a job's prices copies the basic prices it uses, with their sheets, into the
 * job's own files, and that undoing removes those copies again. The fixture builds a small job
 * with plain, composed and nested prices, one price owned by the job and one unknown code. Both
 * tests that convert compare total() before and after, because the source of a price may change
 * but the amount may not. Lookups leave their result in shared buffers, so a price has to be read
 * before the next lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/price_fixing.h"
#include "support/area_job.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/job_files.h"
#include "store/record_io.h"
#include "store/sheet_area.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_record.h"

namespace price_fixing_test {

namespace f = store::files;

class PriceFixing : public storetest::SheetArea {
protected:
    void SetUp() override {
        SheetArea::SetUp();
        // Selects which district column gets copied; it has to agree with the Price[3] that the
        // fixture fills and total() reads.
        shell::state().CurrentDistrict = 3;
        // Basic prices; district 3 differs from the others.
        auto priced = [](double p3) {
            return [p3](store::TankaRecordA& t) {
                t.Price[3] = p3;
                t.NijiPrice[3] = p3 / 10;
                t.BudgetPrice = p3 - 1;
                t.ShobunAmount = 7;
                t.Name = "基本" + std::to_string(static_cast<int>(p3));
            };
        };
        basic(100, 1, priced(450));
        // The stored 1000 deliberately differs from what its lines give, 2 * 100 + 3 * 200 = 800,
        // so a price recalculated from the sheet would show up as a changed total.
        basicSheet(200, priced(1000));
        basicLine(200, 201, 2);
        basicLine(200, 202, 3);
        basic(201, 1, priced(100));
        basic(202, 1, priced(200));
        basicSheet(300, priced(5000));  // nested: 300 -> 301 -> 302
        basicLine(300, 301, 1);
        basicSheet(301, priced(4000));
        basicLine(301, 302, 4);
        basic(302, 1, priced(1000));
        basic(600, 1, priced(60));
        // The job's own composed price 500, not in the master.
        jobSheet(500);
        jobLine(500, 600, 1);
        jobLine(500, 999, 1);  // a code found nowhere
        // Breakdown.
        uch({100, 200, 300, 500, -1, 999}, {2, 1, 1, 1, 0, 5});
    }
    // Record numbers start at 1, and the extension file gets a record under the same number as
    // each line. qty must be at least as long as codes.
    void uch(const std::vector<int32_t>& codes, const std::vector<double>& qty) {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            store::UchiRecord line;
            line.Code = codes[i];
            line.Quantity = {qty[i], qty[i]};
            store::writeRecord(openJob().path(f::kJobUchi), static_cast<int32_t>(i + 1), line);
            store::writeRecord(openJob().path(f::kJobUchiExt), static_cast<int32_t>(i + 1),
                               store::UchiExtRecord());
        }
    }
    // The breakdown priced as the editors resolve codes: the job's price
    // first, then the basic one of the current district.
    double total() {
        double sum = 0;
        const int32_t n = store::recordCount<store::UchiRecord>(openJob().path(f::kJobUchi));
        for (int32_t r = 1; r <= n; ++r) {
            const auto line = store::readRecord<store::UchiRecord>(openJob().path(f::kJobUchi), r);
            if (line.Code <= 0) continue;
            double price = 0;
            // The order matters: after fixing, a code exists in both places and the job's copy has
            // to win. Each successful lookup fills the buffer read right after it.
            if (store::FindTankaByCodeB(openJob(), line.Code) > 0)
                price = store::state().TankaBufferB.Price[1];
            else if (store::FindTankaByCodeA(line.Code) > 0)
                price = store::state().TankaBufferA.Price[3];
            sum += line.Quantity[1] * price;
        }
        return sum;
    }
    // Scans the whole line file instead of going through the owner index, so lines and index are
    // checked independently. Lines with component code 0 are skipped as empty.
    std::vector<store::MeiLineRecord> sheetOf(int32_t owner) {
        std::vector<store::MeiLineRecord> out;
        const std::string rei = openJob().path(f::kJobMeiLines);
        for (int32_t r = 1; r <= store::recordCount<store::MeiLineRecord>(rei); ++r) {
            const auto l = store::readRecord<store::MeiLineRecord>(rei, r);
            if (l.OwnerCode == owner && l.ComponentCode != 0) out.push_back(l);
        }
        return out;
    }
    store::SlotIndex ownerIndex() {
        return store::SlotIndex(openJob().path(f::kJobMeiOwnerIndex), store::kCodeSlots);
    }
};

TEST_F(PriceFixing, CopiesEveryBasicPriceTheJobUsesWithItsSheetsNested) {
    const double before = total();
    std::vector<int32_t> warned;
    // The 8 are 100, 200 and 300 from the breakdown, 201, 202, 301 and 302 from the basic sheets,
    // and 600 from the job's own sheet 500. Code 500 is not counted because the job already has
    // it.
    EXPECT_EQ(job::FixJobPrices(openJob(), [&](int32_t code) { warned.push_back(code); }), 8);
    // Three runs over the sheets (301 converted in the first, 302 in the
    // second, nothing in the third), one warning in each.
    EXPECT_EQ(warned, (std::vector<int32_t>{999, 999, 999}));

    for (int32_t code : {100, 200, 201, 202, 300, 301, 302, 600})
        EXPECT_GT(store::FindTankaByCodeB(openJob(), code), 0) << code;
    EXPECT_EQ(store::FindTankaByCodeB(openJob(), 999), 0);

    ASSERT_GT(store::FindTankaByCodeB(openJob(), 100), 0);
    // Copied out because the buffer is shared and a later lookup may overwrite it.
    const store::TankaRecordB p = store::state().TankaBufferB;
    // The single district 3 value lands in both halves of the pair: 450 for the price, 450 / 10 =
    // 45 and 450 - 1 = 449 below.
    EXPECT_EQ(p.Price, (store::Pair{450, 450}));
    EXPECT_EQ(p.NijiPrice, (store::Pair{45, 45}));
    EXPECT_EQ(p.BudgetPrice, (store::Pair{449, 449}));
    EXPECT_EQ(p.ShobunAmount, (store::Pair{7, 7}));
    EXPECT_EQ(p.NoPrint, "1");
    // Nine bytes are two three-byte characters plus three digits; the cut leaves out whatever
    // padding follows.
    EXPECT_EQ(p.Name.substr(0, 9), "基本450");

    const auto lines200 = sheetOf(200);
    ASSERT_EQ(lines200.size(), 2u);
    EXPECT_EQ(lines200[0].ComponentCode, 201);
    // Unlike the prices, a sheet quantity goes only into the second half, and the first stays 0.
    EXPECT_EQ(lines200[0].Quantity, (store::Pair{0, 2}));
    EXPECT_EQ(lines200[1].Quantity, (store::Pair{0, 3}));
    ASSERT_EQ(sheetOf(301).size(), 1u);
    EXPECT_EQ(sheetOf(301)[0].ComponentCode, 302);
    EXPECT_EQ(ownerIndex().findAll(store::codeSlotText(301)).size(), 1u);

    EXPECT_EQ(total(), before);
    // The unknown 999 is still there but does not count as a conversion; the warning callback may
    // be omitted.
    EXPECT_EQ(job::FixJobPrices(openJob()), 0) << "a second run finds nothing to convert";
}

TEST_F(PriceFixing, UndoRemovesTheDuplicatesAndLeavesTheTotals) {
    const double before = total();
    // Has to be taken before fixing. One price record is 333 bytes, and the first holds the job's
    // own price 500.
    const std::string jobPricesBefore = area.readText("n0000001.RDM").substr(0, 333);
    ASSERT_EQ(job::FixJobPrices(openJob()), 8);
    EXPECT_EQ(job::UndoJobPriceFixing(openJob()), 8);

    for (int32_t code : {100, 200, 201, 202, 300, 301, 302, 600}) {
        EXPECT_EQ(store::FindTankaByCodeB(openJob(), code), 0) << code;
        EXPECT_GT(store::FindTankaByCodeA(code), 0) << code;
    }
    EXPECT_EQ(area.readText("n0000001.RDM").substr(0, 333), jobPricesBefore) << "the job's own price stays";
    // One own record plus 8 copies makes 9; undoing blanks records in place, so the file does not
    // shrink and record numbers stay put.
    EXPECT_EQ(area.readText("n0000001.RDM").size(), 9u * 333) << "deleted prices stay as blank records";
    EXPECT_EQ(sheetOf(500).size(), 2u) << "its sheet too";
    // Only these three copied prices had sheets; both their lines and their index entries have to
    // go, or a lookup by owner would still find them.
    for (int32_t owner : {200, 300, 301}) {
        EXPECT_TRUE(sheetOf(owner).empty()) << owner;
        EXPECT_TRUE(ownerIndex().findAll(store::codeSlotText(owner)).empty()) << owner;
    }
    EXPECT_EQ(total(), before);
    EXPECT_EQ(job::UndoJobPriceFixing(openJob()), 0);
}

TEST_F(PriceFixing, ADistrictOutsideTheTableWritesNothing) {
    shell::state().CurrentDistrict = 0;
    EXPECT_THROW(job::FixJobPrices(openJob()), vb::PlatformError);
    // The count of 1 is the job's own price 500, so the exception came before any copy was added.
    EXPECT_EQ(store::TankaRecordCountB(openJob()), 1);
}

}  // namespace
