// The whole-master run and a job run leave the same bytes in every file of a
// generated area whether the record layer keeps files open (with their
// decoded records and index copies) or opens them for each operation.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/record_file.h"
#include "sheet_area.h"
#include "store/recalc_runs.h"
#include "store/slot_index.h"

namespace recalc_modes_test {

using storetest::SheetArea;

class RecalcModes : public SheetArea {
protected:
    void SetUp() override {
        SheetArea::SetUp();
        saved_ = vb::openFileCapacity();
        // Plain prices 1..400, priced by district; a deleted record among them.
        for (int32_t code = 1; code <= 400; ++code)
            basic(code, 0, [code](store::TankaRecordA& t) {
                for (int d = 1; d <= 28; ++d) t.Price[d] = 10 + (code * 7 + d * 13) % 900 + 0.5 * (d % 3);
                t.NijiPrice[1] = code % 11;
            });
        basic(0, 0);
        // Leaf sheets over plain prices, top sheets over leaf sheets, in record order top first so
        // that a run must go down before it can compute them.
        for (int32_t k = 0; k < 20; ++k) {
            const int32_t code = 2001 + k;
            basicSheet(code, [k](store::TankaRecordA& t) { t.ZappiMode = k % 2 ? "1" : "2"; });
            basicLine(code, 1001 + k, 2, false, true);
            basicLine(code, 1001 + (k * 7 + 3) % 40, 0.25, true, true);
            basicLine(code, 5 + k, 3);
            basicLine(code, -2, 2);
        }
        for (int32_t k = 0; k < 40; ++k) {
            const int32_t code = 1001 + k;
            basicSheet(code, [k](store::TankaRecordA& t) { t.SheetQty = static_cast<int16_t>(1 + k % 3); });
            for (int i = 0; i < 4; ++i) basicLine(code, 1 + (k * 37 + i * 11) % 400, 0.5 + i, i % 2 == 0, true);
            basicLine(code, -3, 5);
        }
        for (int32_t k = 0; k < 20; ++k) {
            const int32_t code = 3001 + k;
            jobSheets_.emplace_back(jobSheet(code), code);
            jobLine(code, 2001 + k % 20, 1, false, true);
            jobLine(code, 1001 + (k * 3) % 40, 0.75, true, true);
            jobLine(code, 100 + k, 2.5);
            jobLine(code, -2, 2);
        }
        for (int32_t r = 1; r <= store::TankaRecordCountA(); ++r) masterRecords_.push_back(r);
    }
    void TearDown() override {
        vb::setOpenFileCapacity(saved_);
        SheetArea::TearDown();
    }

    // Every file of the area after both runs, from `start`, at `capacity`.
    std::map<std::string, std::string> runAt(std::size_t capacity, const std::map<std::string, std::string>& start) {
        vb::closeOpenFiles();
        for (const auto& [name, bytes] : start) area.writeText(name, bytes);
        store::SlotIndex::forgetAll();
        vb::setOpenFileCapacity(capacity);
        store::RecalcRun basic = store::StartBasicRecalc();
        store::RecalcBasicCandidates(basic, masterRecords_);
        store::RecalcRun job = store::StartJobRecalc(openJob(), shell::state().CurrentDistrict);
        store::RecalcJobTopSheets(job, jobSheets_);
        vb::closeOpenFiles();
        return areaFiles();
    }

    // Every file of the area after the whole master's run from `start`, the
    // candidates given at once (told apart by a scan of the master) or one
    // by one.
    std::map<std::string, std::string> basicRunFrom(const std::map<std::string, std::string>& start, bool atOnce) {
        vb::closeOpenFiles();
        for (const auto& [name, bytes] : start) area.writeText(name, bytes);
        store::SlotIndex::forgetAll();
        store::ForgetKeptRunCodes();
        store::RecalcRun run = store::StartBasicRecalc();
        if (atOnce) {
            store::RecalcBasicCandidates(run, masterRecords_);
        } else {
            for (const int32_t r : masterRecords_) store::RecalcBasicCandidate(run, r);
        }
        vb::closeOpenFiles();
        return areaFiles();
    }

    std::size_t saved_ = 0;
    std::vector<std::pair<int32_t, int32_t>> jobSheets_;
    std::vector<int32_t> masterRecords_;
};

TEST_F(RecalcModes, KeptFilesAndOneOpenPerOperationLeaveTheSameBytes) {
    const std::map<std::string, std::string> start = areaFiles();
    const auto kept = runAt(vb::kDefaultOpenFileCapacity, start);
    const auto perOperation = runAt(0, start);
    ASSERT_EQ(kept.size(), perOperation.size());
    for (const auto& [name, bytes] : kept) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(perOperation.contains(name));
        EXPECT_TRUE(bytes == perOperation.at(name));
    }
    // The runs computed something: the sheets' prices changed.
    EXPECT_NE(kept.at("nM-DATA.mas"), start.at("nM-DATA.mas"));
    EXPECT_NE(kept.at("n0000001.RDM"), start.at("n0000001.RDM"));
}

// The candidates of the whole master given at once are told apart by one
// scan of the stored marks; the sheets computed and the bytes left are those
// of each candidate asked one by one.
TEST_F(RecalcModes, CandidatesGivenAtOnceComputeAsEachOneAlone) {
    ASSERT_GT(masterRecords_.size(), 256u);  // enough for the scan
    const std::map<std::string, std::string> start = areaFiles();
    const auto atOnce = basicRunFrom(start, true);
    const auto oneByOne = basicRunFrom(start, false);
    EXPECT_NE(atOnce.at("nM-DATA.mas"), start.at("nM-DATA.mas"));
    for (const auto& [name, bytes] : atOnce) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(oneByOne.contains(name));
        EXPECT_TRUE(bytes == oneByOne.at(name));
    }
}

}  // namespace
