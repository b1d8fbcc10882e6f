// The unit names master: loading the grid with its default fallback, the
// rows that reach tani.MAS and their exact bytes, and the unit lists read
// back from the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/unit_names.h"
#include "platform/text/cp932.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "store/store_fixture.h"

namespace unit_names_test {

using namespace master;
using storetest::StoreTest;

// No tani.MAS exists until a test writes one, so a test that skips writeFile() tries the missing
// file. line() takes text already in CP932 and gives one item as it is saved: in quotes, ended by
// CR LF.
class UnitNamesTest : public StoreTest {
protected:
    void writeFile(const std::string& bytes) { program.writeText("tani.MAS", bytes); }
    std::string fileBytes() { return program.readText("tani.MAS"); }
    static std::string line(const std::string& cp932) { return "\"" + cp932 + "\"\r\n"; }
};

// The 37 defaults as bytes, row 1 first.
const char* const kDefaultBytes[37] = {
    "\x82\x8D\x81\x40", "\xF0\x40\x81\x40", "\x87\x75\x81\x40", "\x82\x8D\x33\x20", "\x82\x8D\x32\x20",
    "\x6D\x6D\x20\x20", "\x4B\x6D\x20\x20", "\x63\x6D\x20\x20", "\x82\x94\x81\x40", "\x87\x64\x81\x40",
    "\x87\x73\x20\x20", "\xF0\x43\x81\x40", "\x87\x67\x81\x40", "\x90\x6C\x81\x40", "\x91\xE4\x81\x40",
    "\x96\x87\x81\x40", "\x8A\xEE\x81\x40", "\x96\x7B\x81\x40", "\x8C\xC2\x81\x40", "\x91\x67\x81\x40",
    "\x96\xCA\x81\x40", "\x8E\xAE\x81\x40", "\x93\x94\x81\x40", "\x8E\xD4\x81\x40", "\x8B\x72\x81\x40",
    "\x93\xFA\x81\x40", "\x82\x88\x81\x40", "\x91\xDC\x81\x40", "\x91\xA9\x81\x40", "\x92\x9A\x81\x40",
    "\x89\xD3\x8F\x8A", "\x6B\x77\x8C\x8E", "\x6B\x77\x68\x20", "\x6B\x76\x41\x20", "\x67\x2F\x8F\x8A",
    "\x91\xE4\x93\xFA", "\x8B\x9F\x93\xFA",
};

TEST_F(UnitNamesTest, MissingFileGivesTheDefaultsAndSavingWritesThemByteForByte) {
    std::vector<std::string> rows = LoadUnitGrid();
    ASSERT_EQ(rows.size(), 300u);
    // The rows are held as UTF-8, so they are converted before they are compared with the CP932
    // bytes.
    for (int i = 0; i < 37; ++i) EXPECT_EQ(text::toCp932(rows[i]), kDefaultBytes[i]) << "row " << i + 1;
    for (int i = 37; i < 300; ++i) EXPECT_EQ(rows[i], "") << "row " << i + 1;

    SaveUnitGrid(rows);
    std::string expected;
    for (const char* unit : kDefaultBytes) expected += line(unit);
    // The 263 empty rows leave no trace in the file, which ends after the 37th line.
    EXPECT_EQ(fileBytes(), expected);
    // The first line spelled out: a quote, four bytes of text, a quote, CR and LF make eight
    // bytes.
    EXPECT_EQ(fileBytes().substr(0, 8), std::string("\x22\x82\x8D\x81\x40\x22\x0D\x0A"));
}

TEST_F(UnitNamesTest, ItemsOfTheFileFillTheRowsInOrder) {
    // The first item has only two bytes and the second ends in spaces: loading neither pads nor
    // trims them.
    writeFile(line("\x8E\xAE") + line("kg  ") + "\"t\",\"m\"\r\n");
    std::vector<std::string> rows = LoadUnitGrid();
    EXPECT_EQ(rows[0], "式");
    EXPECT_EQ(rows[1], "kg  ");
    EXPECT_EQ(rows[2], "t");  // a comma ends an item as a line end does
    EXPECT_EQ(rows[3], "m");
    EXPECT_EQ(rows[4], "");
}

TEST_F(UnitNamesTest, AFileWithoutItemsGivesTheDefaults) {
    // An empty file, blank lines and a line of spaces all hold no item, so they count as a missing
    // file does.
    for (const std::string& bytes : {std::string(), std::string("\r\n\r\n"), std::string("   \r\n")}) {
        writeFile(bytes);
        std::vector<std::string> rows = LoadUnitGrid();
        EXPECT_EQ(rows[0], "ｍ　");
        EXPECT_EQ(rows[36], "供日");
        EXPECT_EQ(rows[37], "");
    }
}

TEST_F(UnitNamesTest, ItemsPastTheLastRowAreDropped) {
    std::string bytes;
    // Items 301 to 305 find no row and are dropped without an error.
    for (int i = 1; i <= 305; ++i) bytes += line(std::to_string(i));
    writeFile(bytes);
    std::vector<std::string> rows = LoadUnitGrid();
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows[0], "1");
    EXPECT_EQ(rows[299], "300");
}

