#pragma once
// Windows tested on the sample data area: a program folder and a freshly
// written sample area in one scratch root, the shared state of the shell, the
// stores and the job reset around each test, and the job windows registered.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "job/register_forms.h"
#include "job/state.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/paths.h"
#include "shell/state.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "support/scratch.h"
#include "tools/sample_area.h"

namespace jobtest {

class SampleAreaForms : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root.path() / "prog");
        sample::writeSampleArea(root.file("area"));
        vb::setProgramFolder(root.file("prog"));
        resetAll();
        shell::state().DataFolderPath = root.file("area") + "/";
        ui::forms().reset();
        job::registerForms();
    }
    void TearDown() override {
        ui::forms().reset();
        vb::setProgramFolder("");
        resetAll();
    }
    static void resetAll() {
        store::SlotIndex::forgetAll();
        shell::state().reset();
        job::state().reset();
        store::state().reset();
    }
    // Loads a registered window and makes it the active one.
    template <class F>
    F& open(const char* name) {
        ui::forms().load(name);
        auto& f = dynamic_cast<F&>(ui::forms().get(name));
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        return f;
    }

    testsupport::ScratchDir root;
};

}  // namespace jobtest
