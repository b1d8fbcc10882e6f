// Slot index files: slot arithmetic, the slot-start rule of the search, the
// lowest record winning, new blocks filled with the fill byte, and the
// in-memory copy staying true to the file whoever writes it.
#include <gtest/gtest.h>

#include <string>

#include "platform/vb/error.h"
#include "store/slot_index.h"
#include "support/scratch.h"

namespace slot_index_test {

using store::SlotIndex;
using store::SlotLayout;

class SlotIndexTest : public ::testing::Test {
protected:
    void SetUp() override { SlotIndex::forgetAll(); }
    testsupport::ScratchDir dir;
};

TEST(SlotLayoutArithmetic, BlocksPositionsAndRecords) {
    struct Case {
        SlotLayout layout;
        int32_t record;
        int32_t block;
        int position;
    };
    const Case cases[] = {
        {store::kCodeSlots, 1, 1, 1},      {store::kCodeSlots, 180, 1, 896},  {store::kCodeSlots, 181, 2, 1},
        {store::kText10Slots, 31, 2, 1},   {store::kText10Slots, 61, 3, 1},   {store::kText10Slots, 30, 1, 291},
        {store::kCode12Slots, 21, 2, 1},   {store::kClassSlots, 101, 2, 1},   {store::kClassSlots, 100, 1, 298},
        {store::kBunrui3Slots, 151, 2, 1}, {store::kBunrui2Slots, 301, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(c.layout.blockOf(c.record), c.block);
        EXPECT_EQ(c.layout.positionOf(c.record), c.position);
        EXPECT_EQ(c.layout.recordAt(c.block, c.position), c.record);
    }
}

TEST(SlotLayoutArithmetic, CodeSlotText) {
    EXPECT_EQ(store::codeSlotText(123), "00123");
    EXPECT_EQ(store::codeSlotText(0), "00000");
    EXPECT_EQ(store::codeSlotText(99999), "99999");
    EXPECT_EQ(store::codeSlotText(-2), "-0000");
    EXPECT_EQ(store::codeSlotText(-200), "-0020");
    EXPECT_EQ(store::codeSlotText(123456), "12345");  // only the first five characters
}

TEST_F(SlotIndexTest, FirstWriteCreatesABlockOfFillCharacters) {
    SlotIndex ix(dir.file("IX.mas"), store::kCodeSlots);
    ix.writeSlot(181, "00042");
    const std::string bytes = dir.readText("IX.mas");
    ASSERT_EQ(bytes.size(), 1800u);
    EXPECT_EQ(bytes.substr(0, 900), std::string(900, '0'));  // the block before is made too
    EXPECT_EQ(bytes.substr(900, 5), "00042");
    EXPECT_EQ(bytes.substr(905), std::string(895, '0'));

    SlotIndex cls(dir.file("IXR.mas"), store::kClassSlots);
    cls.writeSlot(2, std::string("\x01\x02\x03", 3));
    EXPECT_EQ(dir.readText("IXR.mas"), std::string(3, '\0') + "\x01\x02\x03" + std::string(294, '\0'));
}

TEST_F(SlotIndexTest, PartialWriteKeepsTheRestOfTheSlot) {
    // The Code12 index writes 12 characters of a 15-character slot; the last
    // three keep what the block held.
    dir.writeText("IX4.mas", std::string(15, 'x') + std::string(285, '0'));
    SlotIndex ix(dir.file("IX4.mas"), store::kCode12Slots);
    ix.writeSlot(1, "ABCDEFGHIJKL");
    EXPECT_EQ(dir.readText("IX4.mas").substr(0, 15), "ABCDEFGHIJKLxxx");
    EXPECT_THROW(ix.writeSlot(1, std::string(16, 'A')), vb::PlatformError);
}

TEST_F(SlotIndexTest, HitsCountOnlyAtASlotStartAndTheLowestRecordWins) {
    // Slots 1..4: "01234", "56789", "12345", "12345". The key 12345 occurs at
    // position 2 (straddling slots 1 and 2): that hit is passed over.
    dir.writeText("IX.mas", "01234567891234512345" + std::string(880, '0'));
    SlotIndex ix(dir.file("IX.mas"), store::kCodeSlots);
    EXPECT_EQ(ix.findFirst("12345"), 3);
    EXPECT_EQ(ix.findAll("12345"), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(ix.findFirst("23456"), 0);  // only across a slot boundary
    EXPECT_EQ(ix.findFirst("56789"), 2);
    EXPECT_EQ(ix.findFirst("00000"), 5);  // the first free slot
}

TEST_F(SlotIndexTest, AShorterKeyMatchesTheStartOfASlot) {
    dir.writeText("BX3.MAS", std::string("\x01\x02\x02\x01\x01\x02", 6) + std::string(294, '\0'));
    SlotIndex ix(dir.file("BX3.MAS"), store::kBunrui3Slots);
    // Slots (1,2), (2,1), (1,2): the pair 2,1 also occurs at position 2.
    EXPECT_EQ(ix.findAll(std::string("\x02\x01", 2)), (std::vector<int32_t>{2}));
    EXPECT_EQ(ix.findAll(std::string("\x01", 1)), (std::vector<int32_t>{1, 3}));
    EXPECT_THROW(ix.findFirst("abc"), vb::PlatformError);  // wider than a slot
}

TEST_F(SlotIndexTest, BlocksWithBytesBeyondTheLastSlot) {
    // 42 slots of 7 characters in a 300-character block: the last 6 bytes
    // belong to no slot.
    constexpr SlotLayout seven{300, 7, '0'};
    SlotIndex ix(dir.file("K.RDM"), seven);
    ix.writeSlot(42, "0000042");
    ix.writeSlot(43, "0000043");
    const std::string bytes = dir.readText("K.RDM");
    ASSERT_EQ(bytes.size(), 600u);
    EXPECT_EQ(bytes.substr(287, 13), "0000042000000");
    EXPECT_EQ(bytes.substr(300, 7), "0000043");
    EXPECT_EQ(ix.findFirst("0000042"), 42);
    EXPECT_EQ(ix.findFirst("0000043"), 43);
    ix.writeSlot(44, "0000042");
    EXPECT_EQ(ix.findAll("0000042"), (std::vector<int32_t>{42, 44}));
}

TEST_F(SlotIndexTest, EmptyOrMissingIndexFindsNothing) {
    SlotIndex ix(dir.file("none.mas"), store::kCodeSlots);
    EXPECT_EQ(ix.findFirst("00001"), 0);
    EXPECT_EQ(ix.findFirst("00000"), 0);
    EXPECT_EQ(dir.readText("none.mas"), "");  // created empty
}

TEST_F(SlotIndexTest, APartialTrailingBlockIsNotSearched) {
    dir.writeText("IX.mas", std::string(900, '0') + "00077");
    SlotIndex ix(dir.file("IX.mas"), store::kCodeSlots);
    EXPECT_EQ(ix.blockCount(), 1);
    EXPECT_EQ(ix.findFirst("00077"), 0);
}

TEST_F(SlotIndexTest, LookupsFollowEveryWrite) {
    SlotIndex ix(dir.file("IX.mas"), store::kCodeSlots);
    ix.writeSlot(1, "00010");
    ix.writeSlot(2, "00020");
    EXPECT_EQ(ix.findFirst("00020"), 2);  // the copy is built here
    ix.writeSlot(2, "00030");             // and kept current by the write
    EXPECT_EQ(ix.findFirst("00020"), 0);
    EXPECT_EQ(ix.findFirst("00030"), 2);
    ix.writeSlot(400, "00020");           // appends blocks 2 and 3
    EXPECT_EQ(ix.findFirst("00020"), 400);
    EXPECT_EQ(ix.findAll("00000").front(), 3);
    EXPECT_EQ(ix.findAll("00000").back(), 540);
    ix.writeSlot(1, "00020");
    EXPECT_EQ(ix.findAll("00020"), (std::vector<int32_t>{1, 400}));

    // A second index object on the same file sees the same state.
    SlotIndex again(dir.file("IX.mas"), store::kCodeSlots);
    EXPECT_EQ(again.findFirst("00030"), 2);
}

TEST_F(SlotIndexTest, AFileReplacedBehindOurBackIsReadAgain) {
    SlotIndex ix(dir.file("IX.mas"), store::kCodeSlots);
    ix.writeSlot(1, "00010");
    EXPECT_EQ(ix.findFirst("00010"), 1);
    dir.writeText("IX.mas", "00000" "00010" + std::string(890, '0') + std::string(900, '0'));
    EXPECT_EQ(ix.findFirst("00010"), 2);
}

}  // namespace

namespace slot_index_test {

// The lowest record of a whole code, kept across writes that give a code to a
// lower record, take it from the lowest one, write part of a slot, or append
// blocks, agrees with a scan of the file's slots.
TEST_F(SlotIndexTest, AWholeCodeFindsTheLowestRecordHoldingItAfterEveryWrite) {
    SlotIndex ix(dir.file("IX.mas"), store::kCodeSlots);
    const auto scan = [&](std::string_view key) {
        SlotIndex fresh(dir.file("IX.mas"), store::kCodeSlots);
        for (int32_t r = 1; r <= fresh.blockCount() * store::kCodeSlots.slotsPerBlock(); ++r)
            if (fresh.readSlot(r) == key) return r;
        return 0;
    };
    struct Step {
        const char* what;
        int32_t record;
        std::string bytes;
    };
    const Step steps[] = {
        {"a code given", 200, "00777"},
        {"the same code to a lower record", 50, "00777"},
        {"the same code to a higher record", 300, "00777"},
        {"the lowest record's code changed", 50, "00888"},
        {"the next one's code taken away", 200, "-0000"},
        {"part of a slot written", 300, "001"},
        {"a block appended far away", 1000, "00777"},
        {"a blank slot", 1000, "  "},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ix.writeSlot(s.record, s.bytes);
        for (const char* key : {"00777", "00888", "00000", "00177", "-0000"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(ix.findFirst(key), scan(key));
        }
    }
}

}  // namespace
