// The transfer program checks its window's table at start as the estimating
// program does: its one window registered, nothing is missing; left out, the
// start names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/form_registry.h"
#include "shellui/command_windows.h"
#include "transfer/forms/command_windows.h"
#include "transfer/forms/register_forms.h"

namespace transfer_start_check_test {

TEST(TransferStartCheck, TheStartNamesItsWindowOnlyWhenLeftOut) {
    ui::forms().reset();
    EXPECT_EQ(shell::MissingWindows(transfer::CommandWindows()),
              std::vector<std::string>{"window tenmas of command tellam.start is not registered"});
    transfer::registerForms();
    EXPECT_EQ(shell::MissingWindows(transfer::CommandWindows()), std::vector<std::string>{});
    ui::forms().reset();
}

}  // namespace transfer_start_check_test
