#pragma once
// A program folder, a data area and the shared folder in one scratch root,
// with the shell state reset before and after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text/cp932.h"
#include "platform/vb/paths.h"
#include "shell/state.h"
#include "support/scratch.h"

namespace shelltest {

class ShellFolders : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root.path() / "prog");
        std::filesystem::create_directories(root.path() / "area");
        vb::setProgramFolder(root.file("prog"));
        shell::state().reset();
        shell::state().DataFolderPath = root.file("area") + "/";
    }
    void TearDown() override {
        vb::setProgramFolder("");
        shell::state().reset();
    }

    // Writes a settings file from UTF-8 lines joined with CR LF, in CP932.
    void writeText(const std::string& relPath, const std::string& utf8) {
        std::filesystem::create_directories((root.path() / relPath).parent_path());
        root.writeText(relPath, text::toCp932(utf8));
    }
    std::string readText(const std::string& relPath) const { return text::fromCp932(root.readText(relPath)); }
    bool exists(const std::string& relPath) const { return std::filesystem::exists(root.path() / relPath); }

    testsupport::ScratchDir root;
};

}  // namespace shelltest
