// 新規: the first free basic code from the counter of the data area.
#include <gtest/gtest.h>

#include "master/tanka_new_code.h"
#include "master_fixture.h"
#include "shell/state.h"

namespace tanka_new_code_test {

using namespace master;
using mastertest::MasterTest;

TEST_F(MasterTest, NewCodeIsTheFirstFreeCodeFromTheCounter) {
    struct Case {
        const char* counterFile;  // nullptr: no n_code0.ini
        std::vector<int32_t> used;
        int32_t proposed, counterAfter;
        int beeps;
    } cases[] = {
        {"7000\r\n", {7000, 7001, 7002}, 7003, 7004, 0},
        {nullptr, {7000}, 7001, 7002, 0},
        {"8100\r\n", {7000}, 8100, 8101, 0},
        {"99998\r\n", {99998}, 99999, 99999, 0},     // the counter stops at the last code
        {"99999\r\n", {99999}, 0, 99999, 1},         // nothing left
        {"99997\r\n", {99997, 99998, 99999}, 0, 99999, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        std::filesystem::remove_all(area.path());
        std::filesystem::create_directories(area.path());
        store::SlotIndex::forgetAll();
        shell::state().NextBasicCode = 0;
        if (c.counterFile) area.writeText("n_code0.ini", c.counterFile);
        for (int32_t code : c.used) price(code, "使用中");
        ui::ScriptedDialogs dialogs;
        EXPECT_EQ(ProposeNewTankaCode(), c.proposed);
        EXPECT_EQ(shell::state().NextBasicCode, c.counterAfter);
        EXPECT_EQ(dialogs.beeps(), c.beeps);
        if (c.proposed) {
            EXPECT_EQ(store::state().TankaBufferA, store::TankaRecordA{});
        }
        // The counter file is written only when the new price is stored.
        if (c.counterFile) EXPECT_EQ(area.readText("n_code0.ini"), c.counterFile);
        else EXPECT_FALSE(std::filesystem::exists(area.file("n_code0.ini")));
    }
}

}  // namespace
