#pragma once
// The calculation forms reached from the estimate's own windows: a
// breakdown with its sheet windows (editortest::MeiWindow) where the print,
// calculation and master windows are registered; the job price dialog's
// 単価計算 opening the calculation menu; one item chosen in that menu.
#include <cstdint>
#include <string>

#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/mei_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"
#include "print/print_jobs.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/tanka_store_b.h"

namespace calctest {

class CalcSheetWindow : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        print::registerForms();
        calc::registerForms();
        master::registerForms();
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
    }
    std::string folder() const { return area.path().string(); }

    // A job price `code` stored before any calculation; its .RDM record.
    static int32_t oldJobPrice(int32_t code, const std::string& name = "古い単価") {
        store::TankaRecordB old;
        old.Code = code;
        old.Name = name;
        return store::AppendTankaB(job::ShownJobFiles(), old);
    }
    // The job price dialog opened from the open breakdown with the price
    // `code` entered and its 単価計算 clicked: the calculation menu is open.
    static master::MEITANB& priceDialogCalc(int32_t code) {
        shell::state().CallerMode = -1;
        ui::forms().openCompanion(shell::form::MEITANB, ui::forms().get("uchi"), ui::OpenerMode::Keep);
        auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
        activate(d);
        d.imText1.setText(std::to_string(code));
        d.ENTER.setValue(true);
        d.TANKACAL.click();
        return d;
    }
    // Item `item` of group `group` chosen in the open calculation menu (0:
    // the calculation the menu opened on) and its form `form` opened.
    template <class F>
    static F& fromMenu(const char* form, int group, int item) {
        auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        if (item > 0) {
            m.ss1.setActiveCell(1, group);
            m.ss2.setActiveCell(1, item);
        }
        m.JOKEN.click();
        return ui::forms().get<F>(form);
    }
};

}  // namespace calctest
