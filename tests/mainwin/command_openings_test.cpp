// A command opens only the windows its window's table names. Each opening
// below is run for real and opens its window; then the program is built
// again without that window, and the start names it with that command, so a
// window a command opens can never be missing from the running program. The
// sheet windows and what their lines open are run on a job's breakdown.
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
#include "calc/forms/register_forms.h"
#include "calc/numbered_menu.h"
#include "calc/registry.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_window_fixture.h"
#include "maint/forms/backmas.h"
#include "maint/forms/copymas_frame.h"
#include "mainwin/command_windows.h"
#include "mainwin/register.h"
#include "mainwin/startset.h"
#include "master/code_receiver.h"
#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"
#include "shellui/command_windows.h"
#include "shellui/open_for_request.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

namespace command_openings_test {

namespace f = shell::form;

// The program as registered now, built again without window `window`.
void leaveOut(const std::string& window) {
    const std::vector<std::string> names = ui::forms().names();
    ui::forms().reset();
    for (const std::string& n : names)
        if (QString::fromStdString(n).compare(QString::fromStdString(window), Qt::CaseInsensitive) != 0)
            ui::forms().add(n, [n] { return std::make_unique<ui::Form>(n); });
}

// The program made by `build` without `window`: its start names the window
// with the command that opens it.
void expectStartNamesLeftOut(const std::function<void()>& build, const char* opener, const char* command,
                             const char* window) {
    ui::forms().reset();
    build();
    leaveOut(window);
    const std::vector<std::string> errors = shell::ProgramStartErrors();
    const std::string named =
        std::string("window ") + window + " of command " + opener + "." + command + " is not registered";
    EXPECT_NE(std::find(errors.begin(), errors.end(), named), errors.end()) << named;
}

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
        expectStartNamesLeftOut([this] { buildProgram(); }, o.opener, o.command, o.window);
    }
}

// The sheet windows on a job's breakdown: line 1 of the breakdown is job
// sheet 2401, whose line 1 is job sheet 2402 and line 2 job price 2403.
class SheetCommandOpenings : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
        calc::registerForms();
    }
    // The windows of SetUp registered anew, after a start was built.
    static void registerWindowsAgain() {
        editor::meiBSlots().reset();
        ui::forms().reset();
        job::registerForms();
        shell::registerStopDialogs();
        editor::registerForms();
        master::registerForms();
        calc::registerForms();
    }
    void TearDown() override {
        editor::meiMasSlots().reset();
        calc::clearGroups();
        shell::jobWindowLinks() = {};
        master::jobPriceLinks() = {};
        MeiWindow::TearDown();
    }
    editor::uchi& breakdownOfSheets(const std::string& job) {
        editor::uchi& u = openBreakdown(job.c_str());
        store::ClearTankaRecordB();
        store::state().TankaBufferB.Code = 2403;
        store::state().TankaBufferB.Name = "単価2403";
        store::AppendTankaB(job::ShownJobFiles());
        jobSheet(2402, {{101, 2}});
        jobSheet(2401, {{2402, 1}, {2403, 1}});
        typeEnter(u, "2401");
        typeEnter(u, "1");
        return u;
    }
    // The breakdown's line 1 opened as a double-click opens it: sheet 2401.
    editor::MEI_b& topSheet(editor::uchi& u) {
        u.ss.setActiveCell(4, 1);
        u.ss.onDblClick(4, 1);
        return slot(1);
    }
};

TEST_F(SheetCommandOpenings, TheStartNamesEachWindowASheetCommandOpensWhenItIsLeftOut) {
    struct Opening {
        const char* opener;
        const char* command;
        const char* window;
        std::function<bool(editor::uchi&)> opens;  // runs it; the window shows
    };
    const Opening openings[] = {
        {f::uchi, "ss", f::MEI_b,
         [this](editor::uchi& u) {
             topSheet(u);
             return editor::meiBSlots().loaded(1) != nullptr;
         }},
        {f::MEI_b, "ss", f::MEI_b,
         [this](editor::uchi& u) {
             editor::MEI_b& top = topSheet(u);
             top.ss.setActiveCell(4, 1);
             top.ss.onDblClick(4, 1);
             return editor::meiBSlots().loaded(2) != nullptr;
         }},
        {f::MEI_b, "ss", f::MEITANB,
         [this](editor::uchi& u) {
             editor::MEI_b& top = topSheet(u);
             top.ss.setActiveCell(4, 2);
             top.ss.onDblClick(4, 2);
             return ui::forms().isLoaded(f::MEITANB);
         }},
        {f::MEI_b, "calc", f::CALMENU,
         [this](editor::uchi& u) {
             topSheet(u).calc.click();
             return ui::forms().isLoaded(f::CALMENU);
         }},
    };
    int job = 0;
    for (const Opening& o : openings) {
        SCOPED_TRACE(std::string(o.opener) + "." + o.command + " " + o.window);
        registerWindowsAgain();
        editor::uchi& u = breakdownOfSheets("CW" + std::to_string(++job));
        EXPECT_TRUE(o.opens(u)) << "the command opens " << o.window;
        editor::meiBSlots().reset();
        expectStartNamesLeftOut([] { shell::registerProgramForms(); }, o.opener, o.command, o.window);
    }
}

// A command whose table does not name the sheet window is refused before
// the sheets already open close.
TEST_F(SheetCommandOpenings, ASheetACommandsTableDoesNotNameIsRefusedBeforeAnythingCloses) {
    editor::uchi& u = breakdownOfSheets("CW9");
    editor::MEI_b& top = topSheet(u);
    top.ss.setActiveCell(4, 1);
    top.ss.onDblClick(4, 1);
    ASSERT_NE(editor::meiBSlots().loaded(2), nullptr);
    const int32_t inner = editor::meiBSlots().sheetRecord(2);
    EXPECT_THROW(editor::OpenMeiSheetB(2, inner, top, editor::CommandOf(top, "KOUMOUKU")),
                 shell::UnlistedCommandWindow);
    EXPECT_THROW(editor::OpenMeiSheetB(1, inner, u, editor::CommandOf(f::MEI_MAS, "ss")), shell::UnlistedCommandWindow)
        << "the table of the opening command counts, not the opener's";
    EXPECT_NE(editor::meiBSlots().loaded(2), nullptr);
    EXPECT_EQ(editor::meiBSlots().sheetRecord(2), inner);
}

}  // namespace command_openings_test
