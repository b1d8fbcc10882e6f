#pragma once
// The package windows as a job reaches them: a data area with job 1 open
// (file base n0000001) at district 1, the sample package database, job
// prices for the package's four items, and the job price dialog MEITANB
// opened on a code from a stand-in opener.
#include <QApplication>

#include <string>

#include "job/koji_store.h"
#include "job/state.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "pack_db_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "pricedb/forms/register_forms.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"
#include "worked_example.h"

namespace pricedbtest {

class PackJobArea : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        master::registerForms();
        pricedb::registerForms();
        shell::state().CurrentDistrict = 1;
        job::state().CurrentJobNo = 1;
        job::ClearJobRecord();
        job::state().JobRecordBuffer.JobNo = 1;
        job::WriteKojiRecord(1);
        job::state().CurrentJobRecord = 1;
        shell::state().PackDbPath = (root.path() / "h31packA.mdb").string();
        makeSamplePackDb(shell::state().PackDbPath);
        priceTheExampleItems();
    }
    void TearDown() override {
        ui::forms().reset();
        DataArea::TearDown();
    }
    static void activate(QWidget& w) {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    }
    // MEITANB with `code` entered, as a window of the job opens it.
    master::MEITANB& priceDialog(int32_t code) {
        shell::state().CallerMode = -1;
        ui::forms().openCompanion(shell::form::MEITANB, opener, ui::OpenerMode::Keep);
        auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
        activate(d);
        d.imText1.setText(std::to_string(code));
        d.ENTER.setValue(true);
        return d;
    }

    ui::ScriptedDialogs dialogs;
    ui::Form opener{"opener"};
};

}  // namespace pricedbtest
