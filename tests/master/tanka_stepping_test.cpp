// 次 and 前 step through the stored prices in record order, skipping free
// records; 前 wraps round to the last record, 次 does not.
#include <gtest/gtest.h>

#include "master/tanka_stepping.h"
#include "master_fixture.h"

namespace tanka_stepping_test {

using namespace master;
using mastertest::MasterTest;

class SteppingTest : public MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        price(1100);  // 1
        freeRecord();  // 2
        price(1300);  // 3
        freeRecord();  // 4
        price(1500);  // 5
        freeRecord();  // 6
    }
};

TEST_F(SteppingTest, NextAndPreviousSkipFreeRecords) {
    struct Case {
        bool next;
        int32_t last, found, code;
        int beeps;
    } cases[] = {
        {true, 0, 1, 1100, 0},  {true, 1, 3, 1300, 0},  {true, 3, 5, 1500, 0},
        {false, 5, 3, 1300, 0}, {false, 3, 1, 1100, 0},
        {false, 1, 5, 1500, 0},   // wraps round to the last stored price
        {false, 6, 5, 1500, 0},   // from a record that was deleted since
        {false, 40, 5, 1500, 0},  // from beyond the end of the file
        {false, 0, 0, 0, 1},      // nothing loaded before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.next ? "next from " : "previous from ") + std::to_string(c.last));
        ui::ScriptedDialogs dialogs;
        const int32_t found = c.next ? StepNextTankaA(c.last, c.last) : StepPreviousTankaA(c.last);
        EXPECT_EQ(found, c.found);
        if (found) {
            EXPECT_EQ(store::state().TankaBufferA.Code, c.code);
        }
        EXPECT_EQ(dialogs.beeps(), c.beeps);
    }
}

TEST_F(SteppingTest, NextAfterTheLastPriceBeepsAndKeepsTheLoadedPrice) {
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(StepNextTankaA(5, 5), 0);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(store::state().TankaBufferA.Code, 1500);  // read again after the scan
}

TEST_F(MasterTest, PreviousAtTheOnlyPriceStopsQuietly) {
    freeRecord();
    price(1200);
    freeRecord();
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(StepPreviousTankaA(2), 0);
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(MasterTest, SteppingInAnEmptyMasterBeeps) {
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(StepNextTankaA(0, 0), 0);
    EXPECT_EQ(StepPreviousTankaA(3), 0);
    EXPECT_EQ(dialogs.beeps(), 2);
}

}  // namespace
