// Damaged settings files of the shell: each reader falls back to its default
// and never raises, whatever the file holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "platform/vb/record_file.h"
#include "shell/era.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/startup_settings.h"
#include "shell/state.h"
#include "shell_fixture.h"
#include "support/fuzz.h"

namespace {

class SettingsFuzz : public shelltest::ShellFolders {};

TEST_F(SettingsFuzz, DamagedSettingsFilesFallBackQuietly) {
    using shell::programFile;
    namespace f = shell::files;
    const std::tuple<std::string, std::string, std::function<void()>> readers[] = {
        {programFile(f::kLineSettings), "1\r\n2\r\n3\r\n", [] { shell::ReadLineSettings(); }},
        {programFile(f::kRowMove), "1\r\n", [] { shell::ReadRowMoveSetting(); }},
        {shell::dataFile(f::kNextBasicCode), "1001\r\n", [] { shell::LoadTankaCodeCounter(); }},
        {programFile(f::kFontName), "\"ＭＳ 明朝\"\r\n", [] { shell::ReadPrintFontSettings(); }},
        {programFile(f::kFontStyle), "0\r\n0\r\n", [] { shell::ReadFontStyle(); }},
        {programFile(f::kFontSize), "11\r\n", [] {
             shell::state().PrintFontSize = 0;
             shell::ReadFontSize();
         }},
        {programFile(f::kPassword), "abc\r\n", [] { shell::ReadStartPassword(); }},
        {shell::dataFile(f::kDataVersion), "\"2019\"\r\n", [] { shell::ReadDataVersion(); }},
        {shell::sharedFile(f::kEraSetting), "1\r\n\"令和\"\r\n", [] { shell::ReadEraSetting(); }},
        {programFile(f::kCurrentArea), "\"" + root.file("area") + "\"\r\n", [] { shell::ReadCurrentArea(); }},
    };
    std::filesystem::create_directories(root.path() / "adata");
    uint32_t seed = 3100;
    for (const auto& [path, good, read] : readers) {
        EXPECT_EQ(testsupport::firstBadRead(testsupport::damagedInputs(good, seed++, 30),
                                            [&](const std::string& bytes) {
                                                vb::BinaryFile::writeAll(path, bytes);
                                                EXPECT_NO_THROW(read()) << path;
                                            }),
                  "")
            << path;
    }
}

}  // namespace
