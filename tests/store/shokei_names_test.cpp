// The subtotal item names as the editor window and the breakdown's pick list
// read and write them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "store/shokei_names.h"
#include "store_fixture.h"

namespace shokei_names_test {

using namespace store;

// One stored record: number, 24-byte name (CP932), 14 reserved bytes.
std::string record(int16_t number, const std::string& name, const std::string& tail = std::string(14, '\0')) {
    std::string r;
    r += static_cast<char>(number & 0xff);
    r += static_cast<char>((number >> 8) & 0xff);
    std::string n = text::toCp932(name);
    n.resize(24, ' ');
    return r + n + tail;
}

class ShokeiNamesTest : public storetest::StoreTest {
protected:
    std::string file() const { return program.readText("SHOKEI.MAS"); }
    std::string recordAt(int r) const { return file().substr(static_cast<std::size_t>(r - 1) * 40, 40); }
};

TEST_F(ShokeiNamesTest, RowsShowOnlyRecordsNumberedByTheirPosition) {
    program.writeText("SHOKEI.MAS", record(1, "土工") + record(5, "取違え") + record(0, "消した名前") +
                                         record(4, "  舗装工   ") + std::string(20, 'x'));
    const std::vector<std::string> rows = LoadShokeiNames();
    ASSERT_EQ(rows.size(), 99u);
    EXPECT_EQ(rows[0], "土工");
    EXPECT_EQ(rows[1], "");  // number 5 in record 2
    EXPECT_EQ(rows[2], "");
    EXPECT_EQ(rows[3], "  舗装工");  // leading blanks kept, trailing ones dropped
    for (std::size_t i = 4; i < rows.size(); ++i) EXPECT_EQ(rows[i], "") << i;

    // The pick list takes every record whose number is above 0.
    const std::vector<std::string> list = ListShokeiNames();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], "土工" + std::string(20, ' '));
    EXPECT_EQ(list[1], "取違え" + std::string(18, ' '));
    EXPECT_EQ(list[2], "  舗装工" + std::string(16, ' '));
}

TEST_F(ShokeiNamesTest, MissingFileIsCreatedEmpty) {
    const std::vector<std::string> rows = LoadShokeiNames();
    EXPECT_EQ(rows, std::vector<std::string>(99));
    EXPECT_EQ(file().size(), 99u * 40u);
    EXPECT_TRUE(ListShokeiNames().empty());
}

TEST_F(ShokeiNamesTest, SaveWritesEveryRowWithItsNumberOrAnEmptySlot) {
    LoadShokeiNames();
    std::vector<std::string> rows(99);
    rows[0] = "土工";
    rows[1] = "   ";                     // blanks only: empty slot
    rows[2] = "  舗装工";                // leading blanks stored as typed
    rows[3] = "あいうえおかきくけこさしす";  // 26 bytes: cut to 24
    rows[4] = "12345678901234567890123あ";  // the cut would split あ: a blank instead
    rows[98] = "最後";
    SaveShokeiNames(rows);
    EXPECT_EQ(recordAt(1), record(1, "土工"));
    EXPECT_EQ(recordAt(2), record(0, ""));
    EXPECT_EQ(recordAt(3), record(3, "  舗装工"));
    EXPECT_EQ(recordAt(4), record(4, "あいうえおかきくけこさし"));
    EXPECT_EQ(recordAt(5), record(5, "12345678901234567890123 "));
    EXPECT_EQ(recordAt(99), record(99, "最後"));
    std::vector<std::string> shown = rows;
    shown[1] = "";
    shown[3] = "あいうえおかきくけこさし";
    shown[4] = "12345678901234567890123";
    EXPECT_EQ(LoadShokeiNames(), shown);
}

TEST_F(ShokeiNamesTest, ShortFileGetsAllRowsAndReservedBytesStay) {
    // A file of three records, one with reserved bytes of its own.
    program.writeText("SHOKEI.MAS", record(1, "土工") + record(2, "基礎工", "RESERVEDBYTES!") + record(3, "消す"));
    std::vector<std::string> rows = LoadShokeiNames();
    rows[2] = "";
    rows[49] = "五十番";
    rows[98] = "九十九番";
    SaveShokeiNames(rows);
    ASSERT_EQ(file().size(), 99u * 40u);
    EXPECT_EQ(recordAt(2), record(2, "基礎工", "RESERVEDBYTES!"));
    EXPECT_EQ(recordAt(3), record(0, ""));
    EXPECT_EQ(recordAt(50), record(50, "五十番"));
    EXPECT_EQ(recordAt(99), record(99, "九十九番"));
    EXPECT_EQ(ListShokeiNames().size(), 4u);
}

TEST_F(ShokeiNamesTest, RecordsBeyondTheRowsAreLeftAlone) {
    std::string bytes;
    for (int r = 1; r <= 100; ++r) bytes += record(static_cast<int16_t>(r), "名" + std::to_string(r));
    program.writeText("SHOKEI.MAS", bytes);
    SaveShokeiNames(std::vector<std::string>(99));
    EXPECT_EQ(recordAt(99), record(0, ""));
    EXPECT_EQ(recordAt(100), record(100, "名100"));
}

}  // namespace
