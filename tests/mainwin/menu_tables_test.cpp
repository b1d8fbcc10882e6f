// The windows the command tables name are all part of the program: the
// folders registered as the program's start registers them leave none out,
// and a window left out is named with its command. The program's start
// checks every table and the links between the folders' windows, and names
// whatever is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "editor/forms/command_windows.h"
#include "editor/forms/uchi.h"
#include "mainwin/command_windows.h"
#include "mainwin/register.h"
#include "master/code_receiver.h"
#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"
#include "shellui/command_windows.h"

namespace menu_tables_test {

class MenuTables : public ::testing::Test {
protected:
    void SetUp() override { ui::forms().reset(); }
    void TearDown() override {
        ui::forms().reset();
        shell::jobWindowLinks() = {};
        master::jobPriceLinks() = {};
    }
    static std::vector<std::string> missingWindows() {
        std::vector<std::string> out;
        for (const auto table : {editor::SheetCommandWindows(), editor::BreakdownCommandWindows()})
            for (const shell::CommandWindow& m : shell::MissingCommandWindows(table))
                out.push_back(std::string(m.command) + " " + m.window);
        return out;
    }
    static bool contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(MenuTables, TheProgramRegistersEveryWindowTheSheetsCommandsOpen) {
    shell::registerProgramForms();
    EXPECT_EQ(missingWindows(), std::vector<std::string>{});
    // Nor does the start find anything else missing.
    EXPECT_EQ(shell::ProgramStartErrors(), std::vector<std::string>{});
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
    // The start says which window of which window's command.
    EXPECT_TRUE(contains(shell::ProgramStartErrors(), "window bunken of command MEI_b.ComKensaku is not registered"));
}

// Each table in turn loses the first window it names: the program is built
// again without that one registration, and the start names it with the
// command of that table.
TEST_F(MenuTables, TheStartNamesTheWindowLeftOutOfEachTable) {
    shell::registerProgramForms();
    const std::vector<std::string> names = ui::forms().names();
    struct LeftOut {
        std::string window;
        std::string error;
    };
    std::vector<LeftOut> cases;
    for (const shell::WindowCommands& t : shell::ProgramCommandTables()) {
        ASSERT_FALSE(t.commands.empty()) << t.form;
        const shell::CommandWindow& c = t.commands.front();
        cases.push_back({c.window, std::string("window ") + c.window + " of command " + t.form + "." + c.command +
                                       " is not registered"});
    }
    // The main menu, the breakdown, the sheets, the price forms, the lists,
    // the copies, the package windows, the prints and the calculation menu.
    EXPECT_GE(cases.size(), 30u);
    for (const LeftOut& left : cases) {
        ui::forms().reset();
        for (const std::string& n : names)
            if (QString::fromStdString(n).compare(QString::fromStdString(left.window), Qt::CaseInsensitive) != 0)
                ui::forms().add(n, [n] { return std::make_unique<ui::Form>(n); });
        EXPECT_TRUE(contains(shell::ProgramStartErrors(), left.error)) << left.error;
    }
}

// The folders' windows reach each other through links their owners fill in
// as they register; a link left empty is named at the start too.
TEST_F(MenuTables, TheStartNamesALinkLeftEmpty) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { shell::jobWindowLinks().closeSheets = nullptr; }, "link closeSheets of the job windows is empty"},
        {[] { shell::jobWindowLinks().openTopSheet = nullptr; }, "link openTopSheet of the job windows is empty"},
        {[] { shell::jobWindowLinks().openJobPrice = nullptr; }, "link openJobPrice of the job windows is empty"},
        {[] { shell::jobWindowLinks().openBasicSheet = nullptr; }, "link openBasicSheet of the job windows is empty"},
        {[] { master::jobPriceLinks().sheetWindow = nullptr; }, "link sheetWindow of the price dialogs is empty"},
        {[] { master::jobPriceLinks().openSheet = nullptr; }, "link openSheet of the price dialogs is empty"},
        {[] { master::jobPriceLinks().refreshBreakdown = nullptr; },
         "link refreshBreakdown of the price dialogs is empty"},
    };
    for (const auto& [empty, error] : cases) {
        shell::registerProgramForms();
        empty();
        EXPECT_EQ(shell::ProgramStartErrors(), std::vector<std::string>{error});
    }
}

}  // namespace menu_tables_test
