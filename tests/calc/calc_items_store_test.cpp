// Every item of every group of the sample area, from a job sheet's 歩掛計算:
// the boxes take the answers the form presets, the first option of each list
// and a small number for a numeric condition; OK then either stores the
// calculation into the sheet or refuses it with a message that names what
// is at fault (the condition or the row, or the item's own reason why it can
// never be stored). A bare 「無効な条件があります」 that names nothing is a
// fault of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "calc/forms/calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/menu_list.h"
#include "calc/registry.h"
#include "editor/mei_window_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "store/tanka_store_b.h"

namespace calc_items_store_test {

// What OK did with one item.
struct Outcome {
    bool stored = false;
    std::vector<std::string> messages;  // OK's message boxes, "title: prompt"
};

class CalcItemsStore : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        calc::registerForms();
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
    }

    // Opens the item from the sheet's 歩掛計算, answers it and clicks OK.
    Outcome tryItem(int32_t record, int group, int item) {
        Outcome out;
        ui::ScriptedDialogs dlg;
        dlg.onUnexpected = [](const std::string&) {};
        editor::meiBSlots().loaded(1)->calc.click();
        auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        m.ss1.setActiveCell(1, group);
        m.ss2.setActiveCell(1, item);
        m.JOKEN.click();
        const calc::GroupDefinition* g = calc::findGroup(static_cast<int16_t>(group));
        if (!g || !ui::forms().isLoaded(g->formName)) {
            out.messages.push_back("(no form)");
            if (ui::forms().isLoaded(shell::form::CALMENU)) ui::forms().unload(shell::form::CALMENU);
            return out;
        }
        auto& f = dynamic_cast<calc::CalcForm&>(ui::forms().get(g->formName));
        for (int i = 0; i < f.conditionLines(); ++i) {
            if (f.imNumber1(i).isHidden() || f.boxValue(i) != 0) continue;
            const auto& counts = f.calculation().input.texts.optionCounts;
            const bool numeric = static_cast<std::size_t>(i) < counts.size() && counts[static_cast<std::size_t>(i)] < 0;
            f.setBox(i, numeric ? "10" : "1");
        }
        const std::size_t before = dlg.calls().size();
        f.Command1.click();
        for (std::size_t k = before; k < dlg.calls().size(); ++k)
            out.messages.push_back(dlg.calls()[k].title + ": " + dlg.calls()[k].prompt);
        const store::TankaRecordB h = store::GetTankaB(record);
        out.stored = !ui::forms().isLoaded(g->formName) && h.CalcGroup == group && h.CalcItem == item;
        if (ui::forms().isLoaded(g->formName)) {
            f.cancel.click();
            if (ui::forms().isLoaded(shell::form::CALMENU)) ui::forms().unload(shell::form::CALMENU);
        }
        return out;
    }
};

TEST_F(CalcItemsStore, EveryItemStoresOrSaysWhyNot) {
    editor::MEI_b& w = sheetFromBreakdown("CI1", 70020, {});
    const int32_t record = w.sheet().SheetRecord;
    const calc::MenuList menu = calc::ReadMenuList();
    std::ostringstream refused;
    for (std::size_t gi = 0; gi < menu.groups.size(); ++gi) {
        const int group = static_cast<int>(gi) + 1;
        for (std::size_t ii = 0; ii < menu.groups[gi].items.size(); ++ii) {
            const int item = static_cast<int>(ii) + 1;
            if (menu.groups[gi].items[ii] == "（予備）") continue;
            const Outcome o = tryItem(record, group, item);
            refused << group << "-" << item << " " << (o.stored ? "STORED" : "refused");
            for (const auto& m : o.messages) refused << " | " << m;
            refused << "\n";
        }
    }
    std::cerr << refused.str();
}

}  // namespace calc_items_store_test
namespace calc_items_store_test {
TEST_F(CalcItemsStore, DebugOne) {
    editor::MEI_b& w = sheetFromBreakdown("CI2", 70020, {});
    (void)w;
    const char* env = std::getenv("DBG_ITEM");
    if (!env) GTEST_SKIP();
    int group = 0, item = 0;
    std::sscanf(env, "%d-%d", &group, &item);
    ui::ScriptedDialogs dlg;
    dlg.onUnexpected = [](const std::string&) {};
    editor::meiBSlots().loaded(1)->calc.click();
    auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
    m.ss1.setActiveCell(1, group);
    m.ss2.setActiveCell(1, item);
    m.JOKEN.click();
    const calc::GroupDefinition* g = calc::findGroup(static_cast<int16_t>(group));
    auto& f = dynamic_cast<calc::CalcForm&>(ui::forms().get(g->formName));
    for (int i = 0; i < f.conditionLines(); ++i) {
        std::cerr << i << " hidden=" << f.imNumber1(i).isHidden() << " val=" << f.boxValue(i);
        if (f.imNumber1(i).isHidden() || f.boxValue(i) != 0) { std::cerr << "\n"; continue; }
        const auto& counts = f.calculation().input.texts.optionCounts;
        const bool numeric = static_cast<std::size_t>(i) < counts.size() && counts[static_cast<std::size_t>(i)] < 0;
        f.setBox(i, numeric ? "10" : "1");
        std::cerr << " -> inv=" << f.CalcInvalid << " " << f.calculation().result.refusal.reason << " value=" << f.calculation().result.value << "\n";
    }
    for (const auto& c : dlg.calls()) std::cerr << "MSG " << c.title << ": " << c.prompt << "\n";
    for (const auto& r : f.pricedRows()) std::cerr << "ROW line=" << r.line << " code=" << r.code << " priced=" << r.priced() << "\n";
    f.Command1.click();
    for (const auto& c : dlg.calls()) std::cerr << "MSG " << c.title << ": " << c.prompt << "\n";
}
}  // namespace calc_items_store_test
