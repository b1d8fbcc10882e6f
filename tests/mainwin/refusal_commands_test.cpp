// The commands that read or write an area's files, each done from the
// window it belongs to, with a link, a folder or a FIFO in turn at each
// name of the area it uses: the job form's buttons that open job files, the breakdown's
// prints, export, searches, recalculations and ways out, a detail sheet's
// print and close, the basic price form's price by code, its list and its
// search, the recalculation of the basic prices, the indirect costs' close
// and the job list's print. The
// refusal is said once in the program's words, the user stays in the
// window, the area and the outside are as they were, and the program runs
// on.
#include <gtest/gtest.h>

#include <QString>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bunrui/bun_sentaku.h"
#include "job/forms/kansetu.h"
#include "lists/forms/koji_l.h"
#include "master/forms/tanka_mas.h"
#include "platform/text/cp932.h"
#include "platform/ui/ui_keys.h"
#include "refusal_roads.h"

namespace refusal_commands_test {

namespace f = shell::form;

class Commands : public refusalroads::RefusalRoads, public ::testing::WithParamInterface<std::string> {
protected:
    // Types `text` into the empty `box` and presses Enter there, as the
    // keyboard does.
    static void typeEnter(ui::ImText& box, const char* text) {
        box.setText("");
        box.setFocus();
        uitest::type(box.editor(), QString::fromUtf8(text));
        uitest::enter(box.editor());
    }

