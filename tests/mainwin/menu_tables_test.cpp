// The windows the command tables name are all part of the program: the
// folders registered as the program's start registers them leave none out,
// and a window left out is named with its command.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/forms/sheet_command_windows.h"
#include "editor/forms/uchi.h"
#include "mainwin/register.h"
#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shellui/command_windows.h"

namespace menu_tables_test {

class MenuTables : public ::testing::Test {
protected:
    void SetUp() override { ui::forms().reset(); }
    void TearDown() override { ui::forms().reset(); }
    static std::vector<std::string> missingWindows() {
        std::vector<std::string> out;
        for (const auto table : {editor::SheetCommandWindows(), editor::BreakdownCommandWindows()})
            for (const shell::CommandWindow& m : shell::MissingCommandWindows(table))
                out.push_back(std::string(m.command) + " " + m.window);
        return out;
    }
};

TEST_F(MenuTables, TheProgramRegistersEveryWindowTheSheetsCommandsOpen) {
    shell::registerProgramForms();
    EXPECT_EQ(missingWindows(), std::vector<std::string>{});
}

TEST_F(MenuTables, AWindowLeftOutIsNamedWithEachCommandThatOpensIt) {
    editor::registerForms();
    master::registerForms();
    const std::vector<std::string> missing = missingWindows();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "SIYOUMEI tanka_B2"), missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(), "ComKensaku bunken"), missing.end());
    // The sheet's own folder and the price dialogs are there.
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "SINKITANKAB MEITANB"), missing.end());
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "SINKIMEI MEI_MAS"), missing.end());
}

}  // namespace menu_tables_test
