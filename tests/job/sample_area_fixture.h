#pragma once
// Windows tested on the sample data area: the scratch program folder and data
// area of tests/support/data_area.h with the sample area (as freshly written), the
// shared state of the shell, the stores and the job reset around each test,
// and the job windows and the stop dialogs registered.
#include <QApplication>
#include <gtest/gtest.h>

#include "job/forms/register_forms.h"
#include "job/state.h"
#include "platform/ui/form_registry.h"
#include "shellui/stop_dialogs.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "support/data_area.h"
#include "support/written_once.h"

namespace jobtest {

class SampleAreaForms : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        job::registerForms();
        shell::registerStopDialogs();
    }
    void TearDown() override {
        ui::forms().reset();
        DataArea::TearDown();
    }
    // Written by the first test of the program, copied for each after it.
    void prepareArea() override { testsupport::copySampleArea(area.path()); }
    // Loads a registered window and makes it the active one.
    template <class F>
    F& open(const char* name) {
        ui::forms().load(name);
        auto& f = dynamic_cast<F&>(ui::forms().get(name));
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        return f;
    }
};

}  // namespace jobtest
