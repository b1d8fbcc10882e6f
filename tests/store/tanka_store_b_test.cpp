// The temporary unit prices of a job: records and indexes named from the
// job's base name, the next temporary code, and the other job's files.
#include <gtest/gtest.h>

#include "platform/vb/error.h"
#include "store/tanka_store_b.h"
#include "store_fixture.h"
#include "support/area_job.h"

namespace tanka_store_b_test {

using namespace store;
using storetest::StoreTest;

// Exercises the store of a job's prices through its public calls, checking both the record numbers
// they return and the raw bytes left in the job's files. A price travels through the shared buffer
// state().TankaBufferB: add fills it, AppendTankaB stores it and returns the new record's number.
// The searches return a record number too, or 0 when nothing matches.
class TankaStoreBTest : public StoreTest {
protected:
    // A price added to job 123 (or the job of `base`).
    int32_t add(int32_t code, const std::string& code2 = "", const std::string& code3 = "",
                const std::string& base = "n0000123") {
        // The buffer outlives each call, so it is cleared first to keep an earlier price's values
        // out of the fields not set below.
        ClearTankaRecordB();
        auto& b = state().TankaBufferB;
        b.Code = code;
        b.Code2 = code2;
        b.Code3 = code3;
        b.Price = {100, 120};
        return AppendTankaB(testsupport::areaJob(base));
    }
};

TEST_F(TankaStoreBTest, RecordsAndIndexesOfTheJob) {
    EXPECT_EQ(add(2000, "K-1", "Z"), 1);
    EXPECT_EQ(add(2001), 2);
    EXPECT_EQ(area.readText("n0000123.RDM").size(), 2u * 333);
    EXPECT_EQ(area.readText("n0000123.RX").substr(0, 15), "0200002001" "00000");
    // Slots are ten characters and the file starts as one block of 30. K-1 takes slot 1, the empty
    // code of record 2 becomes ten spaces, and the 28 unused slots keep their 280 zeros.
    EXPECT_EQ(area.readText("n0000123.RX2"), "K-1       " + std::string(10, ' ') + std::string(280, '0'));
    EXPECT_EQ(area.readText("n0000123.RX3").substr(0, 10), "Z         ");

    std::string key = "K-1";
    EXPECT_EQ(FindTankaByCode2B(testsupport::areaJob("n0000123"), key), 1);
    // The search pads the caller's own string to the slot width, so key comes back changed.
    EXPECT_EQ(key, "K-1       ");
    EXPECT_EQ(FindTankaByCodeB(testsupport::areaJob("n0000123"), 2001), 2);
    EXPECT_EQ(state().TankaBufferB.Price[1], 120);
}

TEST_F(TankaStoreBTest, Records31And61StartNewTextBlocks) {
    for (int i = 1; i <= 61; ++i) add(2000 + i, "C" + std::to_string(i));
    EXPECT_EQ(area.readText("n0000123.RX2").size(), 3u * 300);
    EXPECT_EQ(area.readText("n0000123.RX3").size(), 3u * 300);
    // Slot 61 begins at (61 - 1) * 10 = 600, the first character of the third block.
    EXPECT_EQ(area.readText("n0000123.RX2").substr(600, 10), "C61       ");
    std::string key = "C31";
    EXPECT_EQ(FindTankaByCode2B(testsupport::areaJob("n0000123"), key), 31);
}

TEST_F(TankaStoreBTest, DuplicateCodesFindTheLowerRecordAndDeleteKeepsThePlace) {
    add(2500);
    add(2500);
    EXPECT_EQ(FindTankaByCodeB(testsupport::areaJob("n0000123"), 2500), 1);
    DeleteTankaB(testsupport::areaJob("n0000123"), 1);
    EXPECT_EQ(area.readText("n0000123.RDM").substr(0, 333), TankaRecordB{}.encode());
    EXPECT_EQ(area.readText("n0000123.RX").substr(0, 5), "00000");
    EXPECT_EQ(area.readText("n0000123.RX2").substr(0, 10), std::string(10, ' '));
    EXPECT_EQ(FindTankaByCodeB(testsupport::areaJob("n0000123"), 2500), 2);
    // Slot 1 now holds 00000, yet a search for code 0 must not return the deleted record.
    EXPECT_EQ(FindTankaByCodeB(testsupport::areaJob("n0000123"), 0), 0);
    // The emptied place is not reused: the new price goes after record 2.
    EXPECT_EQ(add(2600), 3);
}

TEST_F(TankaStoreBTest, NextTemporaryCode) {
    struct Case {
        const char* content;  // nullptr: no .COD
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {
        {nullptr, 0, 2000},     // missing file, counter 0
        {nullptr, 2345, 2345},  // missing file keeps a counter that is set
        {"0\r\n", 2345, 0},     // a stored 0 is taken as it is
        {"2077\r\n", 0, 2077},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(missing)");
        std::filesystem::remove(area.path() / "n0000123.COD");
        if (c.content) area.writeText("n0000123.COD", c.content);
        // The counter is an input as well as the result, because a missing file leaves a nonzero
        // value standing.
        shell::state().NextTempCode = c.before;
        LoadNextTankaCodeB(testsupport::areaJob("n0000123"));
        EXPECT_EQ(shell::state().NextTempCode, c.after);
    }
    shell::state().NextTempCode = 2078;
    SaveNextTankaCodeB(testsupport::areaJob("n0000123"));
    EXPECT_EQ(area.readText("n0000123.COD"), "2078\r\n");
}

TEST_F(TankaStoreBTest, TheOtherJobIsFoundOnlyThroughItsOwnFiles) {
    add(2100, "", "", "n0000456");
    EXPECT_EQ(FindTankaByCodeB(testsupport::areaJob("n0000123"), 2100), 0);
    // Names match without regard to case.
    EXPECT_EQ(FindTankaByCodeB(testsupport::areaJob("N0000456"), 2100), 1);
    EXPECT_EQ(state().TankaBufferB.Code, 2100);
}

}  // namespace
