#pragma once
// The scratch data area of the tests: one scratch root holding the program
// folder "prog" and the data area "area", with every registered shared state
// reset before and after each test so that no test sees what another left
// behind; a fixture that fills the area before the paths are set does so in
// prepareArea.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/vb/paths.h"
#include "platform/vb/reset_registry.h"
#include "shell/state.h"
#include "support/scratch.h"

namespace testsupport {

class DataArea : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(program.path());
        std::filesystem::create_directories(area.path());
        prepareArea();
        vb::setProgramFolder(program.path().string());
        resetShared();
        shell::state().DataFolderPath = area.path().string() + "/";
    }
    void TearDown() override {
        vb::setProgramFolder("");
        resetShared();
    }
    // Every file of the data area by name with its bytes: two snapshots are
    // equal when the area was left byte for byte as it was.
    std::map<std::string, std::string> areaFiles() const {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(area.path()))
            if (e.is_regular_file()) out[e.path().filename().string()] = area.readText(e.path().filename().string());
        return out;
    }
    // The shared state of the program back to a program that has not started.
    virtual void resetShared() { vb::resetSharedState(); }
    virtual void prepareArea() {}

    ScratchDir root;
    Folder program{root.path() / "prog"};  // the program folder
    Folder area{root.path() / "area"};     // the data area
};

}  // namespace testsupport
