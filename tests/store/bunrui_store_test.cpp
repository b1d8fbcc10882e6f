// Classification master files: created when a level is opened, classes
// appended with their index slots, reads beyond the end.
#include <gtest/gtest.h>

#include "store/bunrui_store.h"
#include "store/slot_index.h"
#include "store_fixture.h"

namespace bunrui_store_test {

using namespace store;
using storetest::StoreTest;

class BunruiStoreTest : public StoreTest {};

// Opening is enough to create both the record file and its index; the record file stays empty
// until a class is appended.
TEST_F(BunruiStoreTest, OpeningALevelCreatesItsFiles) {
    OpenBunrui2();
    EXPECT_TRUE(std::filesystem::exists(area.path() / "bun2.mas"));
    EXPECT_TRUE(std::filesystem::exists(area.path() / "bunIX2.MAS"));
    EXPECT_EQ(area.readText("bun2.mas"), "");
}

TEST_F(BunruiStoreTest, SmallClass151IsTheFirstSlotOfTheSecondBlock) {
    auto& b = state().Bunrui3Buffer;
    for (int i = 1; i <= 151; ++i) {
        b = Bunrui3Record{};
        b.LargeCode = 1;
        // Only the last record gets middle class 7, so its key (1, 7) occurs once and the search
        // below can return nothing but 151.
        b.MiddleCode = i == 151 ? 7 : 2;
        b.SmallCode = static_cast<uint8_t>(i % 50 + 1);
        b.ClassName = "小分類";
        EXPECT_EQ(AppendBunrui3(), i);
    }
    const std::string ix = area.readText("bunIX3.MAS");
    // A slot is two bytes and a block 300, so 150 slots fill the first block. Record 151 starts at
    // offset 300, and the index grows by a whole zero-filled block.
    ASSERT_EQ(ix.size(), 600u);
    EXPECT_EQ(ix.substr(300), std::string("\x01\x07", 2) + std::string(298, '\0'));
    EXPECT_EQ(SlotIndex(area.file("bunIX3.MAS"), kBunrui3Slots).findAll(std::string("\x01\x07", 2)),
              (std::vector<int32_t>{151}));
}

TEST_F(BunruiStoreTest, MiddleClassIndexHoldsTheLargeClass) {
    auto& b = state().Bunrui2Buffer;
    b.LargeCode = 3;
    b.MiddleCode = 1;
    AppendBunrui2();
    b.LargeCode = 4;
    AppendBunrui2();
    // One byte per record, the large class alone: records 1 and 2 give 3 and 4, and the middle
    // code 1 appears nowhere.
    EXPECT_EQ(area.readText("bunIX2.MAS"), std::string("\x03\x04", 2) + std::string(298, '\0'));
}

TEST_F(BunruiStoreTest, AReadBeyondTheEndShowsABlankName) {
    auto& b = state().Bunrui1Buffer;
    b.ClassNo = 1;
    b.ClassName = "土工";
    WriteBunrui1(1);
    // Stale values in the shared buffer show that reading missing record 5 blanks the name, and
    // that reading record 1 brings its number back.
    b.ClassNo = 9;
    b.ClassName = "old";
    ReadBunrui1(5);
    EXPECT_EQ(b.ClassName, std::string(20, ' '));
    ReadBunrui1(1);
    EXPECT_EQ(b.ClassNo, 1);
}

}  // namespace
