// Damaged settings files of the shell: each reader falls back to its default
// and never raises, whatever the file holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/era.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/startup_settings.h"
#include "shell/state.h"
#include "shell_fixture.h"
#include "support/fuzz.h"

namespace settings_fuzz_test {

class SettingsFuzz : public shelltest::ShellFolders {};

TEST_F(SettingsFuzz, DamagedSettingsFilesFallBackQuietly) {
    using shell::programFile;
    namespace f = shell::files;
    // Each entry joins a file's path, text in the form its reader expects, and a call of that
    // reader. The lambdas drop any value returned, so a default that is merely wrong is not
    // noticed here, only a call that does not end properly.
    const std::vector<testsupport::FileReader> readers = {
        {programFile(f::kLineSettings), "1\r\n2\r\n3\r\n", [] { shell::ReadLineSettings(); }},
        {programFile(f::kRowMove), "1\r\n", [] { shell::ReadRowMoveSetting(); }},
        {shell::dataFile(f::kNextBasicCode), "1001\r\n", [] { shell::LoadTankaCodeCounter(); }},
        {programFile(f::kFontName), "\"ＭＳ 明朝\"\r\n", [] { shell::ReadPrintFontSettings(); }},
        {programFile(f::kFontStyle), "0\r\n0\r\n", [] { shell::ReadFontStyle(); }},
        {programFile(f::kFontSize), "11\r\n", [] {
             // Clears the size left by an earlier read, so that each call starts from the same
             // value.
             shell::state().PrintFontSize = 0;
             shell::ReadFontSize();
         }},
        {programFile(f::kPassword), "abc\r\n", [] { shell::ReadStartPassword(); }},
        {shell::dataFile(f::kDataVersion), "\"2019\"\r\n", [] { shell::ReadDataVersion(); }},
        {shell::sharedFile(f::kEraSetting), "1\r\n\"令和\"\r\n", [] { shell::ReadEraSetting(); }},
        {programFile(f::kCurrentArea), "\"" + root.file("area") + "\"\r\n", [] { shell::ReadCurrentArea(); }},
    };
    // The era file belongs in the shared folder, which has to exist before a file can be written
    // there.
    std::filesystem::create_directories(root.path() / "adata");
    // Comparing the returned text, rather than a flag, puts it into the failure message.
    EXPECT_EQ(testsupport::firstBadFileRead(readers, 3100, 30, true), "");
}

}  // namespace
