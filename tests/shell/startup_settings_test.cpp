/*
 * Tests the small files used at program start: current data folder, print font, start password and
 * data version, plus the fixed list texts. Reading tests write a file through the fixture, call
 * the reader and check state() or the returned text; writing tests check the exact text of the
 * file. For the folder, the font name and the password, missing or empty content leads to a
 * default. The font size reader looks at the held value first, so state() is set or reset on
 * purpose.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/scripted_dialogs.h"
#include "shell/file_error.h"
#include "shell/startup_settings.h"
#include "shell/state.h"
#include "shell_fixture.h"

namespace startup_settings_test {

using StartupSettings = shelltest::ShellFolders;
using shell::state;

// In memory the folder ends in one separator, in the file it does not: /data/koji is held as
// /data/koji/.
TEST_F(StartupSettings, CurrentAreaFile) {
    const std::string prog = root.file("prog");
    struct Case {
        const char* content;  // nullptr: no file
        std::string wantArea;
        std::string wantFile;  // after the read; "" = unchanged
    };
    const Case cases[] = {
        // Missing or empty: the edition folder beside the program, written back quoted.
        {nullptr, prog + "/2019b6/", "\"" + prog + "/2019b6\"\r\n"},
        {"", prog + "/2019b6/", "\"" + prog + "/2019b6\"\r\n"},
        {"\"\"\r\n", prog + "/2019b6/", "\"" + prog + "/2019b6\"\r\n"},
        // A stored folder gets its separator in memory only.
        {"\"/data/koji\"\r\n", "/data/koji/", ""},
        // The root keeps its one separator.
        {"\"/\"\r\n", "/", ""},
        // Unquoted: up to the comma.
        {"/data/a,b\r\n", "/data/a/", ""},
    };
    for (const auto& c : cases) {
        // The reader writes the file itself when it falls back, so this removal keeps one case's
        // file out of the next, whatever their order.
        std::filesystem::remove(root.path() / "prog/d2019b6.ini");
        if (c.content) writeText("prog/d2019b6.ini", c.content);
        const std::string before = exists("prog/d2019b6.ini") ? readText("prog/d2019b6.ini") : "";
        shell::ReadCurrentArea();
        EXPECT_EQ(state().DataFolderPath, c.wantArea) << (c.content ? c.content : "(none)");
        EXPECT_EQ(readText("prog/d2019b6.ini"), c.wantFile.empty() ? before : c.wantFile);
    }
}

TEST_F(StartupSettings, WritingTheAreaDropsTheTrailingSeparator) {
    shell::WriteCurrentArea("/data/koji/");
    EXPECT_EQ(readText("prog/d2019b6.ini"), "\"/data/koji\"\r\n");
    // Dropping the only separator of the root would store an empty text, which ReadCurrentArea
    // takes as no folder and replaces by the edition folder.
    shell::WriteCurrentArea("/");
    EXPECT_EQ(readText("prog/d2019b6.ini"), "\"/\"\r\n");
}

TEST_F(StartupSettings, PrintFontDefaultsAndRoundTrip) {
    // Nothing stored: the defaults.  An empty name file gives the
    // default too instead of stopping the start.
    writeText("prog/defont.ini", "");
    shell::ReadPrintFontSettings();
    EXPECT_EQ(state().PrintFontName, "ＭＳ 明朝");
    EXPECT_EQ(state().PrintFontSize, 11);
    EXPECT_EQ(state().PrintFontBold, 0);
    EXPECT_EQ(state().PrintFontItalic, 0);

    state().PrintFontName = "ＭＳ ゴシック";
    state().PrintFontSize = 10.5;
    state().PrintFontBold = -1;
    state().PrintFontItalic = 0;
    shell::WritePrintFontSettings();
    EXPECT_EQ(readText("prog/defont.ini"), "\"ＭＳ ゴシック\"\r\n");
    EXPECT_EQ(readText("prog/defonts.ini"), "10.5\r\n");
    // Bold comes first, then italic, as two lines of one file; name and size have a file each.
    EXPECT_EQ(readText("prog/defontb.ini"), "-1\r\n0\r\n");

    // Without this the checks below would pass on the values still held.
    state().reset();
    shell::ReadPrintFontSettings();
    EXPECT_EQ(state().PrintFontName, "ＭＳ ゴシック");
    EXPECT_DOUBLE_EQ(state().PrintFontSize, 10.5);
    EXPECT_EQ(state().PrintFontBold, -1);
    EXPECT_EQ(state().PrintFontItalic, 0);
}

TEST_F(StartupSettings, FontStyleWithOneValueResetsBoth) {
    // The file must hold both flags. With one line, neither the 1 in the file nor the held 1
    // survives.
    writeText("prog/defontb.ini", "1\r\n");
    state().PrintFontBold = 1;
    shell::ReadFontStyle();
    EXPECT_EQ(state().PrintFontBold, 0);
    EXPECT_EQ(state().PrintFontItalic, 0);
}

// 0 stands for no size held: 9 stays in spite of the 14 in the file, while 0 is replaced by it.
TEST_F(StartupSettings, FontSizeIsReadOnlyWhileNoneIsHeld) {
    writeText("prog/defonts.ini", "14\r\n");
    state().PrintFontSize = 9;
    shell::ReadFontSize();
    EXPECT_EQ(state().PrintFontSize, 9);
    state().PrintFontSize = 0;
    shell::ReadFontSize();
    EXPECT_EQ(state().PrintFontSize, 14);
}

// The value is padded on the left to six characters, so AB12 gets two blanks in front. Six blanks
// mean that no password is set, whether the file is missing, has an empty line or holds blanks.
TEST_F(StartupSettings, StartPassword) {
    struct Case {
        const char* file;  // nullptr: no file
        const char* padded;
        bool none;
    };
    const Case cases[] = {
        {nullptr, "      ", true},
        {"\r\n", "      ", true},
        {"      \r\n", "      ", true},
        {"AB12CD\r\n", "AB12CD", false},
        {"AB12\r\n", "  AB12", false},
        // A comma ends the value.
        {"AB,12CD\r\n", "    AB", false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(root.path() / "prog/PASS.ini");
        if (c.file) writeText("prog/PASS.ini", c.file);
        const std::string padded = shell::ReadStartPassword();
        EXPECT_EQ(padded, c.padded) << (c.file ? c.file : "(none)");
        EXPECT_EQ(shell::IsNoStartPassword(padded), c.none) << (c.file ? c.file : "(none)");
    }
}

// The stored text is in the padded form that ReadStartPassword returns. Blanks count by position,
// so AB12 followed by two blanks does not match AB12 preceded by them.
TEST_F(StartupSettings, PasswordEntries) {
    struct Case {
        const char* typed;
        const char* stored;
        bool match;
    };
    const Case cases[] = {
        {"AB12CD", "AB12CD", true},
        {"ab12cd", "AB12CD", true},   // the entry is upper-cased
        {"AB12CE", "AB12CD", false},
        {"  AB12", "  AB12", true},
        {"AB12  ", "  AB12", false},
        {"qwz618", "AB12CD", true},   // the built-in code
        {"QWZ618", "      ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::PasswordMatches(c.typed, c.stored), c.match) << c.typed << " vs " << c.stored;
}

TEST_F(StartupSettings, PasswordFileIsPlainText) {
    shell::WritePasswordFile("AB12CD");
    EXPECT_EQ(readText("prog/PASS.ini"), "AB12CD\r\n");
    // An empty text still writes a line; the StartPassword cases show that such a file means no
    // password.
    shell::WritePasswordFile("");
    EXPECT_EQ(readText("prog/PASS.ini"), "\r\n");
    EXPECT_EQ(shell::ReadPasswordFile(), "");
}

TEST_F(StartupSettings, DataVersion) {
    EXPECT_EQ(shell::ReadDataVersion(), "");
    writeText("area/ver.mas", "\"2019.10\"\r\n");
    EXPECT_EQ(shell::ReadDataVersion(), "2019.10");
}

TEST_F(StartupSettings, ListTexts) {
    // The texts are found by position, so reordering a list breaks its users: Ａ４ sits at 1, Ｂ４ at
    // 3 and 無 at 0.
    shell::SetupListTexts();
    EXPECT_EQ(state().PaperNames[1], "Ａ４");
    EXPECT_EQ(state().PaperNames[3], "Ｂ４");
    EXPECT_EQ(state().OrientationNames[1], "横");
    EXPECT_EQ(state().YesNoNames[0], "無");
}

}  // namespace
