#pragma once
// The windows of the basic master on a scratch data area: every window of
// the folder and the stop dialogs registered, district 1 shown, and a window opened as the active one.
#include <QApplication>

#include "maint/dic_db.h"
#include "master/forms/register_forms.h"
#include "master_fixture.h"
#include "platform/ui/form_registry.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"

namespace mastertest {

class MasterWindowTest : public MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        ui::forms().reset();
        master::registerForms();
        shell::registerStopDialogs();
        shell::state().CurrentDistrict = 1;
    }
    void TearDown() override {
        ui::forms().reset();
        MasterTest::TearDown();
    }
    template <class F>
    F& openWindow(const char* name) {
        ui::forms().load(name);
        auto& f = ui::forms().get<F>(name);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        return f;
    }
};

}  // namespace mastertest
