// A command opens only the windows its window's table names. Each opening
// below is run for real and opens its window; then the program is built
// again without that window, and the start names it with that command, so a
// window a command opens can never be missing from the running program.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "calc/forms/cal12_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/calp1_1.h"
#include "calc/forms/cals1_1.h"
#include "calc/numbered_menu.h"
#include "calc/registry.h"
#include "maint/forms/backmas.h"
#include "maint/forms/copymas_frame.h"
#include "mainwin/command_windows.h"
#include "mainwin/register.h"
#include "mainwin/startset.h"
#include "master/code_receiver.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"
#include "shellui/command_windows.h"
#include "shellui/open_for_request.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

namespace command_openings_test {

namespace f = shell::form;

class CommandOpenings : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        shell::jobWindowLinks() = {};
        master::jobPriceLinks() = {};
        DataArea::TearDown();
    }
    // The program's windows on an area with the items of calculation group
    // 12, whose item 2 has coefficients to edit.
    void buildProgram() {
        shell::registerProgramForms();
        calctest::writeNumberedMenu(area.path().string(), 12, 18);
        sample::writeGroup12Items(area.path().string());
    }
    // The program built again without window `window`.
    static void leaveOut(const std::string& window) {
        const std::vector<std::string> names = ui::forms().names();
        ui::forms().reset();
        for (const std::string& n : names)
            if (QString::fromStdString(n).compare(QString::fromStdString(window), Qt::CaseInsensitive) != 0)
                ui::forms().add(n, [n] { return std::make_unique<ui::Form>(n); });
    }
    // Item 2 of group 12 chosen in the calculation menu, and its form.
    static calc::CAL12_1& itemForm() {
        shell::OpenCalcMenuFor(f::CALMENU, {});
        auto& menu = ui::forms().get<calc::CALMENU>(f::CALMENU);
        menu.ss1.setActiveCell(1, 12);
        menu.ss2.setActiveCell(1, 2);
        menu.JOKEN.click();
        return ui::forms().get<calc::CAL12_1>(f::CAL12_1);
    }
    // Window `form` made the main window, then its 閉じる or 中止.
    template <class W>
    static void leaveMainWindow(const char* form) {
        ui::forms().openMain(form);
        ui::forms().get<W>(form).cancel.click();
    }
};

TEST_F(CommandOpenings, TheStartNamesEachWindowACommandOpensWhenItIsLeftOut) {
    struct Opening {
        const char* opener;
        const char* command;
        const char* window;
        std::function<void()> run;
    };
    const Opening openings[] = {
        {f::CALMENU, "JOKEN", f::CAL12_1, [] { itemForm(); }},
        {f::CAL12_1, "PARAM", f::CALP1_1, [] { itemForm().PARAM.click(); }},
        {f::CAL12_1, "KIKAIM", f::CALS1_1, [] { itemForm().KIKAIM.click(); }},
        {f::CAL12_1, "cancel", f::CALMENU, [] { itemForm().cancel.click(); }},
        {f::CALP1_1, "Command1", f::CALMENU,
         [] {
             itemForm().PARAM.click();
             ui::forms().get<calc::CALP1_1>(f::CALP1_1).Command1.click();
         }},
        {f::CALS1_1, "BUNRUI", f::BUN_SENTAKU,
         [] {
             itemForm().KIKAIM.click();
             ui::forms().get<calc::CALS1_1>(f::CALS1_1).BUNRUI.click();
         }},
        // Back to the main menu from the windows that take its place.
        {f::backmas, "cancel", f::MainMenu, [] { leaveMainWindow<maint::backmas>(f::backmas); }},
        {f::copymas, "cancel", f::MainMenu, [] { leaveMainWindow<maint::CopymasFrame>(f::copymas); }},
        {f::copymas2, "cancel", f::MainMenu, [] { leaveMainWindow<maint::CopymasFrame>(f::copymas2); }},
        {f::copymas3, "cancel", f::MainMenu, [] { leaveMainWindow<maint::CopymasFrame>(f::copymas3); }},
        {f::STARTSET, "cancel", f::MainMenu,
         [this] {
             ui::forms().openMain(f::STARTSET);
             auto& set = ui::forms().get<shell::STARTSET>(f::STARTSET);
             set.imText1.setText(area.path().string());
             set.cancel.click();
         }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(std::string(o.opener) + "." + o.command);
        ui::forms().reset();
        buildProgram();
        ui::ScriptedDialogs dlg;
        dlg.onUnexpected = [](const std::string&) {};
        o.run();
        EXPECT_TRUE(ui::forms().isLoaded(o.window)) << "the command opens " << o.window;
        ui::forms().reset();
        buildProgram();
        leaveOut(o.window);
        const std::vector<std::string> errors = shell::ProgramStartErrors();
        const std::string named =
            std::string("window ") + o.window + " of command " + o.opener + "." + o.command + " is not registered";
        EXPECT_NE(std::find(errors.begin(), errors.end(), named), errors.end()) << named;
    }
}

}  // namespace command_openings_test
