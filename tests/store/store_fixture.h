#pragma once
// A scratch data area (and program folder) for the store tests, with the
// shared state of the shell and the stores reset before and after.
#include <gtest/gtest.h>

#include "platform/vb/paths.h"
#include "shell/state.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "support/scratch.h"

namespace storetest {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::state().reset();
        store::state().reset();
        store::SlotIndex::forgetAll();
        shell::state().DataFolderPath = area.path().string() + "/";
        vb::setProgramFolder(program.path().string());
    }
    void TearDown() override {
        vb::setProgramFolder("");
        store::SlotIndex::forgetAll();
        shell::state().reset();
        store::state().reset();
    }
    testsupport::ScratchDir area;     // the data area
    testsupport::ScratchDir program;  // the program folder
};

}  // namespace storetest
