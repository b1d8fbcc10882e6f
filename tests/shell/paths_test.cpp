/*
 * Checks how a path is split at its last separator and how the root, shared and data folders
 * follow from the program folder. The folder tests use the fixture's temporary tree, except the
 * last, which sets the program folder itself and clears it again. The Windows folder is held in
 * the shared shell state, so its test resets that state before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/paths.h"
#include "shell/state.h"
#include "shell_fixture.h"

namespace paths_test {

TEST(FolderPart, SplitsAtTheLastSeparatorOfEitherKind) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"/opt/varnel/bin", "/opt/varnel/", "bin"},
        {"/opt/varnel/", "/opt/varnel/", ""},
        {"name.ini", "", "name.ini"},
        {"", "", ""},
        {"/", "/", ""},
        // Paths kept by the Windows host.
        {"C:\\Varnel\\2019b6", "C:\\Varnel\\", "2019b6"},
        {"\\", "\\", ""},
        {"C:\\", "C:\\", ""},
        {"C:\\data/area\\x.mas", "C:\\data/area\\", "x.mas"},
    };
    // Folder and name joined give back the whole path, because the separator stays with the
    // folder.
    for (const auto& c : cases) {
        EXPECT_EQ(shell::FolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(shell::FileNamePart(c.path), c.name) << c.path;
    }
}

TEST(GetWindowsDir, ConfigurableAndCutAtNul) {
    shell::state().reset();
    EXPECT_EQ(shell::GetWindowsDir(), "C:\\WINDOWS");
    // The length 11 keeps the NUL and "junk" in the string; without it the literal would already
    // end at the NUL.
    shell::state().WindowsDir = std::string("D:\\WIN\0junk", 11);
    EXPECT_EQ(shell::GetWindowsDir(), "D:\\WIN");
    shell::state().reset();
}

using Folders = shelltest::ShellFolders;

TEST_F(Folders, RootIsTheFolderAboveTheProgramFolder) {
    const std::string root = this->root.path().string() + "/";
    EXPECT_EQ(shell::programFolder(), root + "prog");
    EXPECT_EQ(shell::rootFolder(), root);
    EXPECT_EQ(shell::sharedFolder(), root + "adata/");
    EXPECT_EQ(shell::programFile("GyoIdo.ini"), root + "prog/GyoIdo.ini");
    EXPECT_EQ(shell::sharedFile("moji.mas"), root + "adata/moji.mas");
    EXPECT_EQ(shell::dataFile("zei.mas"), root + "area/zei.mas");
}

TEST(Folders2, AProgramFolderDirectlyUnderTheTopHasTheTopAsRoot) {
    vb::setProgramFolder("/varnel");
    EXPECT_EQ(shell::rootFolder(), "/");
    EXPECT_EQ(shell::sharedFolder(), "/adata/");
    vb::setProgramFolder("");
}

}  // namespace
