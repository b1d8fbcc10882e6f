// Names of the rate lines: KOUMOKUZ.MAS created or completed with the default
// names, names the user changed kept, and the fixed higher items.
#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "store/cost_item_names.h"
#include "store_fixture.h"

namespace cost_item_names_test {

using namespace store;
using storetest::StoreTest;

// Puts a names file in the area, or none, calls LoadCostItemNames and compares the file's bytes
// and the names in the shared state with what is expected. The file is a run of 30-byte records
// without separators, item k starting at byte (k - 1) * 30, while the names in state are indexed
// from 1. The helper here brings a name to that record length for building files and expected
// bytes.
std::string record(const std::string& name) { return text::fitBytes(name, 30); }

class CostItemNamesTest : public StoreTest {};

TEST_F(CostItemNamesTest, AMissingFileGetsTheFortyOneDefaults) {
    EXPECT_EQ(LoadCostItemNames(), 0);
    const std::string bytes = area.readText("KOUMOKUZ.MAS");
    ASSERT_EQ(bytes.size(), 41u * 30);
    EXPECT_EQ(bytes.substr(0, 30), record("諸　雑　費"));
    // Byte 420 starts item 15, since offsets count from 0 and items from 1.
    EXPECT_EQ(bytes.substr(14 * 30, 30), record("90ﾟ巻き"));
    EXPECT_EQ(bytes.substr(40 * 30, 30), record("植栽割増費"));
    const auto& names = state().CostItemNames;
    // A name filled in from the defaults carries no padding, unlike one read from a stored record.
    EXPECT_EQ(names[24], "接　合　費");
    EXPECT_EQ(state().CostItemCount, 41);
}

TEST_F(CostItemNamesTest, AShortFileKeepsItsNamesAndGetsOnlyTheMissingRecords) {
    std::string bytes;
    // Forty records make 1200 bytes, so only item 41 is missing. Item 3 differs from its default
    // to show that completing the file does not reset it.
    for (int k = 1; k <= 40; ++k) bytes += record(k == 3 ? "利用者の名前" : DefaultCostItemName(k));
    area.writeText("KOUMOKUZ.MAS", bytes);
    EXPECT_EQ(LoadCostItemNames(), 0);
    const std::string after = area.readText("KOUMOKUZ.MAS");
    EXPECT_EQ(after.substr(0, 40 * 30), bytes);
    EXPECT_EQ(after.substr(40 * 30), record("植栽割増費"));
    EXPECT_EQ(text::rtrimBlanks(state().CostItemNames[3]), "利用者の名前");
}

TEST_F(CostItemNamesTest, StoredNamesAreReadAsTheyAreAndLaterRecordsIgnored) {
    std::string bytes;
    for (int k = 1; k <= 45; ++k) bytes += record("項目" + std::to_string(k));
    area.writeText("KOUMOKUZ.MAS", bytes);
    LoadCostItemNames();
    EXPECT_EQ(area.readText("KOUMOKUZ.MAS"), bytes);
    // The two kanji take 4 bytes in code page 932 and the digits 2, so 24 blanks fill the 30-byte
    // record.
    EXPECT_EQ(state().CostItemNames[41], "項目41" + std::string(24, ' '));  // trailing blanks kept
    EXPECT_EQ(state().CostItemNames[42], "");
}

TEST_F(CostItemNamesTest, FixedItemsAndEmptyItems) {
    LoadCostItemNames();
    const auto& names = state().CostItemNames;
    EXPECT_EQ(names[194], "特大品割増");
    EXPECT_EQ(names[197], "深夜割増");
    EXPECT_EQ(names[198], "");
    EXPECT_EQ(names[199], "補正による加算額");
    EXPECT_EQ(names[202], "諸　雑　費");
    EXPECT_EQ(names[203], "目地材料費");
    // Codes in the gaps between named items are valid and read as empty; only those outside 1 to
    // 210 throw.
    for (int k : {42, 100, 193, 204, 210}) EXPECT_EQ(names[k], "") << k;
    // A code outside the rate-line range names no item: an error, not a crash.
    EXPECT_THROW(names[211], vb::PlatformError);
    EXPECT_THROW(names[0], vb::PlatformError);
}

TEST_F(CostItemNamesTest, AnUnusableDataAreaReports52AndKeepsTheNames) {
    // The folder does not exist, so the file can be neither read nor created. The failure comes
    // back as a return value, not as an exception.
    shell::state().DataFolderPath = area.path().string() + "/missing/";
    state().CostItemNames[1] = "before";
    EXPECT_EQ(LoadCostItemNames(), 52);
    EXPECT_EQ(state().CostItemNames[1], "before");
    // The fixed names do not come from the file, so a failed load does not cost them.
    EXPECT_EQ(state().CostItemNames[194], "特大品割増");
}

}  // namespace