TEST_F(UnitNamesTest, OnlyRowsWithTextReachTheFileAndGapsCloseUp) {
    struct Case { std::string row; bool stored; };
    // Blank means empty, four spaces or two full-width spaces, which also fill the four bytes of a
    // cell. A single full-width space is stored, with or without a space after it.
    const std::vector<Case> cases = {
        {"", false},      {"    ", false}, {"　　", false}, {"　", true},
        {"　 ", true},    {"ｍ  ", true},  {" a", true},
    };
    std::vector<std::string> rows(300);
    std::string expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(IsUnitRowStored(cases[i].row), cases[i].stored) << "[" << cases[i].row << "]";
        rows[i * 2] = cases[i].row;  // every other row left empty
        if (cases[i].stored) expected += line(text::toCp932(cases[i].row));
    }
    // The last row is saved too. In the file it directly follows the four stored cases, with
    // nothing in place of the empty rows between.
    rows[299] = "供日";
    expected += line("\x8B\x9F\x93\xFA");
    SaveUnitGrid(rows);
    EXPECT_EQ(fileBytes(), expected);
}

TEST_F(UnitNamesTest, ASavedRowIsInTheUnitListReadBack) {
    std::vector<std::string> rows = LoadUnitGrid();
    // Row 38 is the first one free after the 37 defaults, so no gap closes up and reloading gives
    // the same 300 rows.
    rows[37] = "ha  ";
    SaveUnitGrid(rows);
    std::vector<std::string> list = ReadUnitNames();
    ASSERT_EQ(list.size(), 38u);
    EXPECT_EQ(list[0], "ｍ　");
    EXPECT_EQ(list[37], "ha  ");
    EXPECT_EQ(LoadUnitGrid(), rows);
}

// Unlike LoadUnitGrid, ReadUnitNames does not fall back to the defaults.
TEST_F(UnitNamesTest, AMissingFileGivesAnEmptyUnitList) { EXPECT_TRUE(ReadUnitNames().empty()); }

TEST_F(UnitNamesTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    writeFile(line("m"));
    // The folder does not exist, so the file cannot be created there. The real folder is set again
    // afterwards, and the old file in it must be unchanged.
    vb::setProgramFolder(program.file("missing-folder"));
    EXPECT_THROW(SaveUnitGrid({"t"}), vb::PlatformError);
    vb::setProgramFolder(program.path().string());
    EXPECT_EQ(fileBytes(), line("m"));
}

TEST_F(UnitNamesTest, UnitCellsKeepFourBytesWithoutSplittingACharacter) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"箇所箇所", "箇所"}, {"abcde", "abcd"}, {"aｍ　", "aｍ"}, {"ｍ", "ｍ"}, {"", ""},
    };
    for (const auto& [typed, kept] : cases) EXPECT_EQ(FitUnitCell(typed), kept) << typed;
}

}  // namespace