    // The breakdown of the sample job, the active window.
    editor::uchi& shownBreakdown() {
        editor::uchi& u = breakdown();
        u.ss.setFocus();
        return u;
    }
    // The basic price form, from the main menu.
    master::TANKA_MAS& priceForm() {
        shown(ui::forms().openMain(f::MainMenu));
        auto* t = dynamic_cast<master::TANKA_MAS*>(ui::forms().openMain(f::TANKA_MAS));
        shown(t);
        return *t;
    }

public:
    // A command of the table: its name, and what takes the user to its
    // window and returns the command.
    struct Command {
        const char* name;
        std::function<Act(Commands&)> prepare;
        const char* leavesIn = "";  // as Road::leavesIn
    };
    // Every command of the table, by a name that says what it is.
    static const std::vector<Command>& table() {
        static const std::vector<Command> commands = {
            // The start on the area (d2019b6.ini naming it): an area whose
            // files cannot be read leads to the data-area dialog.
            {"Start", [](Commands& c) -> Act {
                 c.program.writeText("d2019b6.ini", text::toCp932("\"" + c.area.path().string() + "\"\r\n"));
                 c.program.writeText("DicSet.ini", "0\r\n1\r\n");
                 return [] {
                     // The program started again, as it starts.
                     ui::forms().reset();
                     shell::registerProgramForms();
                     ui::forms().setMain(&ui::forms().get(f::SHOKI));
                     ui::forms().load(f::SHOKI);
                 };
             }, f::STARTSET},
            // The job form with the sample job shown.
            {"JobForm_Next", [](Commands& c) -> Act {
                 job::KTOROKU& k = c.jobForm();
                 return [&k] { k.ComTUGI.click(); };
             }},
            {"JobForm_Previous", [](Commands& c) -> Act {
                 job::KTOROKU& k = c.jobForm();
                 return [&k] { k.commae.click(); };
             }},
            {"JobForm_LastJob", [](Commands& c) -> Act {
                 ui::forms().openMain(f::KTOROKU);
                 auto& k = ui::forms().get<job::KTOROKU>(f::KTOROKU);
                 c.shown(&k);
                 return [&k] { k.CHOKUZEN.click(); };
             }},
            {"JobForm_JobNumber", [](Commands& c) -> Act {
                 ui::forms().openMain(f::KTOROKU);
                 auto& k = ui::forms().get<job::KTOROKU>(f::KTOROKU);
                 c.shown(&k);
                 return [&k] { typeEnter(k.imNO, "1"); };
             }},
            {"JobForm_Register", [](Commands& c) -> Act {
                 job::KTOROKU& k = c.jobForm();
                 return [&k] { k.ComPUT.click(); };
             }},
            {"JobForm_FixPrices", [](Commands& c) -> Act {
                 job::KTOROKU& k = c.jobForm();
                 return [&c, &k] {
                     c.dialogs.answer(ui::vbOK);
                     k.ComKakutei.click();
                 };
             }},
            {"JobForm_DesignChange", [](Commands& c) -> Act {
                 job::KTOROKU& k = c.jobForm();
                 return [&c, &k] {
                     c.dialogs.answer(ui::vbYes);
                     k.ComHEN.click();
                 };
             }},
            {"JobForm_IndexRepair", [](Commands& c) -> Act {
                 job::KTOROKU& k = c.jobForm();
                 return [&c, &k] {
                     c.dialogs.answer(ui::vbYes);
                     k.INDEX.click();
                 };
             }},
            // The breakdown.
            {"Breakdown_Close", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&u] { u.cancel.click(); };
             }},
            {"Breakdown_CodeEntered", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&u] {
                     QWidget* cell = u.ss.editor() ? u.ss.editor() : static_cast<QWidget*>(u.ss.view());
                     uitest::type(cell, QStringLiteral("2001"));
                     uitest::enter(u.ss.editor() ? u.ss.editor() : cell);
                 };
             }},
            {"Breakdown_Preview", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&u] { u.uchiview.click(); };
             }},
            {"Breakdown_ContinuousPreview", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&u] { u.uchivie3C.click(); };
             }},
            {"Breakdown_Export", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&u] { u.makEXCEL.click(); };
             }},
            {"Breakdown_Recalculation", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&c, &u] {
                     c.dialogs.answer(ui::vbYes);
                     u.SAIKEISAN.click();
                 };
             }},
            {"Breakdown_PackageRecalculation", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&c, &u] {
                     c.dialogs.answer(ui::vbYes);
                     u.packsaikeisan.click();
                 };
             }},
            {"Breakdown_QuantityTotals", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&u] { u.SUUB.click(); };
             }},
            {"Breakdown_IndexRepair", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&c, &u] {
                     c.dialogs.answer(ui::vbYes);
                     u.INDEX.click();
                 };
             }},
            {"Breakdown_IndirectCosts", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&u] { u.KANSETUKEIHI.click(); };
             }},
            {"Breakdown_PriceSearch", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 u.moji.click();
                 u.imTextMJ.setText("作業員");
                 u.CheckMJ1.setValue(1);
                 return [&u] { u.ComKensaku.click(); };
             }},
            // A detail sheet of the breakdown.
            {"Sheet_Preview", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 editor::MEI_b* w = editor::OpenMeiSheetB(
                     1, store::LookupTankaB(job::ShownJobFiles(), EveryWindow::kComposedJob).record, u, editor::CommandOf(u, "ss"));
                 c.shown(w);
                 return [w] { w->MEIVIEW.click(); };
             }},
            {"Sheet_Close", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 editor::MEI_b* w = editor::OpenMeiSheetB(
                     1, store::LookupTankaB(job::ShownJobFiles(), EveryWindow::kComposedJob).record, u, editor::CommandOf(u, "ss"));
                 c.shown(w);
                 return [w] { w->cancel.click(); };
             }},
            // The basic price form.
            {"PriceForm_Code", [](Commands& c) -> Act {
                 master::TANKA_MAS& t = c.priceForm();
                 return [&t] { typeEnter(t.imText1, "213"); };
             }},
            {"PriceForm_List", [](Commands& c) -> Act {
                 master::TANKA_MAS& t = c.priceForm();
                 return [&t] { t.ichiran.click(); };
             }},
            {"PriceForm_Search", [](Commands& c) -> Act {
                 master::TANKA_MAS& t = c.priceForm();
                 t.MOJIKEN.click();
                 t.imTextMJ.setText("作業員");
                 t.CheckMJ1.setValue(1);
                 return [&t] { t.ComKensaku.click(); };
             }},
            // The basic prices recalculated from the class picker.
            {"ClassPicker_Recalculation", [](Commands& c) -> Act {
                 master::TANKA_MAS& t = c.priceForm();
                 t.BUNRUIKEN.click();
                 auto& b = ui::forms().get<bunrui::BUN_SENTAKU>(f::BUN_SENTAKU);
                 c.shown(&b);
                 return [&c, &b] {
                     c.dialogs.answer(ui::vbYes);
                     b.CALCALL.click();
                 };
             }},
            {"PriceForm_IndexRepair", [](Commands& c) -> Act {
                 master::TANKA_MAS& t = c.priceForm();
                 return [&c, &t] {
                     c.dialogs.answer(ui::vbYes);
                     t.INDEX.click();
                 };
             }},
            // The indirect costs of the sample job.
            {"IndirectCosts_Close", [](Commands& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 u.KANSETUKEIHI.click();
                 auto& k = ui::forms().get<job::KANSETU>(f::KANSETU);
                 c.shown(&k);
                 return [&k] { k.cancel.click(); };
             }},
            // The job list.
            {"JobList_Preview", [](Commands& c) -> Act {
                 job::KTOROKU& k = c.jobForm();
                 k.ichiran.click();
                 auto& l = ui::forms().get<lists::koji_l>(f::koji_l);
                 c.shown(&l);
                 return [&l] { l.uchiview.click(); };
             }},
        };
        return commands;
    }

    Road road(const std::string& name) {
        for (const Command& command : table())
            if (name == command.name)
                return {name, [this, &command] { return command.prepare(*this); }, command.leavesIn};
        ADD_FAILURE() << "no command " << name;
        return {name, [] { return Act([] {}); }};
    }
};

std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    for (const Commands::Command& command : Commands::table()) names.emplace_back(command.name);
    return names;
}

// Each command's names hold the strangers in turn, the next command's from
// the next kind on.
TEST_P(Commands, EachNameTheCommandUsesIsRefusedInPlace) {
    const std::vector<std::string> names = commandNames();
    const auto at = std::find(names.begin(), names.end(), GetParam());
    expectEveryNameRefusedInPlace(road(GetParam()), static_cast<std::size_t>(at - names.begin()));
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, Commands, ::testing::ValuesIn(commandNames()),
                         [](const auto& i) { return i.param; });

}  // namespace refusal_commands_test
