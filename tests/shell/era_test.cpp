/*
 * Checks how dates are shown under the two values of DateMode: "0" gives an era label and era
 * year, "1" an empty label and a four-digit year. Mode and era name sit in the shared shell state,
 * which the tests set directly or load from adata/NENGO.INI below the fixture's folder before
 * calling the functions that depend on it. Slashed dates and the work week factors are checked at
 * the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/era.h"
#include "shell/state.h"
#include "shell_fixture.h"

namespace era_test {

using Era = shelltest::ShellFolders;
using shell::state;

TEST_F(Era, LabelAndYearInEraMode) {
    state().DateMode = "0";
    state().EraName = "令和";
    struct Case {
        const char* date;
        const char* label;
        const char* year;
    };
    // The era turns between 20190430 and 20190501: 2019 is year 31 of the old one (2019 - 1988)
    // and year 1, written 元, of the new one; 2024 gives 2024 - 2018 = 6. One-digit years are
    // padded to two places, and a blank date gets a label of five spaces.
    const Case cases[] = {
        {"20190430", "平成 ", "31"},
        {"20190501", "令和 ", "元"},
        {"20191231", "令和 ", "元"},
        {"20200101", "令和 ", " 2"},
        {"20240315", "令和 ", " 6"},
        {"19890108", "平成 ", " 1"},  // no "元" for the previous era
        {"", "     ", ""},
        {"        ", "     ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::EraLabelForDate(c.date), c.label) << c.date;
        // The rows for blank dates have no expected year, so EraYearText is not called for them.
        if (*c.year) {
            EXPECT_EQ(shell::EraYearText(c.date), c.year) << c.date;
        }
    }
}

TEST_F(Era, GregorianModeHasNoLabelAndAFourCharacterYear) {
    state().DateMode = "1";
    state().EraName = "令和";
    EXPECT_EQ(shell::EraLabelForDate("20190501"), "");
    EXPECT_EQ(shell::EraYearText("20190501"), "2019");
    EXPECT_EQ(shell::EraLabelForDate("20190430"), "");
    EXPECT_EQ(shell::EraYearText("20190430"), "2019");
}

TEST_F(Era, ReadingTheSettingFile) {
    struct Case {
        const char* file;  // nullptr: no file
        const char* dateMode;
        const char* eraName;
    };
    const Case cases[] = {
        {nullptr, "0", "令和"},
        {"\"1\"\r\n\"令和\"\r\n", "1", "令和"},
        {"\"0\"\r\n\"新元号\"\r\n", "0", "新元号"},
        // The missing second line is an error that resets both.
        {"\"1\"\r\n", "0", "令和"},
        // An empty era name becomes the default; the mode read stays.
        {"\"1\"\r\n\"\"\r\n", "1", "令和"},
        {"\"1\"\r\n\"   \"\r\n", "1", "令和"},
    };
    for (const auto& c : cases) {
        state().reset();
        // The row without a file has to stay first: the loop does not remove what an earlier row
        // wrote, so further down it would read that file.
        if (c.file) writeText("adata/NENGO.INI", c.file);
        shell::ReadEraSetting();
        EXPECT_EQ(state().DateMode, c.dateMode) << (c.file ? c.file : "missing");
        EXPECT_EQ(state().EraName, c.eraName) << (c.file ? c.file : "missing");
    }
}

TEST_F(Era, WritingTheSettingFile) {
    std::filesystem::create_directories(root.path() / "adata");
    state().DateMode = "1";
    state().EraName = "令和";
    shell::WriteEraSetting();
    EXPECT_EQ(readText("adata/NENGO.INI"), "\"1\"\r\n\"令和\"\r\n");
    // Without this reset the "1" set above would still be in the state and the check would prove
    // nothing about the read.
    state().reset();
    shell::ReadEraSetting();
    EXPECT_EQ(state().DateMode, "1");
}

TEST_F(Era, DateBoxFormatsFollowTheMode) {
    state().DateMode = "0";
    auto era = shell::ApplyDateFormats();
    EXPECT_EQ(era.display, "ggg ee年mm月dd日 (aaa)");
    EXPECT_EQ(era.edit, "ggg ee年mm月dd日");
    EXPECT_EQ(era.calendarTitle, "ggg ee mm");
    state().DateMode = "1";
    auto greg = shell::ApplyDateFormats();
    EXPECT_EQ(greg.display, "yyyy年mm月dd日 (aaa)");
    EXPECT_EQ(greg.edit, "yyyy年mm月dd日");
    EXPECT_EQ(greg.calendarTitle, "mmm(m) yyyy");
}

TEST(FormatYmdSlash, SlashesBetweenYearMonthAndDay) {
    EXPECT_EQ(shell::FormatYmdSlash("20240315"), "2024/03/15");
    // A date cut short after the year keeps both slashes, with month and day empty.
    EXPECT_EQ(shell::FormatYmdSlash("2024"), "2024//");
}

TEST(WorkWeekFactors, TheTableOfOptions) {
    shell::state().reset();
    shell::InitWorkWeekFactors();
    const auto& s = shell::state();
    EXPECT_EQ(s.WorkWeekMaxIndex, 3);
    EXPECT_EQ(s.WorkWeekLabels[0], "補正なし");
    EXPECT_EQ(s.WorkWeekLabels[3], "4週8休 (共通x1.04 現場x1.05)");
    // Column 0 is a filler the loop below skips. The values are floats because the comparison is
    // exact, and a double 1.01 does not equal 1.01f.
    const float want[4][5] = {{0, 1, 1, 1, 1},
                              {0, 1.01f, 1.01f, 1.01f, 1.02f},
                              {0, 1.03f, 1.03f, 1.03f, 1.04f},
                              {0, 1.05f, 1.04f, 1.04f, 1.05f}};
    for (int o = 0; o < 4; ++o)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(s.WorkWeekFactors[o][c], want[o][c]) << o << "," << c;
    shell::state().reset();
}

}  // namespace
