/*
 * Checks how the shell's settings files and the values held in state() turn into each other. A
 * test either puts a small file under the scratch root, calls a shell function and looks at
 * state(), or sets state() and compares the file written. Held values can be input too: lines per
 * row and the next basic code survive some failed reads. The path and unit file tests both go
 * through InitDataPaths.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/settings.h"
#include "shell/state.h"
#include "shell_fixture.h"

namespace settings_test {

using Settings = shelltest::ShellFolders;
using shell::state;

// The first nine members follow the order of the lines in prog/lineW32.ini. rowsPerPage is not in
// the file: the read derives it from linesPerRow, giving 14 for 2 and 9 for the other values
// tested.
struct LineValues {
    int16_t frameWidth, startOffset, widthAdjust, shadeColor, shadePattern, linesPerRow, corners, daika,
        spare, rowsPerPage;
};

// Initialises by position, so this list must keep the member order of LineValues; two swapped
// fields of the same type would still compile.
LineValues lineValues() {
    const auto& s = state();
    return {s.PrintFrameWidth,   s.PrintStartOffset,   s.PrintWidthAdjust,  s.PrintShadeColor,
            s.PrintShadePattern, s.PrintLinesPerRow,   s.PrintFrameCorners, s.MeiSheetTitleDaika,
            s.PrintSpareSetting, s.PrintRowsPerPage};
}

void expectLines(const LineValues& got, const LineValues& want, const std::string& what) {
    EXPECT_EQ(got.frameWidth, want.frameWidth) << what;
    EXPECT_EQ(got.startOffset, want.startOffset) << what;
    EXPECT_EQ(got.widthAdjust, want.widthAdjust) << what;
    EXPECT_EQ(got.shadeColor, want.shadeColor) << what;
    EXPECT_EQ(got.shadePattern, want.shadePattern) << what;
    EXPECT_EQ(got.linesPerRow, want.linesPerRow) << what;
    EXPECT_EQ(got.corners, want.corners) << what;
    EXPECT_EQ(got.daika, want.daika) << what;
    EXPECT_EQ(got.spare, want.spare) << what;
    EXPECT_EQ(got.rowsPerPage, want.rowsPerPage) << what;
}

TEST_F(Settings, LineSettingsFromAFullFile) {
    struct Case {
        const char* file;
        LineValues want;
    };
    // In the first case the sixth line, 2, gives 14 rows per page, and the offset -2 keeps its
    // sign.
    const Case cases[] = {
        {"3\r\n-2\r\n4\r\n5\r\n0\r\n2\r\n1\r\n1\r\n7\r\n", {3, -2, 4, 5, 0, 2, 1, 1, 7, 14}},
        // Three lines per row (or anything but 2) gives 9 rows per page.
        {"0\r\n0\r\n0\r\n0\r\n1\r\n3\r\n0\r\n0\r\n0\r\n", {0, 0, 0, 0, 1, 3, 0, 0, 0, 9}},
        {"0\r\n0\r\n0\r\n0\r\n1\r\n5\r\n0\r\n0\r\n0\r\n", {0, 0, 0, 0, 1, 5, 0, 0, 0, 9}},
        // 0 lines per row becomes 3.
        {"1\r\n1\r\n1\r\n1\r\n0\r\n0\r\n1\r\n1\r\n1\r\n", {1, 1, 1, 1, 0, 3, 1, 1, 1, 9}},
    };
    for (const auto& c : cases) {
        // Drops the values of the previous case, so a match can only come from this file.
        state().reset();
        writeText("prog/lineW32.ini", c.file);
        shell::ReadLineSettings();
        expectLines(lineValues(), c.want, c.file);
    }
}

TEST_F(Settings, AShortOrBrokenLineFileFallsBackToTheDefaults) {
    // Five values: the values read are overwritten too; lines per row keeps
    // what it held (0 becomes 3).
    state().PrintLinesPerRow = 2;
    writeText("prog/lineW32.ini", "4\r\n3\r\n2\r\n1\r\n0\r\n");
    shell::ReadLineSettings();
    // The fifth value read, 0, ends as the default 1, and the 4, 3, 2 and 1 before it end as 0.
    // The held 2 stays, so rows per page is 14.
    expectLines(lineValues(), {0, 0, 0, 0, 1, 2, 0, 0, 0, 14}, "five values, held 2");

    state().reset();
    shell::ReadLineSettings();
    expectLines(lineValues(), {0, 0, 0, 0, 1, 3, 0, 0, 0, 9}, "five values, held 0");

    // A value that is not a number: the others are still read, then the
    // defaults apply to all but lines per row.
    state().reset();
    writeText("prog/lineW32.ini", "4\r\nabc\r\n2\r\n1\r\n0\r\n2\r\n1\r\n1\r\n1\r\n");
    // The sixth line comes after the bad one and still counts: had reading stopped at abc, the 0
    // left by the reset would have become 3 with 9 rows, not 2 with 14.
    shell::ReadLineSettings();
    expectLines(lineValues(), {0, 0, 0, 0, 1, 2, 0, 0, 0, 14}, "not a number");
}

TEST_F(Settings, MissingLineFilesGiveDefaults) {
    state().SubtotalPrintStyle = 5;
    shell::ReadLineSettings();
    expectLines(lineValues(), {0, 0, 0, 0, 1, 3, 0, 0, 0, 9}, "missing");
    EXPECT_EQ(state().SubtotalPrintStyle, 0);

    // SubtotalPrintStyle has a one-line file of its own, read by the same call; lineW32.ini is
    // still missing here and does not get in the way.
    writeText("prog/lineW33.ini", "2\r\n");
    shell::ReadLineSettings();
    EXPECT_EQ(state().SubtotalPrintStyle, 2);
}

TEST_F(Settings, RowMoveSettingRoundTripAndDefault) {
    state().RowMoveSetting = 4;
    shell::ReadRowMoveSetting();
    EXPECT_EQ(state().RowMoveSetting, 0);  // missing file

    state().RowMoveSetting = 1;
    shell::WriteRowMoveSetting();
    EXPECT_EQ(root.readText("prog/GyoIdo.ini"), "1\r\n");
    // Clears the held 1, so the 1 read back must come from the file.
    state().RowMoveSetting = 0;
    shell::ReadRowMoveSetting();
    EXPECT_EQ(state().RowMoveSetting, 1);

    writeText("prog/GyoIdo.ini", "x\r\n");
    shell::ReadRowMoveSetting();
    EXPECT_EQ(state().RowMoveSetting, 0);
}

TEST_F(Settings, CurrentDistrictIsWrittenAsOneNumberLine) {
    state().CurrentDistrict = 17;
    shell::SaveCurrentDistrict();
    EXPECT_EQ(root.readText("prog/NOWKUBU3.INI"), "17\r\n");
}

// A held 0 counts as no code. The default 7000 applies when the file is missing and 0 is held; a
// file that exists replaces the held code, even when it holds 0.
TEST_F(Settings, NextBasicCodeDefaultsOnlyWhenNoCodeIsHeld) {
    shell::LoadTankaCodeCounter();
    EXPECT_EQ(state().NextBasicCode, 7000);  // missing at the first call

    state().NextBasicCode = 7123;
    shell::LoadTankaCodeCounter();
    EXPECT_EQ(state().NextBasicCode, 7123);  // missing again: the code is kept

    writeText("area/n_code0.ini", "0\r\n");
    shell::LoadTankaCodeCounter();
    EXPECT_EQ(state().NextBasicCode, 0);  // a file holding 0 gives 0

    // Above 32767, so the counter needs more than 16 bits.
    writeText("area/n_code0.ini", "81234\r\n");
    shell::LoadTankaCodeCounter();
    EXPECT_EQ(state().NextBasicCode, 81234);
}

TEST_F(Settings, InitDataPathsBuildsEveryPathFromTheRoot) {
    // Must be set before InitDataPaths, which takes the drive D: from it for the converter paths.
    state().WindowsDir = "D:\\WINNT";
    shell::InitDataPaths();
    const std::string a = root.path().string() + "/adata/";
    const auto& s = state();
    const std::pair<const std::string&, std::string> cases[] = {
        {s.DicDbIniPath, a + "DicDb.ini"},
        {s.DicDbPath, a + "DicDb.mdb"},
        {s.PriceDbIniPath, a + "dbdata2019.ini"},
        {s.RentalDbIniPath, a + "Mdbdata.ini"},
        {s.PriceDbPath, a + "db201910.mdb"},
        {s.RentalDbPath, a + "Mdb31.mdb"},
        {s.MarketPdfIniPath, a + "pdfdata.ini"},
        {s.MarketPdfPath, a + "市場単価.pdf"},
        {s.PackDbPath, a + "h31packA.mdb"},
        {s.PackListPdfPath, a + "sp3104.pdf"},
        {s.PackGuidePdfPath, a + "270615.pdf"},
        {s.PdfConverterIniPath, a + "JUSTPDF.ini"},
        {s.PdfToolHandoffPath, a + "NOWDATA.INI"},
        {s.PdfToolPath, a + "vxpdf.exe"},
        {s.PdfToolIniPath, a + "ZFPDF.INI"},
        {s.UpdaterPath, root.path().string() + "/zuvader/vxzip.exe"},
        {s.KsdxTempFile, a + "KSDXdmy.KSDX"},
        {s.KsdxTargetFile, a + "KSDXdmy.INI"},
        {s.KsdxConverterPath, a + "KSDX.EXE"},
        {s.KsdxPdfPath, a + "280711.pdf"},
        {s.SheetToolHandoffPath, a + "nowDIR.INI"},
        {s.SheetToolPath, a + "vxGex.exe"},
        {s.SheetToolIniPath, a + "XLSdir.INI"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
    // The converter paths start with the Windows drive.
    EXPECT_EQ(s.PdfConverterDefaultPath,
              "D:\\Program Files\\JustSystems\\JustPdf3\\DataConv\\JSTPDF2DATAAssist3.exe");
    EXPECT_EQ(s.PdfConverterPath, s.PdfConverterDefaultPath);
    // rfind with position 0 is a prefix test: it returns 0 only for a match at the start. Slots 1
    // to 5 are checked, slot 0 is not.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.PdfConverterCandidates[i].rfind("D:\\Program Files", 0), 0u) << i;
    EXPECT_NE(s.PdfConverterCandidates[1], s.PdfConverterCandidates[2]);
    // The era setting is read on the way (defaults without NENGO.INI).
    EXPECT_EQ(s.DateMode, "0");
    EXPECT_EQ(s.EraName, "令和");
}

TEST_F(Settings, UnitFileIsRewrittenWhenItHoldsAtMostOneLine) {
    std::string expected;
    for (auto u : shell::kDefaultUnits) expected += "\"" + std::string(u) + "\"\r\n";

    // Missing.
    shell::InitDataPaths();
    EXPECT_EQ(readText("prog/tani.MAS"), expected);
    // One line.
    writeText("prog/tani.MAS", "\"式\"\r\n");
    // One line is too few to keep the file, even though 式 is itself one of the default units.
    shell::InitDataPaths();
    EXPECT_EQ(readText("prog/tani.MAS"), expected);
    // Empty.
    writeText("prog/tani.MAS", "");
    shell::InitDataPaths();
    EXPECT_EQ(readText("prog/tani.MAS"), expected);
    // Two lines: left alone.
    writeText("prog/tani.MAS", "\"式\"\r\n\"本\"\r\n");
    shell::InitDataPaths();
    EXPECT_EQ(readText("prog/tani.MAS"), "\"式\"\r\n\"本\"\r\n");
}

TEST_F(Settings, DefaultUnitsKeepTheirBlanks) {
    // Stops the test on any other size, since index 34 below is the last of 35.
    ASSERT_EQ(shell::kDefaultUnits.size(), 35u);
    EXPECT_EQ(shell::kDefaultUnits[0], "ｍ\u3000");
    EXPECT_EQ(shell::kDefaultUnits[2], "ｍ3 ");
    EXPECT_EQ(shell::kDefaultUnits[3], "式");
    EXPECT_EQ(shell::kDefaultUnits[30], "kwh ");
    EXPECT_EQ(shell::kDefaultUnits[34], "供日");
    // Written in CP932: ㎡ and ㍑ are single double-byte characters there.
    shell::InitDataPaths();
    // Read through root and not the fixture's readText, which would decode the CP932 bytes under
    // test.
    const std::string bytes = root.readText("prog/tani.MAS");
    // Eight bytes: quote, 82 8D for ｍ, 81 40 for the full-width blank, quote, CR, LF.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\"\x82\x8D\x81\x40\"\r\n"));
}

}  // namespace
