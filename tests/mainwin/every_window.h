#pragma once
// Every registered window opened on the sample data area (its price and
// package databases beside it) the way the program opens it: the sample job
// open, the request a serving window waits for handed over first, a window
// that opens from another opened from that one. The whole-program key
// tables walk them.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/forms/calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/registry.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/uchi.h"
#include "job/company_record.h"
#include "job/forms/ktoroku.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "lists/forms/mei_copy.h"
#include "mainwin/register.h"
#include "master/forms/meitanb.h"
#include "master/forms/tankaall.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "shell/calc_request.h"
#include "shell/code_receiver.h"
#include "shell/file_names.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/pick_request.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/class_master.h"
#include "store/cost_item_names.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"
#include "support/written_once.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"
#include "tools/sample_pack_db.h"
#include "tools/sample_price_dbs.h"

namespace mainwintest {

// The names of every window the program registers, for a table test over
// all of them.
inline std::vector<std::string> registeredWindowNames() {
    ui::forms().reset();
    shell::registerProgramForms();
    std::vector<std::string> names = ui::forms().names();
    ui::forms().reset();
    return names;
}

class EveryWindow : public testsupport::DataArea {
protected:
    // The sample area with the sample job, and below the price and package
    // databases of the shared folder: written by the first test of the
    // program and copied for each after it (support/written_once.h), as
    // writing them is most of the time a case takes and the tables open
    // every window.
    void prepareArea() override {
        testsupport::copySampleAreaAndJob(area.path());
    }
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        shell::registerProgramForms();
        store::LoadCodeKind();
        store::LoadCurrentDistrict();
        store::LoadDistrictNames();
        store::LoadCostItemNames();
        shell::InitDataPaths();
        testsupport::copyWrittenOnce(
            "sample price and package databases",
            [](const std::filesystem::path& p) {
                sample::writeSamplePriceDatabases(p.string() + "/");
                sample::writeSamplePackDatabase((p / std::string(shell::files::kPackDb)).string());
            },
            shell::sharedFolder());
        job::FindJobSlot(sample::kSampleJobNo);
        job::State& j = job::state();
        j.CurrentJobNo = sample::kSampleJobNo;
        if (j.CurrentJobRecord > 0) job::ReadKojiRecord(j.CurrentJobRecord);
        shell::state().CurrentDistrict = sample::kSampleJobDistrict;
        job::LoadCompanyRecord();
        dialogs.onUnexpected = [this](const std::string& what) { unexpected += what + "; "; };
        shell::setProgramEndAction([this] { ended = true; });
    }
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        ui::forms().reset();
        // The sheet windows live in their own slot tables: destroyed here,
        // while the application still runs, not at the program's exit.
        editor::meiBSlots().reset();
        editor::meiMasSlots().reset();
        DataArea::TearDown();
    }

    // Hands `name` what its usual opener hands it, opens it and makes it the
    // active window. Null when it did not stay open.
    ui::Form* openAlone(const std::string& name) {
        ui::Form& f = ui::forms().get(name);
        if (dynamic_cast<shell::CalcRequestTaker*>(&f)) {
            shell::CalcRequest request;
            calc::Calculation on;
            on.input.group = calcGroup;
            on.input.item = calcItem;
            request.calculation = std::make_shared<const calc::Calculation>(on);
            shell::HandCalcRequest(name.c_str(), request);
        } else if (dynamic_cast<shell::CodeQueryTaker*>(&f)) {
            shell::HandQueriedCode(name.c_str(), 2001);
        } else if (dynamic_cast<shell::QtyTotalsRequestTaker*>(&f)) {
            shell::HandQtyTotalsRequest(name.c_str(), {.scope = 0});
        }
        if (dynamic_cast<shell::PickRequestTaker*>(&f))
            shell::HandPickRequest(name.c_str(), {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        ui::forms().open(name);
        return shown(&f);
    }

    static constexpr int32_t kComposedBasic = 5001;  // a composed basic price of the sample area
    static constexpr int32_t kComposedJob = 2011;    // a composed job price of the sample job

    // `f` made the active window when it is shown; else null.
    static ui::Form* shown(ui::Form* f) {
        if (!f || !f->isLoaded() || !f->isVisible()) return nullptr;
        f->activateWindow();
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        return f;
    }
    // The breakdown of the sample job, opened from the job form as 見積作成 does.
    editor::uchi& breakdown() {
        ui::forms().openMain(shell::form::KTOROKU);
        auto& k = ui::forms().get<job::KTOROKU>(shell::form::KTOROKU);
        shown(&k);
        k.CHOKUZEN.click();
        k.ComOK.click();
        auto& u = ui::forms().get<editor::uchi>(shell::form::uchi);
        shown(&u);
        return u;
    }

    // The job price dialog on a new price of the sample job, as the
    // breakdown opens it: the package window and the browsers open from it.
    master::MEITANB& priceDialog() {
        shell::state().WorkArea = 1;
        shell::HandPickRequest(shell::form::MEITANB, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        ui::forms().open(shell::form::MEITANB);
        auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
        d.imText1.setText("2101");
        d.ENTER.click();
        shown(&d);
        return d;
    }
    // Opens `name` from the job price dialog by its button.
    ui::Form* openFromPriceDialog(const std::string& name) {
        master::MEITANB& d = priceDialog();
        ui::CommandButton& button = name == shell::form::DBpack  ? d.Command7
                                    : name == shell::form::DBForm ? d.ComDB
                                    : name == shell::form::DBFormBK ? d.ComBK
                                    : name == shell::form::DBFormM  ? d.Command1
                                                                    : d.Command2;
        button.click();
        return shown(ui::forms().find(name));
    }

    // A calculation form opened from the calculation menu on the first item
    // of its group that can make a price (the menu refuses the others when
    // they are chosen), as the menu's 条件設定 opens it. Null when it did not
    // open.
    ui::Form* openFromCalcMenu(const std::string& name) {
        if (!chooseFirstPricingItemOf(name)) return nullptr;
        auto* menu = dynamic_cast<calc::CALMENU*>(openAlone(shell::form::CALMENU));
        if (!menu) return nullptr;
        menu->JOKEN.click();
        return shown(ui::forms().find(name));
    }

    // Chooses, as the calculation menu's pick would, the first item that can
    // make a price of the group whose form is `name`. False when no group
    // has that form.
    bool chooseFirstPricingItemOf(const std::string& name) {
        for (int group = 1; group <= 99; ++group) {
            const calc::GroupDefinition* g = calc::findGroup(group);
            if (!g || g->formName != name) continue;
            calcGroup = static_cast<int16_t>(group);
            calcItem = 1;
            while (!calc::itemTraitsOf(calcGroup, calcItem).storeRefusal.empty()) ++calcItem;
            return true;
        }
        return false;
    }

    // Opens `name` the way the program opens it: a window the main menu
    // switches to as the one main window, the breakdown from the job form,
    // the sheets and viewers on a composed price, the package window and
    // the browsers from the job price dialog, a calculation form from the
    // calculation menu, the coefficients from a calculation form, any other
    // window alone. Null when it did not open.
    ui::Form* openAsTheProgramDoes(const std::string& name) {
        namespace f = shell::form;
        if (name == f::MainMenu || name == f::KTOROKU || name == f::STARTSET || name == f::TANKA_MAS ||
            name == f::copymas || name == f::copymas2 || name == f::copymas3 || name == f::backmas ||
            name == f::bunrui_mas)
            return shown(ui::forms().openMain(name));
        if (name == f::DBpack || name == f::DBForm || name == f::DBFormBK || name == f::DBFormM || name == f::DBFormG)
            return openFromPriceDialog(name);
        if (name == f::uchi) return shown(&breakdown());
        if (name != f::CALMENU && name != f::CALP1_1 && name != f::CALS1_1 &&
            dynamic_cast<shell::CalcRequestTaker*>(&ui::forms().get(name)))
            return openFromCalcMenu(name);
        if (name == f::MEI_MAS)
            return shown(editor::OpenMeiMasSheet(1, store::LookupTankaA(kComposedBasic).record, nullptr,
                                                 editor::CommandOf(shell::form::uchi, "ss")));
        if (name == f::MEI_b) {
            editor::uchi& u = breakdown();
            return shown(editor::OpenMeiSheetB(1, store::LookupTankaB(job::ShownJobFiles(), kComposedJob).record, u,
                                               editor::CommandOf(u, "ss")));
        }
        if (name == f::MEIcopy)
            ui::forms().get<lists::SheetViewer>(name).takeSheetRecord(store::LookupTankaA(kComposedBasic).record);
        if (name == f::MEIcopyB)
            ui::forms().get<lists::SheetViewer>(name).takeSheetRecord(
                store::LookupTankaB(job::ShownJobFiles(), kComposedJob).record);
        if (name == f::MEIcopyX) {
            // The sheet of another job: the sample job looked at as that job.
            store::state().OtherJobNo = sample::kSampleJobNo;
            ui::forms().get<lists::SheetViewer>(name).takeSheetRecord(
                store::LookupTankaB(job::ReferenceJobFiles(), kComposedJob).record);
        }
        if (name == f::TANKATEI)
            shell::HandSearch(f::TANKATEI, {.classKey = {static_cast<char>(3), static_cast<char>(1), static_cast<char>(2)}});  // the class of the composed price
        if (name == f::tankaall)
            ui::forms().get<master::tankaall>(f::tankaall).takeRecord(store::LookupTankaA(kComposedBasic).record);
        if (name == f::CALP1_1) {
            // An item whose tables the coefficients editor edits.
            calcGroup = 1;
            calcItem = 3;
            auto* calc = dynamic_cast<calc::CalcForm*>(openAlone(f::CAL1_1));
            if (!calc) return nullptr;
            calc->PARAM.click();
            return shown(ui::forms().find(name));
        }
        return openAlone(name);
    }

    ui::ScriptedDialogs dialogs;
    std::string unexpected;
    int16_t calcGroup = 5, calcItem = 1;  // what a calculation window is opened on
    bool ended = false;  // the program's end was asked for
};

}  // namespace mainwintest
