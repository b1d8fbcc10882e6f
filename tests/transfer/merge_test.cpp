/*
 * Checks how a user's own records travel through a master update: which codes and sheet lines
 * count as the user's, how they are saved as work copies, and how they are merged behind or into
 * the new masters. The fixture gives each merge test its own area folder; a test writes masters
 * and work copies there, calls the extraction or a merge, then reads back records and raw index
 * bytes, since a record and its index slots must agree by position. Scripted answers and the
 * write-failure count have to be set before the merge call that meets them.
 */
#include "transfer/merge.h"
#include "transfer/user_records.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "area_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "store/record_io.h"
#include "store/write_step.h"
#include "support/scratch.h"

namespace fs = std::filesystem;
using namespace transfertest;

TEST(TransferUserRecords, UserCodesAndUserLines) {
    struct Code {
        int32_t code;
        bool user;
    };
    // The user's range is 1 to 9999 with both ends included; zero and negative codes fall outside
    // it just as 10000 does.
    for (const Code& c : std::vector<Code>{{1, true}, {9999, true}, {10000, false}, {0, false}, {-1, false}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(transfer::isUserCode(c.code), c.user);
    }
    struct Line {
        int32_t component, owner;
        bool user;
    };
    // One user code on either side is enough: component 30 under owner 10005 counts, and so does
    // component 12345 under owner 40. A component of -2 is no user code, so its owner decides: 25
    // makes it the user's line, 10020 does not.
    for (const Line& l : std::vector<Line>{
             {30, 10005, true}, {10010, 10005, false}, {-2, 25, true}, {12345, 40, true}, {-2, 10020, false}}) {
        SCOPED_TRACE(std::to_string(l.component) + "/" + std::to_string(l.owner));
        EXPECT_EQ(transfer::isUserLine(line(l.component, l.owner)), l.user);
    }
}

// The work copy clears the stored calculation (600-603, 709-736) and the two
// unused bytes (737-738); the merged copy clears only those two bytes. Every
// other byte of the record stays as it was.
TEST(TransferUserRecords, CopiesClearOnlyTheirBytes) {
    store::TankaRecordA p = price(77, 30, "C2");
    p.CalcGroup = 3;
    p.CalcItem = 5;
    p.CondCodes.fill(7);
    p.Memo = "メモ";
    std::string bytes = p.encode();
    // Set to nonzero values after encoding, because a byte that was already zero would not show
    // whether a copy clears it.
    bytes[737] = '\x12';
    bytes[738] = '\x34';
    const store::TankaRecordA stored = store::TankaRecordA::decode(bytes);

    // Returns the zero-based offsets at which a copy differs from the stored bytes. The loop runs
    // over the stored length, so a copy has to be at least as long.
    auto changed = [&](const std::string& copy) {
        std::vector<int> at;
        for (size_t i = 0; i < bytes.size(); ++i)
            if (copy[i] != bytes[i]) at.push_back(static_cast<int>(i));
        return at;
    };
    const std::string work = transfer::workCopyOf(stored).encode();
    // This direction proves that nothing outside the two ranges changed. It cannot prove that the
    // ranges were cleared in full, since a byte that was zero before is not listed as changed.
    for (int i : changed(work)) {
        EXPECT_TRUE((i >= 600 && i <= 603) || (i >= 709 && i <= 738)) << i;
        EXPECT_EQ(work[static_cast<size_t>(i)], '\0') << i;
    }
    // The other direction: both ranges are zero throughout, 4 bytes from 600 and 30 bytes from
    // 709, which ends at 738.
    EXPECT_EQ(work.substr(600, 4), std::string(4, '\0'));
    EXPECT_EQ(work.substr(709, 30), std::string(30, '\0'));
    const std::string merged = transfer::mergedCopyOf(stored).encode();
    EXPECT_EQ(changed(merged), (std::vector<int>{737, 738}));
}

namespace merge_test {

// Gives each test a fresh scratch folder with an empty area in it. Masters and work copies lie
// side by side in that one folder, so their names alone tell them apart.
class TransferMerge : public ::testing::Test {
protected:
    void SetUp() override {
        target = dir.path() / "AREA";
        fs::create_directories(target);
    }
    // The failure count is set without an object and so outlives a test. Resetting it here also
    // covers a test that stopped at a failed assertion; otherwise writes in a later test could
    // fail.
    void TearDown() override { store::WriteStep::failAfterWritesForTest(-1); }
    fs::path file(const std::string& name) const { return target / name; }
    // Target and user data are the same area, and fromArea is false, so the merge reads the work
    // copies. With limit set, the class merge takes just the large classes 29 to 32.
    transfer::MergeSource source(bool limit = false) const {
        return {target.string() + "/", target.string() + "/", false, limit};
    }

    testsupport::ScratchDir dir;
    fs::path target;
    transfer::Progress progress;
};

TEST_F(TransferMerge, UserPricesAndLinesGoAfterTheNewMastersWithTheirSlots) {
    std::vector<store::TankaRecordA> masters;
    // 1800 fills the last block of every index written below. With 5-byte slots a 900-byte block
    // holds 180 codes, giving 10 blocks; slots of 3, 10 and 15 bytes in 300-byte blocks give 18,
    // 60 and 90. Record 1801 must therefore open a new block in each index.
    for (int i = 0; i < 1800; ++i) masters.push_back(price(10000 + i, 2, "M"));
    writeFile(file("nM-DATA.mas"), masters);
    // The new masters' indexes hold exactly their blocks.
    std::ofstream(file("nM-IXO.mas"), std::ios::binary) << std::string(10 * 900, '9');
    std::ofstream(file("nM-IXR.mas"), std::ios::binary) << std::string(18 * 300, '\x02');
    std::ofstream(file("nM-IXO2.mas"), std::ios::binary) << std::string(60 * 300, 'M');
    std::ofstream(file("nM-IXO3.mas"), std::ios::binary) << std::string(60 * 300, 'M');
    std::ofstream(file("nM-IXO4.mas"), std::ios::binary) << std::string(90 * 300, 'M');
    std::ofstream(file("nM-IXO5.mas"), std::ios::binary) << std::string(60 * 300, 'M');
    writeFile(file("nMEI.mas"), std::vector<store::MeiLineRecordA>{line(10001, 10002)});
    store::TankaRecordA user = price(1234, 30, "C2");
    user.CodeB = "B1234";
    user.Code12 = "CODE-1234";
    // Price 10001 is above the user range and must be skipped, which is why the count below is
    // 1801 and not 1802.
    writeFile(file("uM-DATA.mas"), std::vector<store::TankaRecordA>{user, price(10001)});
    // The second line has neither a user component nor a user owner, so just the first is merged.
    writeFile(file("uMEI.mas"), std::vector<store::MeiLineRecordA>{line(30, 10005), line(10010, 10005)});

    ASSERT_TRUE(transfer::mergeUserData(source(), progress));

    const std::string data = file("nM-DATA.mas").string();
    ASSERT_EQ(store::recordCount<store::TankaRecordA>(data), 1801);
    EXPECT_EQ(store::readRecord<store::TankaRecordA>(data, 1801).Code, 1234);
    EXPECT_EQ(blockBytes(file("nM-IXO.mas"), 900, 11, 0, 5), "01234");
    // The rest of a new code block is filled with the digit 0, so an empty slot reads as code
    // 00000. The class index checked next is filled with NUL bytes instead.
    EXPECT_EQ(blockBytes(file("nM-IXO.mas"), 900, 11, 5, 895), std::string(895, '0'));
    // The first byte, 0x1e, is 30, the class number given to the user's price above.
    EXPECT_EQ(blockBytes(file("nM-IXR.mas"), 300, 19, 0, 3), std::string("\x1e\x01\x01", 3));
    EXPECT_EQ(blockBytes(file("nM-IXR.mas"), 300, 19, 3, 297), std::string(297, '\0'));
    EXPECT_EQ(blockBytes(file("nM-IXO2.mas"), 300, 61, 0, 10), "C2        ");
    EXPECT_EQ(blockBytes(file("nM-IXO3.mas"), 300, 61, 0, 10), "C2X       ");
    EXPECT_EQ(blockBytes(file("nM-IXO4.mas"), 300, 91, 0, 15), "CODE-1234   000");
    EXPECT_EQ(blockBytes(file("nM-IXO5.mas"), 300, 61, 0, 10), "B1234     ");

    const std::string lines = file("nMEI.mas").string();
    ASSERT_EQ(store::recordCount<store::MeiLineRecordA>(lines), 2);
    EXPECT_EQ(store::readRecord<store::MeiLineRecordA>(lines, 2), line(30, 10005));
    // The merged line is record 2, so its 5-byte slot starts at offset 5. One index holds the
    // component, 00030, and the other the owner, 10005.
    EXPECT_EQ(blockBytes(file("nMEIXo.MAS"), 900, 1, 5, 5), "00030");
    EXPECT_EQ(blockBytes(file("nMEIXm.MAS"), 900, 1, 5, 5), "10005");
    // The work copies are only read.
    EXPECT_EQ(store::recordCount<store::TankaRecordA>(file("uM-DATA.mas").string()), 2);
}

TEST_F(TransferMerge, ClassesInRangeReplaceOrAreAddedWithNewNulBlocks) {
    std::vector<store::Bunrui1Record> targetLarge(99);
    targetLarge[4] = large(5, "旧5");
    targetLarge[29] = large(30, "旧30");
    std::vector<store::Bunrui2Record> targetMiddle;
    // 299 classes plus the one added after the loop make 300, a full index block at one byte per
    // slot. The loop stops at large class 15, so 30-2 occurs once, as record 300.
    for (int i = 0; i < 299; ++i)
        targetMiddle.push_back(middle(static_cast<uint8_t>(10 + i / 50), static_cast<uint8_t>(1 + i % 50), "中"));
    targetMiddle.push_back(middle(30, 2, "旧中30-2"));
    std::vector<store::Bunrui3Record> targetSmall;
    // A small-class slot takes two bytes, so 150 records fill a 300-byte block and the next one
    // has to start block 2.
    for (int i = 0; i < 150; ++i)
        targetSmall.push_back(small(1, static_cast<uint8_t>(1 + i / 50), static_cast<uint8_t>(1 + i % 50), "小"));
    std::vector<store::Bunrui1Record> userLarge(30);
    userLarge[4] = large(5, "ユーザー5");
    userLarge[29] = large(30, "ユーザー30");
    // 30-2 replaces record 300, 30-7 becomes record 301, and 5-3 becomes record 302 unless the
    // limit shuts out large class 5. Hence 301 or 302 records in the cases below.
    const std::vector<store::Bunrui2Record> userMiddle = {middle(30, 2, "ユーザー中"), middle(30, 7, "新中"),
                                                          middle(5, 3, "中5")};
    const std::vector<store::Bunrui3Record> userSmall = {small(30, 2, 5, "新小")};

    struct Case {
        bool limit;
        std::string large5;
        int middles;
    };
    // Both cases share one folder, so every file is written anew in each round; otherwise the
    // second would start from masters the first had already extended.
    for (const Case& c : {Case{true, "旧5", 301}, Case{false, "ユーザー5", 302}}) {
        SCOPED_TRACE(c.limit);
        writeFile(file("bun1.mas"), targetLarge);
        writeFile(file("bun2.mas"), targetMiddle);
        writeFile(file("bun3.mas"), targetSmall);
        std::ofstream(file("bunIX2.MAS"), std::ios::binary | std::ios::trunc) << std::string(300, 'x');
        std::ofstream(file("bunIX3.MAS"), std::ios::binary | std::ios::trunc) << std::string(300, 'x');
        writeFile(file("ubun1.mas"), userLarge);
        writeFile(file("ubun2.mas"), userMiddle);
        writeFile(file("ubun3.mas"), userSmall);

        ASSERT_TRUE(transfer::mergeUserClasses(source(c.limit), progress));

        const std::string bun1 = file("bun1.mas").string(), bun2 = file("bun2.mas").string();
        EXPECT_EQ(store::readRecord<store::Bunrui1Record>(bun1, 30).ClassName, "ユーザー30          ");
        EXPECT_EQ(store::readRecord<store::Bunrui1Record>(bun1, 5).ClassName.substr(0, c.large5.size()), c.large5);
        // Large classes sit at the record of their own number, so merging them replaces records 5
        // and 30 and the count stays at 99.
        EXPECT_EQ(store::recordCount<store::Bunrui1Record>(bun1), 99);
        ASSERT_EQ(store::recordCount<store::Bunrui2Record>(bun2), c.middles);
        // Lengths are in UTF-8 bytes: five characters of three bytes make 15. The stored name is
        // padded with blanks, so just its beginning is compared.
        EXPECT_EQ(store::readRecord<store::Bunrui2Record>(bun2, 300).ClassName.substr(0, 15), "ユーザー中")
            << "the user's class wins";
        const store::Bunrui2Record added = store::readRecord<store::Bunrui2Record>(bun2, 301);
        EXPECT_EQ(added.LargeCode, 30);
        EXPECT_EQ(added.MiddleCode, 7);
        EXPECT_EQ(added.ClassName.substr(0, 6), "新中");
        // Record 301 is slot 1 of a new block 2, made of NUL bytes.
        EXPECT_EQ(readBytes(file("bunIX2.MAS")).size(), 600u);
        EXPECT_EQ(blockBytes(file("bunIX2.MAS"), 300, 2, 0, 1), "\x1e");
        // With the limit one slot of block 2 is used and 299 bytes stay NUL; without it large
        // class 5 takes the second slot and 298 remain.
        EXPECT_EQ(blockBytes(file("bunIX2.MAS"), 300, 2, c.limit ? 1 : 2, c.limit ? 299 : 298),
                  std::string(c.limit ? 299 : 298, '\0'));
        if (!c.limit) {
            EXPECT_EQ(blockBytes(file("bunIX2.MAS"), 300, 2, 1, 1), "\x05");
        }
        const store::Bunrui3Record addedSmall = store::readRecord<store::Bunrui3Record>(file("bun3.mas").string(), 151);
        EXPECT_EQ(addedSmall.SmallCode, 5);
        EXPECT_EQ(addedSmall.ClassName.substr(0, 6), "新小");
        EXPECT_EQ(blockBytes(file("bunIX3.MAS"), 300, 2, 0, 2), "\x1e\x02");
        EXPECT_EQ(blockBytes(file("bunIX3.MAS"), 300, 2, 2, 298), std::string(298, '\0'));
    }
}

// The user's prices and lines are saved as work copies: user prices only,
// renumbered, with their calculation cleared; a detail file of 20 bytes (a
// partial line) gives no line and no error; the class masters are copied whole.
TEST_F(TransferMerge, ExtractionSavesTheUserRecordsAsWorkCopies) {
    store::TankaRecordA composed = price(5, 30);
    composed.CalcGroup = 3;
    // User prices stand between masters to show the renumbering: records 2 and 4 here become work
    // records 1 and 2. Code 9999 is the top of the range.
    writeFile(file("nM-DATA.mas"), std::vector<store::TankaRecordA>{price(10001), composed, price(10002), price(9999)});
    std::ofstream(file("nMEI.mas"), std::ios::binary) << std::string(20, '\x01');
    std::ofstream(file("uM-IXO.mas"), std::ios::binary) << "stale";
    writeFile(file("bun1.mas"), std::vector<store::Bunrui1Record>{large(1, "一")});
    writeFile(file("bun2.mas"), std::vector<store::Bunrui2Record>{middle(1, 1, "中")});
    writeFile(file("bun3.mas"), std::vector<store::Bunrui3Record>{small(1, 1, 1, "小")});
    // Leftovers of an earlier run must not survive: this copy is overwritten, and the stale index
    // of the work prices is removed.
    std::ofstream(file("ubun2.mas"), std::ios::binary) << "old copy";

    transfer::extractUserData(target.string() + "/", progress);

    const std::string work = file("uM-DATA.mas").string();
    ASSERT_EQ(store::recordCount<store::TankaRecordA>(work), 2);
    EXPECT_EQ(store::readRecord<store::TankaRecordA>(work, 1).Code, 5);
    EXPECT_EQ(store::readRecord<store::TankaRecordA>(work, 1).CalcGroup, 0);
    EXPECT_EQ(store::readRecord<store::TankaRecordA>(work, 2).Code, 9999);
    EXPECT_TRUE(fs::exists(file("uMEI.mas")));
    EXPECT_EQ(fs::file_size(file("uMEI.mas")), 0u);
    EXPECT_FALSE(fs::exists(file("uM-IXO.mas")));
    for (const char* n : {"1", "2", "3"})
        EXPECT_EQ(readBytes(file(std::string("ubun") + n + ".mas")), readBytes(file(std::string("bun") + n + ".mas")));

    // The same partial detail file read straight from another area merges nothing.
    writeFile(file("nM-DATA.mas"), std::vector<store::TankaRecordA>{});
    // With fromArea set the merge reads the masters' own names, here in the same folder as the
    // target. The size staying at 20 shows that the partial line was neither completed nor cut
    // off.
    transfer::MergeSource other = source();
    other.fromArea = true;
    EXPECT_TRUE(transfer::mergeUserData(other, progress));
    EXPECT_EQ(fs::file_size(file("nMEI.mas")), 20u);
}

// A price whose write fails is put back whole (record and slots) before the
// file-error box; giving up leaves the prices merged before it.
TEST_F(TransferMerge, FailedAppendLeavesWholeRecordsOnly) {
    writeFile(file("nM-DATA.mas"), std::vector<store::TankaRecordA>{price(10001)});
    writeFile(file("uM-DATA.mas"), std::vector<store::TankaRecordA>{price(1), price(2)});
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    store::WriteStep::failAfterWritesForTest(7);  // the second price fails after its record and one slot
    EXPECT_FALSE(transfer::mergeUserData(source(), progress));
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"ディスクがいっぱいです。"}));
    const std::string data = file("nM-DATA.mas").string();
    // The master 10001 and user price 1 remain; the half-written price 2 is gone.
    ASSERT_EQ(store::recordCount<store::TankaRecordA>(data), 2);
    EXPECT_EQ(store::readRecord<store::TankaRecordA>(data, 2).Code, 1);
    // Starts at the second slot: 00001 for the price that was kept, then 00000, so the slot
    // already written for price 2 is empty again.
    EXPECT_EQ(blockBytes(file("nM-IXO.mas"), 900, 1, 5, 10), "0000100000");
}

