#pragma once
// The scratch program folder and data area of tests/support/data_area.h,
// with helpers for the settings files of the shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text/cp932.h"
#include "shell/state.h"
#include "support/data_area.h"

namespace shelltest {

class ShellFolders : public testsupport::DataArea {
protected:
    // Writes a settings file from UTF-8 lines joined with CR LF, in CP932.
    void writeText(const std::string& relPath, const std::string& utf8) {
        std::filesystem::create_directories((root.path() / relPath).parent_path());
        root.writeText(relPath, text::toCp932(utf8));
    }
    std::string readText(const std::string& relPath) const { return text::fromCp932(root.readText(relPath)); }
    bool exists(const std::string& relPath) const { return std::filesystem::exists(root.path() / relPath); }
};

}  // namespace shelltest
