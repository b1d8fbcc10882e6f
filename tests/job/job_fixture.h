#pragma once
// A program folder and a data area in one scratch root, with the shell and
// job state reset before and after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "job/state.h"
#include "platform/vb/paths.h"
#include "shell/state.h"
#include "support/scratch.h"

namespace jobtest {

class JobFolders : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root.path() / "prog");
        std::filesystem::create_directories(root.path() / "area");
        vb::setProgramFolder(root.file("prog"));
        shell::state().reset();
        job::state().reset();
        shell::state().DataFolderPath = root.file("area") + "/";
    }
    void TearDown() override {
        vb::setProgramFolder("");
        shell::state().reset();
        job::state().reset();
    }
    bool exists(const std::string& rel) const { return std::filesystem::exists(root.path() / rel); }
    void remove(const std::string& rel) const { std::filesystem::remove(root.path() / rel); }

    testsupport::ScratchDir root;
};

}  // namespace jobtest