// A retry after a file error repeats only the record it stopped at: the
// prices merged before it are not appended again.
TEST_F(TransferMerge, RetryResumesAfterTheLastRecordWritten) {
    writeFile(file("nM-DATA.mas"), std::vector<store::TankaRecordA>{price(10001)});
    writeFile(file("uM-DATA.mas"), std::vector<store::TankaRecordA>{price(1), price(2), price(3)});
    // The drive is not ready once, while the second price is merged.
    struct NotReadyOnce : transfer::Progress {
        // Keeps counting across the retry, so the second call throws and the repeated attempt,
        // being the third, goes through.
        int calls = 0;
        void gauge(int) override {
            if (++calls == 2) throw vb::PlatformError(71);
        }
    } notReady;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbRetry);
    EXPECT_TRUE(transfer::mergeUserData(source(), notReady));
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"ディスクが準備されていません。"}));
    const std::string data = file("nM-DATA.mas").string();
    std::vector<int32_t> codes;
    for (int32_t r = 1; r <= store::recordCount<store::TankaRecordA>(data); ++r)
        codes.push_back(store::readRecord<store::TankaRecordA>(data, r).Code);
    // Starting over from the first work record would give 10001, 1, 1, 2, 3.
    EXPECT_EQ(codes, (std::vector<int32_t>{10001, 1, 2, 3}));
}

}  // namespace merge_test
